#!/usr/bin/env bash
# Instructions in user space (valgrind's callgrind: a count, not a time, so it
# repeats exactly whatever else the machine does) of rosba as it is shipped (the
# Debian package's build, preset deb) on generated 4 MB navigation files:
#   - against the minimal C filter (bench/minfilter.c, built with the same
#     flags), on a RINEX 2 GLONASS file with CR LF line ends, the same file with
#     LF line ends, and a mixed RINEX 4 file (target: at most 1.5 x the filter);
#   - rosba on the .Z and the .gz of the RINEX 2 file against `compress -dc` and
#     `gzip -dc` alone, decompressing it and doing nothing else (target: below
#     the decompressor alone).
#
#   bench/instructions.sh
#
# Needs the Debian packages of every build, of the tool and of the benchmark
# (build_packages, tool_packages and bench_packages in .ci/lib.sh). bench/run.sh
# runs it after its timings.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/lib.sh
source bench/lib.sh
bench_setup

# count PROGRAM ARGUMENT...: the instructions of one run, its output thrown away.
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
# row NAME COUNT FLOOR FLOOR-NAME TARGET: one line of the table.
row() {
  python3 -c '
import sys
name, count, floor, floor_name, target = sys.argv[1:]
ratio = int(count) / int(floor)
verdict = "ok" if ratio <= float(target) else "OVER TARGET"
print(f"{name:<28} rosba {int(count) / 1e6:6.1f} M  {floor_name} {int(floor) / 1e6:6.1f} M  "
      f"ratio {ratio:.2f} (target {target})  {verdict}")' "$@"
}

python3 bench/gen_nav.py --crlf --megabytes 4 --seed 3 > "$work/crlf.g"
python3 bench/gen_nav.py --megabytes 4 --seed 3 > "$work/lf.g"
python3 bench/gen_nav.py --rinex 4 --megabytes 4 --seed 3 > "$work/mixed.rnx"
echo "== instructions in user space on 4 MB files (callgrind)"
for kind in "RINEX 2, CR LF:crlf.g" "RINEX 2, LF:lf.g" "RINEX 4 mixed:mixed.rnx"; do
  in=$work/${kind#*:}
  "$rosba" "$in" "$work/out"
  "$minfilter" "$in" "$work/min"
  cmp -s "$work/out" "$work/min" || { echo "rosba and the minimal filter disagree" >&2; exit 1; }
  row "${kind%%:*}" "$(count "$rosba" "$in" "$work/out")" \
    "$(count "$minfilter" "$in" "$work/min")" "filter" 1.5
done

compress -c "$work/crlf.g" > "$work/crlf.g.Z"
gzip -6 -c "$work/crlf.g" > "$work/crlf.g.gz"
"$rosba" "$work/crlf.g" "$work/plain"
for compressed in "$work/crlf.g.Z" "$work/crlf.g.gz"; do
  "$rosba" "$compressed" "$work/out"
  cmp -s "$work/plain" "$work/out" || { echo "rosba reads $compressed wrong" >&2; exit 1; }
done
row "RINEX 2, CR LF, .Z" "$(count "$rosba" "$work/crlf.g.Z" "$work/out")" \
  "$(count compress -dc "$work/crlf.g.Z")" "compress -dc" 1.0
row "RINEX 2, CR LF, .gz" "$(count "$rosba" "$work/crlf.g.gz" "$work/out")" \
  "$(count gzip -dc "$work/crlf.g.gz")" "gzip -dc" 1.0
