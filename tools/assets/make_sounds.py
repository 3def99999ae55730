#!/usr/bin/env python3
"""Synthesises assets/sounds and the local server's radio programmes: all of them, or those named as arguments.

The results are committed. Making them anew needs python3-numpy, python3-scipy, vorbis-tools and lame.
"""

import subprocess
import sys
from pathlib import Path

import numpy as np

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
        sound = levelled(synthesise(), loudness * 1.4)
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
