#!/usr/bin/env bash
# Builds rosba (the tool alone: no test library needed), corrects the bundled
# example file and shows what was removed: the lines that diff finds in the
# example only. A difference is the point; a diff that could not compare the
# two files (one missing or unreadable: diff's status 2) fails the demo with its
# status. The Debian packages of the tool's build (build_packages and
# tool_packages of .ci/lib.sh) are installed first when they are missing: as
# root with apt-get, otherwise through sudo; without sudo it stops with exit
# status 1 and prints the apt-get line to run as root.
# Needs nothing that a minimal Debian system lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/lib.sh
install_missing "${build_packages[@]}" "${tool_packages[@]}"
build_preset release >/dev/null

in=examples/brdc3440.19g
out=build-release/brdc3440-corrected.19g
status=0
build-release/rosba "$in" "$out" || status=$?
echo "build-release/rosba $in $out: exit status $status"
[ "$status" = 0 ] || exit "$status"
# diff exits 1 when the files differ, which is the point here, and 2 when it
# could not compare them (a file missing or unreadable): that is a failure.
status=0
differences=$(diff --strip-trailing-cr "$in" "$out") || status=$?
if ((status > 1)); then
  echo "demo.sh: diff could not compare $in and $out (exit status $status)" >&2
  exit "$status"
fi
echo "$(wc -l < "$in") lines in, $(wc -l < "$out") lines out (CR LF line ends); removed:"
sed -n 's/^< /  /p' <<<"$differences"
