#!/usr/bin/env bash
# Benchmark of rosba as it is shipped (the Debian package's build: preset deb,
# hardened with the flags of dpkg-buildflags) against a minimal C filter that
# does the same correction with one write(2) per output line and nothing else
# (bench/minfilter.c, built with the same flags), on two generated realistic
# navigation files: a RINEX 2 GLONASS file with CR LF line ends, and a mixed
# RINEX 4 file (every system, in frames) with LF line ends. For each:
#   - wall time, alternating runs of both, and throughput next to cat;
#   - write calls per output line (strace);
#   - peak memory at two input sizes;
#   - compressed input: CPU time of rosba reading the file's .gz and .Z against
#     the pipelines `gzip -dc | rosba /dev/stdin` and `compress -dc | rosba
#     /dev/stdin` (both processes summed), and its peak memory.
# And once, start-up: CPU time of a run on a tiny real file, hundreds of runs.
# Then the instructions in user space, plain and compressed
# (bench/instructions.sh).
#
#   bench/run.sh [MEGABYTES]       (default 30)
#
# Needs the Debian packages of every build, of the tool and of this script, as
# CONTRIBUTING.md's Building section lists them (build_packages, tool_packages and
# bench_packages in .ci/lib.sh); the tiny real file comes from the shared data
# beside the project when it is there, else the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/lib.sh
source bench/lib.sh
mb=${1:-30}
bench_setup
# The start-up floor of a C++ program that uses the standard streams, built and
# linked as rosba is: it starts its streams and ends.
printf '#include <iostream>\nint main() { std::cout << std::flush; }\n' > "$work/streams.cpp"
# shellcheck disable=SC2046
c++ $(flags CPPFLAGS) $(flags CXXFLAGS) $(flags LDFLAGS) -static-libstdc++ -static-libgcc \
  -Wl,--gc-sections -o "$work/streams-only" "$work/streams.cpp"
tiny=$(cache_value build-deb ROSBA_SHARED_DATA)/rinex2-glonass/Allo223mA.22g
[ -f "$tiny" ] || tiny=examples/brdc3440.19g

# measure NAME TARGET GEN-OPTIONS...: the measures of one kind of file, generated
# with these options of gen_nav.py at three sizes.
measure() {
  local name=$1 target=$2
  shift 2
  local in=$work/in-$name big=$work/big-$name
  python3 bench/gen_nav.py "$@" --megabytes "$mb" --seed 1 > "$in"
  python3 bench/gen_nav.py "$@" --megabytes $((mb * 4)) --seed 2 > "$big"
  local size lines
  size=$(stat -c %s "$in")
  "$rosba" "$in" "$work/out.g"
  "$minfilter" "$in" "$work/min.g"
  cmp -s "$work/out.g" "$work/min.g" || { echo "rosba and the minimal filter disagree" >&2; exit 1; }
  lines=$(wc -l < "$work/out.g")
  printf '######## %s: %s bytes (%s MB), %s input lines, %s output lines\n\n' "$name" "$size" "$mb" \
    "$(wc -l < "$in")" "$lines"

  echo "== wall time, 10 alternating rounds (target: rosba at most $target x the minimal filter)"
  python3 bench/measure.py wall 10 "$in" "$work/out.g" "$rosba" "$minfilter"
  local start cat_ns
  start=$(date +%s%N)
  cat "$in" > "$work/cat.g"
  cat_ns=$(( $(date +%s%N) - start ))
  python3 - "$size" "$cat_ns" <<'PY'
import sys
size, ns = int(sys.argv[1]), int(sys.argv[2])
print(f"cat              {ns / 1e6:9.3f} ms  {size / 1e6 / (ns / 1e9):8.1f} MB/s")
PY

  echo
  echo "== write calls (target: exactly one per output line)"
  strace -f -c -e trace=write -o "$work/strace.txt" "$rosba" "$in" "$work/out.g"
  local writes
  writes=$(awk '$NF == "write" {print $4}' "$work/strace.txt")
  python3 -c "import sys; w, l = map(int, sys.argv[1:]); print(f'{w} write calls for {l} output lines: {w / l:.4f} a line')" \
    "$writes" "$lines"

  echo
  echo "== peak memory (target: under 4 MiB, and flat as the input grows)"
  printf 'rosba %s KiB at %s MB, %s KiB at %s MB; minimal filter %s KiB\n\n' \
    "$(mem "$rosba" "$in" "$work/out.g")" "$mb" \
    "$(mem "$rosba" "$big" "$work/out.g")" "$((mb * 4))" \
    "$(mem "$minfilter" "$in" "$work/min.g")"

  echo "== compressed input: CPU of rosba on the .gz and .Z of the $mb MB file, 6 alternating rounds"
  echo "   (targets: at most 1.1 x the gzip pipeline, 1.2 x the compress pipeline)"
  gzip -6 -c "$in" > "$in.gz"
  compress -f -c "$in" > "$in.Z"
  "$rosba" "$in" "$work/plain.g"
  local compressed
  for compressed in "$in.gz" "$in.Z"; do
    "$rosba" "$compressed" "$work/out.g"
    cmp -s "$work/plain.g" "$work/out.g" || { echo "rosba reads $compressed wrong" >&2; exit 1; }
  done
  python3 bench/measure.py pipe 6 "$in.gz" "$work/out.g" "$rosba" gzip -dc
  python3 bench/measure.py pipe 6 "$in.Z" "$work/out.g" "$rosba" compress -dc
  printf 'peak memory: rosba %s KiB on the .gz, %s KiB on the .Z (target: under 4 MiB)\n\n' \
    "$(mem "$rosba" "$in.gz" "$work/out.g")" "$(mem "$rosba" "$in.Z" "$work/out.g")"
}
mem() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

measure "RINEX 2 GLONASS, CR LF" 1.05 --crlf
measure "RINEX 4 mixed" 1.1 --rinex 4

echo "== start-up: CPU a run on $(basename "$tiny"), 300 alternating rounds (target: at most 1.2 x the minimal filter)"
# streams-only: a C++ program that only starts its standard streams, the floor
# of any program that uses them.
python3 bench/measure.py cpu 300 "$tiny" "$work/tiny.g" "$rosba" "$work/streams-only" "$minfilter"

echo
bench/instructions.sh
