"""What the batch run `rosba IN OUT` must do, written from the description of the
tool and not from its source: the output file, the standard error and the exit
status for the bytes of an input file, optionally read through a disk that fails
every read from byte `fault_at` on. An input whose first line declares a file of
another kind is refused before the output is touched, and so is an input that
goes away between its test and its open.

And what the interactive run `rosba` must do with the answers typed at its two
prompts: what it prints, and which of the names given it reads and writes.
"""
import math
import re
import struct

HEADER_END = "Unexpected end of GLONASS broadcast ephemeris file - within header section!"
UNREADABLE = "Unreadable line in GLONASS broadcast ephemeris file - within data section!"
NOT_GLONASS_2 = "Input file is NOT a RINEX 2 GLONASS broadcast ephemeris file!"
INPUT_MISSING = "Input file with GLONASS broadcast ephemeris DOES NOT EXISTS!"
NAME_TOO_LONG = "File name too long - at most 511 characters!"
OUTPUT_UNWRITABLE = "Output file for corrected GLONASS broadcast ephemeris CANNOT BE WRITTEN!"
UNTOUCHED = None        # the output file: left as it was before the run

WHITE = b" \t\n\v\f\r"  # isspace() of the C locale
CTRL_Z = b"\x1a"
PADDING = b"\x1a\r\n"   # what may follow a Ctrl-Z that ends the input
MAX_LINE = 1026
FAILED = None           # a line read that failed

# The seconds: the longest decimal prefix, as the C library's conversion reads
# it, less hexadecimal, inf and nan. An exponent counts only when it is whole.
NUMBER = re.compile(rb"[ \t\n\v\f\r]*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)")


def report(message):
    return f"\n**** Rosba: Error -> {message} ****\n     Exiting Rosba ... \n\n".encode()


def visible(raw, fault_at=None):
    """(bytes, ends_well): the bytes that text mode hands on, and whether they are
    followed by the end of the input (True) or by a failed read (False)."""
    z = raw.find(CTRL_Z)
    if fault_at is not None and (z < 0 or fault_at <= z):
        return raw[:fault_at], False
    if z < 0:
        return raw, True
    # Only padding after the Ctrl-Z is a file that ends there; anything else is
    # damage. With a failing disk behind the Ctrl-Z the padding cannot be
    # checked to its end, so that read fails as well.
    return raw[:z], fault_at is None and not raw[z + 1:].strip(PADDING)


def lines(raw, fault_at=None):
    """The results of the tool's line reads: each line without its line end, then
    FAILED when a read fails (nothing is read after that)."""
    data, ends_well = visible(raw, fault_at)
    pos = 0
    while pos < len(data):
        end = data.find(b"\n", pos)
        if end < 0:
            if not ends_well:
                break  # a line cut by the failed read is not a line
            line, pos = data[pos:], len(data)
        else:
            line, pos = data[pos:end], end + 1
            if line.endswith(b"\r"):
                line = line[:-1]
        if len(line) > MAX_LINE:
            yield FAILED
            return
        yield line
    if not ends_well:
        yield FAILED


def text(line):
    """The line as the tests of its content see it: up to its first zero byte."""
    return line.split(b"\0", 1)[0]


# The declaration of the file: the first line, when it holds this label.
DECLARATION = b"RINEX VERSION / TYPE"
# A format version, columns 1-9: blanks, then digits with an optional point.
VERSION = re.compile(rb" *([0-9]+\.?[0-9]*|\.[0-9]+)")


def refused(first):
    """True when the input's first line declares a file of another kind: a
    version of 3 or more, or a file type (column 21) neither blank nor "G"."""
    t = text(first)
    if DECLARATION not in t:
        return False
    version = VERSION.fullmatch(t[0:9])
    if version and float(version.group(1)) >= 3:
        return True
    return t[20:21] not in (b"", b" ", b"G")


def is_first_line(line):
    t = text(line)
    return (len(t) >= 21 and all(t[i] in WHITE for i in (2, 5, 8, 11, 14, 17))
            and t[20:21] == b".")


def seconds(field):
    """The value of the seconds text: correctly rounded to a double (float() is,
    on exactly the matched text), then to the nearest single-precision float."""
    match = NUMBER.match(field)
    value = float(match.group(1)) if match else 0.0
    try:
        return struct.unpack("f", struct.pack("f", value))[0]
    except OverflowError:  # beyond the float range
        return math.copysign(math.inf, value)


def drops(line):
    return is_first_line(line) and abs(seconds(text(line)[17:])) > 0.1


def model(raw, fault_at=None, removed_at_open=None):
    """(output file bytes or UNTOUCHED, standard error bytes, exit status) of a
    batch run; `removed_at_open`: the input is removed just before its first
    open (the test that it can be read) or its second (to correct it)."""
    if removed_at_open in (1, 2):
        return UNTOUCHED, report(INPUT_MISSING), 1
    return correction(raw, fault_at)


def correction(raw, fault_at=None, output_opens=True):
    """The correction of an input that could be opened: (output file bytes or
    UNTOUCHED, standard error bytes, exit status)."""
    out = []
    reads = lines(raw, fault_at)
    end = object()
    line = next(reads, end)
    # Judged before the output is opened; a first read that fails judges nothing.
    if line is not end and line is not FAILED and refused(line):
        return UNTOUCHED, report(NOT_GLONASS_2), 1
    if not output_opens:
        return UNTOUCHED, report(OUTPUT_UNWRITABLE), 1
    while True:
        if line is end or line is FAILED:
            return b"".join(out), report(HEADER_END), 1
        out.append(line + b"\r\n")
        if b"END OF HEADER" in text(line):
            break
        line = next(reads, end)
    while True:
        line = next(reads, end)
        if line is end:
            return b"".join(out), b"", 0
        if line is FAILED:
            return b"".join(out), report(UNREADABLE), 1
        if drops(line):
            for _ in range(3):
                skipped = next(reads, end)
                if skipped is end:
                    return b"".join(out), b"", 0
                if skipped is FAILED:
                    return b"".join(out), report(UNREADABLE), 1
            continue
        out.append(line + b"\r\n")


# --- The interactive run -------------------------------------------------------

BANNER = (b"\n" + b"*" * 66 + b"\n"
          b"       Rosba -- Correct GLONASS broadcast ephemeris               \n"
          b"       =====    --=-------=--=--=--=---------------               \n"
          b"       (c) 2019 The Rosba authors, free to use and share          \n"
          b"       Release:     OCT 2019                              Ver. 1.0\n"
          + b"*" * 66 + b"\n\n\n")
PROMPTS = (b" Input  GLONASS ephemeris: ", b" Output GLONASS ephemeris: ")
CLOSING = b"\n\n  Done... press [ENTER]..."
MAX_NAME = 511


def answers(typed):
    """The two answers read from standard input, each (text, ended): a whole
    line less its line end (LF, or CR LF), or what is left before the end of the
    input, which ends every later answer too (ended False)."""
    result = []
    for _ in PROMPTS:
        lf = typed.find(b"\n")
        if lf < 0:
            result.append((typed, False))
            typed = b""
        else:
            line, typed = typed[:lf], typed[lf + 1:]
            result.append((line[:-1] if line.endswith(b"\r") else line, True))
    return result


def interactive(typed, raw, readable, writable):
    """(standard output, standard error, exit status, the output file bytes or
    UNTOUCHED) of `rosba` with these answers typed, when the names in
    `readable` lead to the input `raw` and the one in `writable` to the output."""
    shown = BANNER
    given = answers(typed)
    for prompt, (text, ended) in zip(PROMPTS, given):
        # The line end that the user's Enter would have given.
        shown += prompt + (b"" if ended else b"\n")
    if any(len(text) > MAX_NAME for text, _ in given):
        return shown, report(NAME_TOO_LONG), 1, UNTOUCHED
    # An answer holding a zero byte names no file.
    name_in, name_out = (None if b"\0" in text else text for text, _ in given)
    if name_in not in readable:
        return shown, report(INPUT_MISSING), 1, UNTOUCHED
    output, err, status = correction(raw, output_opens=name_out in writable)
    return shown + (CLOSING if status == 0 else b""), err, status, output
