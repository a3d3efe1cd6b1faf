"""The speed of each processor, for the timing scripts beside this file.

On a virtual machine one processor may run at half speed for minutes while
another guest takes its share of the host. A yardstick that runs on one
processor (iconv) then takes twice as long on it as on the other, and every
ratio to it moves with where it ran; and when both slowed down, iconv took
twice its usual time and the register's load 1.4 times. The scripts time
the same small loop on each processor before and after their runs and say
when the processors differ, or changed meanwhile. The loop's time itself
tells a slowed machine from its usual state: here 22 to 25 ms usually,
some 40 ms while the host is busy.
"""

import os
import time

UNEQUAL = 1.3  # the slowest over the fastest above this; a busy moment alone gives up to about 1.2


def _loop_seconds():
    start = time.perf_counter()
    total = 0
    for i in range(1_000_000):
        total += i
    return time.perf_counter() - start


def speeds(tries=5):
    """Milliseconds of the loop on each processor this process may use, the fastest of `tries`."""
    allowed = os.sched_getaffinity(0)
    result = {}
    try:
        for processor in sorted(allowed):
            os.sched_setaffinity(0, {processor})
            result[processor] = min(_loop_seconds() for _ in range(tries)) * 1000
    finally:
        os.sched_setaffinity(0, allowed)
    return result


def at_usual_speed(usual):
    """Whether every processor runs the loop within UNEQUAL of `usual` (the
    milliseconds of the fastest one at the start): a quick look, between
    rounds, at whether one has slowed down."""
    return max(speeds(tries=2).values()) <= UNEQUAL * usual


def wait_for_usual_speed(usual):
    """Waits until every processor runs at its usual speed; returns the
    number of looks that found one slow."""
    slow = 0
    while not at_usual_speed(usual):
        slow += 1
        time.sleep(2)
    return slow


def report(when, before=None):
    """Prints the processors' speeds and returns them, or None when they are
    not about equal, or not as they were `before` (what report() returned)."""
    measured = speeds()
    text = ", ".join(f"{processor}: {ms:.1f} ms" for processor, ms in measured.items())
    problem = ""
    if max(measured.values()) > UNEQUAL * min(measured.values()):
        problem = "; UNEQUAL: a ratio depends on which processor each command ran on"
    elif before and (max(measured.values()) > UNEQUAL * min(before.values())
                     or max(before.values()) > UNEQUAL * min(measured.values())):
        problem = "; CHANGED since before: the machine's load changed during the runs"
    print(f"processors {when} (the same loop on each): {text}{problem}")
    return None if problem else measured
