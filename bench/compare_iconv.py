#!/usr/bin/env python3
"""Times blistana-check against iconv on one data file, in alternating runs.

iconv does nothing but decode the file's bytes, so it is the yardstick for a
load (blistana-check FILE) and for a load and save (blistana-check FILE
--save OUT). Each round runs the three commands once, after one unmeasured
round that brings the file into the page cache. On some machines a program
runs slower right after another one that used much memory, so the order is
reversed every other round and each command follows each other one as
often. Prints the median and fastest wall time of each, the medians of the
rounds' ratios, and the peak resident size of each command against the
file's size. Before and after, it times the same small loop on each
processor and says when they ran at different speeds or changed meanwhile
(processors.py): on a virtual machine one of them may run at half speed
for minutes. With --steady, a round counts only when both processors ran at
their usual speed just before and just after it; the others are run again.
With --before, a second build's checker runs in the same rounds, so that a
change is measured against the build before it at the same moment.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

import processors


def run(command):
    """Wall seconds and peak resident size in bytes of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)} exited with {process.returncode}")
    return seconds, usage.ru_maxrss * 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("checker", help="path of blistana-check")
    parser.add_argument("file", help="data file")
    parser.add_argument("--runs", type=int, default=20, help="measured rounds (default 20)")
    parser.add_argument("--before", metavar="CHECKER", help="blistana-check of the build to compare with")
    parser.add_argument("--steady", action="store_true",
                        help="count only rounds during which both processors ran at their usual speed")
    args = parser.parse_args()

    builds = {"": args.checker}
    if args.before:
        builds[" before"] = args.before
    before = processors.report("before")
    rounds = processors.SteadyRounds(args.steady, before)
    with tempfile.TemporaryDirectory(prefix="blistana-compare-") as folder:
        saved = os.path.join(folder, "saved.txt")
        commands = {"iconv": ["iconv", "-f", "WINDOWS-1250", "-t", "UTF-16LE", args.file, "-o", "/dev/null"]}
        for suffix, checker in builds.items():
            commands["load" + suffix] = [checker, args.file]
            commands["load+save" + suffix] = [checker, args.file, "--save", saved]
        times = {name: [] for name in commands}
        peaks = {name: 0 for name in commands}
        round_ = 0
        while round_ <= args.runs:
            rounds.wait()
            order = list(commands.items())
            if round_ % 2:
                order.reverse()
            measured = {name: run(command) for name, command in order}
            if not rounds.counts():
                continue
            if round_ > 0:
                for name, (seconds, peak) in measured.items():
                    times[name].append(seconds)
                    peaks[name] = max(peaks[name], peak)
            round_ += 1

    steady = before is not None and processors.report("after", before) is not None
    steady = rounds.say() or steady
    size = os.path.getsize(args.file)
    median = {name: statistics.median(values) for name, values in times.items()}
    print(f"file: {args.file}, {size / 1e6:.1f} MB; {args.runs} rounds")
    for name in commands:
        print(f"{name:17} median {median[name] * 1000:7.1f} ms, fastest {min(times[name]) * 1000:7.1f} ms, "
              f"peak RSS {peaks[name] / 1e6:5.1f} MB ({peaks[name] / size:.2f} x file)")

    # A round's runs follow one another closely, so a busy moment of the
    # machine slows all three: the ratios are taken round by round.
    def ratio(values, base="iconv"):
        return statistics.median(value / base for value, base in zip(values, times[base]))

    save_alone = [both - load for both, load in zip(times["load+save"], times["load"])]
    print(f"load / iconv:      {ratio(times['load']):.2f}")
    print(f"load+save / iconv: {ratio(times['load+save']):.2f}")
    print(f"save alone (load+save - load) / iconv: {ratio(save_alone):.2f}, "
          f"median {statistics.median(save_alone) * 1000:.1f} ms")
    if args.before:
        print(f"load before / iconv:      {ratio(times['load before']):.2f}")
        print(f"load+save before / iconv: {ratio(times['load+save before']):.2f}")
        print(f"load / load before:           {ratio(times['load'], 'load before'):.3f}")
        print(f"load+save / load+save before: {ratio(times['load+save'], 'load+save before'):.3f}")
    if not steady:
        print("the processors did not run at one steady speed: measure again")


if __name__ == "__main__":
    main()
