"""The lobby's music and the local server's radio programmes. Each piece is a seamless stereo loop."""

import numpy as np

from synth import RATE, bass, chord, drum, hiss, kanun, keys, marimba, mix, ney, oud, pad, rng, room, tek

CHORDS = {
    "D": ("D2", "A2", "F#3 A3 D4 E4"), "Bm": ("B1", "F#2", "F#3 A3 B3 D4"), "G": ("G2", "D2", "G3 B3 D4 F#4"),
    "A": ("A1", "E2", "E3 A3 C#4 E4"), "Em": ("E2", "B1", "G3 B3 D4 E4"), "F#m": ("F#2", "C#2", "F#3 A3 C#4 E4"),
    "Dm": ("D2", "A2", "F3 A3 D4 F4"), "Gm": ("G2", "D2", "G3 Bb3 D4 G4"), "Cm": ("C2", "G2", "G3 C4 Eb4 G4"),
    "C": ("C2", "G2", "G3 C4 E4 G4"), "Bb": ("Bb1", "F2", "F3 Bb3 D4 F4"), "D5": ("D2", "A2", "D3 A3 D4 F#4"),
}


class Loop:
    def __init__(self, tempo, chords):
        self.beat = 60 / tempo
        self.chords = [CHORDS[name] for name in chords.split()]
        self.length = int(len(self.chords) * 4 * self.beat * RATE)
        self.sides = np.zeros((2, self.length))

    def add(self, at_beat, sound, level, pan=0.0):
        """What rings past the end is heard at the start."""
        first = int((at_beat * self.beat + rng.uniform(0, 0.008)) * RATE)
        places = (first + np.arange(len(sound))) % self.length
        self.sides[:, places] += np.outer([1 - pan, 1 + pan], sound * level * rng.uniform(0.88, 1))

    def melody(self, instrument, first_bar, bars, level, pan=0.0, sustain=0.7):
        """Bars are split by "|" into eighths: a note, "-" to hold it or "." to rest."""
        steps = bars.replace("|", " ").split()
        for i, note in enumerate(steps):
            if note not in "-.":
                eighths = 1 + next((n for n, step in enumerate(steps[i + 1:]) if step != "-"), len(steps) - i - 1)
                self.add(first_bar * 4 + i / 2, instrument(note, ring=eighths * self.beat / 2 + sustain), level, pan)

    def harmony(self, broken_by, level):
        for bar, (root, fifth, notes) in enumerate(self.chords):
            self.add(bar * 4, chord(pad, notes, ring=self.beat * 5), 0.13)
            for beat, note in ((0, root), (1.5, root), (2, fifth)):
                self.add(bar * 4 + beat, bass(note, self.beat * 1.6), 0.14 if beat == 1.5 else 0.26)
            for eighth, index in enumerate((0, 2, 1, 3, None, 2, 1, 2)):
                if index is not None:
                    self.add(bar * 4 + eighth / 2, broken_by(notes.split()[index], ring=1.0), level, -0.35)

    def rhythm(self, strokes, level):
        """One bar of eighths: D is the drum's middle, T its rim, and a shaker runs through."""
        for eighth in range(len(self.chords) * 8):
            stroke = strokes[eighth % 8]
            if stroke != ".":
                self.add(eighth / 2, drum() if stroke == "D" else tek(), level, 0.15)
            self.add(eighth / 2, hiss(0.09, 5000, 9500), level * (0.2 if eighth % 2 else 0.1), 0.45)

    def finished(self):
        for side in self.sides:
            wet = room(side, 0.33, 2.0)
            side[:] = mix(wet[:self.length], wet[self.length:])
        return self.sides.T


def lobby():
    verse, bridge = "D Bm G A D F#m Em A ", "G A F#m Bm Em A G A "
    tune = ("F#5 - - E5 D5 - A4 - | B4 - D5 - F#5 - - - | G5 - - F#5 E5 - D5 - | E5 - - - . . A4 C#5 |"
            "D5 - F#5 - A5 - - G5 | F#5 - E5 - C#5 - - - | B4 - D5 E5 G5 - F#5 - | E5 - - - - - . .")
    answer = ("B4 - - - D5 - - - | C#5 - - B4 A4 - - - | A4 - C#5 - E5 - - - | D5 - - - - - . . |"
              "G5 - - F#5 E5 - B4 - | C#5 - - D5 E5 - - - | D5 - - B4 G4 - B4 - | A4 - - - - - . .")
    loop = Loop(88, verse + bridge + verse + bridge)
    loop.harmony(oud, 0.2)
    loop.rhythm("D..TD.T.", 0.16)
    loop.melody(kanun, 0, tune, 0.42, 0.25, sustain=1.2)
    loop.melody(ney, 8, answer, 0.3, 0.1, sustain=0.08)
    loop.melody(keys, 16, tune, 0.28, 0.2)
    loop.melody(kanun, 24, answer, 0.4, 0.25, sustain=1.2)
    return loop.finished()


def radio_pop():
    loop = Loop(112, "D A Bm G D A G A " * 2)
    tune = ("A4 . D5 E5 F#5 - E5 D5 | E5 - C#5 - A4 - . . | B4 . D5 E5 F#5 - A5 F#5 | G5 - F#5 - D5 - . . |"
            "A5 - F#5 A5 - F#5 D5 - | E5 - C#5 E5 - C#5 A4 - | B4 D5 G5 - F#5 - D5 - | E5 - - - . . . .")
    loop.harmony(keys, 0.13)
    loop.rhythm("D.T.DDT.", 0.3)
    loop.melody(marimba, 0, tune, 0.36, sustain=0.4)
    loop.melody(kanun, 8, tune, 0.5)
    return loop.finished()


def radio_fasil():
    loop = Loop(100, "D5 D5 Cm D5 Gm Gm Cm D5 " * 2)
    tune = ("D5 Eb5 F#5 G5 A5 - A5 - | Bb5 A5 G5 F#5 A5 - - - | G5 F#5 Eb5 - G5 F#5 Eb5 C5 | D5 - - - . . . . |"
            "G5 - Bb5 A5 G5 - D5 - | G5 A5 Bb5 C6 Bb5 A5 G5 - | Eb5 G5 F#5 Eb5 C5 - Eb5 - | D5 - - - - - . .")
    loop.harmony(oud, 0.24)
    loop.rhythm("DT.TD.T.", 0.32)
    loop.melody(kanun, 0, tune, 0.5)
    loop.melody(ney, 8, tune, 0.3, sustain=0.08)
    return loop.finished()


def radio_night():
    loop = Loop(66, "Dm Bb Gm A Dm C Bb A")
    loop.harmony(keys, 0.15)
    loop.melody(ney, 0, "A4 - - - D5 - E5 - | F5 - - - D5 - - - | Bb4 - D5 - G5 - F5 - | E5 - - - - - . . |"
                "F5 - E5 - D5 - A4 - | G4 - C5 - E5 - - - | D5 - - C5 Bb4 - - - | A4 - - - - - . .", 0.34, sustain=0.1)
    return loop.finished()


RADIO = {"velmora-fm": radio_pop, "fasil": radio_fasil, "gece": radio_night}
