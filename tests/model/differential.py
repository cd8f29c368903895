#!/usr/bin/env python3
"""Differential check: runs the tool's batch run on navigation files and compares
its output file, standard error and exit status with the model (model.py).

    differential.py TOOL [--cases N] [--first K] [--seed S] [--windows]
                         [--no-regressions] [--read-fault-library PATH]
                         [--replay DIR]... [--real DIR]... [--failures DIR]

First every file of the regression folder beside this script is replayed
(unless --no-regressions), then every file of each --replay folder, then the
navigation files (*.YYg, *.YYn, ..., *.rnx, compressed ones too: .gz, .Z, read
in place) of each --real folder and of the folders below it, when it is there
(once whole, once cut by a read error, and once more with the seconds of some
GLONASS epochs changed, so that their records go), then N generated files: cases K to K + N - 1. Each case
is drawn from its own seed, so that a run of some of the cases (the test suite
runs them in parts, side by side) draws the same files as a run of all.

Generated files are of RINEX 2, 3 or 4, declared mostly as their data is
written and sometimes as another version or kind; hostile ones among them, with
the lines that break each version's layout (a lower-case "r", a tab for a
blank, 22-byte epoch lines, zero bytes, CDMA and other frames, epoch lines not
right after a frame's first line, frame lines in a row). Some are compressed,
with gzip (Python's) or compress (ncompress's program, when it is installed),
whole, padded, or damaged; some of those are compressed again, in up to five
layers of either kind (one more than the tool reads).

A file whose name holds "read-error-at-N" is read through a disk that fails
every read from byte N on; so are a quarter of the generated files, and for
some more the input is removed just before the tool's first or second open of
it. That needs the preloaded library of --read-fault-library, and is not
possible with --windows (the tool is the Windows build run under Wine: its
console streams write CR LF). Some generated files go through the interactive
run instead, with answers of every kind typed at its prompts. Every other run
finds an output file from an earlier run, which an input of another kind must
leave as it was. --failures keeps every input that differs, named to be
replayed (as a batch run).
"""
import argparse
import gzip
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache files in the source folder
from model import COMPRESS_MAGIC, GZIP_MAGIC, PADDING, UNTOUCHED, decoded, interactive, model

REGRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "regressions")
FAULT_NAME = re.compile(r"read-error-at-(\d+)")
NAVIGATION_FILE = re.compile(r"\.(\d\d[a-zA-Z]|rnx)(\.gz|\.Z)?$")
COMPRESS = shutil.which("compress")
# A GLONASS epoch line on a whole minute, as real RINEX 3 and 4 files write them.
WHOLE_MINUTE = re.compile(rb"^(R\d\d \d{4} \d\d \d\d \d\d \d\d )00", re.MULTILINE)
BLOCK = 64 * 1024  # the tool reads its input in blocks of this size
PREVIOUS_OUTPUT = b"an output of an earlier run\r\n"

# --- Generated files --------------------------------------------------------

SECONDS = [b"  0.0", b" 30.0", b" 59.9", b"  0.1", b" -0.0", b" -1.0", b"   . ", b"  x.0",
           b" 0x.8", b" 0X.8p4", b" 0x.0", b" 0x.", b"  1.e", b"  5.e-3", b"  5.e-", b"   .5",
           b"   .e5", b"  1.0_0e-5", b"  0.00000001", b"  0.09999999", b"  0.09999999999",
           b"  0.0999999940395355224609375", b"  0.09999999776482582439",
           b"  0.09999999776482583", b"  9.9e99", b"  1.0e-60", b"  1.0e38", b"  3.5e38",
           b"  nan.", b"  in.f", b" 00.0", b"+ 1.0", b" +0.1", b" - .1", b"\t\r3.0", b" \v\f.5",
           b"-10.0", b"100.0", b"  0.\x009", b" 30\x00.0", b"  0.0e99999", b"  1.0e-46"]
CLOCK = b"-0.428774093133D-03-0.181898940355D-11 0.000000000000D+00"
ORBIT = b"   -0.181828626149D+05 0.273056575462D+01-0.340275852249D-08 0.000000000000D+00"
# The first two lines of a header, by the version that the data is written in.
HEADERS = {
    2: [b"     2.01           GLONASS NAV DATA                        RINEX VERSION / TYPE"],
    3: [b"     3.04           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE",
         b"     3.04           NAVIGATION DATA     MIXED               RINEX VERSION / TYPE",
         b"     3.02           N: GNSS NAV DATA    R: GLONASS          RINEX VERSION / TYPE",
         b"     3.05           N: GNSS NAV DATA    R: GLONASS          RINEX VERSION / TYPE"],
    4: [b"     4.00           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE",
         b"     4.01           NAVIGATION DATA     M                   RINEX VERSION / TYPE",
         b"     4.02           N: GNSS NAV DATA    R: GLONASS          RINEX VERSION / TYPE"],
}
PROGRAM = b"rnxmerge 2.3        model check         10-DEC-19 23:55     PGM / RUN BY / DATE"
END = b"                                                            END OF HEADER"

# RINEX 3 and 4: the seconds of an epoch line (offsets 21-22), the lines of a
# record after it, and the first lines of RINEX 4 frames, GLONASS FDMA most of
# all, with look-alikes.
EPOCH_SECONDS = [b"00"] * 6 + [b"30", b"05", b" 5", b"5 ", b"59", b"  ", b"a5", b"-5", b"0 ",
                               b" 0", b"\t5", b"+5", b"0\x00", b"\x005", b"15"]
CLOCK3 = b"-6.517861038446e-05-0.000000000000e+00 4.572000000000e+05"
FIELD = b"     9.920972167969e+03 2.035548210144e+00-9.313225746155e-10 0.000000000000e+00"
FRAME_LINES = [b"> EPH R05 FDMA"] * 16 + [
    b"> EPH R21 FDMA", b"> EPH R05 L1OC", b"> EPH R05 L3OC", b"> EPH G02 LNAV", b"> EPH E25 INAV",
    b"> EPH S48 SBAS", b"> EPH C08 D1", b"> STO G26 LNAV", b"> ION E01 IFNV", b"> EOP G01 LNAV",
    b"> EPH r05 FDMA", b"> EPH R05 fdma", b"> EPH R05  FDMA", b">EPH R05 FDMA", b"> EPH R05\0FDMA",
    b"> EPH R05 FDM", b"> EPH R05 FDMA comment", b">", b"\t> EPH R05 FDMA", b" > EPH R05 FDMA"]

# Declarations of every kind of file: columns 1-9 (the version), column 21 (the
# file type) and columns 22-60, put together at random.
VERSIONS = [b"     2.01", b"     2.10", b"     2.11", b"     2.12", b"     2.00", b"     1.00",
            b"     2.99", b"     3.00", b"     3.02", b"     3.04", b"     3.05", b"     4.01",
            b"     4.00", b"     5.00", b"     3.99", b"      03.", b"       .9", b"    3.0.4",
            b"  4.99999", b"999999999", b"     4   ",
            b"    10.00", b"     2   ", b"     3   ", b"        3", b"        2", b"       3.",
            b"      .3 ", b"    03.00", b"000000003", b"0000002.9", b"3.02     ", b"2.11     ",
            b"   3.0.2 ", b"    +3.00", b"    -3.00", b"   3,02  ", b"  3.02e0 ", b"  0x3    ",
            b"\t    3.02", b"         ", b" 3 . 0 2 ", b"    3.02\0", b"   \xff3.02",
            b"    2.999", b"    2.9999999999"[:9], b"   \v3.00 "]
TYPES = b"  GGGGNNHOMgRELC\t\0x"
# The file type is column 21; these texts follow it, so that their offset 19 is
# column 41, the system of RINEX 3 and 4.
TYPE_TEXTS = [b": GLONASS NAV DATA", b"LONASS NAV DATA", b"LONASS NAVMESS DATA", b": GPS NAV DATA",
              b": GEO NAV MSG DATA", b": GNSS NAV DATA    R: GLONASS",
              b"BSERVATION DATA    M (MIXED)", b"", b": GNSS NAV DATA    M: MIXED",
              b"AVIGATION DATA     MIXED", b"AVIGATION DATA     M", b": GNSS NAV DATA    G: GPS",
              b": GNSS NAV DATA    E: GALILEO", b": GNSS NAV DATA    m: MIXED",
              b": GNSS NAV DATA    M (MIXED)", b": GNSS NAV DATA    S: SBAS", b": GNSS NAV DATA   R"]
LABELS = [b"RINEX VERSION / TYPE"] * 12 + [b"rinex version / type", b"RINEX VERSION/TYPE",
                                         b"Rinex Version / Type", b"COMMENT", b"",
                                         b"CRINEX VERS   / TYPE", b"IONEX VERSION / TYPE",
                                         b"ANTEX VERSION / SYST"]
# The declarations that the format's documents show, refused and accepted.
KNOWN_DECLARATIONS = [
    b"     2.10           N: GPS NAV DATA                         ",
    b"     2.11           H: GEO NAV MSG DATA                     ",
    b"     2.11           OBSERVATION DATA    M (MIXED)           ",
    b"     3.02           N: GNSS NAV DATA    R: GLONASS          ",
    b"     3.00           G: GLONASS NAV DATA                     ",
    b"     4.01           N: GNSS NAV DATA    M: MIXED            ",
    b"     3.04           NAVIGATION DATA     MIXED               ",
    b"     3.04           N: GNSS NAV DATA    G: GPS              ",
    b"     4.00           NAVIGATION DATA     M                   ",
    b"     3.04           OBSERVATION DATA    M (MIXED)           ",
    b"1.0                 COMPACT RINEX FORMAT                    ",
    b"     2.11           G: GLONASS NAV DATA                     ",
    b"     2.01           GLONASS NAV DATA                        ",
    b"     2.10           GLONASS NAVMESS DATA                    ",
    b"     2.12           G: GLONASS NAV DATA                     ",
    b"     2.11                                                   "]


def pick(rng, alphabet, n):
    return bytes(rng.choices(alphabet, k=n))


def declaration(rng):
    """A RINEX VERSION / TYPE line of any kind of file, usual or odd."""
    kind = rng.random()
    if kind < 0.3:
        return rng.choice(KNOWN_DECLARATIONS) + rng.choice(LABELS)
    if kind < 0.9:
        text = bytes([rng.choice(TYPES)]) + rng.choice(TYPE_TEXTS)
        line = rng.choice(VERSIONS) + b" " * 11 + text[:40].ljust(39)[:39]
        return line + rng.choice(LABELS) + rng.choice([b"", b"", b"  ", b"x"])
    # The label elsewhere: at the start of the line (column 21 then lies beyond
    # it), after a zero byte, in the middle, or after a short line.
    label = b"RINEX VERSION / TYPE"
    return rng.choice([label, b"x" + label, b"     3.02" + b"\0" + b" " * 10 + b"N" + label,
                       b"     3.02  " + label, b"     3.02           " + label,
                       b"     3.02           N" + label, b"     2.11" + b" " * 51 + label,
                       b"     3.04           N" + b" " * 19 + b"M" + label,
                       b"     3.04           N" + b" " * 19 + b"M" + b"\0" + label,
                       b"     4.00           N: GNSS NAV DATA    M" + b"CRINEX VERS   / TYPE",
                       b"     3.04           N: GNSS NAV DATA    M" + label[:-1]])


def seconds_field(rng):
    """The text from offset 17 on: listed cases, numbers near 0.1, and random
    mixtures of what the number grammar is made of."""
    kind = rng.random()
    if kind < 0.6:
        return rng.choice(SECONDS)
    if kind < 0.8:
        start = rng.choice([b"  0.0999999", b"  0.1000000", b"  0.0"])
        return start + pick(rng, b"0123456789", rng.randint(0, 20))
    return (pick(rng, b" \t\v\f\r", 1) + pick(rng, b"  0123456789+-x.", 2) + b"."
            + pick(rng, b"0123456789eE+-xp_. \t", rng.randint(0, 8)))


def first_line(rng):
    sep = lambda: rng.choice(b"      \t\v\f\r\xa0x0")  # mostly blanks
    parts = [b"%2d" % rng.randint(1, 24)]
    for field in (b"19", b"12", b"10", b" 0", b"15"):
        parts.append(bytes([sep()]) + field)
    line = b"".join(parts) + seconds_field(rng) + rng.choice([CLOCK, b"", CLOCK[:5], b"E+01"])
    if rng.random() < 0.05:
        line = line[: rng.randint(0, len(line))]  # short lines after a record's first line
    return line


def epoch_line(rng):
    """A RINEX 3 epoch line, of GLONASS mostly, some with their layout broken:
    lower case, a tab or another byte for a blank, 22 bytes, a zero byte."""
    system = rng.choice(b"RRRRRRGESCJ")
    line = (bytes([system]) + b"%02d 2021 01 01 00 15 " % rng.randint(1, 27)
            + rng.choice(EPOCH_SECONDS) + rng.choice([CLOCK3, CLOCK3, b"", b" 1.0"]))
    if rng.random() < 0.15:
        line = bytearray(line)
        kind = rng.randrange(4)
        if kind == 0:
            line[0:1] = b"r"
        elif kind == 1:
            line[rng.choice([3, 8, 11, 14, 17, 20])] = rng.choice(b"\t0\xa0\v")
        elif kind == 2:
            del line[22:]
        else:
            line[rng.randrange(23)] = 0
        line = bytes(line)
    return line


def record3(rng):
    """A record: its epoch line and the lines after it, which begin with a blank
    (4 to 8 lines in all); now and then a line among them that does not."""
    lines = [epoch_line(rng)] + [FIELD] * rng.choice([3, 3, 3, 4, 7, 0, 1])
    if rng.random() < 0.1:
        lines.insert(rng.randint(1, len(lines)), rng.choice([b"", b"\0" + FIELD, b"\t" + FIELD]))
    return lines


def frame4(rng):
    """A frame: its first line, then a record mostly; or a line before the
    record, two records, or nothing at all."""
    lines = [rng.choice(FRAME_LINES)]
    kind = rng.random()
    if kind < 0.75:
        lines += record3(rng)
    elif kind < 0.85:
        lines += [FIELD] + record3(rng)
    elif kind < 0.95:
        lines += record3(rng) + record3(rng)
    return lines


def record2(rng):
    return [first_line(rng), ORBIT, ORBIT, ORBIT][: rng.choice([4, 4, 4, 3, 2, 1])]


def noise(rng):
    n = rng.choice([0, 1, 5, 20, 80, 1025, 1026, 1027, 2000])
    return pick(rng, b"ab \t\r\n\0\xff.0123", n)


def lines_of_a_file(rng, records):
    """A file of any version, declared mostly as its data is written; some
    files declare another version or kind, and some data is of another
    version."""
    version = rng.choice([2, 2, 3, 4])
    lines = [rng.choice(HEADERS[version]), PROGRAM][: rng.randint(0, 2)]
    if rng.random() < (0.6 if version == 2 else 0.3):
        # Mostly in place of the usual first line; on a later line a declaration
        # declares nothing.
        at = min(rng.choice([0, 0, 0, 0, 1, 2]), len(lines))
        lines[at:at + rng.randint(0, 1)] = [declaration(rng)]
    if rng.random() < 0.95:
        lines.append(rng.choice([END] * 20 + [b"COMMENT END OF HEADER", b"x\0END OF HEADER",
                                             b"end of header"]))
    written = {2: record2, 3: record3, 4: frame4}
    for _ in range(records):
        kind = rng.random()
        if kind < 0.6:
            other = rng.random() < 0.1
            lines += written[rng.choice([2, 3, 4]) if other else version](rng)
        elif kind < 0.8:
            lines.append(rng.choice([b"", b"  comment", ORBIT, FIELD, b"x" * rng.choice([1026, 1027])]))
        else:
            lines.append(noise(rng))
    return lines


def with_ctrl_z(rng, data, far=False):
    """A Ctrl-Z at the end with padding, or at some position (at a line start, or
    past the first block of a large file) with data or padding after it."""
    kind = rng.random()
    padding = b"\x1a" + pick(rng, PADDING, rng.randint(0, 5))
    if kind < 0.3:
        return data + padding
    if far:
        pos = rng.choice([BLOCK - 1, BLOCK, BLOCK + 1, rng.randint(BLOCK, len(data))])
    elif kind < 0.55:
        starts = [0] + [i + 1 for i, b in enumerate(data) if b == 10]
        pos = rng.choice(starts)
    else:
        pos = rng.randint(0, len(data))
    pos = min(pos, len(data))
    if rng.random() < 0.3:
        return data[:pos] + padding  # the input ends there
    return data[:pos] + b"\x1a" + data[pos:]


def mutate(rng, data):
    data = bytearray(data)
    for _ in range(rng.randint(1, 3)):
        pos = rng.randint(0, len(data))
        byte = bytes([rng.choice(b"\x1a\r\n\0 .\xff")])
        if rng.random() < 0.5 or pos == len(data):
            data[pos:pos] = byte
        else:
            data[pos:pos + 1] = byte
    return bytes(data)


def gzip_file(rng, data):
    """gzip members of `data` (one, two or three, an empty one among them), and
    what may follow the last: nothing, zeros, bytes that begin no member, a
    lone 1F (a member cut short) or 1F 8B and no member; or zeros, then more."""
    cuts = sorted(rng.randint(0, len(data)) for _ in range(rng.choice([0, 0, 1, 2])))
    parts = [data[a:b] for a, b in zip([0] + cuts, cuts + [len(data)])]
    members = b"".join(gzip.compress(p, compresslevel=rng.choice([1, 6, 9]), mtime=0)
                       for p in parts)
    return members + rng.choice([b""] * 6 + [b"\0" * rng.randint(1, 600), b"junk\n", b"\x1f",
                                             b"\x1f\x8b", b"\x1f\x9d", b"\x1fx", b"\0\0\x1f\x8b",
                                             b"\0" * 3 + b"x", b"\0" * 3 + members])


def compress_file(rng, data):
    width = rng.randint(9, 16)  # 9: read up to a full table, then damage
    return subprocess.run([COMPRESS, "-f", "-b", str(width), "-c"], input=data, capture_output=True,
                          check=True).stdout


def damaged(rng, file):
    """The file cut short, or with bits or bytes changed (the magic bytes kept
    mostly, so that the damage lies inside a compressed file)."""
    kind = rng.random()
    if kind < 0.4:
        return file[:rng.randint(0, len(file))]
    file = bytearray(file)
    for _ in range(rng.randint(1, 3)):
        at = rng.randint(2 if rng.random() < 0.9 else 0, len(file) - 1)
        if kind < 0.8:
            file[at] ^= 1 << rng.randint(0, 7)
        else:
            file[at] = rng.choice([0, 0xFF, rng.randint(0, 255)])
    return bytes(file)


def compressed(rng, data):
    """`data` as a compressed file: gzip or .Z, sometimes damaged; now and then
    compressed again, in layers of either kind, up to one layer more than the
    tool reads, and damaged in any of them."""
    for _ in range(rng.choice([1] * 12 + [2, 2, 3, 4, 5])):
        if COMPRESS and rng.random() < 0.5:
            data = compress_file(rng, data)
        else:
            data = gzip_file(rng, data)
        if rng.random() < 0.25:
            data = damaged(rng, data)
    return data


# The magic bytes of compressions that are not read, and near-misses that are
# text, put before a file's text.
FIRST_BYTES = [b"BZh9", b"BZh1", b"\xfd7zXZ\x00", b"PK\x03\x04", b"\x28\xb5\x2f\xfd",
               b"7z\xbc\xaf\x27\x1c", b"LZIP", b"BZh", b"BZh0", b"BZh ", b"\xfd7zXZ", b"PK\x05\x06",
               b"LZI"]


def generate(rng):
    large = rng.random() < 0.03
    lines = lines_of_a_file(rng, rng.randint(250, 600) if large else rng.randint(0, 12))
    ending = rng.choice([b"\n"] * 10 + [b"\r\n"] * 9 + [b"\r"])
    data = ending.join(lines)
    if rng.random() < 0.7:
        data += ending
    if large or rng.random() < 0.2:
        data = with_ctrl_z(rng, data, far=large and len(data) > BLOCK)
    if rng.random() < 0.05:
        data = mutate(rng, data)
    if rng.random() < 0.04:
        data = rng.choice(FIRST_BYTES) + data
    if rng.random() < 0.25:
        data = compressed(rng, data)
    return data


def fault_position(rng, data):
    """Where the disk fails: anywhere, at a line start or end, at a Ctrl-Z, at a
    block boundary, or at the end of the file."""
    ends = [i for i, b in enumerate(data) if b == 10]
    choices = [rng.randint(0, len(data)), len(data)]
    if ends:
        choices.append(rng.choice(ends) + rng.choice([0, 1, -1]))
    if b"\x1a" in data:
        choices.append(data.index(b"\x1a") + rng.choice([0, 1, 2]))
    if len(data) > BLOCK:
        choices.append(BLOCK + rng.choice([0, 1, -1]))
    return max(0, min(rng.choice(choices), len(data)))


def typed_answers(rng, src, dst, folder):
    """Answers to the two prompts of the interactive run: the input and output
    names, or names that lead nowhere, hold a zero byte (which cut short would
    name the very files), are too long; ended by LF, CR LF, or the end of the
    input."""
    src, dst, folder = src.encode(), dst.encode(), folder.encode()
    inputs = [src] * 4 + [src + b"\0.old", b"", b"\0", folder + b"/missing.g", b"i" * 512]
    outputs = [dst] * 4 + [dst + b"\0.new", b"", b"\0", folder + b"/no-such-folder/out.g",
                           b"o" * 512]
    ends = [b"\n", b"\n", b"\r\n"]
    kind = rng.random()
    if kind < 0.05:
        return b""
    first = rng.choice(inputs)
    if kind < 0.15:
        return first
    first += rng.choice(ends)
    if kind < 0.2:
        return first
    second = rng.choice(outputs)
    if kind < 0.35:
        return first + second
    return first + second + rng.choice(ends) + rng.choice([b"", b"typed ahead\n"])


# --- Running the tool --------------------------------------------------------

class Runner:
    def __init__(self, args, tmp):
        self.tool = args.tool
        self.windows = args.windows
        self.library = args.read_fault_library
        self.failures_dir = args.failures
        self.src, self.dst = os.path.join(tmp, "in.g"), os.path.join(tmp, "out.g")
        self.passed = self.failed = self.skipped = 0
        self.runs = 0

    def can_inject(self):
        return self.library is not None and not self.windows

    def environment(self, fault_at=None, removed_at_open=None):
        env = dict(os.environ)
        if fault_at is None and removed_at_open is None:
            return env
        env["LD_PRELOAD"] = " ".join(filter(None, [self.library, env.get("LD_PRELOAD")]))
        env["ROSBA_READ_FAULT_FILE"] = self.src
        if fault_at is not None:
            env["ROSBA_READ_FAULT_AT"] = str(fault_at)
        if removed_at_open is not None:
            env["ROSBA_REMOVE_AT_OPEN"] = str(removed_at_open)
        # The sanitizer runtime would refuse a library loaded before it.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                     "verify_asan_link_order=0"]))
        return env

    def tool_run(self, data, previous, arguments, typed=None, env=None):
        """(output file bytes or None, stderr, status, stdout) of one run."""
        with open(self.src, "wb") as f:
            f.write(data)
        if os.path.exists(self.dst):
            os.remove(self.dst)
        if previous is not None:
            with open(self.dst, "wb") as f:
                f.write(previous)
        # A batch run must not read its standard input; the interactive run
        # reads the typed answers, then finds the end of the input.
        stdin = {"stdin": subprocess.DEVNULL} if typed is None else {"input": typed}
        try:
            run = subprocess.run([self.tool] + arguments, capture_output=True, timeout=60,
                                 env=env, **stdin)
        except subprocess.TimeoutExpired:
            return None, b"(no end within 60 s)", None, b""
        output = None
        if os.path.exists(self.dst):
            with open(self.dst, "rb") as f:
                output = f.read()
        return output, run.stderr, run.returncode, run.stdout

    def previous(self):
        """Every other run finds an output from before: a refused input must
        leave it as it was, every other input must replace it."""
        self.runs += 1
        return PREVIOUS_OUTPUT if self.runs % 2 == 0 else None

    def check(self, name, data, fault_at=None, removed_at_open=None):
        """A batch run."""
        if (fault_at is not None or removed_at_open is not None) and not self.can_inject():
            self.skipped += 1
            return
        previous = self.previous()
        got = self.tool_run(data, previous, [self.src, self.dst],
                            env=self.environment(fault_at, removed_at_open))
        want_output, want_err, want_status = model(data, fault_at, removed_at_open)
        detail = "" if fault_at is None else f", read error at {fault_at}"
        if removed_at_open is not None:
            detail += f", removed at open {removed_at_open}"
        self.compare(name, data, detail, previous, got, (want_output, want_err, want_status, b""))

    def check_interactive(self, name, data, typed):
        """An interactive run with these answers typed."""
        previous = self.previous()
        got = self.tool_run(data, previous, [], typed=typed)
        stdout, err, status, output = interactive(typed, data, {self.src.encode()},
                                                  {self.dst.encode()})
        self.compare(name, data, f", typed {typed!r}", previous, got, (output, err, status, stdout))

    def compare(self, name, data, detail, previous, got, want):
        output, err, status, stdout = got
        want_output, want_err, want_status, want_stdout = want
        if want_output is UNTOUCHED:
            want_output = previous
        if self.windows:
            want_err = want_err.replace(b"\n", b"\r\n")
            want_stdout = want_stdout.replace(b"\n", b"\r\n")
        if (output, err, status, stdout) == (want_output, want_err, want_status, want_stdout):
            self.passed += 1
            return
        self.failed += 1
        if self.failed <= 5:
            print(f"{name}: {len(data)} bytes{detail}: {shown(data)}")
            print(f"  tool  status {status}, stderr {err!r}, stdout {stdout!r}")
            print(f"  model status {want_status}, stderr {want_err!r}, stdout {want_stdout!r}")
            before = "none" if previous is None else repr(previous)
            print(f"  output (before the run: {before}): {difference(output, want_output)}")
        if self.failures_dir:
            os.makedirs(self.failures_dir, exist_ok=True)
            with open(os.path.join(self.failures_dir, name), "wb") as f:
                f.write(data)


def shown(data, limit=400):
    return repr(data) if len(data) <= limit else f"{data[:limit]!r}..."


def difference(got, want):
    if got == want:
        return "same"
    if got is None:
        return "no output file"
    if want is None:
        return f"tool {len(got)} bytes, model no output file"
    at = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
    return (f"tool {len(got)} bytes, model {len(want)} bytes, first difference at {at}: "
            f"tool {got[at:at + 60]!r}, model {want[at:at + 60]!r}")


def replay(runner, folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        fault = FAULT_NAME.search(name)
        runner.check(name, data, int(fault.group(1)) if fault else None)


def real_folders(runner, top, seed):
    """The real files of `top` and of every folder below it, each folder's drawn
    from a generator of its own."""
    if not os.path.isdir(top):
        print(f"no folder {top}: real files skipped")
        return
    for folder, subfolders, _ in os.walk(top):
        subfolders.sort()
        real_files(runner, folder, random.Random(seed))


def real_files(runner, folder, rng):
    for name in sorted(filter(NAVIGATION_FILE.search, os.listdir(folder))):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        runner.check(name, data)
        if runner.can_inject():
            fault_at = rng.randint(0, len(data))
            runner.check(f"{name}-read-error-at-{fault_at}", data, fault_at)
        # Every GLONASS record of these files is on a whole minute: every third
        # one is made to go, the first among them; a compressed file is
        # compressed again as it was.
        text, _ = decoded(data)
        epochs = iter(range(len(text)))
        changed = WHOLE_MINUTE.sub(lambda m: m.group(1) + rng.choice([b"30", b"05", b" 5"])
                                   if next(epochs) % 3 == 0 else m.group(0), text)
        if changed == text:
            continue
        if data[:2] == GZIP_MAGIC:
            changed = gzip.compress(changed, mtime=0)
        elif data[:2] == COMPRESS_MAGIC:
            if not COMPRESS:
                continue
            changed = compress_file(rng, changed)
        runner.check(f"{name}-some-glonass-seconds-changed", changed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--cases", type=int, default=2000)
    parser.add_argument("--first", type=int, default=0)
    parser.add_argument("--seed", type=int, default=2019)
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("--no-regressions", dest="regressions", action="store_false")
    parser.add_argument("--read-fault-library")
    parser.add_argument("--replay", action="append", default=[])
    parser.add_argument("--real", action="append", default=[])
    parser.add_argument("--failures")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        runner = Runner(args, tmp)
        for folder in ([REGRESSIONS] if args.regressions else []) + args.replay:
            replay(runner, folder)
        for folder in args.real:
            real_folders(runner, folder, args.seed)
        for case in range(args.first, args.first + args.cases):
            rng = random.Random(f"{args.seed}/{case}")
            data = generate(rng)
            kind = rng.random()
            if kind < 0.15:
                runner.check_interactive(f"case-{case}-typed.g", data,
                                         typed_answers(rng, runner.src, runner.dst, tmp))
            elif kind < 0.2 and runner.can_inject():
                removed_at_open = rng.randint(1, 2)
                runner.check(f"case-{case}-removed-at-open-{removed_at_open}.g", data,
                             removed_at_open=removed_at_open)
            elif kind < 0.45 and runner.can_inject():
                fault_at = fault_position(rng, data)
                runner.check(f"case-{case}-read-error-at-{fault_at}.g", data, fault_at)
            else:
                runner.check(f"case-{case}.g", data)
    skipped = f", {runner.skipped} skipped" if runner.skipped else ""
    print(f"{runner.passed} passed, {runner.failed} failed{skipped}")
    return 1 if runner.failed else 0


if __name__ == "__main__":
    sys.exit(main())
