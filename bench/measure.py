#!/usr/bin/env python3
"""Times two programs side by side, alternating, so that whatever else the
machine does weighs on both alike.

    measure.py wall ROUNDS IN OUT PROGRAM...      wall time of a whole run
    measure.py cpu ROUNDS IN OUT PROGRAM...       CPU time (user + system) of a run
    measure.py pipe ROUNDS IN OUT ROSBA DECOMPRESSOR...
        CPU time of `ROSBA IN OUT` against that of the pipeline
        `DECOMPRESSOR... IN | ROSBA /dev/stdin OUT`, both processes summed

Each round runs every program once on IN (writing OUT), the order turning round
by round. Prints one line per program: the median, the sum, and the ratio of
its sum to the last program's sum.
"""
import os
import statistics
import subprocess
import sys
import time


def run_wall(argv):
    start = time.perf_counter()
    subprocess.run(argv, check=True, stdin=subprocess.DEVNULL)
    return time.perf_counter() - start


def run_cpu(argv):
    # posix_spawn, not fork: a forked copy of this interpreter would add its
    # own CPU time to the child's, the same for both programs, and hide the
    # difference that is measured here.
    pid = os.posix_spawn(argv[0], argv, os.environ)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return usage.ru_utime + usage.ru_stime


def run_pipeline(decompressor, rosba, source, target):
    """CPU time of both processes of `decompressor source | rosba /dev/stdin target`."""
    read_end, write_end = os.pipe()
    first = subprocess.Popen(decompressor + [source], stdout=write_end)
    os.close(write_end)
    second = subprocess.Popen([rosba, "/dev/stdin", target], stdin=read_end)
    os.close(read_end)
    cpu = 0.0
    for process in (first, second):
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            sys.exit(f"{process.args[0]} failed")
        cpu += usage.ru_utime + usage.ru_stime
    return cpu


def pipe(rounds, source, target, rosba, decompressor):
    direct, pipeline = [], []
    for r in range(rounds):
        steps = [lambda: direct.append(run_cpu([rosba, source, target])),
                 lambda: pipeline.append(run_pipeline(decompressor, rosba, source, target))]
        for step in steps if r % 2 == 0 else steps[::-1]:
            step()
    name = " ".join(decompressor)
    print(f"{'rosba ' + os.path.basename(source):28s} median {statistics.median(direct) * 1000:9.3f} ms"
          f"  sum {sum(direct):8.3f} s  ratio {sum(direct) / sum(pipeline):6.3f}")
    print(f"{name + ' | rosba':28s} median {statistics.median(pipeline) * 1000:9.3f} ms"
          f"  sum {sum(pipeline):8.3f} s  ratio  1.000")


def main():
    if sys.argv[1] == "pipe":
        rounds, source, target, rosba, *decompressor = sys.argv[2:]
        pipe(int(rounds), source, target, rosba, decompressor)
        return
    mode, rounds, source, target, *programs = sys.argv[1:]
    measure = run_wall if mode == "wall" else run_cpu
    times = {p: [] for p in programs}
    for r in range(int(rounds)):
        order = programs if r % 2 == 0 else programs[::-1]
        for p in order:
            times[p].append(measure([p, source, target]))
    yardstick = sum(times[programs[-1]])
    for p in programs:
        t = times[p]
        print(f"{os.path.basename(p):16s} median {statistics.median(t) * 1000:9.3f} ms"
              f"  sum {sum(t):8.3f} s  ratio {sum(t) / yardstick:6.3f}")


if __name__ == "__main__":
    main()
