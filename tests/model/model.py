"""What the batch run `rosba IN OUT` must do, written from the description of the
tool and not from its source: the output file, the standard error and the exit
status for the bytes of an input file, optionally read through a disk that fails
every read from byte `fault_at` on. A gzip or compress file is read as the text
it holds. The input's first line declares the rules of its data section (RINEX
2, 3 or 4); an input whose first line declares a file of another kind is
refused before the output is touched, and so is an input that goes away between
its test and its open.

And what the interactive run `rosba` must do with the answers typed at its two
prompts: what it prints, and which of the names given it reads and writes.
"""
import ctypes
import ctypes.util
import math
import re
import struct

HEADER_END = "Unexpected end of GLONASS broadcast ephemeris file - within header section!"
UNREADABLE = "Unreadable line in GLONASS broadcast ephemeris file - within data section!"
NOT_GLONASS = "Input file is NOT a RINEX 2, 3 or 4 GLONASS broadcast ephemeris file!"
FOREIGN = "Input file is compressed in a form that cannot be read - only gzip and compress!"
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


# --- Compressed input ------------------------------------------------------------
# The kind is told by the first two bytes: 1F 8B gzip, 1F 9D compress, anything
# else (a file of fewer than two bytes too) plain text. What a gzip or compress
# layer holds, decoded, is told the same way: a file compressed again and again
# is read through, up to MOST_LAYERS layers; one more is refused, as a file
# compressed in a form that is not read is. Damage in a compressed layer ends
# its text as a read error does, after the bytes decoded before it. What a file
# holds, decoded, must not begin with the magic bytes of another compression
# (FOREIGN_MAGIC).

MOST_LAYERS = 4
GZIP_MAGIC = b"\x1f\x8b"
COMPRESS_MAGIC = b"\x1f\x9d"


class _ZStream(ctypes.Structure):
    _fields_ = [("next_in", ctypes.c_void_p), ("avail_in", ctypes.c_uint),
                ("total_in", ctypes.c_ulong), ("next_out", ctypes.c_void_p),
                ("avail_out", ctypes.c_uint), ("total_out", ctypes.c_ulong),
                ("msg", ctypes.c_char_p), ("state", ctypes.c_void_p),
                ("zalloc", ctypes.c_void_p), ("zfree", ctypes.c_void_p),
                ("opaque", ctypes.c_void_p), ("data_type", ctypes.c_int),
                ("adler", ctypes.c_ulong), ("reserved", ctypes.c_ulong)]


_zlib = None


def _inflate_member(data):
    """(bytes, used, how) of the gzip member that `data` begins with: how is
    "whole" (the member ends after `used` bytes), "cut" or "damaged". zlib itself,
    called as a reader of a file calls it: Python's zlib module drops the bytes
    of a call that ends in an error, and a reader of the file has them."""
    global _zlib
    if _zlib is None:
        _zlib = ctypes.CDLL(ctypes.util.find_library("z") or "libz.so.1")
        _zlib.zlibVersion.restype = ctypes.c_char_p
    stream = _ZStream()
    if _zlib.inflateInit2_(ctypes.byref(stream), 31, _zlib.zlibVersion(),
                           ctypes.sizeof(stream)) != 0:
        raise MemoryError("zlib")
    source = ctypes.create_string_buffer(data, len(data))
    out = bytearray()
    buffer = ctypes.create_string_buffer(1 << 16)
    stream.next_in = ctypes.addressof(source)
    stream.avail_in = len(data)
    try:
        while True:
            stream.next_out = ctypes.addressof(buffer)
            stream.avail_out = len(buffer)
            result = _zlib.inflate(ctypes.byref(stream), 0)
            out += buffer.raw[:len(buffer) - stream.avail_out]
            if result == 1:  # Z_STREAM_END
                return bytes(out), len(data) - stream.avail_in, "whole"
            if result not in (0, -5):  # neither Z_OK nor Z_BUF_ERROR
                return bytes(out), None, "damaged"
            if stream.avail_out > 0:  # every byte taken, and the member goes on
                return bytes(out), None, "cut"
    finally:
        _zlib.inflateEnd(ctypes.byref(stream))


def gunzip(data):
    """(text, ends_well) of a gzip file: its members one after the other; after
    the last, zero bytes (an archive's padding) to the end are ignored, and any
    other byte that does not begin a member (1F 8B) is damage, as is a lone 1F
    at the very end, which can begin nothing but a member cut short."""
    text = b""
    while True:
        member, used, how = _inflate_member(data)
        text += member
        if how != "whole":
            return text, False
        data = data[used:]
        if not data.startswith(GZIP_MAGIC):
            return text, not data.strip(b"\0")


def uncompress(data):
    """(text, ends_well) of a compress (.Z) file, decoded by the rules of its
    format: header 1F 9D and a flags byte (bits 0-4 the largest code width, 9
    to 16; bit 7 block mode; bits 5 and 6 zero); then codes, least significant
    bit first, from 9 bits up, written in groups of eight codes (a group of
    n-bit codes is n bytes). A code below 256 is that byte; the first code, and
    the first after a clear, must be one. After it, every code adds an entry to
    the table, while the table has room for one (2**largest entries): the
    string of the code before plus the first byte of this code's string; a
    code equal to the entry about to be added is the string of the code before
    plus its own first byte. When the next entry to add no longer fits the
    width, the width grows by one bit, up to the largest; in block mode the
    code 256 clears the table and the width is 9 bits again. A change of width
    skips what is left of the current group. Bits too few for a code at the end
    are ignored. Damaged: a flags byte outside the rules, a first code of 256
    or more, a code beyond the next free entry, and in a stream of 9-bit codes
    any code once the table is full."""
    if len(data) < 3:
        return b"", False
    flags = data[2]
    largest = flags & 0x1F
    block = bool(flags & 0x80)
    if flags & 0x60 or not 9 <= largest <= 16:
        return b"", False
    codes = data[3:]
    end = 8 * len(codes)
    text = bytearray()
    pos = 0
    width, group_start = 9, 0
    entries = []  # the strings of the entries from 256 (or 257) on
    first_entry = 257 if block else 256
    previous = None

    def new_width(w):
        nonlocal pos, width, group_start
        group = 8 * width
        used = (pos - group_start) % group
        if used:
            pos += group - used
        width, group_start = w, pos

    while True:
        next_entry = first_entry + len(entries)
        if next_entry >= 1 << width and width < largest:
            new_width(width + 1)
        if pos + width > end:
            return bytes(text), True
        at = pos // 8
        code = (int.from_bytes(codes[at:at + 3], "little") >> pos % 8) & ((1 << width) - 1)
        pos += width
        if previous is None:
            if code >= 256:
                return bytes(text), False
            previous = bytes([code])
            text += previous
            continue
        # compress -b 9 writes what follows a full table so that nothing reads
        # it back as the text: damage, rather than wrong text.
        if largest == 9 and next_entry >= 1 << 9:
            return bytes(text), False
        if block and code == 256:
            entries = []
            previous = None
            new_width(9)
            continue
        room = next_entry < 1 << largest
        if code < 256:
            string = bytes([code])
        elif code < next_entry:
            string = entries[code - first_entry]
        elif code == next_entry and room:
            string = previous + previous[:1]
        else:
            return bytes(text), False
        if room:
            entries.append(previous + string[:1])
        text += string
        previous = string


def layers(raw, fault_at=None):
    """(bytes, ends_well, refused): the text the input holds, as far as it could
    be read through a disk that fails from byte `fault_at` on (then ends_well is
    False), or up to damage in any of its layers; refused when it begins with the
    magic bytes of a compression that is not read, or holds one layer more than
    is read."""
    data, ends_well = (raw, True) if fault_at is None else (raw[:fault_at], False)
    for _ in range(MOST_LAYERS):
        if len(data) < 2 or data[:2] not in (GZIP_MAGIC, COMPRESS_MAGIC):
            break  # plain text, or its kind not known before the fault
        data, whole = (gunzip if data[:2] == GZIP_MAGIC else uncompress)(data)
        ends_well = ends_well and whole
    else:
        if data[:2] in (GZIP_MAGIC, COMPRESS_MAGIC):
            return data, ends_well, True
    return data, ends_well, FOREIGN_MAGIC.match(data) is not None


def decoded(raw, fault_at=None):
    """(bytes, ends_well) of layers()."""
    data, ends_well, _ = layers(raw, fault_at)
    return data, ends_well


# The first bytes of the compressions that are not read: bzip2 ("BZh" and a
# digit 1-9), xz, zip, zstd, 7-Zip, lzip.
FOREIGN_MAGIC = re.compile(rb"BZh[1-9]|\xfd7zXZ\x00|PK\x03\x04|\x28\xb5\x2f\xfd|"
                           rb"7z\xbc\xaf\x27\x1c|LZIP")


def foreign(raw, fault_at=None):
    """True when what the input holds, decoded, as far as it can be read, begins
    with the magic bytes of a compression that is not read, or of a fifth layer
    of gzip or compress: it is refused before the output is touched."""
    return layers(raw, fault_at)[2]


def visible(raw, fault_at=None):
    """(bytes, ends_well): the bytes that text mode hands on, and whether they are
    followed by the end of the input (True) or by a failed read (False)."""
    data, ends_well = decoded(raw, fault_at)
    z = data.find(CTRL_Z)
    if z < 0:
        return data, ends_well
    # Only padding after the Ctrl-Z is a file that ends there; anything else is
    # damage. With a failing disk behind the Ctrl-Z the padding cannot be
    # checked to its end, so that read fails as well.
    return data[:z], ends_well and not data[z + 1:].strip(PADDING)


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
COMPACT = b"CRINEX VERS   / TYPE"  # Compact RINEX observation data
# The ends of the first labels of other formats: "IONEX VERSION / TYPE",
# "ANTEX VERSION / SYST", ...
OTHER_FORMATS = (b"VERSION / TYPE", b"VERSION / SYST")
# A format version, columns 1-9: blanks, then digits with at most one point.
VERSION = re.compile(rb" *([0-9]+\.?[0-9]*|\.[0-9]+)")
REFUSED = None


def rules(first):
    """The rules that the input's first line declares: 2, 3 or 4 (RINEX 2, 3 or
    4), or REFUSED for a file of another kind."""
    t = text(first)
    if COMPACT in t:
        return REFUSED
    if DECLARATION not in t:
        if any(label in t for label in OTHER_FORMATS):
            return REFUSED  # a file of another format
        return 2  # declares nothing
    column = lambda c: t[c - 1:c] or b" "  # a column beyond the text: a blank
    version = VERSION.fullmatch(t[0:9])
    whole = int(version.group(1).split(b".")[0] or b"0") if version else None
    if whole is None or whole < 3:
        return 2 if column(21) in (b" ", b"G") else REFUSED
    if whole in (3, 4) and column(21) == b"N" and column(41) in (b"R", b"M"):
        return whole
    return REFUSED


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


def rinex2_kept(lines):
    """RINEX 2: records of four lines; a first line that drops its record takes
    the three lines after it along, whatever they hold."""
    kept, skip = [], 0
    for line in lines:
        if skip:
            skip -= 1
        elif drops(line):
            skip = 3
        else:
            kept.append(line)
    return kept


def off_minute_glonass_epoch(line):
    """A GLONASS epoch line (RINEX 3, and in a RINEX 4 frame) whose seconds are
    not zero: 23 bytes of text at least, "R" first, blanks (0x20) at offsets 3,
    8, 11, 14, 17 and 20; the seconds at offsets 21-22, blanks skipped, then the
    digits that follow (0 when none)."""
    t = text(line)
    if len(t) < 23 or t[0:1] != b"R" or any(t[i] != 0x20 for i in (3, 8, 11, 14, 17, 20)):
        return False
    digits = re.match(rb" *([0-9]*)", t[21:23]).group(1)
    return int(digits or b"0") != 0


def rinex3_kept(lines):
    """RINEX 3: a record is a line whose first byte is not a blank and the lines
    after it that begin with one; it goes whole when its first line is an
    off-minute GLONASS epoch."""
    kept, dropping = [], False
    for line in lines:
        if not line.startswith(b" "):
            dropping = off_minute_glonass_epoch(line)
        if not dropping:
            kept.append(line)
    return kept


def rinex4_kept(lines):
    """RINEX 4: a frame is a line that begins with ">" and the lines up to the
    next one; a GLONASS FDMA frame goes whole when the line right after its
    first line is an off-minute GLONASS epoch. A frame line with no line after
    it (the input ends or fails there) stays."""
    kept, dropping = [], False
    for i, line in enumerate(lines):
        if line.startswith(b">"):
            fdma = text(line).startswith(b"> EPH R") and text(line)[10:14] == b"FDMA"
            dropping = fdma and i + 1 < len(lines) and off_minute_glonass_epoch(lines[i + 1])
        if not dropping:
            kept.append(line)
    return kept


KEPT = {2: rinex2_kept, 3: rinex3_kept, 4: rinex4_kept}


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
    if foreign(raw, fault_at):
        return UNTOUCHED, report(FOREIGN), 1
    reads = lines(raw, fault_at)
    end = object()
    line = next(reads, end)
    # Judged before the output is opened; a first read that fails judges nothing.
    declared = rules(line) if line is not end and line is not FAILED else 2
    if declared is REFUSED:
        return UNTOUCHED, report(NOT_GLONASS), 1
    if not output_opens:
        return UNTOUCHED, report(OUTPUT_UNWRITABLE), 1
    while True:
        if line is end or line is FAILED:
            return b"".join(out), report(HEADER_END), 1
        out.append(line + b"\r\n")
        if b"END OF HEADER" in text(line):
            break
        line = next(reads, end)
    # Each line read is written at once, or left out, but for a RINEX 4 frame
    # line, which waits for the next line: every line read before the end or a
    # failed read is decided by then.
    data = list(reads)  # FAILED comes last, when it comes
    failed = bool(data) and data[-1] is FAILED
    out += [line + b"\r\n" for line in KEPT[declared](data[:-1] if failed else data)]
    if failed:
        return b"".join(out), report(UNREADABLE), 1
    return b"".join(out), b"", 0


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
