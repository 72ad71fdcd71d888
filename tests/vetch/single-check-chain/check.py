#!/usr/bin/env python3
"""Compiles a module whose branches each emit the single signal O when their own input is present,
for each count of branches given, and checks the net of O's single check in vetch's ssc: it must be
true exactly when at most one of the inputs is present, for every set of inputs tried (all sets up
to eight branches; beyond, none, single ones, pairs and triples spread over the branches, and all). It prints, per count, the form of the check, the size of the ssc and the sets tried.

  check.py [VETCH-OPTION...] COUNT...

With options (-o1, -o2, -result_with_bdds), vetch runs with them: the covers it remakes from the
machine's functions keep the check as the chain, and the check is evaluated the same way. With
-blif or -cyclic_blif the check is read from the blif vetch writes, evaluated there (latches at
their initial values) and sized by the literals of its planes.
"""
import itertools, os, re, subprocess, sys

EQUATION = re.compile(r"^(\d+): (wire|reg0|reg1|act): ?(.*)$")


def program(n):
    inputs = ", ".join(f"A{i}" for i in range(n))
    branches = "\n||\n".join(f"   present A{i} then emit O({i}) end" for i in range(n))
    return f"module fan{n}:\ninput {inputs};\noutput O : integer;\n[\n{branches}\n]\nend module\n"


def equations(text):
    """The ssc's equations (number -> kind, expression, pragmas), lines broken at the width joined."""
    body = text[text.index("\nequations:"):]
    result, order, current = {}, [], None
    for line in body.splitlines():
        m = EQUATION.match(line)
        if m:
            current = int(m.group(1))
            order.append(current)
            result[current] = [m.group(2), m.group(3)]
        elif current is not None and line and not line.startswith("end"):
            result[current][1] += line
    for number, entry in result.items():
        expression, _, pragmas = entry[1].partition("%")
        entry[1:] = [expression.strip(), "%" + pragmas if pragmas else ""]
    return result, order


def evaluate(eqs, order, inputs):
    """The value of every wire in the first reaction, with inputs the set of present input tests."""
    value = {}

    def literal(text):
        text = text.strip()
        if text.startswith("!"):
            return not literal(text[1:])
        if text in ("$0", "$1"):
            return text == "$1"
        if text.startswith("@"):
            return text[1:] in inputs
        return value[int(text)]

    for number in order:
        kind, expression, _ = eqs[number]
        if kind in ("reg0", "reg1"):
            value[number] = kind == "reg1"
    for number in order:
        kind, expression, _ = eqs[number]
        if kind != "wire":
            continue
        m = re.fullmatch(r"(and|or):\((.*)\)", expression)
        if m:
            items = [literal(t) for t in m.group(2).split(",")]
            value[number] = all(items) if m.group(1) == "and" else any(items)
        else:
            value[number] = literal(expression)
    return value


def blif_values(text, inputs):
    """The value of every signal of the blif in the first reaction, with inputs the set of present
    inputs: each latch holds its initial value (0 for an unknown one)."""
    text = text.replace("\\\n", " ")
    tables, value = {}, {}
    lines = iter(text.splitlines())
    current = None
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] == ".names":
            current = (words[1:-1], [])
            tables[words[-1]] = current
        elif words[0] == ".latch":
            value[words[2]] = words[3] == "1"
            current = None
        elif words[0] == ".inputs":
            value.update({name: name in inputs for name in words[1:]})
        elif words[0].startswith("."):
            current = None
        elif current is not None:
            current[1].append(words[0] if len(words) == 2 else "")

    def get(name):
        if name not in value:
            fanin, planes = tables[name]
            value[name] = any(all(c == "-" or (c == "1") == get(f) for c, f in zip(plane, fanin)) for plane in planes)
        return value[name]

    return get, tables


def check_blif(n, options, shown):
    """The check of O in the blif: its form, its rightness on the sets tried and its literals."""
    mode = "-cyclic_blif" if "-cyclic_blif" in options else "-blif"
    subprocess.run(["vetch"] + options + ["-B", f"fan{n}", f"fan{n}.sc"], check=True, capture_output=True)
    text = open(f"fan{n}.ssc_cyclic.blif" if mode == "-cyclic_blif" else f"fan{n}.blif").read()
    _, tables = blif_values(text, set())
    check = [name for name in tables if name.endswith("Single")]
    assert len(check) == 1, check
    planes = tables[check[0]][1]
    wrong = 0
    sets = trials(n)
    for present in sets:
        get, _ = blif_values(text, {f"A{i}" for i in present})
        if get(check[0]) != (len(present) <= 1):
            wrong += 1
            print(f"  {shown}{n} branches: the blif's check is wrong with the inputs {sorted(present)} present")
    literals = sum(len(p) - p.count("-") for _, ps in tables.values() for p in ps)
    form = "a cover" if len(planes) == n else "a chain" if len(planes) == 1 else f"{len(planes)} cubes"
    print(f"{shown}{n} branches: check written as {form}, {len(tables)} tables, {literals} literals in the planes, "
          f"{'right' if not wrong else 'WRONG'} on {len(sets)} sets of inputs")
    return literals


def trials(n):
    if n <= 8:
        return [set(c) for k in range(n + 1) for c in itertools.combinations(range(n), k)]
    spread = range(0, n, max(1, n // 12))
    sets = [set()] + [{i} for i in (range(n) if n <= 64 else spread)] + [{n - 1}, set(range(n))]
    sets += [{i, j} for i, j in itertools.combinations(spread, 2)] + [{0, n - 1}, {n - 2, n - 1}]
    sets += [{i, j, k} for i, j, k in itertools.combinations(spread, 3)][:40]
    return sets


def main():
    sizes = {}
    options = [a for a in sys.argv[1:] if a.startswith("-")]
    shown = " ".join(options) + ": " if options else ""
    for n in (int(a) for a in sys.argv[1:] if not a.startswith("-")):
        # The sc of a count is the same for every option: a run before in the folder made it already.
        source = program(n)
        made = os.path.exists(f"fan{n}.sc") and os.path.exists(f"fan{n}.zmbl") and open(f"fan{n}.zmbl").read() == source
        if not made:
            with open(f"fan{n}.zmbl", "w") as f:
                f.write(source)
            subprocess.run(["zembril", "-sc", f"fan{n}.zmbl"], check=True)
        if "-blif" in options or "-cyclic_blif" in options:
            sizes[n] = check_blif(n, options, shown)
            continue
        sc = open(f"fan{n}.sc").read()
        ssc = subprocess.run(["vetch"] + options + [f"fan{n}.sc"], check=True, capture_output=True, text=True).stdout
        # The action that tests each input, and the signal number of O.
        tests = {m.group(2): m.group(1) for m in re.finditer(r"^(\d+):  present: (\d+)", sc, re.M)}
        signals = {m.group(2): m.group(1) for m in re.finditer(r"^(\d+): \w+: (\w+) ", sc, re.M)}
        eqs, order = equations(ssc)
        # The check is the last net of O's presence pragma (the first is the presence itself).
        sip = f"%sip: {signals['O']} "
        check = [k for k in order if sip in eqs[k][2]][-1]
        chain = "or:(" not in eqs[check][1] and sum(1 for k in order if k < check and not eqs[k][2]
                                                     and eqs[k][1].startswith("and:(")) >= n - 1
        wrong = 0
        sets = trials(n)
        for present in sets:
            inputs = {tests[signals[f"A{i}"]] for i in present}
            if evaluate(eqs, order, inputs)[check] != (len(present) <= 1):
                wrong += 1
                print(f"  {shown}{n} branches: the check is wrong with the inputs {sorted(present)} present")
        literals = sum(len(e[1].split(",")) for e in eqs.values() if e[0] == "wire")
        sizes[n] = literals
        print(f"{shown}{n} branches: check written as {'a chain' if chain else 'a cover'}, "
              f"{len(order)} equations, {literals} literals in the wires, "
              f"{'right' if not wrong else 'WRONG'} on {len(sets)} sets of inputs")
    # Linear: tenfold the branches, about tenfold the literals (the cover would make it a hundredfold).
    if len(sizes) >= 2:
        small, large = sorted(sizes)[-2:]
        print(f"{shown}from {small} to {large} branches: x{large / small:g} branches, "
              f"x{sizes[large] / sizes[small]:.1f} literals")


main()
