#!/usr/bin/env python3
"""Builds the simulator's three stand-in linearisation sets of the Z81K74100.

They are not the device maker's sets and never go into the program: the tests
and the simulator inject them into the editor's upload, so that the whole
upload is exercised byte for byte, and the simulated device recognises them by
their header. They are computed from the published reference functions:
  - platinum: IEC 60751 (Callendar-Van Dusen, A, B, C);
  - nickel: DIN 43760 (A, B, D, F);
  - silicon KTY: the makers' published quadratic R(T) = Rref (1 + a dT + b dT^2);
  - thermocouples B, E, J, K, N, R, S, T: IEC 60584-1 / ITS-90 reference polynomials.
Types C, D, L and U have no reference polynomial in IEC 60584-1; their curves
here are approximations (L from the type J polynomial, U from type T, C and D
from a quadratic through published 1000 degC and 2315 degC values).

Image layout (big-endian), padded with zero bytes to the set's fixed length:
  header   'L' 'S' set-number table-count total-length(u16) version(1) 0
  per table: sensor-code kind(0 ratio, 1 thermocouple) points(u16) offset(u16) nominal(u16)
  points:  temperature in 0.1 degC (i16), value (i32): R/Rnominal x 1e6, or uV x 10
  last two bytes: CRC-16/MODBUS of everything before them, low byte first.
Run it from this folder; it checks the functions against reference values first.
"""
import math
import struct

LENGTHS = {1: 1204, 2: 3744, 3: 1648}


def poly(c, t):
    return sum(k * t ** i for i, k in enumerate(c))


def pt(t):  # IEC 60751, R/R0
    A, B, C = 3.9083e-3, -5.775e-7, -4.183e-12
    r = 1 + A * t + B * t * t
    if t < 0:
        r += C * (t - 100) * t ** 3
    return r


def ni(t):  # DIN 43760, R/R0
    return 1 + 5.485e-3 * t + 6.65e-6 * t ** 2 + 2.805e-11 * t ** 4 - 2e-17 * t ** 6


def kty(a, b, tref):
    return lambda t: 1 + a * (t - tref) + b * (t - tref) ** 2


K_LO = [0, 3.9450128025E-02, 2.3622373598E-05, -3.2858906784E-07, -4.9904828777E-09, -6.7509059173E-11,
        -5.7410327428E-13, -3.1088872894E-15, -1.0451609365E-17, -1.9889266878E-20, -1.6322697486E-23]
K_HI = [-0.176004136860E-01, 0.389212049750E-01, 0.185587700320E-04, -0.994575928740E-07, 0.318409457190E-09,
        -0.560728448890E-12, 0.560750590590E-15, -0.320207200030E-18, 0.971511471520E-22, -0.121047212750E-25]


def tc_k(t):
    if t < 0:
        return poly(K_LO, t)
    return poly(K_HI, t) + 0.1185976 * math.exp(-1.183432E-04 * (t - 126.9686) ** 2)


def tc_j(t):
    if t < 760:
        return poly([0, 5.0381187815E-02, 3.0475836930E-05, -8.5681065720E-08, 1.3228195295E-10,
                     -1.7052958337E-13, 2.0948090697E-16, -1.2538395336E-19, 1.5631725697E-23], t)
    return poly([2.9645625681E+02, -1.4976127786E+00, 3.1787103924E-03, -3.1847686701E-06, 1.5720819004E-09,
                 -3.0691369056E-13], t)


def tc_t(t):
    if t < 0:
        return poly([0, 3.8748106364E-02, 4.4194434347E-05, 1.1844323105E-07, 2.0032973554E-08, 9.0138019559E-10,
                     2.2651156593E-11, 3.6071154205E-13, 3.8493939883E-15, 2.8213521925E-17, 1.4251594779E-19,
                     4.8768662286E-22, 1.0795539270E-24, 1.3945027062E-27, 7.9795153927E-31], t)
    return poly([0, 3.8748106364E-02, 3.3292227880E-05, 2.0618243404E-07, -2.1882256846E-09, 1.0996880928E-11,
                 -3.0815758772E-14, 4.5479135290E-17, -2.7512901673E-20], t)


def tc_e(t):
    if t < 0:
        return poly([0, 5.8665508708E-02, 4.5410977124E-05, -7.7998048686E-07, -2.5800160843E-08,
                     -5.9452583057E-10, -9.3214058667E-12, -1.0287605534E-13, -8.0370123621E-16,
                     -4.3979497391E-18, -1.6414776355E-20, -3.9673619516E-23, -5.5827328721E-26,
                     -3.4657842013E-29], t)
    return poly([0, 5.8665508710E-02, 4.5032275582E-05, 2.8908407212E-08, -3.3056896652E-10, 6.5024403270E-13,
                 -1.9197495504E-16, -1.2536600497E-18, 2.1489217569E-21, -1.4388041782E-24, 3.5960899481E-28], t)


def tc_n(t):
    if t < 0:
        return poly([0, 2.6159105962E-02, 1.0957484228E-05, -9.3841111554E-08, -4.6412039759E-11,
                     -2.6303357716E-12, -2.2653438003E-14, -7.6089300791E-17, -9.3419667835E-20], t)
    return poly([0, 2.5929394601E-02, 1.5710141880E-05, 4.3825627237E-08, -2.5261169794E-10, 6.4311819339E-13,
                 -1.0063471519E-15, 9.9745338992E-19, -6.0863245607E-22, 2.0849229339E-25, -3.0682196151E-29], t)


def tc_r(t):
    if t < 1064.18:
        return poly([0, 5.28961729765E-03, 1.39166589782E-05, -2.38855693017E-08, 3.56916001063E-11,
                     -4.62347666298E-14, 5.00777441034E-17, -3.73105886191E-20, 1.57716482367E-23,
                     -2.81038625251E-27], t)
    if t < 1664.5:
        return poly([2.95157925316E+00, -2.52061251332E-03, 1.59564501865E-05, -7.64085947576E-09,
                     2.05305291024E-12, -2.93359668173E-16], t)
    return poly([1.52232118209E+02, -2.68819888545E-01, 1.71280280471E-04, -3.45895706453E-08,
                 -9.34633971046E-15], t)


def tc_s(t):
    if t < 1064.18:
        return poly([0, 5.40313308631E-03, 1.25934289740E-05, -2.32477968689E-08, 3.22028823036E-11,
                     -3.31465196389E-14, 2.55744251786E-17, -1.25068871393E-20, 2.71443176145E-24], t)
    if t < 1664.5:
        return poly([1.32900444085E+00, 3.34509311344E-03, 6.54805192818E-06, -1.64856259209E-09,
                     1.29989605174E-14], t)
    return poly([1.46628232636E+02, -2.58430516752E-01, 1.63693574641E-04, -3.30439046987E-08,
                 -9.43223690612E-15], t)


def tc_b(t):
    if t < 630.615:
        return poly([0, -2.4650818346E-04, 5.9040421171E-06, -1.3257931636E-09, 1.5668291901E-12,
                     -1.6944529240E-15, 6.2290347094E-19], t)
    return poly([-3.8938168621E+00, 2.8571747470E-02, -8.4885104785E-05, 1.5785280164E-07, -1.6835344864E-10,
                 1.1109794013E-13, -4.4515431033E-17, 9.8975640821E-21, -9.3791330289E-25], t)


def through(e1000, e2315):  # approximation: e(t) = a t + b t^2 through (1000, e1000), (2315, e2315)
    b = (e2315 / 2315 - e1000 / 1000) / (2315 - 1000)
    a = e1000 / 1000 - b * 1000
    return lambda t: a * t + b * t * t


tc_c = through(15.870, 37.066)
tc_d = through(17.178, 39.506)

# Reference values (mV at degC) the functions must meet to 2 uV.
CHECKS = [(tc_k, 1000, 41.276), (tc_k, -200, -5.891), (tc_j, 1000, 57.953), (tc_j, 800, 45.494), (tc_j, -200, -7.890), (tc_n, -200, -3.990),
          (tc_t, 400, 20.872), (tc_t, 200, 9.288), (tc_t, -200, -5.603), (tc_e, 1000, 76.373), (tc_e, -200, -8.825),
          (tc_n, 1000, 36.256), (tc_r, 1000, 10.506), (tc_s, 1000, 9.587), (tc_b, 1000, 4.834),
          (tc_b, 1820, 13.820), (tc_r, 1768, 21.101)]


def check():
    for f, t, mv in CHECKS:
        assert abs(f(t) - mv) < 0.002, (f.__name__, t, f(t), mv)
    assert abs(pt(100) - 1.385055) < 1e-6 and abs(pt(-200) - 0.185201) < 1e-6
    assert abs(ni(100) - 1.6172) < 1e-3


# (code, curve name, nominal) per set; curves: (kind, function, lowest, highest)
CURVES = {
    'pt': (0, pt, -200, 850), 'ni': (0, ni, -60, 180),
    'J': (1, tc_j, -210, 1200), 'K': (1, tc_k, -270, 1372),
    'B': (1, tc_b, 250, 1820), 'C': (1, tc_c, 0, 2315), 'D': (1, tc_d, 0, 2315), 'E': (1, tc_e, -270, 1000),
    'L': (1, tc_j, -200, 900), 'N': (1, tc_n, -270, 1300), 'R': (1, tc_r, -50, 1768), 'S': (1, tc_s, -50, 1768),
    'T': (1, tc_t, -270, 400), 'U': (1, tc_t, -270, 600),
    'kty1x': (0, kty(7.88e-3, 1.937e-5, 25), -50, 150), 'kty81': (0, kty(7.874e-3, 1.874e-5, 25), -55, 150),
    'kty83': (0, kty(7.635e-3, 1.731e-5, 25), -55, 175), 'kty84': (0, kty(6.12e-3, 1.1e-5, 100), -40, 300),
}
SETS = {
    1: [(11, 'pt', 200), (12, 'pt', 500), (2, 'ni', 100), (13, 'ni', 200), (14, 'ni', 500), (15, 'ni', 1000),
        (3, 'J', 0), (4, 'K', 0)],
    2: [(16, 'B', 0), (17, 'C', 0), (18, 'D', 0), (19, 'E', 0), (20, 'L', 0), (21, 'N', 0), (22, 'R', 0),
        (23, 'S', 0), (24, 'T', 0), (25, 'U', 0)],
    3: [(26, 'kty1x', 2000), (27, 'kty1x', 2000), (28, 'kty1x', 2000), (29, 'kty81', 1000), (30, 'kty81', 1000),
        (31, 'kty81', 1000), (32, 'kty83', 1000), (33, 'kty83', 1000), (34, 'kty83', 1000), (35, 'kty83', 1000),
        (36, 'kty83', 1000), (37, 'kty84', 1000), (38, 'kty84', 1000), (39, 'kty84', 1000), (40, 'kty1x', 2000),
        (41, 'kty1x', 2000), (42, 'kty1x', 2000), (43, 'kty81', 2000), (44, 'kty81', 2000), (45, 'kty81', 2000),
        (46, 'kty81', 2000), (47, 'kty81', 2000)],
}


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def build(n):
    length = LENGTHS[n]
    entries = SETS[n]
    names = list(dict.fromkeys(name for _, name, _ in entries))
    head = 8 + 10 * len(entries)
    per_curve = (length - head - 2) // 6 // len(names)
    offsets, blob = {}, b''
    for name in names:
        kind, f, lo, hi = CURVES[name]
        offsets[name] = head + len(blob)
        for i in range(per_curve):
            t = round(lo + (hi - lo) * i / (per_curve - 1), 1)
            v = f(t) * (1e6 if kind == 0 else 1e4)  # ratio x 1e6, or mV -> 0.1 uV
            blob += struct.pack('>hi', int(round(t * 10)), int(round(v)))
    table = b''.join(struct.pack('>BBHHH', code, CURVES[name][0], per_curve, offsets[name], nominal)
                     for code, name, nominal in entries)
    image = struct.pack('>2sBBHBB', b'LS', n, len(entries), length, 1, 0) + table + blob
    image += b'\0' * (length - 2 - len(image))
    image += struct.pack('<H', crc16(image))
    assert len(image) == length
    return image


if __name__ == '__main__':
    check()
    for n in LENGTHS:
        with open('standin_set%d.bin' % n, 'wb') as out:
            out.write(build(n))
