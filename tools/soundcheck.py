#!/usr/bin/env python3
"""Render a sound recipe (assets/sounds/<clip>.json) to a WAV file and check it.

A recipe is the whole description of a clip:

    { "length": seconds, "gain": peak level 0..1,
      "voices": [ { "wave": "sine" | "triangle" | "noise", "freq": Hz,
                    "start": s, "attack": s, "decay": s, "gain": 0..1,
                    "partials": [[ratio, amplitude], ...],   optional, default [[1, 1]]
                    "glide": semitones over the voice's life,   optional, default 0
                    "cutoff": Hz (one-pole low-pass, noise only), optional } ] }

The math, which the game's synthesiser follows too:
  - Time runs in samples of 1/44100 s over `length` seconds; u = t - start is the voice's own time,
    and the voice is silent for u < 0.
  - Envelope: u / attack while u < attack, then exp(-(u - attack) / decay).
  - Pitch: freq * 2 ** (glide * u / (length - start) / 12); the phase is the running sum of
    2 * pi * pitch / 44100, so a glide never jumps.
  - Tone: the sum over partials of amplitude * w(ratio * phase), divided by the sum of the
    amplitudes, where w is sin for "sine" and the triangle of the same period for "triangle"
    (starting at 0 and rising). "noise" is uniform white noise in -1..1, through the one-pole
    low-pass y += (1 - exp(-2 * pi * cutoff / 44100)) * (x - y) when a cutoff is given.
  - Mix: the sum of voice gain * envelope * tone; then the whole clip is scaled so that its
    largest absolute sample equals the recipe's gain.

Checks: every attack is at least 2 ms (no clicks on onsets), and the clip has faded to below
-50 dB of its peak by its last sample (no click at the cut). It also prints the peak and the
loudest 100 ms window in dBFS, so clips can be set level with each other.

Usage: tools/soundcheck.py RECIPE.json [more.json ...] [--wav OUT_FOLDER]
Exit status 1 when any recipe fails a check.
"""

import json
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
MIN_ATTACK = 0.002
END_LIMIT_DB = -50.0


def triangle(phase):
    x = (phase / (2 * math.pi)) % 1.0
    if x < 0.25:
        return 4 * x
    if x < 0.75:
        return 2 - 4 * x
    return 4 * x - 4


def render(recipe, seed=1):
    length = float(recipe["length"])
    n = int(round(length * RATE))
    out = [0.0] * n
    rng = random.Random(seed)
    for v in recipe["voices"]:
        start = float(v.get("start", 0.0))
        attack = max(float(v.get("attack", MIN_ATTACK)), 1e-6)
        decay = max(float(v.get("decay", 0.1)), 1e-6)
        gain = float(v.get("gain", 1.0))
        freq = float(v.get("freq", 440.0))
        glide = float(v.get("glide", 0.0))
        partials = v.get("partials", [[1, 1]])
        total = sum(abs(a) for _, a in partials) or 1.0
        life = max(length - start, 1e-6)
        kind = v["wave"]
        cutoff = v.get("cutoff")
        alpha = 1 - math.exp(-2 * math.pi * float(cutoff) / RATE) if cutoff else 1.0
        lp = 0.0
        phase = 0.0
        first = int(math.ceil(start * RATE))
        for i in range(max(first, 0), n):
            u = i / RATE - start
            env = u / attack if u < attack else math.exp(-(u - attack) / decay)
            if kind == "noise":
                x = rng.uniform(-1.0, 1.0)
                lp += alpha * (x - lp)
                s = lp
            else:
                w = math.sin if kind == "sine" else triangle
                s = sum(a * w(r * phase) for r, a in partials) / total
                pitch = freq * 2 ** (glide * u / life / 12)
                phase += 2 * math.pi * pitch / RATE
            out[i] += gain * env * s
    peak = max((abs(x) for x in out), default=0.0)
    if peak > 0:
        k = float(recipe["gain"]) / peak
        out = [x * k for x in out]
    return out


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def loudest_window_db(samples, seconds=0.1):
    w = max(1, int(seconds * RATE))
    acc = sum(x * x for x in samples[:w])
    best = acc
    for i in range(w, len(samples)):
        acc += samples[i] * samples[i] - samples[i - w] * samples[i - w]
        best = max(best, acc)
    return db(math.sqrt(max(best, 0.0) / w))


def check(recipe):
    problems = []
    for k, v in enumerate(recipe["voices"]):
        if float(v.get("attack", 0.0)) < MIN_ATTACK:
            problems.append(f"voice {k}: attack under 2 ms")
        if v["wave"] not in ("sine", "triangle", "noise"):
            problems.append(f"voice {k}: unknown wave {v['wave']!r}")
        if float(v.get("start", 0.0)) >= float(recipe["length"]):
            problems.append(f"voice {k}: starts after the clip ends")
    if not 0 < float(recipe["gain"]) <= 1:
        problems.append("gain outside 0..1")
    return problems


def write_wav(path, samples):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, x)) * 32767)) for x in samples))


def main(argv):
    wav_dir = None
    files = []
    it = iter(argv)
    for a in it:
        if a in ("-h", "--help"):
            print("usage: tools/soundcheck.py [--wav DIR] RECIPE.json...")
            return 0
        if a == "--wav":
            wav_dir = next(it, None)
            if wav_dir is None:
                print("soundcheck: --wav needs a folder (try --help)", file=sys.stderr)
                return 2
        elif a.startswith("-"):
            print(f"soundcheck: unknown option '{a}' (try --help)", file=sys.stderr)
            return 2
        else:
            files.append(a)
    failed = False
    for path in files:
        with open(path) as f:
            recipe = json.load(f)
        problems = check(recipe)
        samples = render(recipe)
        peak = max(abs(x) for x in samples)
        tail = max(abs(x) for x in samples[-64:])
        if peak > 0 and db(tail / peak) > END_LIMIT_DB:
            problems.append(f"still sounding at the cut ({db(tail / peak):.1f} dB)")
        name = os.path.splitext(os.path.basename(path))[0]
        print(f"{name:24s} length {recipe['length']:5.2f} s  peak {db(peak):6.1f} dBFS  "
              f"loudest {loudest_window_db(samples):6.1f} dBFS  {'ok' if not problems else '; '.join(problems)}")
        failed |= bool(problems)
        if wav_dir:
            os.makedirs(wav_dir, exist_ok=True)
            write_wav(os.path.join(wav_dir, name + ".wav"), samples)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
