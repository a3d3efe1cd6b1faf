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


class SteadyRounds:
    """For the timing scripts' --steady: a round counts only when every
    processor runs the loop within UNEQUAL of its usual speed (the fastest
    one's at the start) just before and just after it."""

    def __init__(self, wanted, before):
        self.wanted = wanted
        self.usual = min((before or speeds()).values())
        self.slow = 0  # looks that found a processor slow

    def _at_usual_speed(self):
        return max(speeds(tries=2).values()) <= UNEQUAL * self.usual

    def wait(self):
        """Before a round: waits until every processor runs at its usual speed."""
        while self.wanted and not self._at_usual_speed():
            self.slow += 1
            time.sleep(2)

    def counts(self):
        """After a round: whether it counts, or is to be run again."""
        if not self.wanted or self._at_usual_speed():
            return True
        self.slow += 1
        return False

    def say(self):
        """Prints how often a round waited or ran again; True when wanted,
        as the rounds that count were then all steady."""
        if self.wanted:
            print(f"looks that found a processor slow, and the round waited for or run again: {self.slow}")
        return self.wanted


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
