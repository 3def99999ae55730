#!/usr/bin/env python3
"""Synthesises assets/sounds and the local server's radio programmes: all of them, or those named as arguments.

The results are committed. Making them anew needs python3-numpy, python3-scipy, vorbis-tools and lame.
"""

import subprocess
import sys
from pathlib import Path

import numpy as np
from scipy import ndimage, signal

import music
from effects import EFFECTS
from synth import RATE, seed, shaped

ROOT = Path(__file__).resolve().parents[2]
SOUNDS = ROOT / "assets/sounds"
RADIO = ROOT / "tools/local_server/data/radio"
LOOPS = {"clock2_seconds"}
PEAK = 0.85


def levelled(sound, loudness):
    """Scales the loudest twentieth of a second to `loudness`, as far as the peaks allow."""
    window = min(RATE // 20, len(sound))
    energy = np.cumsum(np.concatenate([[0], (sound ** 2).reshape(len(sound), -1).mean(axis=1)]))
    loudest = np.sqrt((energy[window:] - energy[:-window]).max() / window)
    return sound * min(loudness / loudest, PEAK / np.abs(sound).max())


def biquad(b, a):
    return np.concatenate([np.array(b) / a[0], np.array(a) / a[0]])


def ear_weighted(sound):
    """The usual loudness weighting: a shelf that lifts the presence band and a cut below the bass."""
    k = np.tan(np.pi * 1681.97 / RATE)
    lift, q = 10 ** (4.0 / 20), 0.7072
    shelf = biquad([lift + lift ** 0.5 * k / q + k * k, 2 * (k * k - lift), lift - lift ** 0.5 * k / q + k * k],
                   [1 + k / q + k * k, 2 * (k * k - 1), 1 - k / q + k * k])
    k, q = np.tan(np.pi * 38.14 / RATE), 0.5003
    cut = biquad([1, -2, 1], [1 + k / q + k * k, 2 * (k * k - 1), 1 - k / q + k * k])
    return signal.sosfilt(np.array([shelf, cut]), sound)


def loudness_of(sound):
    """Weighted level of the loudest fifth of a second, in dB: the ear sums a brief sound over about that long,
    so a short click and a long chime that measure alike are heard alike."""
    window = RATE // 5
    weighted = ear_weighted(np.concatenate([sound, np.zeros(window)]))
    energy = np.cumsum(np.concatenate([[0], weighted ** 2]))
    return -0.691 + 10 * np.log10((energy[window:] - energy[:-window]).max() / window)


def peaks_held(sound, ceiling):
    """Rides the gain down over the few milliseconds of a strike that rise above `ceiling`, and back over 60 ms,
    so that one sharp attack does not make the whole sound quieter than its kind."""
    cut = 20 * np.log10(np.maximum(np.abs(sound) / ceiling, 1))
    cut = ndimage.maximum_filter1d(cut, int(0.003 * RATE) | 1)
    for step, order in ((np.exp(-1 / (0.06 * RATE)), range(1, len(cut))),
                        (np.exp(-1 / (0.0015 * RATE)), range(len(cut) - 2, -1, -1))):
        previous = 0.0
        for i in order:
            previous = cut[i] = max(cut[i], previous * step)
    return sound * 10 ** (-cut / 20)


def levelled_effect(sound, loudness):
    """Brings an effect to `loudness` (dB, as loudness_of measures), holding down its peaks by at most 6 dB."""
    # A slow body under the clack leaves a little offset, which would thump where clips overlap.
    sound = signal.sosfilt(signal.butter(2, 20, "highpass", fs=RATE, output="sos"), sound)
    sound = sound * 10 ** ((loudness - loudness_of(sound)) / 20)
    sound = peaks_held(sound, max(PEAK, np.abs(sound).max() / 2))
    return sound * min(1, PEAK / np.abs(sound).max())


def trimmed(sound):
    last_heard = np.flatnonzero(np.abs(sound) > 0.0008)[-1]
    return shaped(sound[:last_heard], attack=0.0002, release=0.005)


def encode(command, sound):
    subprocess.run(command, input=(sound * 32767).astype("<i2").tobytes(), check=True)


def write_ogg(name, sound, quality):
    encode(["oggenc", "--quiet", "--raw", f"--raw-chan={sound.ndim}", f"--quality={quality}", "--serial=1",
            "--output", SOUNDS / f"{name}.ogg", "-"], sound)


def write_mp3(name, sound):
    # No tags and no information frame, so that the file can be sent over and over as one stream.
    encode(["lame", "--quiet", "-r", "-m", "m", "-b", "48", "-t", "-", RADIO / f"{name}.mp3"], sound.mean(axis=1))


def make(name):
    seed(name)
    if name in EFFECTS:
        loudness, synthesise = EFFECTS[name]
        sound = levelled_effect(synthesise(), loudness)
        write_ogg(name, sound if name in LOOPS else trimmed(sound), quality=4)
    elif name in music.RADIO:
        write_mp3(name, levelled(music.RADIO[name](), 0.2))
    elif name == "music":
        write_ogg(name, levelled(music.lobby(), 0.22), quality=2)
    else:
        sys.exit(f"There is no sound called {name}")


if __name__ == "__main__":
    SOUNDS.mkdir(parents=True, exist_ok=True)
    RADIO.mkdir(parents=True, exist_ok=True)
    for each in sys.argv[1:] or [*EFFECTS, *music.RADIO, "music"]:
        make(each)
