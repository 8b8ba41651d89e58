#!/usr/bin/env python3
"""Writes the game's sound effects and music as short mono 16-bit WAV files.

Every clip is synthesised from its name, so a run always writes the same bytes:
    scripts/make-sounds.py                       # into Src/Resources/Sounds/{Effects,Musics}
    scripts/make-sounds.py --out DIR NAME...     # only the named clips, under DIR/Sounds/...
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050

# Each recipe turns (seconds, hertz, random generator) into samples between -1 and 1.


def envelope(i, count, attack=0.01, curve=4.0):
    """A quick rise, then an exponential fall to silence at the end of the clip."""
    t = i / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-curve * i / count)


def lowpass(samples, cutoff):
    """One-pole low-pass filter: takes the hiss off noise bursts."""
    alpha = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out, level = [], 0.0
    for s in samples:
        level += alpha * (s - level)
        out.append(level)
    peak = max(1e-9, max(abs(s) for s in out))
    return [s / peak for s in out]


def noise(count, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def kick(seconds, hz, rng):
    """A ball strike: a falling thump with a click of noise on top."""
    count = int(seconds * RATE)
    click = lowpass(noise(count, rng), 3000)
    out, phase = [], 0.0
    for i in range(count):
        freq = hz * (1.0 + 2.0 * math.exp(-30.0 * i / RATE))
        phase += 2.0 * math.pi * freq / RATE
        body = math.sin(phase) * envelope(i, count, 0.002, 6.0)
        out.append(0.8 * body + 0.3 * click[i] * math.exp(-60.0 * i / RATE))
    return out


def burst(seconds, hz, rng):
    """Filtered noise that dies away: steps, hits, breaks and blasts; `hz` is the cutoff."""
    count = int(seconds * RATE)
    colour = lowpass(noise(count, rng), hz)
    return [colour[i] * envelope(i, count, 0.003, 5.0) for i in range(count)]


def whoosh(seconds, hz, rng):
    """Noise that swells and fades: wind, air and slow motion; `hz` is the cutoff."""
    count = int(seconds * RATE)
    colour = lowpass(noise(count, rng), hz)
    return [colour[i] * math.sin(math.pi * i / count) for i in range(count)]


def steady(seconds, hz, rng):
    """Even noise with short fades at both ends, so that it loops without a click."""
    count = int(seconds * RATE)
    colour = lowpass(noise(count, rng), hz)
    fade = int(0.01 * RATE)
    return [colour[i] * min(1.0, i / fade, (count - 1 - i) / fade) * 0.7 for i in range(count)]


def tone(seconds, hz, rng):
    """A bell-like tone with its octave: menu clicks and pops."""
    count = int(seconds * RATE)
    return [
        (math.sin(2 * math.pi * hz * i / RATE) + 0.3 * math.sin(4 * math.pi * hz * i / RATE))
        * envelope(i, count, 0.002, 6.0) / 1.3
        for i in range(count)
    ]


def sweep(seconds, hz, rng, rising=True):
    """A tone gliding an octave up (or down): zaps, shots and magic."""
    count = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(count):
        progress = i / count
        freq = hz * (2.0 ** (progress if rising else -progress))
        phase += 2.0 * math.pi * freq / RATE
        wobble = 1.0 + 0.2 * rng.uniform(-1.0, 1.0)
        out.append(math.sin(phase) * wobble * envelope(i, count, 0.005, 3.0) / 1.2)
    return out


def fall(seconds, hz, rng):
    return sweep(seconds, hz, rng, rising=False)


def voice(seconds, hz, rng):
    """A buzzing vocal shout that bends down: grunts, falls, the pig and the wolf."""
    count = int(seconds * RATE)
    out, phase = [], 0.0
    bend = rng.uniform(0.3, 0.6)
    for i in range(count):
        freq = hz * (1.0 - bend * i / count)
        phase += freq / RATE
        saw = 2.0 * (phase % 1.0) - 1.0
        out.append(saw)
    shaped = lowpass(out, hz * 4)
    return [shaped[i] * envelope(i, count, 0.02, 2.5) for i in range(count)]


def chime(seconds, hz, rng, steps=(0, 4, 7, 12)):
    """Notes in turn above `hz` (semitones): wins, timing and selections."""
    count = int(seconds * RATE)
    per_note = count // len(steps)
    out = []
    for note, semitones in enumerate(steps):
        freq = hz * 2.0 ** (semitones / 12.0)
        length = per_note if note < len(steps) - 1 else count - per_note * note
        for i in range(length):
            out.append(math.sin(2 * math.pi * freq * i / RATE) * envelope(i, length, 0.005, 3.0))
    return out


def lament(seconds, hz, rng):
    return chime(seconds, hz, rng, steps=(7, 3, 0, -5))


def crowd(seconds, hz, rng):
    """Many voices at once: noise with a slow, uneven swell."""
    count = int(seconds * RATE)
    colour = lowpass(noise(count, rng), hz)
    rates = [rng.uniform(3.0, 7.0) for _ in range(3)]
    out = []
    for i in range(count):
        t = i / RATE
        swell = 0.6 + 0.4 * sum(math.sin(2 * math.pi * r * t) for r in rates) / 3.0
        out.append(colour[i] * swell * math.sin(math.pi * i / count))
    return out


def whistle(seconds, hz, rng):
    """A referee's whistle: a high tone with a fast trill."""
    count = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(count):
        freq = hz * (1.0 + 0.03 * math.sin(2 * math.pi * 30 * i / RATE))
        phase += 2.0 * math.pi * freq / RATE
        out.append(math.sin(phase) * min(1.0, i / 200, (count - 1 - i) / 200))
    return out


# name: (recipe, seconds, hertz); a name with a count is a numbered series starting at 1.
EFFECTS = [
    ("Lose", lament, 0.8, 330),
    ("Win", chime, 0.8, 523),
    ("Soccerball", kick, 0.18, 110, 4),
    ("SoccerDribbling", kick, 0.12, 160),
    ("Select3", tone, 0.12, 880),
    ("Footstep_Grass", burst, 0.1, 1500, 4),
    ("DeathMan", voice, 0.5, 180, 10),
    ("DefeatMan", voice, 0.45, 140, 3),
    ("ShootMan", voice, 0.3, 220, 5),
    ("PushSomeone", voice, 0.3, 200),
    ("Punch", burst, 0.15, 900, 3),
    ("Pig", voice, 0.35, 420, 4),
    ("Wolf", voice, 0.6, 300, 3),
    ("DiscoSound", chime, 0.45, 440, 3),
    ("Explosion", burst, 0.7, 400),
    ("ExplosionLightning", sweep, 0.5, 700),
    ("Ice", fall, 0.45, 1800),
    ("Love", chime, 0.5, 660),
    ("LoveShoot", sweep, 0.35, 600),
    ("ShootLightning", sweep, 0.3, 900),
    ("ShootIce", fall, 0.3, 1400),
    ("NiceShot", sweep, 0.35, 500),
    ("NiceTiming", chime, 0.4, 784),
    ("SlowMotion", whoosh, 0.6, 300),
    ("Pipe", burst, 0.3, 600),
    ("Air1", steady, 0.6, 1200),
    ("VentilatorWind", whoosh, 0.7, 800),
    ("But", crowd, 0.9, 900),
    ("PublicEnjoyLittle", crowd, 0.8, 1300),
    ("Combo", tone, 0.2, 988),
    ("WallBreak", burst, 0.5, 2500),
    ("Shield", sweep, 0.3, 350),
    ("Pop", tone, 0.1, 1200),
    ("ImpactShock", kick, 0.4, 60),
    ("Whistle", whistle, 0.6, 2600),
]

MUSICS = [("MainTheme", 4.0)]


def effect_clips():
    """Every effect clip as (name, recipe, seconds, hertz); variants climb in pitch."""
    for entry in EFFECTS:
        name, recipe, seconds, hz = entry[:4]
        if len(entry) == 4:
            yield name, recipe, seconds, hz
            continue
        for number in range(1, entry[4] + 1):
            yield f"{name}{number}", recipe, seconds, hz * (1.0 + 0.07 * (number - 1))


def theme(seconds, rng):
    """A looping tune: a bass line and a melody over four chords."""
    count = int(seconds * RATE)
    chords = [(220.0, 0), (174.6, 5), (196.0, 3), (164.8, 7)]
    beat = count // 16
    melody = [rng.choice((0, 2, 4, 7, 9, 12)) for _ in range(16)]
    out = []
    for i in range(count):
        step = min(15, i // beat)
        root, _ = chords[step // 4]
        within = (i % beat) / beat
        bass = math.sin(2 * math.pi * root / 2 * i / RATE) * 0.4
        note = root * 2 * 2.0 ** (melody[step] / 12.0)
        lead = math.sin(2 * math.pi * note * i / RATE) * 0.35 * math.exp(-3.0 * within)
        out.append(bass + lead)
    fade = int(0.02 * RATE)
    return [s * min(1.0, i / fade, (count - 1 - i) / fade) for i, s in enumerate(out)]


def seed_of(name):
    """A stable seed per name (Python's own string hash changes between runs)."""
    seed = 0
    for char in name:
        seed = (seed * 131 + ord(char)) % 2**32
    return seed


def write_wav(path, samples, volume=0.8):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * volume * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Src", "Resources")
    parser.add_argument("--out", default=root, help="the resources folder to write into")
    parser.add_argument("names", nargs="*", help="only these clips (default: all)")
    args = parser.parse_args()
    wanted = set(args.names)

    for name, recipe, seconds, hz in effect_clips():
        if not wanted or name in wanted:
            samples = recipe(seconds, hz, random.Random(seed_of(name)))
            write_wav(os.path.join(args.out, "Sounds", "Effects", name + ".wav"), samples)
    for name, seconds in MUSICS:
        if not wanted or name in wanted:
            samples = theme(seconds, random.Random(seed_of(name)))
            write_wav(os.path.join(args.out, "Sounds", "Musics", name + ".wav"), samples, volume=0.6)


if __name__ == "__main__":
    main()
