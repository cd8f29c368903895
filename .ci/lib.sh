# Sourced by the CI stages and by scripts/.
# shellcheck shell=bash disable=SC2034  # the lists of packages are for those scripts

# The project's folder, wherever the script that sources this file runs from.
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# as_root DOING WHY LINE COMMAND...: runs the COMMAND as root, saying that it is
# DOING it: as root itself, otherwise through sudo where there is one (sudo may
# ask for the user's password). Where there is no sudo it runs nothing: it tells
# the user WHY root is needed and the shell LINE to run as root, and returns 1;
# so does a failing sudo, with sudo's status. Every step of the scripts that
# needs root goes through here, so that each takes the same three paths.
as_root() {
  local doing=$1 why=$2 line=$3 status=1
  shift 3
  if [ "$(id -u)" = 0 ]; then
    echo "== $doing"
    "$@" || return
    return 0
  fi
  if command -v sudo >/dev/null; then
    echo "== $doing (through sudo)"
    sudo "$@" && return 0
    status=$?
  fi
  printf '%s\nRun as root, then run this again:\n  %s\n' "$why" "$line" >&2
  return "$status"
}

# install_missing [--with-recommends] PACKAGE...
# Installs those of the Debian packages that are not installed yet, with no
# questions asked; with --with-recommends also the packages they recommend. It
# installs them with apt-get as root (as_root): as root itself, otherwise through
# sudo; where there is no sudo, or sudo fails, it installs nothing, names the
# packages, prints the apt-get line that installs them and returns 1. On a
# system without Debian's package tools it names the packages and goes on.
install_missing() {
  local options=(--no-install-recommends) package status
  if [ "${1:-}" = --with-recommends ]; then
    options=()
    shift
  fi
  if ! command -v dpkg-query >/dev/null; then
    echo "== not a Debian system: the packages ${*} or their like must be there" >&2
    return 0
  fi
  local missing=()
  for package; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = 'install ok installed' ] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  as_root "installing ${missing[*]}" "Missing Debian packages: ${missing[*]}." \
    "apt-get update && apt-get install ${options[*]}${options[*]:+ }${missing[*]}" \
    env DEBIAN_FRONTEND=noninteractive \
    sh -c 'apt-get update -qq && apt-get install -y -qq "$@"' install_missing \
    "${options[@]}" "${missing[@]}" </dev/null
}

# Whether this machine runs 32-bit x86 Linux programs: a program of 93 bytes
# that only exits with status 0.
runs_32bit_programs() {
  local probe status=0
  probe=$(mktemp)
  printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  return "$status"
}

# The Debian packages of each part of the work, as CONTRIBUTING.md's Building section
# lists them (the test ReadmePackages holds the two to each other): every build;
# the tool on Linux (zlib reads gzip files); its tests (they make .Z files with
# compress, of ncompress; gzip is in every Debian system); the Windows builds
# (each links the static zlib of MinGW-w64, and groff writes the manual page as
# text for its package); scripts/package beside the builds;
# bench/run.sh beside the tool's build.
build_packages=(cmake ninja-build)
tool_packages=(g++ zlib1g-dev)
test_packages=(libgtest-dev python3 ncompress)
windows_packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev groff-base)
package_packages=(dpkg-dev file git python3)
bench_packages=(dpkg-dev python3 valgrind strace time ncompress)
# The build of the tool and of its tests.
test_build_packages=("${build_packages[@]}" "${tool_packages[@]}" "${test_packages[@]}")

# install_wine: Wine as it was tested, with the packages it recommends: its
# 64-bit half, and its 32-bit half (wine32:i386) where the machine runs 32-bit
# x86 programs, for which dpkg first gets the architecture i386 (as root, like
# the packages: as_root). Installed before any Windows build is configured, so
# that a first run and a later one configure with the same Wine.
install_wine() {
  install_missing --with-recommends wine64 || return
  if runs_32bit_programs; then
    dpkg --print-foreign-architectures | grep -qx i386 ||
      as_root "adding the architecture i386 to dpkg, for wine32:i386" \
        "Wine's 32-bit half, wine32:i386, needs the architecture i386 in dpkg." \
        "dpkg --add-architecture i386" dpkg --add-architecture i386 || return
    install_missing --with-recommends wine32:i386
  fi
}

# cache_value BUILD-DIR NAME: the value of NAME in the CMake cache of BUILD-DIR
# (a tool or a setting that the build's configuration found). Every build holds
# ROSBA_SHARED_DATA, the folder of the real navigation files shared beside the
# project, read in place where they are there (a user's clone has none).
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# build_targets PRESET TARGET...: configures the CMake preset and builds only the
# TARGETs in its folder.
build_targets() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target "$@"
}

# build_preset PRESET [TARGET...]: configures the CMake preset and builds it in
# its folder, with the TARGETs beside those it builds by default.
build_preset() {
  build_targets "$1" all "${@:2}"
}


# build_tests: the build of the README's test command (preset default), whose
# end-to-end tests, Linux programs, run against other builds of the tool too. It
# is there already when .ci/run has run that command.
build_tests() {
  build_preset default
}

# project_version: the version that CMakeLists.txt gives the project.
project_version() {
  sed -n 's/^project(Rosba VERSION \([0-9.]*\).*/\1/p' "$project_root/CMakeLists.txt"
}

# copy_tracked_sources DEST: the files of this work tree that git knows, as they
# are (changes not yet committed included), into the folder DEST.
copy_tracked_sources() {
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$1"
}

# check_windows_imports BUILD [EXE]: lists the DLLs that the Rosba.exe of the
# Windows build in the folder BUILD (or EXE, a copy of it) imports, and fails
# unless each comes with every Windows. Rosba.exe is linked statically: the C++
# runtime, libgcc and winpthread are inside it.
check_windows_imports() {
  local exe=${2:-$1/Rosba.exe} dlls
  dlls=$("$(cache_value "$1" CMAKE_OBJDUMP)" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  echo "$dlls"
  if grep -viqE '^(kernel32|msvcrt|user32|advapi32)\.dll$' <<<"$dlls"; then
    echo "$exe needs a DLL that Windows does not have" >&2
    return 1
  fi
}

# end_wine_server BUILD: ends the Wine server of the prefix of the Windows build
# in the folder BUILD, if one runs.
end_wine_server() {
  WINEPREFIX=$1/wineprefix "$(cache_value "$1" ROSBA_WINESERVER)" -k 2>/dev/null || true
}

# e2e_tests: the end-to-end tests (Linux programs, of the README's test build)
# against the tool that the environment names (ROSBA_TOOL, ROSBA_TOOL_WINDOWS).
e2e_tests() {
  ctest --test-dir "$project_root/build/tests/e2e" --output-on-failure --no-tests=error -j 2 --timeout 60
}

# wine_e2e_tests BUILD [EXE]: the end-to-end tests against the Rosba.exe of the
# Windows build in the folder BUILD (or EXE, a copy of it), under Wine through
# the build's launcher, in its Wine prefix.
wine_e2e_tests() {
  ROSBA_WINE_PROGRAM=${2:-} ROSBA_TOOL=$1/rosba-wine ROSBA_TOOL_WINDOWS=1 e2e_tests
}
