#!/usr/bin/env python3
"""Times whole runs of the owner's report against iconv, in alternating runs.

Each command is given as NAME=COMMAND, where COMMAND may begin with
VARIABLE=value settings for its environment and may hold {out}, a scratch
output file (a CSV or a PDF) removed after each run. The yardstick is
`iconv -f WINDOWS-1250 -t UTF-16LE FILES -o /dev/null` over the --iconv
files. The commands run in alternating rounds, as rounds.py says, which
also says what --steady does and why the processors' speeds are reported
before and after.

With --window the commands open the report's window, and
BLISTANA_REPORT_EXIT_WHEN_SHOWN=1 makes it quit once its first period's
numbers are painted; it prints then the steady clock's time, which gives
"shown": the time from the start of the process to that paint. Such runs
need a display: xvfb-run -a -s '-screen 0 1280x900x24 -noreset' ... A
desktop's X server always has other clients; without -noreset Xvfb starts
afresh whenever its last client leaves, which the report's check for a
display does just before Qt connects, and Qt waits some 150 ms for it.

Prints for each command the median wall time (and "shown"), processor time
and peak resident size, then the medians of the rounds' ratios to iconv and
to the first command.
"""

import argparse
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

import rounds

SHOWN_PREFIX = "shown "


def parse_command(text, out):
    name, _, command = text.partition("=")
    words = shlex.split(command)
    env = dict(os.environ)
    while words and "=" in words[0] and not words[0].startswith(("/", ".")):
        variable, _, value = words.pop(0).partition("=")
        env[variable] = value
    return name, [word.replace("{out}", out) for word in words], env


def run(command, env, window):
    """Wall seconds, shown seconds (or None), processor seconds and peak bytes."""
    if window:
        env = dict(env, BLISTANA_REPORT_EXIT_WHEN_SHOWN="1")
    start_ns = time.monotonic_ns()
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{' '.join(command)} exited with {code}")
    shown = None
    for line in output.splitlines():
        if line.startswith(SHOWN_PREFIX):
            shown = (int(line[len(SHOWN_PREFIX):]) - start_ns) / 1e9
    if window and shown is None:
        sys.exit(f"{' '.join(command)} did not say when its window was shown")
    return seconds, shown, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("commands", nargs="+", metavar="NAME=COMMAND")
    parser.add_argument("--iconv", action="append", required=True, metavar="FILE",
                        help="a file of the yardstick (repeat for several)")
    parser.add_argument("--runs", type=int, default=15, help="measured rounds (default 15)")
    parser.add_argument("--window", action="store_true", help="time the window until its first period is painted")
    parser.add_argument("--steady", action="store_true",
                        help="count only rounds during which both processors ran at their usual speed")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="blistana-report-runs-") as folder:
        out = os.path.join(folder, "out")
        commands = {"iconv": (["iconv", "-f", "WINDOWS-1250", "-t", "UTF-16LE", *args.iconv, "-o", "/dev/null"],
                              dict(os.environ), False)}
        for text in args.commands:
            name, command, env = parse_command(text, out)
            commands[name] = (command, env, args.window)

        def run_once(given):
            result = run(*given)
            if os.path.exists(out):
                os.remove(out)
            return result

        results, steady = rounds.alternate(commands, args.runs, run_once, args.steady)

    def column(name, at):
        return [result[at] for result in results[name]]

    size = sum(os.path.getsize(path) for path in args.iconv)
    print(f"iconv files: {size / 1e6:.1f} MB; {args.runs} rounds")
    for name in commands:
        shown = column(name, 1)
        shown_text = f", shown {statistics.median(shown) * 1000:6.1f} ms" if shown[0] is not None else ""
        print(f"{name:12} wall {statistics.median(column(name, 0)) * 1000:6.1f} ms{shown_text}, "
              f"processor {statistics.median(column(name, 2)) * 1000:6.1f} ms, "
              f"peak RSS {max(column(name, 3)) / 2**20:5.1f} MiB")

    # A busy moment of the machine slows a whole round: ratios round by round.
    def ratio(name, base, at):
        return statistics.median(value[at] / other[at] for value, other in zip(results[name], results[base]))

    first = list(commands)[1]
    for name in list(commands)[1:]:
        line = f"{name:12} wall vs iconv {ratio(name, 'iconv', 0):.2f}"
        if name != first:
            line += f", vs {first}: wall {ratio(name, first, 0):.2f}, processor {ratio(name, first, 2):.2f}"
            if results[name][0][1] is not None:
                line += f", shown {ratio(name, first, 1):.2f}"
        print(line)
    if not steady:
        print("the processors did not run at one steady speed: measure again")


if __name__ == "__main__":
    main()
