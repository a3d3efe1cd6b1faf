#!/usr/bin/env python3
"""Times blistana-check against iconv on one data file, in alternating runs.

iconv does nothing but decode the file's bytes, so it is the yardstick for a
load (blistana-check FILE) and for a load and save (blistana-check FILE
--save OUT). The three commands run in alternating rounds, as rounds.py
says, which also says what --steady does and why the processors' speeds are
reported before and after. Prints the median and fastest wall time of each,
the medians of the rounds' ratios, and the peak resident size of each
command against the file's size. With --before, a second build's checker
runs in the same rounds, so that a change is measured against the build
before it at the same moment.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

import rounds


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
    with tempfile.TemporaryDirectory(prefix="blistana-compare-") as folder:
        saved = os.path.join(folder, "saved.txt")
        commands = {"iconv": ["iconv", "-f", "WINDOWS-1250", "-t", "UTF-16LE", args.file, "-o", "/dev/null"]}
        for suffix, checker in builds.items():
            commands["load" + suffix] = [checker, args.file]
            commands["load+save" + suffix] = [checker, args.file, "--save", saved]
        results, steady = rounds.alternate(commands, args.runs, run, args.steady)
    times = {name: [seconds for seconds, _ in measured] for name, measured in results.items()}
    peaks = {name: max(peak for _, peak in measured) for name, measured in results.items()}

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
