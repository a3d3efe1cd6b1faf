"""Alternating rounds, for the timing scripts beside this file.

Each round runs every command once, after one unmeasured round that brings
the files into the page cache. On some machines a program runs slower right
after another one that used much memory, so the order is reversed every
other round and each command follows each other one as often. Before and
after, the processors' speeds are reported (processors.py); with `steady`,
a round counts only when they ran at their usual speed just before and just
after it, and the others are run again.
"""

import processors


def alternate(commands, runs, run, steady):
    """Runs each of `commands` (name: what `run` takes) in `runs` measured
    rounds. Returns the results of `run` by name, a list of one a round, and
    whether the processors ran at one steady speed throughout."""
    before = processors.report("before")
    rounds = processors.SteadyRounds(steady, before)
    results = {name: [] for name in commands}
    round_ = 0
    while round_ <= runs:
        rounds.wait()
        order = list(commands.items())
        if round_ % 2:
            order.reverse()
        measured = {name: run(command) for name, command in order}
        if not rounds.counts():
            continue
        if round_ > 0:
            for name, result in measured.items():
                results[name].append(result)
        round_ += 1

    stayed = before is not None and processors.report("after", before) is not None
    return results, rounds.say() or stayed
