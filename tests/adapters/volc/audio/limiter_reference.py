#!/usr/bin/env python3
"""A model of the peak limiter, written separately from the library's code, that prints the
expected values pasted into limiter_test.cpp. Every arithmetic step is rounded to single precision
on its own.

    python3 tests/adapters/volc/audio/limiter_reference.py
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


KNOTS = [
    (30057.2969, -3.51523568e-07, 1.01056588), (30148.9863, -1.05025163e-06, 1.03163183),
    (30240.6758, -2.08521374e-06, 1.06292975), (30424.0527, -3.44300474e-06, 1.10423923),
    (30607.4297, -4.77384947e-06, 1.14497304), (30790.8066, -6.07737593e-06, 1.18510962),
    (30974.1836, -7.35325784e-06, 1.22462904), (31157.5605, -8.60121963e-06, 1.26351249),
    (31340.9395, -9.82101301e-06, 1.30174196), (31524.3164, -1.10124338e-05, 1.33930063),
    (31707.6934, -1.21753264e-05, 1.37617326), (31891.0703, -1.33095691e-05, 1.41234553),
    (32074.4473, -1.44150754e-05, 1.44780397), (32257.8242, -1.54917925e-05, 1.48253655),
    (32441.2012, -1.65397068e-05, 1.51653218), (32624.5801, -1.75588284e-05, 1.54978061),
    (32807.957, -1.85491845e-05, 1.58227217), (32991.332, -1.95108678e-05, 1.61399937),
    (33174.7109, -2.04439802e-05, 1.64495504), (33358.0898, -2.13486273e-05, 1.67513239),
    (33541.4648, -2.22249691e-05, 1.70452619), (33724.8438, -2.26537468e-05, 1.71898663),
    (33819.5352, -2.24257092e-05, 1.7112745), (34009.5391, -2.22012204e-05, 1.70363975),
    (34200.0586, -2.19802096e-05, 1.69608116), (34389.8164, -2.1762602e-05, 1.68859768),
    (34674.4883, -2.13373169e-05, 1.67385113), (35054.375, -2.09248192e-05, 1.65939128),
    (35434.8633, -2.0524596e-05, 1.64520943), (35814.8164, -2.01361545e-05, 1.63129747),
    (36195.168, -1.97590307e-05, 1.61764741), (36575.0312, -1.9392779e-05, 1.60425174),
]
KNOTS = [(f32(x), f32(m), f32(q)) for x, m, q in KNOTS]
SATURATION = f32(36766.30078125)
D = f32(0.9998849034309387)
ONE_MINUS_D = f32(0.0001150965690612793)


def gain_for(level):
    if level <= KNOTS[0][0]:
        return 1.0
    if level >= SATURATION:
        return f32(32768.0 / level)
    i = len(KNOTS) - 1
    for j, (x, _, _) in enumerate(KNOTS):
        if x >= level:
            i = j - 1
            break
    _, m, q = KNOTS[i]
    return f32(f32(m * level) + q)


class Model:
    def __init__(self, rate):
        self.envelope = 0.0
        self.last_gain = 1.0
        self.set_rate(rate)

    def set_rate(self, rate):
        self.n = rate * 10 // 1000
        self.s = (self.n - 1) // 20 if rate == 44100 else self.n // 20

    def sub_frame(self, k):
        """Indices of sub-frame k."""
        last = self.n if k == 19 else k * self.s + self.s
        return range(k * self.s, last)

    def process(self, channels):
        s = self.s
        peaks = [0.0] * 20
        for ch in channels:
            for k in range(20):
                for i in self.sub_frame(k):
                    peaks[k] = max(peaks[k], abs(ch[i]))
        before = list(peaks)
        for k in range(19):
            if before[k + 1] > peaks[k]:
                peaks[k] = before[k + 1]
        levels = []
        for p in peaks:
            level = p if p > self.envelope else f32(f32(p * ONE_MINUS_D) + f32(self.envelope * D))
            levels.append(level)
            self.envelope = level
        g = [self.last_gain] + [gain_for(level) for level in levels]
        gains = [0.0] * self.n
        first = 0
        if g[0] > g[1]:
            for i in range(s):
                base = f32(1.0 - f32(i / s))
                gains[i] = f32(f32(f32(base ** 8) * f32(g[0] - g[1])) + g[1])
            first = 1
        for k in range(first, 20):
            span = self.sub_frame(k)
            step = f32(f32(g[k + 1] - g[k]) / len(span))
            for j, i in enumerate(span):
                gains[i] = f32(f32(j * step) + g[k])
        out = []
        for ch in channels:
            out.append([min(max(f32(x * gains[j]), -32768.0), 32767.0) for j, x in enumerate(ch)])
        self.last_gain = g[20]
        return out, gains, g


def show(name, values):
    print(f"{name}: " + ", ".join(f"{v:.9g}f" for v in values))


def main():
    levels = [29000.0, 30057.2969, 30100.0, 30240.6758, 31000.0, 33000.5, 34000.0, 36000.0, 36600.0,
              36766.30078125, 40000.0, 65536.0]
    show("curve", [gain_for(f32(v)) for v in levels])

    # A constant loud frame from rest.
    m = Model(48000)
    out, gains, g = m.process([[40000.0] * 480])
    show("burst gains 0 1 2 6 12 23 24 240 479", [gains[i] for i in (0, 1, 2, 6, 12, 23, 24, 240, 479)])
    print("burst out all 32767:", all(v == 32767.0 for v in out[0]))
    show("burst last gain", [g[20]])

    # Silence after the burst: the gain at each sub-frame boundary until it is back at 1.
    boundaries = []
    frames = 0
    while True:
        frames += 1
        _, gains, g = m.process([[0.0] * 480])
        if frames == 1:
            show("release frame 1 gains 0 12 23", [gains[0], gains[12], gains[23]])
        boundaries.extend(g[1:])
        if g[20] == 1.0:
            break
    first_unity = boundaries.index(1.0)
    print("release: sub-frames of silence with a gain below 1:", first_unity)
    show("release boundaries 100 1000 2000 2400", [boundaries[i] for i in (100, 1000, 2000, 2400)])

    # A quiet frame after a loud one, and the same frame from rest.
    m = Model(48000)
    m.process([[40000.0] * 480])
    out, gains, _ = m.process([[20000.0] * 480])
    show("quiet after loud out 0 23 24 479", [out[0][i] for i in (0, 23, 24, 479)])

    # A rate change between frames.
    m = Model(48000)
    m.process([[40000.0] * 480])
    m.set_rate(16000)
    out, gains, g = m.process([[1000.0] * 160])
    show("16000 after 48000 gains 0 7 8 159", [gains[i] for i in (0, 7, 8, 159)])
    show("16000 after 48000 out 159", [out[0][159]])

    # 44100 Hz: a loud sample in the second last sub-frame, and the frame's last sample.
    m = Model(44100)
    frame = [0.0] * 441
    frame[410] = 40000.0
    frame[440] = 20000.0
    out, gains, g = m.process([frame])
    show("44100 gains 374 418 439 440", [gains[i] for i in (374, 418, 439, 440)])
    show("44100 out 440", [out[0][440]])

    # Stereo: a loud left channel and a quiet right one.
    m = Model(48000)
    out, gains, g = m.process([[40000.0] * 480, [10000.0] * 480])
    show("stereo right out 0 6 12 23 24 479", [out[1][i] for i in (0, 6, 12, 23, 24, 479)])


if __name__ == "__main__":
    main()
