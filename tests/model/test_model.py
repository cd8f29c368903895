"""The model's own rules, pinned by hand-worked cases: a model that is wrong would
agree with a tool that is wrong in the same way."""
import gzip
import sys
import unittest

sys.dont_write_bytecode = True  # no cache files in the source folder
from model import (BANNER, CLOSING, FAILED, FOREIGN, HEADER_END, INPUT_MISSING, NAME_TOO_LONG,
                   NOT_GLONASS, OUTPUT_UNWRITABLE, PROMPTS, REFUSED, UNREADABLE, UNTOUCHED,
                   decoded, drops, interactive, lines, model, off_minute_glonass_epoch, report,
                   rules)

HEADER = b"     2.01           GLONASS NAV DATA                        RINEX VERSION / TYPE\n" \
         b"                                                            END OF HEADER\n"
ORBIT = b"   -0.181828626149D+05 0.273056575462D+01-0.340275852249D-08 0.000000000000D+00\n"


def first(seconds):
    return b" 1 19 12 10  0 15" + seconds + b"-0.428774093133D-03"


class Seconds(unittest.TestCase):
    def test_dropped_or_kept(self):
        # Rounds to the double halfway between the two floats next to 0.1.
        double_near_tie = b"0.09999999776482582439"
        cases = [
            (b"  0.0", False), (b" -0.0", False), (b" 30.0", True), (b" 59.9", True),
            (b"  0.1", True), (b" -1.0", True), (b" +0.1", True),
            (b"  0.0999999940395355224609375", False),  # the largest float below 0.1
            (b"  0.09999999999", True),                 # rounds up to the float 0.1
            (b"  " + double_near_tie, False),           # the tie goes to the even float below 0.1
            (b"  0.09999999776482583", True),           # the next double up rounds to float 0.1
            (b" 0x.8", False), (b" 0X.8p4", False),     # no hexadecimal: "0" is read
            (b"   . ", False), (b"  x.0", False), (b" - .1", False),  # no number
            (b"  5.", True), (b"   .5", True),
            (b"  5.e-3", False), (b"  5.e-", True), (b"  5.E", True),  # the exponent only whole
            (b"  1.0_0e-5", True),                      # an underscore ends the number
            (b"  1.0e-60", False), (b"  9.9e99", True), (b"  9.e9999", True),
            (b"\t\r3.0", True), (b" \v\f.5", True),      # every white space of the C locale
            (b"  0.\x009", False),                      # read up to the zero byte
        ]
        for field, dropped in cases:
            with self.subTest(field=field):
                self.assertEqual(drops(first(field)), dropped)

    def test_layout_of_a_first_line(self):
        cases = [
            (b" 1 19 12 10  0 15-10.0", False), (b" 1 19 12 10  0 15100.0", False),
            (b" 1\t19\v12\f10\r 0 15 30.0", True), (b" 1\xa019 12 10  0 15 30.0", False),
            (b" 1 19 12 10  0 15 3.", False),  # 20 characters
            (b" 1 19 12 10  0 15 3\x00.0", False),  # "3." would drop it
        ]
        for line, dropped in cases:
            with self.subTest(line=line):
                self.assertEqual(drops(line), dropped)


class Declarations(unittest.TestCase):
    def test_rules_declared(self):
        label = b"RINEX VERSION / TYPE"
        cases = [
            # Columns 1-60 as the format's documents and real files write them.
            (b"     2.10           N: GPS NAV DATA                         ", REFUSED),
            (b"     2.11           H: GEO NAV MSG DATA                     ", REFUSED),
            (b"     2.11           OBSERVATION DATA    M (MIXED)           ", REFUSED),
            (b"     3.02           N: GNSS NAV DATA    R: GLONASS          ", 3),
            (b"     3.04           NAVIGATION DATA     MIXED               ", 3),
            (b"     3.04           N: GNSS NAV DATA    M (MIXED)           ", 3),
            (b"     3.04           N: GNSS NAV DATA    G: GPS              ", REFUSED),
            (b"     3.04           OBSERVATION DATA    M (MIXED)           ", REFUSED),
            (b"     3.00           G: GLONASS NAV DATA                     ", REFUSED),
            (b"     4.01           N: GNSS NAV DATA    M: MIXED            ", 4),
            (b"     4.00           NAVIGATION DATA     M", 4),
            (b"     4.00           N: GNSS NAV DATA    E: GALILEO          ", REFUSED),
            (b"     5.00           N: GNSS NAV DATA    M: MIXED            ", REFUSED),
            (b"     2.11           G: GLONASS NAV DATA                     ", 2),
            (b"     2.01           GLONASS NAV DATA                        ", 2),
            (b"     2.10           GLONASS NAVMESS DATA                    ", 2),
            (b"     2.12           G: GLONASS NAV DATA                     ", 2),
            (b"     2.11                                                   ", 2),
            # Versions: blanks, then digits with an optional point, to column 9;
            # the whole part before the point.
            (b"        3           G", REFUSED), (b"       3.           G", REFUSED),
            (b"000000003           N                   M", 3), (b"    2.999           G", 2),
            (b"      03.           N                   R", 3),
            (b"      .3            G", 2), (b"       .9           N                   M", REFUSED),
            (b"     10.0           G", REFUSED), (b"    10.00           N                   M", REFUSED),
            (b"3.02                G", 2),  # a blank after the digits: no number
            (b"    +3.00           G", 2), (b"   3.0.2            G", 2),
            (b"     3.0.4          G", 2), (b"     3.0.4          N                   M", REFUSED),
            (b"   3,02             G", 2), (b"                    G", 2),
            # The type: blank or "G", nothing else; a lower-case "g" is refused.
            (b"     2.11           g", REFUSED), (b"     2.11           R", REFUSED),
            (b"     2.11           \t", REFUSED), (b"xxxxxxxxxxxxxxxxxxxxN", REFUSED),
            # The system, column 41: "R" or "M" in capitals.
            (b"     3.04           N                   m", REFUSED),
            (b"     3.04           N                   S", REFUSED),
        ]
        for columns, want in cases:
            with self.subTest(columns=columns):
                self.assertEqual(rules(columns + b" " * (60 - len(columns)) + label), want)

    def test_only_the_upper_case_label_declares(self):
        gps = b"     2.10           N: GPS NAV DATA                         "
        cases = [
            (gps + b"RINEX VERSION / TYPE", REFUSED), (gps + b"rinex version / type", 2),
            (gps + b"COMMENT", 2), (gps[:21] + b"RINEX VERSION / TYPE", REFUSED),
            # The label after a zero byte is not in the line's text.
            (gps[:9] + b"\0" + gps[10:] + b"RINEX VERSION / TYPE", 2),
            (b"RINEX VERSION / TYPE", 2),  # column 21 lies beyond the line
            (b"xRINEX VERSION / TYPE", REFUSED),  # "E" in column 21
            (b"     3.04           NRINEX VERSION / TYPE", REFUSED),  # column 41 is "E"
            (b"     3.04           N" + b" " * 19 + b"M", 2),  # no label
            # Other formats by the label of their first line, and lines that only
            # mention them.
            (b"     1.0            IONOSPHERE MAPS     GPS                 IONEX VERSION / TYPE",
             REFUSED),
            (b"     1.4            M                                       ANTEX VERSION / SYST",
             REFUSED),
            (b"     1.0            IONOSPHERE MAPS     GPS                 ionex version / type", 2),
            (b"IONEX maps and ANTEX files are no navigation data           COMMENT", 2),
            (gps + b"rinex VERSION / TYPE", REFUSED),
            (b"     1.0\0IONEX VERSION / TYPE", 2),
            (b"     2.11           G: ANTEX VERSION / SYST                 RINEX VERSION / TYPE", 2),
            # Compact RINEX observation data, without the label or with it.
            (b"1.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE",
             REFUSED),
            (b"     3.04           N                   M CRINEX VERS   / TYPE RINEX VERSION / TYPE",
             REFUSED),
        ]
        for line, want in cases:
            with self.subTest(line=line):
                self.assertEqual(rules(line), want)


class EpochLines(unittest.TestCase):
    def test_off_minute_glonass_epochs(self):
        epoch = b"R05 2021 01 01 00 15 "
        cases = [
            (epoch + b"30", True), (epoch + b"05", True), (epoch + b" 5", True),
            (epoch + b"5 ", True), (epoch + b"30 1.0", True),
            (epoch + b"00", False), (epoch + b"  ", False), (epoch + b"a5", False),
            (epoch + b"-5", False), (epoch + b"0 7", False),  # offset 23 is not read
            (epoch + b"3", False),  # 22 bytes
            (b"r" + epoch[1:] + b"30", False), (b"R05\t" + epoch[4:] + b"30", False),
            (b"S" + epoch[1:] + b"30", False), (epoch[:10] + b"\0" + epoch[11:] + b"30", False),
            (b"R05 2021 01 01 00 15 30"[:20] + b"\t30", False),
        ]
        for line, want in cases:
            with self.subTest(line=line):
                self.assertEqual(off_minute_glonass_epoch(line), want)


class Reads(unittest.TestCase):
    def test_lines(self):
        x = b"x" * 1026
        cases = [
            (b"", None, []), (b"a\nb", None, [b"a", b"b"]), (b"a\r\nb\r", None, [b"a", b"b\r"]),
            (b"a\rb\n\n", None, [b"a\rb", b""]),
            (b"a\r\x1a", None, [b"a\r"]), (b"a\n\x1a\r\n\x1a\x1a\n", None, [b"a"]),
            (b"a\nb\x1ac\n", None, [b"a", FAILED]), (b"a\n\x1a \n", None, [b"a", FAILED]),
            (b"a\n\x1a\x00", None, [b"a", FAILED]),
            (x + b"\r\n", None, [x]), (x + b"x\n", None, [FAILED]), (x + b"\r", None, [FAILED]),
            (b"ab\ncd\n", 0, [FAILED]), (b"ab\ncd\n", 3, [b"ab", FAILED]),
            (b"ab\ncd\n", 4, [b"ab", FAILED]), (b"ab\ncd\n", 6, [b"ab", b"cd", FAILED]),
            (b"ab\ncd", 5, [b"ab", FAILED]),
            (b"ab\n\x1a\n", 5, [b"ab", FAILED]),  # the padding cannot be read to its end
        ]
        for raw, fault_at, reads in cases:
            with self.subTest(raw=raw, fault_at=fault_at):
                self.assertEqual(list(lines(raw, fault_at)), reads)


class Runs(unittest.TestCase):
    def test_outcomes(self):
        crlf = lambda b: b.replace(b"\n", b"\r\n")
        record = first(b"  0.0") + b"\n" + ORBIT * 3
        dropped = first(b" 30.0") + b"\n" + ORBIT * 3
        gps = b"     2.10           N: GPS NAV DATA                         RINEX VERSION / TYPE\n"
        refusal = (UNTOUCHED, report(NOT_GLONASS), 1)
        cases = [
            (gps + HEADER[81:] + dropped, None, refusal),
            (gps + HEADER[81:] + dropped, len(gps) - 1, (b"", report(HEADER_END), 1)),
            (gps + HEADER[81:] + dropped, len(gps), refusal),
            (gps[:-1], None, refusal),  # the first line needs no line end
            (gps[:-1] + b"\r\n", None, refusal),
            (gps[:-1] + b"\x1a" + HEADER, None, (b"", report(HEADER_END), 1)),
            (b"x" * 1027 + gps, None, (b"", report(HEADER_END), 1)),
            (HEADER[:81] + gps + HEADER[81:], None,
             (crlf(HEADER[:81] + gps + HEADER[81:]), b"", 0)),  # a later line declares nothing
            (b"", None, (b"", report(HEADER_END), 1)),
            (HEADER[:80], None, (HEADER[:80] + b"\r\n", report(HEADER_END), 1)),
            (HEADER + dropped + record, None, (crlf(HEADER + record), b"", 0)),
            (HEADER + dropped[:100], None, (crlf(HEADER), b"", 0)),
            (HEADER + record[:100] + b"\x1a" + record[100:], None,
             (crlf(HEADER + first(b"  0.0") + b"\n"), report(UNREADABLE), 1)),
            (HEADER + dropped + record, len(HEADER) + 100, (crlf(HEADER), report(UNREADABLE), 1)),
            (HEADER + record, len(HEADER + record) - 1,
             (crlf(HEADER + record[:-len(ORBIT)]), report(UNREADABLE), 1)),
        ]
        for raw, fault_at, outcome in cases:
            with self.subTest(raw=raw, fault_at=fault_at):
                self.assertEqual(model(raw, fault_at), outcome)


def nine_bit_codes(flags, codes):
    """A compress file of 9-bit codes, least significant bit first."""
    bits = sum(code << (9 * i) for i, code in enumerate(codes))
    return b"\x1f\x9d" + bytes([flags]) + bits.to_bytes((9 * len(codes) + 7) // 8, "little")


class Compressed(unittest.TestCase):
    def test_the_text_a_file_holds(self):
        text = b"a\nb\n"
        member = gzip.compress(text)
        cases = [
            (b"\x1f", None, (b"\x1f", True)),  # too short to be compressed
            (b"\x1f\x8c", None, (b"\x1f\x8c", True)),
            (member, None, (text, True)),
            (member + member + b"\0" * 9, None, (text + text, True)),
            (member + b"x\x1f\x8b", None, (text, False)),  # bytes that begin no member
            (member + b"\0\0x", None, (text, False)),  # zeros, then another byte
            (member + b"\0\0" + member, None, (text, False)),  # zeros, then a member
            (member + b"\x1fx", None, (text, False)),  # a member's first byte damaged
            (member + b"\x1f", None, (text, False)),  # a member cut after its first byte
            (member[:-1], None, (text, False)),
            (member[:10] + b"\xff" + member[11:], None, (b"", False)),  # a block of no type
            (member, 1, (b"\x1f", False)),  # the kind not known before the fault
            (member, len(member), (text, False)),
            (nine_bit_codes(0x90, [97, 257, 98]), None, (b"aaab", True)),
            (nine_bit_codes(0x90, [97, 98, 257, 259, 258]), None, (b"ababababa", True)),
            (nine_bit_codes(0x90, [97, 98, 259]), None, (b"ab", False)),  # beyond the next entry
            (nine_bit_codes(0x90, [256, 97]), None, (b"", False)),  # a first code of 256
            (nine_bit_codes(0x10, [97, 98, 256]), None, (b"abab", True)),  # no block mode
            (nine_bit_codes(0x90, [97, 256, 0, 0, 0, 0, 0, 0, 98]), None, (b"ab", True)),
            (nine_bit_codes(0xB0, [97]), None, (b"", False)),  # flag bit 5
            (nine_bit_codes(0x88, [97]), None, (b"", False)),  # 8 bits
            (b"\x1f\x9d", None, (b"", False)),
        ]
        for raw, fault_at, want in cases:
            with self.subTest(raw=raw[:12], fault_at=fault_at):
                self.assertEqual(decoded(raw, fault_at), want)

    def test_other_compressions_are_refused(self):
        text = HEADER + first(b"  0.0") + b"\n" + ORBIT * 3
        cases = [
            (b"BZh91AY&SY" + text, True),
            (b"\xfd7zXZ\x00" + text, True),
            (b"PK\x03\x04" + text, True),
            (b"\x28\xb5\x2f\xfd" + text, True),
            (b"7z\xbc\xaf\x27\x1c" + text, True),
            (b"LZIP" + text, True),
            (gzip.compress(b"BZh9" + text), True),  # what a gzip file holds
            (b"BZh9", True),
            (b"BZh " + text, False),  # no digit: text
            (b"BZh0" + text, False),
            (b"BZh", False),  # shorter than a magic
            (gzip.compress(b"LZI"), False),
        ]
        for raw, refused in cases:
            with self.subTest(raw=raw[:12]):
                self.assertEqual(model(raw)[1] == report(FOREIGN), refused)
                if refused:
                    self.assertEqual(model(raw), (UNTOUCHED, report(FOREIGN), 1))
        # A read error within the magic leaves it unread: the header's report.
        self.assertEqual(model(b"BZh91AY&SY", fault_at=3), (b"", report(HEADER_END), 1))
        self.assertEqual(model(b"BZh91AY&SY", fault_at=4)[1], report(FOREIGN))

    def test_runs(self):
        crlf = lambda b: b.replace(b"\n", b"\r\n")
        record = first(b"  0.0") + b"\n" + ORBIT * 3
        dropped = first(b" 30.0") + b"\n" + ORBIT * 3
        member = gzip.compress(HEADER + dropped + record)
        self.assertEqual(model(member), (crlf(HEADER + record), b"", 0))
        self.assertEqual(model(member[:-30]), (crlf(HEADER), report(UNREADABLE), 1))
        self.assertEqual(model(member[:20]), (b"", report(HEADER_END), 1))


class Rinex3And4Runs(unittest.TestCase):
    def test_outcomes(self):
        crlf = lambda b: b.replace(b"\n", b"\r\n")
        header3 = (b"     3.04           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE\n"
                   b"                                                            END OF HEADER\n")
        header4 = header3.replace(b"3.04", b"4.00")
        field = b"     9.920972167969e+03 2.035548210144e+00\n"
        off = b"R05 2021 01 01 00 15 30 1.0\n" + field * 3
        on = b"R06 2021 01 01 00 15 00 1.0\n" + field * 3
        sbas = b"S36 2021 01 01 01 28 44 1.0\n" + field
        fdma, cdma = b"> EPH R05 FDMA\n", b"> EPH R05 L1OC\n"
        cases = [
            (header3 + off + on + sbas, None, (crlf(header3 + on + sbas), b"", 0)),
            (header3 + field + off + b"\n" + field, None, (crlf(header3 + field + b"\n" + field), b"", 0)),
            (header3 + off[:40], None, (crlf(header3), b"", 0)),
            (header3 + fdma + off, None, (crlf(header3 + fdma), b"", 0)),
            (header4 + fdma + off + fdma + on, None, (crlf(header4 + fdma + on), b"", 0)),
            (header4 + off + cdma + off, None, (crlf(header4 + off + cdma + off), b"", 0)),
            (header4 + fdma + field + off, None, (crlf(header4 + fdma + field + off), b"", 0)),
            (header4 + fdma + off + on + b"> STO\n" + sbas, None,
             (crlf(header4 + b"> STO\n" + sbas), b"", 0)),
            (header4 + fdma + fdma + off, None, (crlf(header4 + fdma), b"", 0)),
            # A frame line whose next line never comes stays.
            (header4 + fdma[:-1], None, (crlf(header4 + fdma), b"", 0)),
            (header4 + fdma + off, len(header4 + fdma) + 3, (crlf(header4 + fdma), report(UNREADABLE), 1)),
            (header4 + fdma + b"\x1a" + off, None, (crlf(header4 + fdma), report(UNREADABLE), 1)),
        ]
        for raw, fault_at, outcome in cases:
            with self.subTest(raw=raw, fault_at=fault_at):
                self.assertEqual(model(raw, fault_at), outcome)


class Removed(unittest.TestCase):
    def test_an_input_gone_before_either_open(self):
        for removed_at_open in (1, 2):
            with self.subTest(removed_at_open=removed_at_open):
                self.assertEqual(model(HEADER, removed_at_open=removed_at_open),
                                 (UNTOUCHED, report(INPUT_MISSING), 1))


class Interactive(unittest.TestCase):
    def test_answers(self):
        prompts = b"".join(PROMPTS)
        split = b"\n".join(PROMPTS) + b"\n"
        last_cut = prompts + b"\n"
        gps = b"     2.10           N: GPS NAV DATA                         RINEX VERSION / TYPE\n"
        done = (HEADER.replace(b"\n", b"\r\n"), b"", 0)
        cases = [
            (b"in\nout\n", HEADER, prompts + CLOSING, done),
            (b"in\r\nout\r\n", HEADER, prompts + CLOSING, done),
            (b"in\nout", HEADER, last_cut + CLOSING, done),
            (b"in", HEADER, split, (UNTOUCHED, report(OUTPUT_UNWRITABLE), 1)),
            (b"", HEADER, split, (UNTOUCHED, report(INPUT_MISSING), 1)),
            (b"in\0x\nout\n", HEADER, prompts, (UNTOUCHED, report(INPUT_MISSING), 1)),
            (b"in\nout\0x\n", HEADER, prompts, (UNTOUCHED, report(OUTPUT_UNWRITABLE), 1)),
            (b"in\nout\0x\n", gps + HEADER, prompts, (UNTOUCHED, report(NOT_GLONASS), 1)),
            (b"in\n" + b"o" * 512 + b"\n", HEADER, prompts, (UNTOUCHED, report(NAME_TOO_LONG), 1)),
            (b"in\nout\n", HEADER[:80], prompts, (HEADER[:80] + b"\r\n", report(HEADER_END), 1)),
        ]
        for typed, raw, shown, (output, err, status) in cases:
            with self.subTest(typed=typed, raw=raw[:20]):
                self.assertEqual(interactive(typed, raw, {b"in"}, {b"out"}),
                                 (BANNER + shown, err, status, output))


if __name__ == "__main__":
    sys.exit(unittest.main())
