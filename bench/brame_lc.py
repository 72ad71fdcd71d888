"""Generators of large lc programs for the brame benchmark and the deep-chain test."""


def head(name, signals, actions, pauses):
    out = [f"ic8:\t-- closed\nmodule: {name}\n\ninstances: 1\nroot: 0\n0: {name} 0 \"\" \"g.zmbl\"\nend:\n\n"]
    if signals:
        out.append(f"signals: {len(signals)}\n")
        out += [f"{i}: {s}\n" for i, s in enumerate(signals)]
        out.append("end:\n\n")
    if actions:
        out.append(f"actions: {len(actions)}\n")
        out += [f"{i}: {a}\n" for i, a in enumerate(actions)]
        out.append("end:\n\n")
    out.append(f"pauses: {pauses}\n")
    out += [f"{i}:\n" for i in range(pauses)]
    out.append("end:\n\n")
    return out


def module(out, statements, startpoint, goloops, exitlevels=2):
    out.append(f"statements: {len(statements)}\nstartpoint: {startpoint}\ngoloops: {goloops}\n"
               f"exitlevels: {exitlevels}\n")
    out += [f"{i}: {s}\n" for i, s in enumerate(statements)]
    out.append("end:\n\nendmodule:\n")
    return "".join(out)


def sequence(n):
    """A loop around a chain of n statements."""
    signals = ["input: I 0 pure:", "output: O 1 pure:", "output: V 2 single: 0 3 - - -"]
    actions = ["input: 0", "output: 1", "output: 2", "call: $0 (0) (#0)", "if: 0"]
    statements = ["Return: 0"]
    pause = 0
    for i in range(1, n + 1):
        nxt = i + 1 if i < n else n + 1
        kind = i % 10
        if kind == 0:
            pause += 1
            statements.append(f"Pause: ({nxt}) <0> {pause}")
        elif kind in (1, 5):
            statements.append(f"Emit: [1] ({nxt})")
        elif kind == 2:
            statements.append(f"Present: [or:(0, not:(0))] ({nxt} , {nxt} )")
        elif kind == 3:
            statements.append(f"Action: [3] ({nxt})")
        elif kind == 4:
            statements.append(f"Updated: [2] ({nxt})")
        elif kind == 6:
            statements.append(f"Test: [4] ({nxt} , {nxt} )")
        elif kind == 7:
            statements.append(f"Access: [2] ({nxt})")
        else:
            statements.append(f"Goto: ({nxt})")
    statements.append(f"Pause: ({n + 2}) <0> {pause + 1}")
    statements.append("Goloop: (1)")
    return module(head("SEQ", signals, actions, pause + 2), statements, 1, 1)


def parallel(n):
    """One parallel of n branches that each emit, pause and terminate."""
    signals = ["output: O 0 pure:"]
    actions = ["output: 0"]
    # 0 root, 1 fork, 2 parallel, 3 termination goto; branch b: emit, pause, exit 0
    statements = ["Return: 0", "", "Parallel: [0] (3) <0>", "Goto: (0)"]
    branches = []
    for b in range(n):
        first = len(statements)
        branches.append(first)
        statements.append(f"Emit: [0] ({first + 1})")
        statements.append(f"Pause: ({first + 2}) <{first + 3}> {b + 1}")
        statements.append(f"Exit: [0] {{2}}")
        statements.append(f"Branchsel: [{b}] <2>")
    statements[1] = f"Fork: {{2}} ({', '.join(map(str, branches))})"
    return module(head("PAR", signals, actions, n + 1), statements, 1, 0)


def aborts(n):
    """A loop around one parallel of n branches, each an abort of a pause and an emission by an input
    of its own: every test leads, through the branch's end and the loop, to every other branch."""
    signals = [f"input: S{b} {b} pure:" for b in range(n)] + [f"output: O {n} pure:"]
    actions = [f"input: {b}" for b in range(n)] + [f"output: {n}"]
    # 0 root, 1 fork, 2 parallel; branch b from 3 + 5b: branchsel, pause, emit, watchdog, test;
    # then the exit of the branches and the loop
    end = 3 + 5 * n
    statements = ["Return: 0", "", f"Parallel: [0] ({end + 1}) <0>"]
    branches = []
    for b in range(n):
        first = len(statements)
        branches.append(first + 1)
        statements.append(f"Branchsel: [{b}] <2>")
        statements.append(f"Pause: ({first + 2}) <{first + 3}> {b + 1}")
        statements.append(f"Emit: [{n}] ({end})")
        statements.append(f"Watchdog: {{{first + 4}}} <{first}>")
        statements.append(f"Present: [{b}] ({end},{first + 3})")
    statements.append("Exit: [0] {2}")
    statements.append("Goloop: (1)")
    statements[1] = f"Fork: {{2}} ({', '.join(map(str, branches))})"
    return module(head("ABORTS", signals, actions, n + 1), statements, 1, 1)


def loops(n):
    """One parallel of n branches, each a loop that pauses on both paths of a presence test and then
    emits when another input is present (the shape tolk makes of `loop present A then pause else
    pause end present; present B then emit O end present end loop`)."""
    signals = ["input: A 0 pure:", "input: B 1 pure:", "output: O 2 pure:"]
    actions = ["input: 0", "input: 1", "output: 2"]
    # 0 root, 1 fork, 2 parallel; branch b from 3 + 7b: branchsel, present, two pauses, present,
    # emit, goloop. The loops never end: the parallel has no exit.
    statements = ["Return: 0", "", "Parallel: [0] (0) <0>"]
    branches = []
    for b in range(n):
        first = len(statements)
        branches.append(first + 1)
        statements.append(f"Branchsel: [{b}] <2>")
        statements.append(f"Present: [0] ({first + 2},{first + 3})")
        statements.append(f"Pause: ({first + 4}) <{first}> {2 * b + 1}")
        statements.append(f"Pause: ({first + 4}) <{first}> {2 * b + 2}")
        statements.append(f"Present: [1] ({first + 5},{first + 6})")
        statements.append("Emit: [2] ({})".format(first + 6))
        statements.append(f"Goloop: ({first + 1})")
    statements[1] = f"Fork: {{2}} ({', '.join(map(str, branches))})"
    return module(head("LOOPS", signals, actions, 2 * n + 1), statements, 1, n)


def traps(n):
    """n trap scopes nested inside each other; the innermost body exits the outermost trap."""
    # scope k (0 outermost): trapscope at 1 + 3k, its end scope at 2 + 3k, its handler goto at 3 + 3k
    statements = ["Return: 0"]
    for k in range(n):
        body = 1 + 3 * (k + 1) if k + 1 < n else 1 + 3 * n
        father = 0 if k == 0 else 2 + 3 * (k - 1)
        after = 0 if k == 0 else 3 + 3 * (k - 1)
        statements.append(f"Trapscope: [] {{{2 + 3 * k}}} ({body})")
        statements.append(f"Endscope: [2] ({after}, {after}) <{father}>")
        statements.append(f"Goto: ({after})")
    statements.append(f"Pause: ({2 + 3 * n}) <{2 + 3 * (n - 1)}> 1")
    statements.append("Exit: [2] {2}")
    return module(head("TRAP", [], [], 2), statements, 1, 0)


if __name__ == "__main__":
    import sys
    kind, n = sys.argv[1], int(sys.argv[2])
    sys.stdout.write({"sequence": sequence, "parallel": parallel, "aborts": aborts, "loops": loops,
                      "traps": traps}[kind](n))
