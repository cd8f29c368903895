#!/usr/bin/env python3
"""Writes a realistic navigation file to standard output: by default a RINEX 2.01
GLONASS file, with --rinex 3 or 4 a mixed RINEX 3.04 or 4.00 file.

GLONASS records come every 30 minutes for 24 satellites, as a receiver
network's daily merged file has them; about one record in eight is a repeat of
the one before it with epoch seconds that are not zero (30.0 or 59.9 and the
like), the kind of record that processing software chokes on. A mixed file has
records of GPS, Galileo (two kinds), BeiDou and SBAS beside them, SBAS with the
odd seconds that are its own, and now and then time offsets and ionosphere
parameters; RINEX 4 puts every record into a frame ("> EPH R05 FDMA").

    gen_nav.py --records 40 --seed 2 > brdc3440.19g
    gen_nav.py --megabytes 30 --crlf > big.19g    (CR LF line ends, as many receivers write)
    gen_nav.py --rinex 4 --megabytes 30 > big_MN.rnx
"""
import argparse
import math
import random
import sys


def d19(value):
    """A number in the D19.12 layout: ' 0.123456789012D+03'."""
    if value == 0:
        return " 0.000000000000D+00"
    exponent = math.floor(math.log10(abs(value))) + 1
    mantissa = value / 10 ** exponent
    if round(abs(mantissa), 12) >= 1.0:
        mantissa /= 10
        exponent += 1
    sign = "-" if mantissa < 0 else " "
    return f"{sign}0.{round(abs(mantissa) * 1e12):012d}D{exponent:+03d}"


def header():
    return [
        "     2.01           GLONASS NAV DATA                        RINEX VERSION / TYPE",
        "rnxmerge 2.3        Rosba example       10-DEC-19 23:55     PGM / RUN BY / DATE",
        "Merged broadcast ephemerides of 24 GLONASS satellites       COMMENT",
        "    2019    12    10   -0.186264514923D-08                  CORR TO SYSTEM TIME",
        "    18                                                      LEAP SECONDS",
        "                                                            END OF HEADER",
    ]


def record(rng, slot, hour, minute, seconds):
    # Positions in km, velocities in km/s, accelerations in km/s^2, as the format has them.
    radius = 25510.0
    angle = rng.uniform(0, 2 * math.pi)
    x, y, z = (radius * math.cos(angle), radius * math.sin(angle) * 0.5,
               rng.uniform(-radius, radius) * 0.8)
    vx, vy, vz = (rng.uniform(-3.5, 3.5) for _ in range(3))
    ax, ay, az = (rng.choice([0.0, 1.0, -1.0]) * rng.uniform(1e-9, 4e-9) for _ in range(3))
    tau = rng.uniform(-9e-4, 9e-4)
    gamma = rng.choice([0.0, 9.094947017729e-13, -1.818989403546e-12])
    frame = float((hour * 3600 + minute * 60 - 900) % 86400)
    health = 0.0
    freq = float(rng.choice([-7, -2, -1, 0, 1, 2, 3, 4, 5, 6]))
    age = float(rng.randint(0, 3))
    first = f"{slot:2d} 19 12 10 {hour:2d} {minute:2d}{seconds:5.1f}{d19(tau)}{d19(gamma)}{d19(frame)}"
    return [
        first,
        "   " + d19(x) + d19(vx) + d19(ax) + d19(health),
        "   " + d19(y) + d19(vy) + d19(ay) + d19(freq),
        "   " + d19(z) + d19(vz) + d19(az) + d19(age),
    ]


def e19(value):
    """A number in the E19.12 layout of RINEX 3 and 4: ' 6.528543308377E-04'."""
    return f"{value: .12E}"


MIXED_HEADER = {
    3: "     3.04           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE",
    4: "     4.00           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE",
}


def mixed_header(version):
    return [
        MIXED_HEADER[version],
        "gfzrnx-1.13-7761    FILE MERGE          20221208 001930 UTC PGM / RUN BY / DATE",
        f"{'Merged: GPS, GLONASS, Galileo, BeiDou, SBAS':60}COMMENT",
        "GPUT -3.7252902985E-09-1.065814104E-14  61440 2139          TIME SYSTEM CORR",
        "    18                                                      LEAP SECONDS",
        "                                                            END OF HEADER",
    ]


def record3(rng, sat, hour, minute, seconds, lines):
    """A RINEX 3 record of `lines` lines: the epoch line and the lines after it,
    four numbers each, the last of them two."""
    epoch = f"{sat} 2022 12 08 {hour:02d} {minute:02d} {seconds:02d}"
    values = [rng.uniform(-1, 1) * 10 ** rng.randint(-12, 4) for _ in range(4 * lines)]
    record = [epoch + "".join(e19(v) for v in values[:3])]
    for i in range(1, lines):
        record.append("    " + "".join(e19(v) for v in values[4 * i:4 * i + (2 if i == lines - 1 else 4)]))
    return record


def mixed_epoch(rng, index, version):
    """The records of one GLONASS epoch slot and of the other systems beside it,
    as frames in RINEX 4."""
    slot = index % 24 + 1
    epoch = index // 24
    hour = (15 + epoch * 30) // 60 % 24
    minute = (15 + epoch * 30) % 60
    glonass_lines = 5 if version == 4 else 4
    records = [("FDMA", record3(rng, f"R{slot:02d}", hour, minute, 0, glonass_lines))]
    if rng.random() < 0.125:
        records.append(("FDMA", record3(rng, f"R{slot:02d}", hour, minute,
                                        rng.choice([30, 59, 1, 10, 20]), glonass_lines)))
    records += [
        ("LNAV", record3(rng, f"G{slot:02d}", hour, 0, 0, 8)),
        ("INAV", record3(rng, f"E{slot:02d}", hour, minute, 0, 8)),
        ("FNAV", record3(rng, f"E{slot:02d}", hour, minute, 0, 8)),
        ("D1", record3(rng, f"C{slot:02d}", hour, 0, 0, 8)),
        ("SBAS", record3(rng, f"S{slot + 23:02d}", hour, minute, rng.randint(0, 59), 4)),
    ]
    lines = []
    for kind, record in records:
        if version == 4:
            lines.append(f"> EPH {record[0][:3]} {kind}")
        lines += record
    if version == 4 and rng.random() < 0.05:
        lines += ["> STO G26 LNAV",
                  f"    2022 12 08 {hour:02d} 56 48 GPUT                                  UTC(USNO)",
                  "    " + e19(295284.0) + e19(9.3e-10) + e19(2.66e-15) + e19(0.0)]
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--records", type=int, default=40)
    parser.add_argument("--megabytes", type=float, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--crlf", action="store_true", help="CR LF line ends instead of LF")
    parser.add_argument("--rinex", type=int, choices=(2, 3, 4), default=2,
                        help="RINEX 2 GLONASS, or RINEX 3 or 4 mixed")
    args = parser.parse_args()
    end = "\r\n" if args.crlf else "\n"
    rng = random.Random(args.seed)

    out = sys.stdout
    out.reconfigure(newline="")
    if args.rinex != 2:
        out.write(end.join(mixed_header(args.rinex)) + end)
        size = 0
        index = 0
        target = args.megabytes * 1e6
        while (index < args.records) if not target else (size < target):
            text = end.join(mixed_epoch(rng, index, args.rinex)) + end
            out.write(text)
            size += len(text)
            index += 1
        return
    out.write(end.join(header()) + end)
    size = 0
    written = 0
    index = 0
    target = args.megabytes * 1e6
    while (written < args.records) if not target else (size < target):
        slot = index % 24 + 1
        epoch = index // 24
        hour = (15 + epoch * 30) // 60 % 24
        minute = (15 + epoch * 30) % 60
        lines = record(rng, slot, hour, minute, 0.0)
        if rng.random() < 0.125:
            lines += record(rng, slot, hour, minute, rng.choice([30.0, 59.9, 1.0, 10.0, 20.0]))
        text = end.join(lines) + end
        out.write(text)
        size += len(text)
        written += len(lines) // 4
        index += 1


if __name__ == "__main__":
    main()
