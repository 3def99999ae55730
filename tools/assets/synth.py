"""Instruments and mixing for the game's sounds. A sound is a mono numpy array at RATE."""

import numpy as np
from scipy import signal

RATE = 44100
TAU = 2 * np.pi
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

rng = np.random.default_rng(0)


def seed(name):
    """Gives each sound its own random numbers, so that editing one leaves the others as they were."""
    rng.bit_generator.state = np.random.default_rng(list(name.encode())).bit_generator.state


def hz(note):
    """The frequency of a note such as "F#4" or "Bb2"; a number is already one."""
    if not isinstance(note, str):
        return note
    semitone = SEMITONES[note[0]] + note.count("#") - note.count("b") + 12 * (int(note[-1]) + 1)
    return 440 * 2 ** ((semitone - 69) / 12)


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def shaped(sound, attack=0.002, release=0.02):
    """Ramps both ends so that neither clicks."""
    t = np.arange(len(sound)) / RATE
    return sound * np.minimum(1, t / attack) * np.minimum(1, t[::-1] / release)


def band(sound, low, high):
    return signal.sosfilt(signal.butter(2, [low, high], "bandpass", fs=RATE, output="sos"), sound)


def mix(*parts):
    """Adds up sounds, each given alone or as (start in seconds, sound)."""
    placed = [part if isinstance(part, tuple) else (0, part) for part in parts]
    out = np.zeros(max(int(start * RATE) + len(sound) for start, sound in placed))
    for start, sound in placed:
        first = int(start * RATE)
        out[first:first + len(sound)] += sound
    return out


def run(instrument, notes, step, **options):
    """Plays the notes one after another."""
    return mix(*[(i * step, instrument(note, **options)) for i, note in enumerate(notes.split())])


def chord(instrument, notes, **options):
    return run(instrument, notes, 0.012, **options) / len(notes.split()) ** 0.6


def scatter(make, count, seconds):
    """Many small sounds, dense at first and thinning out."""
    starts = seconds * np.linspace(0, 1, count) ** 1.5 + rng.uniform(0, seconds / count, count)
    return mix(*[(start, make() * rng.uniform(0.5, 1) * (1.1 - start / seconds * 0.7)) for start in starts])


def room(sound, amount=0.2, seconds=1.0):
    t = times(seconds)
    echo = band(rng.normal(size=len(t)), 250, 5000) * np.exp(-6.5 * t / seconds) * (t > 0.015)
    return mix(sound, amount * signal.fftconvolve(sound, echo / np.linalg.norm(echo)))


def struck(note, ring, modes):
    """A body that rings in several modes, each (frequency ratio, level, share of the ringing time)."""
    t = times(ring)
    base = hz(note)
    return shaped(sum(level * np.sin(TAU * base * ratio * t) * np.exp(-6 * t / (ring * share))
                      for ratio, level, share in modes if base * ratio < 14000), 0.001, ring / 10)


def hiss(seconds, low, high):
    t = times(seconds)
    return shaped(band(rng.normal(size=len(t)), low, high) * np.exp(-6 * t / seconds), 0.0005, seconds / 8)


def marimba(note, ring=0.5):
    return struck(note, ring, [(1, 1, 1), (4, 0.28, 0.3), (9.9, 0.06, 0.12)])


def bell(note, ring=1.2):
    return struck(note, ring, [(1, 1, 1), (1.003, 0.25, 0.9), (2, 0.3, 0.6), (3, 0.1, 0.4), (4.16, 0.09, 0.2)]) * 0.7


def keys(note, ring=1.8):
    t = times(ring)
    phase = TAU * hz(note) * t
    return shaped(np.sin(phase + 1.1 * np.exp(-3 * t) * np.sin(phase)) * np.exp(-3.5 * t / ring), 0.005, 0.15) * 0.7


def kanun(note, ring=1.4, brightness=1.0):
    """A plucked course of two slightly detuned strings."""
    modes = [(n * detune, np.sin(np.pi * n * 0.19) / n ** (2 - 0.8 * brightness), 1 / (1 + 0.28 * (n - 1)))
             for n in range(1, 13) for detune in (0.9988, 1.0012)]
    return struck(note, ring, modes) * 0.5


def oud(note, ring=1.1):
    return kanun(note, ring, brightness=0.55)


def bass(note, ring=1.2):
    return shaped(struck(note, ring, [(1, 1, 1.8), (2, 0.45, 0.9), (3, 0.16, 0.5)]), 0.008, 0.1)


def held(note, seconds, harmonics, vibrato):
    t = times(seconds)
    phase = TAU * hz(note) * np.cumsum(1 + vibrato * np.minimum(1, t / 0.5) * np.sin(TAU * 5.2 * t)) / RATE
    return sum(level * np.sin((n + 1) * phase) for n, level in enumerate(harmonics))


def horn(note, ring=0.3):
    t = times(ring)
    openness = 0.68 * (1 - np.exp(-t / 0.025)) * (0.8 + 0.2 * np.exp(-t / 0.2))
    tone = held(note, ring, [openness ** n for n in range(9)], 0.003)
    return shaped(tone, 0.018, ring * 0.45) * 0.5


def ney(note, ring=1.0):
    tone = held(note, ring, [1, 0.22, 0.13, 0.03], 0.006)
    breath = band(rng.normal(size=len(tone)), hz(note), hz(note) * 3)
    return shaped(tone + 0.16 * breath, 0.08, min(0.25, ring / 2)) * 0.5


def pad(note, ring=3.0):
    tone = sum(held(hz(note) * detune, ring, [1, 0.3, 0.12, 0.05], 0.001) for detune in (0.997, 1, 1.003))
    return shaped(tone, ring * 0.3, ring * 0.4) * 0.25


def glide(start, end, seconds, decay=3.0):
    t = times(seconds)
    phase = TAU * np.cumsum(np.geomspace(hz(start), hz(end), len(t))) / RATE
    return shaped((np.sin(phase) + 0.15 * np.sin(2 * phase)) * np.exp(-decay * t / seconds), 0.004, seconds / 4)


def whoosh(start, end, seconds, peak=0.5):
    """Noise heard through a window that moves from one frequency to another."""
    frequencies, frames, spectrum = signal.stft(rng.normal(size=len(times(seconds))), RATE, nperseg=512)
    octaves_away = np.log2((frequencies[:, None] + 1) / np.geomspace(start, end, len(frames)))
    sound = signal.istft(spectrum * np.exp(-(octaves_away / 0.6) ** 2), RATE, nperseg=512)[1]
    swell = np.interp(np.linspace(0, 1, len(sound)), [0, peak, 1], [0, 1, 0]) ** 2
    return sound / sound.std() * swell * 0.3


def tile(pitch=1500):
    """The clack of a hard plastic tile."""
    modes = [(1, 1, 1), (1.58, 0.7, 0.7), (2.31, 0.5, 0.5), (3.4, 0.25, 0.3)]
    return mix(struck(pitch, 0.05, modes) * 0.45, hiss(0.014, 1500, 7000) * 0.7)


def wood(pitch=420, ring=0.12):
    return mix(struck(pitch, ring, [(1, 1, 1), (2.3, 0.45, 0.55), (3.9, 0.2, 0.3)]) * 0.7, hiss(0.012, 500, 3000) * 0.5)


def coin(pitch=None, ring=0.25):
    modes = [(1, 1, 1), (1.51, 0.5, 0.8), (2.14, 0.3, 0.5), (2.9, 0.12, 0.3)]
    return struck(pitch or rng.uniform(2100, 3400), ring, modes) * 0.4


def drum(pitch=95, ring=0.4):
    skin = struck(pitch, ring, [(1, 1, 1), (1.59, 0.4, 0.5), (2.14, 0.3, 0.35), (2.92, 0.15, 0.2)])
    return mix(skin * 0.7, glide(pitch * 2.4, pitch, 0.05) * 0.5, hiss(0.02, 200, 1500) * 0.5)


def tek():
    """The rim stroke of a goblet drum."""
    return mix(struck(640, 0.11, [(1, 1, 1), (1.7, 0.7, 0.7), (2.6, 0.5, 0.5)]) * 0.3, hiss(0.04, 1800, 6000) * 0.5)


def snare():
    return mix(drum(190, 0.1) * 0.4, hiss(0.16, 1200, 6500) * 0.7)


def cymbal(ring=1.3):
    return hiss(ring, 4500, 10000) * 0.3


def gong(note, ring=2.6):
    modes = [(1, 1, 1.2), (1.012, 0.5, 1.1), (1.5, 0.5, 1), (2.02, 0.6, 0.9), (2.74, 0.4, 0.8), (3.01, 0.3, 0.7)]
    shimmer = struck(note, ring, [(rng.uniform(4, 16), 0.07, rng.uniform(0.4, 0.8)) for _ in range(18)])
    return mix(struck(note, ring, modes), shaped(shimmer, 0.12), drum(70, 0.3)) * 0.4


def sparkle(seconds=0.7, count=10):
    return scatter(lambda: bell(str(rng.choice(["D6", "F#6", "A6", "B6", "D7", "E7"])), 0.4), count, seconds) * 0.22
