#!/usr/bin/env python3
"""The mix as a player hears it: plays levels headless with the autopilot, records the sound
track (rooftop --sound-out) and prints its peak, the samples at full scale and its loudness.

  bench/mix_figures.py BUILD_DIR [LEVEL ...]     (default: levels 1, 7 and 10, a minute each)

Loudness is the RMS of both channels in 400 ms windows, in dBFS (a sine at full scale reads -3):
the loudest window and the median one, and the whole track's. Nothing is written outside a
temporary folder that is removed at the end."""
import array
import math
import os
import subprocess
import sys
import tempfile


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAVE file")
    pos, rate, channels, samples = 12, 0, 0, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            channels = int.from_bytes(body[2:4], "little")
            rate = int.from_bytes(body[4:8], "little")
        elif tag == b"data":
            samples = array.array("f")
            samples.frombytes(body[: len(body) // 4 * 4])
        pos += 8 + size + (size & 1)
    if samples is None or channels == 0:
        raise SystemExit(f"{path}: no fmt or data chunk")
    return rate, channels, samples


def db(x):
    return 20.0 * math.log10(max(x, 1e-9))


def figures(path):
    rate, channels, s = read_float_wav(path)
    peak = max((abs(v) for v in s), default=0.0)
    full = sum(1 for v in s if abs(v) >= 1.0)
    window = int(rate * 0.4) * channels
    rms = []
    for start in range(0, len(s) - window + 1, window):
        chunk = s[start:start + window]
        rms.append(math.sqrt(sum(v * v for v in chunk) / len(chunk)))
    whole = math.sqrt(sum(v * v for v in s) / max(len(s), 1))
    rms.sort()
    return {
        "seconds": len(s) / channels / rate,
        "peak_dbfs": db(peak),
        "full_scale_samples": full,
        "loudest_400ms_dbfs": db(rms[-1]) if rms else -180.0,
        "median_400ms_dbfs": db(rms[len(rms) // 2]) if rms else -180.0,
        "track_dbfs": db(whole),
    }


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    build = sys.argv[1]
    levels = [int(a) for a in sys.argv[2:]] or [1, 7, 10]
    with tempfile.TemporaryDirectory(prefix="rooftop_mix_") as tmp:
        print("level  seconds  peak dBFS  full-scale samples  loudest 400 ms  median 400 ms  track (dBFS)")
        for level in levels:
            data = os.path.join(tmp, f"data{level}")
            os.makedirs(data)
            track = os.path.join(tmp, f"level{level}.wav")
            subprocess.run([os.path.join(build, "rooftop"), "--headless", "--autoplay", "--level", str(level),
                            "--levels", "20", "--seconds", "60", "--seed", "1", "--data-dir", data,
                            "--sound-out", track], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            f = figures(track)
            print(f"{level:5d}  {f['seconds']:7.1f}  {f['peak_dbfs']:9.2f}  {f['full_scale_samples']:18d}  "
                  f"{f['loudest_400ms_dbfs']:14.1f}  {f['median_400ms_dbfs']:13.1f}  {f['track_dbfs']:12.1f}")


if __name__ == "__main__":
    main()
