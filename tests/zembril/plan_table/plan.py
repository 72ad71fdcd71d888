"""The driver's plan, row by row: every input kind, stop option and road, run through the stand-in
stages of make-fake-bin, against what the rules say the run does: the stages it runs, the files it
writes, the inputs it says it will not compile and its status. The rules are written here from the
user's side, apart from the driver."""
import os, re, shutil, subprocess, sys

INPUTS = ["a.zmbl", "a.ic", "a.lc", "a.sc", "a.ssc", "a.oc", "a.zmbl b.sc"]
STOPS = ["", "-ic", "-lc", "-sc", "-ssc", "-oc"]
ROADS = ["", "-A", "-I", "-causal", "-cycles"]

KIND_OF = {"zmbl": "zmbl", "ic": "ic", "lc": "lc", "sc": "sc", "ssc": "ssc", "oc": "oc"}
# The formats each road goes through, in order, and the producer that ends it.
PATHS = {"equations": ["zmbl", "ic", "lc", "sc", "ssc"], "causal": ["zmbl", "ic", "lc", "sc", "ssc"],
         "automaton": ["zmbl", "ic", "lc", "sc", "oc"], "net": ["zmbl", "ic", "lc", "sc"]}
PRODUCER = {"equations": "sscc", "causal": "sscc", "automaton": "occ", "net": "scc"}
MAKER = {"equations": "sorvex", "causal": "vetch", "automaton": "trov"}
# A stop leaves uncompiled the inputs of its kind and of those listed before it here.
UNCOMPILED_ORDER = ["oc", "ssc", "sc", "lc", "ic"]


def expected(inputs, stop, road_option):
    """(stages, files, status, inputs said to be left uncompiled) as the rules give them."""
    names = inputs.split()
    kinds = [name.rsplit(".", 1)[1] for name in names]
    # The road: the option's; a stop on one road only (-oc, -ssc) given after it chooses its road,
    # -ic, -lc and -sc end the automaton road's own sc; a lone automaton goes to code on its road.
    road = {"": "equations", "-A": "automaton", "-I": "net", "-causal": "causal", "-cycles": "causal"}[road_option]
    # The static cycle analysis runs on the sc and ends the run there, writing nothing.
    cycles = road_option == "-cycles"
    automaton_sc = road == "automaton"
    if stop == "-oc":
        if road == "causal":
            return [], [], 1, []  # the analysis is on the equations road only
        road, automaton_sc = "automaton", True
    elif stop == "-ssc" and road == "automaton":
        road, automaton_sc = "equations", False
    elif stop in ("-ic", "-lc", "-sc"):
        if road == "automaton":
            road = "equations"
        automaton_sc = False
    if road_option == "" and stop in ("", "-ic", "-lc", "-sc") and kinds == ["oc"]:
        road = "automaton"
    # A stop off the road stops nothing.
    stop_kind = stop[1:] if stop else None
    if stop_kind and stop_kind not in PATHS[road]:
        stop_kind = None
    # Inputs at or past where the run ends are not compiled, and the run says so: the stop, or the
    # ssc that the cycle analysis would make.
    end_kind = stop_kind or ("ssc" if cycles else None)
    uncompiled = set()
    if end_kind:
        for kind in UNCOMPILED_ORDER:
            uncompiled.add(kind)
            if kind == end_kind:
                break
    compiled = [(name, kind) for name, kind in zip(names, kinds) if kind not in uncompiled]
    said = [name for name, kind in zip(names, kinds) if kind in uncompiled]
    if any(kind not in PATHS[road] for _, kind in compiled):
        return [], [], 1, said  # an input the road cannot read
    if not compiled:
        return [], [], 0, said
    base = names[0].rsplit(".", 1)[0] if len(names) == 1 else "zembril"
    have = {kind for _, kind in compiled}
    stages, files = [], []

    def step(stage, made):
        stages.append(stage)
        have.add(made)
        if cycles and made == "ssc":
            return True
        if made == stop_kind:
            files.append((names[0].rsplit(".", 1)[0] if made == "ic" else base) + "." + made)
            return True
        return False

    if "zmbl" in have and step("zmblic", "ic"):
        return stages, files, 0, said
    if "ic" in have or "lc" in have:
        if [k for _, k in compiled] == ["lc"]:
            have.add("lc")  # the one lc input is tolk's result: nothing runs
        elif step("tolk", "lc"):
            return stages, files, 0, said
    if "lc" in have and step("brame:sc8" if automaton_sc else "brame", "sc"):
        return stages, files, 0, said
    if road != "net" and "sc" in have and step(MAKER[road], PATHS[road][-1]):
        return stages, files, 0, said
    stages.append(PRODUCER[road])
    files.append(base + ".c")
    return stages, files, 0, said


STAGE_NAMES = {"zmblic", "tolk", "brame", "sorvex", "vetch", "trov", "sscc", "scc", "occ"}


def run(inputs, stop, road):
    """Runs one row in a folder of its own that holds its inputs only."""
    folder = "row"
    os.mkdir(folder)
    for name in inputs.split():
        with open(os.path.join(folder, name), "w") as f:
            f.write(name + "\n")
    command = [os.path.abspath("fake/run")] + [w for w in (road, stop) if w] + inputs.split()
    p = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    stages = []
    for line in p.stderr.splitlines():
        words = line.split()
        if words and words[0] in STAGE_NAMES:
            stages.append("brame:sc8" if words[0] == "brame" and "-sc8" in words else words[0])
    # The inputs named in the warning that the run leaves them uncompiled (on the line after its
    # head).
    said, lines = [], p.stderr.splitlines()
    for head, text in zip(lines, lines[1:]):
        if "Warning #1.2.15:" in head:
            said += re.findall(r'"([^"]*)"', text)
    made = sorted(set(os.listdir(folder)) - set(inputs.split()))
    changed = [name for name in inputs.split() if open(os.path.join(folder, name)).read() != name + "\n"]
    shutil.rmtree(folder)
    return stages, made, p.returncode, sorted(said), changed, p.stderr


def main():
    rows = bad = 0
    for inputs in INPUTS:
        for stop in STOPS:
            for road in ROADS:
                rows += 1
                want = expected(inputs, stop, road)
                stages, made, status, said, changed, err = run(inputs, stop, road)
                got = (stages, made, status, said)
                if got != (want[0], sorted(want[1]), want[2], sorted(want[3])) or changed:
                    bad += 1
                    print(f"zembril {road} {stop} {inputs}: expected {want}, ran {got}"
                          + (f", changed {changed}" if changed else ""))
                    sys.stdout.write(err)
    print(f"{rows} rows, {bad} differ from the rules")


main()
