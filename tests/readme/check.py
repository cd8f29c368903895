#!/usr/bin/env python3
"""Checks that the documents say what is true of the tests and the scripts.

    check.py test-names CTEST BUILD-DIR DOCUMENT...
        Every test that a document names exists in `ctest -N` of the build: a name
        in backticks as ctest and GoogleTest filters write it (`Suite.Test`,
        `Suite.*`, `Model*`, `*Unprivileged*`) must match a test, and one that
        names a suite or a test in words (the `Wildcards` tests, the `RealFiles`
        and `RealCompressed` tests) must be a test or a suite.

    check.py packages LIB-SH HOLDER [DOCUMENT...]
        Every `apt-get install ...` of the HOLDER and of the other documents
        installs one of the package lists of .ci/lib.sh, and each list is in
        the HOLDER.

    check.py quick-start README CI-RUN
        The README's Quick start gives two commands (the first sh block of the
        section, less comments; scripts/check-new-machine --readme reads them so),
        each starts a program of the project that may be run, and CI-RUN runs the
        second, the test command, as a line of its own.
"""
import fnmatch
import os
import re
import subprocess
import sys

BACKTICKED = re.compile(r"`([^`\n]+)`")
# Written as a filter: two capitalised parts joined by a point, or a pattern.
FILTER = re.compile(r"[A-Z*][\w*]*(?:\.[A-Z*][\w*]*)?")
# Names in words: backticked names, joined by commas, "and" or "or", then "test(s)".
IN_WORDS = re.compile(r"((?:`[^`\n]+`,?\s+(?:and\s+|or\s+)?)*`[^`\n]+`)\s+tests?\b")
CTEST_NAME = re.compile(r"^\s*Test\s+#\d+: (\S+)$", re.MULTILINE)
APT_INSTALL = re.compile(r"apt-get install((?:\s+[a-z0-9][a-z0-9+.:-]*)+)")
PACKAGE_LIST = re.compile(r"^(\w+_packages)=\(([^)]*)\)", re.MULTILINE)
# The first sh block of the section Quick start.
QUICK_START_BLOCK = re.compile(r"^## Quick start\n(?:(?!## |```)[^\n]*\n)*```sh\n((?:(?!```)[^\n]*\n)*)```", re.MULTILINE)


def names_in(text):
    """(name, is a filter) for every test that `text` names."""
    found = []
    for match in BACKTICKED.finditer(text):
        name = match.group(1)
        if FILTER.fullmatch(name) and re.search("[A-Z]", name) and re.search(r"[.*]", name):
            found.append((name, True))
    for match in IN_WORDS.finditer(text):
        found += [(name, False) for name in BACKTICKED.findall(match.group(1))
                  if re.fullmatch(r"[A-Za-z]\w*", name)]
    return found


def test_names(ctest, build, documents):
    listing = subprocess.run([ctest, "-N", "--test-dir", build], capture_output=True,
                             text=True, check=True).stdout
    tests = CTEST_NAME.findall(listing)
    suites = {test.split(".")[0] for test in tests}
    wrong = []
    for document in documents:
        with open(document, encoding="utf-8") as f:
            for name, is_filter in names_in(f.read()):
                known = (any(fnmatch.fnmatchcase(t, name) for t in tests) if is_filter
                         else name in tests or name in suites)
                if not known:
                    wrong.append(f"{document}: `{name}` is no test of `ctest -N`")
    print("\n".join(wrong) or f"every test the documents name is among the {len(tests)} tests")
    return 1 if wrong or not tests else 0


def installs_in(document):
    with open(document, encoding="utf-8") as f:
        return [set(m.group(1).split()) for m in APT_INSTALL.finditer(f.read())]


def packages(lib_sh, holder, others):
    with open(lib_sh, encoding="utf-8") as f:
        # Lists made of other lists say nothing of their own.
        lists = {name: set(words.split()) for name, words in PACKAGE_LIST.findall(f.read())
                 if "$" not in words}
    wrong = [f"{document}: apt-get install {' '.join(sorted(install))}: no list of {lib_sh}"
             for document in [holder] + others for install in installs_in(document)
             if install not in lists.values()]
    held = installs_in(holder)
    wrong += [f"{holder}: the list {name} of {lib_sh} is not there"
              for name, listed in lists.items() if listed not in held]
    print("\n".join(wrong) or f"{holder} installs the {len(lists)} package lists of {lib_sh}")
    return 1 if wrong or not lists else 0


def quick_start(readme, ci_run):
    with open(readme, encoding="utf-8") as f:
        block = QUICK_START_BLOCK.search(f.read())
    commands = [line for line in (re.sub(r"\s+#.*", "", line).strip()
                                  for line in (block.group(1) if block else "").splitlines()) if line]
    if len(commands) != 2:
        print(f"{readme}: the Quick start gives {len(commands)} commands, not 2: {commands}")
        return 1
    wrong = []
    for command in commands:
        program = os.path.join(os.path.dirname(os.path.abspath(readme)), command.split()[0])
        if not (os.path.isfile(program) and os.access(program, os.X_OK)):
            wrong.append(f"{readme}: `{command}` starts no program of the project that may be run")
    with open(ci_run, encoding="utf-8") as f:
        if commands[1] not in (line.strip() for line in f):
            wrong.append(f"{ci_run} does not run the README's test command `{commands[1]}`")
    print("\n".join(wrong) or f"{ci_run} runs the README's test command `{commands[1]}`")
    return 1 if wrong else 0


if __name__ == "__main__":
    if len(sys.argv) >= 5 and sys.argv[1] == "test-names":
        sys.exit(test_names(sys.argv[2], sys.argv[3], sys.argv[4:]))
    if len(sys.argv) >= 4 and sys.argv[1] == "packages":
        sys.exit(packages(sys.argv[2], sys.argv[3], sys.argv[4:]))
    if len(sys.argv) == 4 and sys.argv[1] == "quick-start":
        sys.exit(quick_start(sys.argv[2], sys.argv[3]))
    sys.exit(__doc__)
