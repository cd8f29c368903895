# Sourced by the benchmark's scripts, from the project's folder, after
# .ci/lib.sh.
# shellcheck shell=bash disable=SC2034  # the variables are for the scripts that source it

# bench_setup: a scratch folder, $work, removed at exit; rosba as it is shipped
# (the Debian package's build, preset deb), $rosba; and the minimal filter
# built with the same flags, $minfilter.
bench_setup() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  build_preset deb >/dev/null
  rosba=$PWD/build-deb/rosba
  minfilter=$work/minfilter
  # shellcheck disable=SC2046 # the flags are words
  cc $(flags CPPFLAGS) $(flags CFLAGS) $(flags LDFLAGS) -o "$minfilter" bench/minfilter.c -lm
}

# flags NAME: Debian's build flags of that name (dpkg-buildflags).
flags() { dpkg-buildflags --get "$1"; }
