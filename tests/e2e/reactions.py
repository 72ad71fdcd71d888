"""Compiles a program through one road of the chain, drives the generated C with a harness and
reads the outputs of each instant.

A road is one way the driver turns a source into C:
  equations  the default: zmblic, tolk, brame, sorvex, then the producer sscc
  automaton  -A: zmblic, tolk, brame, trov, then the producer occ
  net        zembril -sc, then the producer scc, which copies the net interpreter
  causal     -causal: zmblic, tolk, brame, the causality analyser vetch, then sscc
  <road>-<option>
             one of these with a documented option that must change no reaction (VARIANTS below:
             brame's -parano, -verify, -acc and -cbuf on each, sorvex's -seq, trov's and the code
             producers' options, the analyser's and -single)
A road whose programs are not all in build/bin is not built yet.

A reactions file describes the interface of the main module, then one instant per line:

  % comment
  module abro
  input A, B, R
  input V : integer
  sensor T : integer
  return DONE
  output O, X : integer
  ---
  A B            > O
  V(3) T(5)      > X(8)
                 >

Left of ">" the inputs present in that instant (valued ones with their value in parentheses; a
sensor takes the value given and keeps it until another is given); right of it the outputs emitted,
in any order. Values of boolean signals are written true and false, strings in double quotes.
"""
import os
import re
import shutil
import subprocess

ROADS = {
    "equations": ["zmblic", "tolk", "brame", "sorvex", "sscc"],
    "automaton": ["zmblic", "tolk", "brame", "trov", "occ"],
    "net": ["zmblic", "tolk", "brame", "scc"],
    "causal": ["zmblic", "tolk", "brame", "vetch", "sscc"],
}
# The driver's words that choose each back end ("net" stops at the sc, which scc turns into C).
ROAD_OPTIONS = {"equations": [], "automaton": ["-A"], "net": ["-sc"], "causal": ["-causal"]}
# Variants: a back end run with the driver options of a documented option that must change no
# reaction. Road name -> (the road it varies, the driver's words). Options for scc, which the driver
# does not run on the net road, are given as -Lc: words and handed to scc directly.
VARIANTS = {}
for _road in ROAD_OPTIONS:
    # brame's paranoid incarnations, trace nets, accumulated actions and kept go wires.
    for _option in ("parano", "verify", "acc", "cbuf"):
        VARIANTS[f"{_road}-{_option}"] = (_road, [f"-brame:-{_option}"])
# sorvex's sequential ssc and its report of every cycle.
VARIANTS["equations-seq"] = ("equations", ["-sorvex:-seq"])
VARIANTS["equations-allcycles"] = ("equations", ["-sorvex:-allcycles"])
# trov's options that change the oc it writes.
for _option in ("dags", "nocache", "keepalltests", "noinputsort", "strongconstructiveness"):
    VARIANTS["automaton-" + _option] = ("automaton", ["-trov:-" + _option])
# The code producers' options, through the driver's target option.
VARIANTS["automaton-inline"] = ("automaton", ["-Ac:-inline"])
VARIANTS["automaton-nopack"] = ("automaton", ["-Ac:-nopack"])
VARIANTS["equations-nopack"] = ("equations", ["-Lc:-nopack"])
VARIANTS["net-nopack"] = ("net", ["-Lc:-nopack"])
# Old-style C (-noansi), which the harness drives through the prototypes it gives.
VARIANTS["automaton-noansi"] = ("automaton", ["-Ac:-noansi"])
VARIANTS["equations-noansi"] = ("equations", ["-Lc:-noansi"])
VARIANTS["net-noansi"] = ("net", ["-Lc:-noansi"])
# The analyser's options (plain test, restrict function, optimised machine, network rebuilt from
# the BDDs, the test component by component), and the single-signal check on programs that emit no
# single signal twice.
VARIANTS.update({"causal-no_inc": ("causal", ["-vetch:-no_inc"]),
                 "causal-cofactor": ("causal", ["-vetch:-no_inc -cofactor"]),
                 "causal-o2": ("causal", ["-vetch:-o2"]), "causal-bdds": ("causal", ["-vetch:-result_with_bdds -o1"]),
                 "causal-o1": ("causal", ["-vetch:-o1"]), "causal-local": ("causal", ["-vetch:-tvf_on_local_inputs"]),
                 "causal-single": ("causal", ["-single"]), "causal-single-o1": ("causal", ["-single", "-vetch:-o1"]),
                 "causal-single-o2": ("causal", ["-single", "-vetch:-o2"])})
ROADS.update((_road, ROADS[_base]) for _road, (_base, _words) in VARIANTS.items())
# Variants that may refuse a program with one error of their own (the single-signal check finds a
# signal emitted twice): the refusal is then the answer, not a failure of the road.
MAY_REFUSE = {"causal-single", "causal-single-o1", "causal-single-o2"}

C_TYPES = {"boolean": "int", "integer": "int", "float": "float", "double": "double", "string": "char *"}
KINDS = ("input", "inputoutput", "output", "sensor", "return")


class ReactionsError(Exception):
    pass


# Roads whose last stage writes C today. The runner's own tests name the roads of their stand-in
# builds in ZEMBRIL_E2E_ROADS.
WRITES_C = set(os.environ.get("ZEMBRIL_E2E_ROADS", "equations automaton net causal").split())


def driver_of(build):
    """The driver of a chain folder: in its bin folder in a build tree; two folders up, in the
    prefix's bin folder, in an installed chain (<prefix>/lib/zembril)."""
    beside = os.path.join(build, "bin", "zembril")
    if os.access(beside, os.X_OK):
        return beside
    return os.path.normpath(os.path.join(build, "..", "..", "bin", "zembril"))


def keep_work(build, work, name):
    """Moves the work folder of a failed case out of the temporary folder, to BUILD/e2e-kept/NAME (in
    place of what an earlier run kept there), and returns where it went."""
    kept = os.path.join(build, "e2e-kept", name)
    shutil.rmtree(kept, ignore_errors=True)
    os.makedirs(os.path.dirname(kept), exist_ok=True)
    shutil.move(work, kept)
    return kept


def missing_programs(build, road):
    """Programs of the road that are not built yet (a producer that cannot write C yet counts as missing)."""
    missing = [p for p in ROADS[road] if not os.access(os.path.join(build, "bin", p), os.X_OK)]
    if not missing and road.split("-")[0] not in WRITES_C:
        missing = [ROADS[road][-1] + " C code"]
    return missing


class Interface:
    def __init__(self):
        self.module = None
        self.signals = {}  # name -> (kind, type or None)
        self.order = []

    def add(self, kind, name, typ):
        if name in self.signals:
            raise ReactionsError(f"signal {name} declared twice")
        if typ is not None and typ not in C_TYPES:
            raise ReactionsError(f"signal {name}: the harness knows no type {typ}")
        if kind == "sensor" and typ is None:
            raise ReactionsError(f"sensor {name} needs a type")
        self.signals[name] = (kind, typ)
        self.order.append(name)

    def kind(self, name):
        return self.signals[name][0]

    def type(self, name):
        return self.signals[name][1]

    def inputs(self):
        return [n for n in self.order if self.kind(n) in ("input", "inputoutput", "return", "sensor")]

    def outputs(self):
        return [n for n in self.order if self.kind(n) in ("output", "inputoutput")]


TOKEN = re.compile(r'\s*([A-Za-z_][A-Za-z0-9_:]*)(\((?:"[^"]*"|[^()"\s]*)\))?')


def tokens(text, where):
    """Splits 'A B(3) S("x")' into [('A', None), ('B', '3'), ('S', '"x"')]."""
    result, pos = [], 0
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            raise ReactionsError(f"{where}: cannot read '{text[pos:].strip()}'")
        value = m.group(2)[1:-1] if m.group(2) else None
        result.append((m.group(1), value))
        pos = m.end()
    return result


def token_text(name, value):
    return name if value is None else f"{name}({value})"


def parse(text, origin="reactions"):
    """Returns (interface, instants); an instant is (inputs, sorted expected output tokens)."""
    iface, instants, in_header = Interface(), [], True
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("%", 1)[0] if not raw.lstrip().startswith("%") else ""
        where = f"{origin}:{number}"
        if in_header:
            if not line.strip():
                continue
            if line.strip() == "---":
                in_header = False
                continue
            words = line.split(None, 1)
            if words[0] == "module" and len(words) == 2:
                iface.module = words[1].strip()
                continue
            if words[0] not in KINDS or len(words) != 2:
                raise ReactionsError(f"{where}: expected module, {', '.join(KINDS)} or ---")
            for item in words[1].split(","):
                parts = [p.strip() for p in item.split(":")]
                if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", parts[0]) or len(parts) > 2:
                    raise ReactionsError(f"{where}: bad signal '{item.strip()}'")
                iface.add(words[0], parts[0], parts[1] if len(parts) == 2 else None)
            continue
        if not line.strip():
            continue
        if ">" not in line:
            raise ReactionsError(f"{where}: an instant needs '>' between inputs and outputs")
        left, right = line.split(">", 1)
        ins = tokens(left, where)
        for name, value in ins:
            if name not in iface.signals or iface.kind(name) == "output":
                raise ReactionsError(f"{where}: {name} is no input, return or sensor")
            if (value is None) != (iface.type(name) is None):
                raise ReactionsError(f"{where}: {name} " +
                                     ("needs a value" if value is None else "carries no value"))
        outs = sorted(token_text(n, v) for n, v in tokens(right, where))
        instants.append((ins, outs))
    if iface.module is None:
        raise ReactionsError(f"{origin}: no module line")
    if in_header:
        raise ReactionsError(f"{origin}: no --- line before the instants")
    return iface, instants


def c_value(typ, value):
    if typ == "boolean":
        if value not in ("true", "false"):
            raise ReactionsError(f"boolean value {value}")
        return "1" if value == "true" else "0"
    if typ == "string":
        if not (value.startswith('"') and value.endswith('"')):
            raise ReactionsError(f"string value {value} needs double quotes")
        return value
    if typ in ("integer",) and not re.fullmatch(r"-?\d+", value):
        raise ReactionsError(f"integer value {value}")
    if typ in ("float", "double") and not re.fullmatch(r"-?\d+(\.\d*)?([eE][-+]?\d+)?", value):
        raise ReactionsError(f"{typ} value {value}")
    return value + ("f" if typ == "float" and "." in value else "")


PRINTERS = {
    "boolean": ('"%s(%s)"', 'v ? "true" : "false"'),
    "integer": ('"%s(%d)"', "v"),
    "float": ('"%s(%g)"', "(double)v"),
    "double": ('"%s(%g)"', "v"),
    "string": ('"%s(\\"%s\\")"', "v"),
}


def harness(iface, instants, c_file, packed=True):
    """The C program that drives the generated module and prints one line per instant. packed is
    false for C written with -nopack, whose input, output and sensor functions have no module prefix."""
    m = iface.module
    p = m + "_" if packed else ""
    out = ["/* Drives the generated module one instant at a time. */",
           "#include <stdio.h>", "#include <stdlib.h>", "#include <string.h>", "",
           "static char zh_tokens[64][256];", "static int zh_count;", "",
           "/* Records one emitted output (or anything a user hook wants to show) for this instant. */",
           "static void zh_out(const char *text) {",
           "    if (zh_count == 64) { fprintf(stderr, \"harness: too many outputs\\n\"); exit(3); }",
           "    snprintf(zh_tokens[zh_count++], sizeof zh_tokens[0], \"%s\", text);",
           "}",
           "static int zh_compare(const void *a, const void *b) { return strcmp(a, b); }",
           "static void zh_print(int instant) {",
           "    qsort(zh_tokens, zh_count, sizeof zh_tokens[0], zh_compare);",
           "    printf(\"%d >\", instant);",
           "    for (int i = 0; i < zh_count; i++) printf(\" %s\", zh_tokens[i]);",
           "    printf(\"\\n\");",
           "    zh_count = 0;",
           "}", ""]
    for name in iface.outputs():
        typ = iface.type(name)
        if typ is None:
            out.append(f'void {p}O_{name}(void) {{ zh_out("{name}"); }}')
        else:
            fmt, arg = PRINTERS[typ]
            out += [f"void {p}O_{name}({C_TYPES[typ]} v) {{",
                    "    char text[256];",
                    f'    snprintf(text, sizeof text, {fmt}, "{name}", {arg});',
                    "    zh_out(text);", "}"]
    for name in iface.order:
        if iface.kind(name) == "sensor":
            typ = iface.type(name)
            init = '""' if typ == "string" else "0"
            # The reaction calls the sensor function once at most: it counts its calls.
            out += [f"static {C_TYPES[typ]} zh_sensor_{name} = {init};",
                    f"static int zh_reads_{name};",
                    f"{C_TYPES[typ]} {p}S_{name}(void) {{ zh_reads_{name}++; return zh_sensor_{name}; }}"]
    out += ["", f'#include "{c_file}"', "", "int main(void) {", f"    {m}_reset();"]
    for number, (ins, _) in enumerate(instants, 1):
        for name, value in ins:
            typ = iface.type(name)
            if iface.kind(name) == "sensor":
                out.append(f"    zh_sensor_{name} = {c_value(typ, value)};")
            elif typ is None:
                out.append(f"    {p}I_{name}();")
            else:
                out.append(f"    {p}I_{name}({c_value(typ, value)});")
        out += [f"    {m}();", "#ifdef ZH_AFTER_REACTION", "    ZH_AFTER_REACTION();", "#endif"]
        for name in iface.order:
            if iface.kind(name) == "sensor":
                out += [f"    if (zh_reads_{name} > 1) zh_out(\"{name}_read_more_than_once\");",
                        f"    zh_reads_{name} = 0;"]
        out.append(f"    zh_print({number});")
    out += ["    return 0;", "}", ""]
    return "\n".join(out)


class RoadFailure(Exception):
    """A stage of the road or the C compiler failed; the text says which and why, output the
    stage's own messages."""
    def __init__(self, text, output=""):
        super().__init__(text)
        self.output = output


def run(cmd, cwd, env, what):
    proc = subprocess.run(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=300)
    if proc.returncode != 0:
        text = proc.stdout.decode("utf-8", "replace")
        raise RoadFailure(f"{what} failed with status {proc.returncode}:\n{text[-3000:]}", text)
    return proc.stdout.decode("utf-8", "replace")


def compile_to_c(build, road, sources, base, work, env, main=None):
    """Runs the driver (and on the net road the sc producer) in work; returns the C file's name.
    main names the module the harness drives: the only one bound, so that a module of the sources
    that no other runs does not become a second program."""
    driver = driver_of(build)
    names = [os.path.basename(s) for s in sources]
    for s in sources:
        shutil.copy(s, work)
    if main:
        names = ["-main", main] + names
    road, words = VARIANTS.get(road, (road, []))
    if road == "net":
        # scc takes the producer's options itself.
        producer = [w.split(":", 1)[1] for w in words if w.startswith("-Lc:")]
        words = [w for w in words if not w.startswith("-Lc:")]
        run([driver, "-sc"] + words + ["-B", base] + names, work, env, " ".join(["zembril", "-sc"] + words))
        run([os.path.join(build, "bin", "scc")] + producer + ["-B", base, base + ".sc"], work, env,
            " ".join(["scc"] + producer))
    else:
        # A target word of the road's own language (-Ac:, -Lc:) chooses the road itself.
        target = [w for w in words if w.startswith(("-Ac:", "-Lc:"))]
        command = ([] if target else ROAD_OPTIONS[road]) + words
        run([driver] + command + ["-B", base] + names, work, env, " ".join(["zembril"] + command))
    c_file = base + ".c"
    if not os.path.exists(os.path.join(work, c_file)):
        raise RoadFailure(f"the road wrote no {c_file}")
    return c_file


def react(build, road, sources, iface, instants, work, user_header=None, given_c=None, cc="gcc"):
    """Compiles and runs; returns the printed output tokens of each instant (a list of lists).
    given_c, when set, is a C file used in place of the road's (to try the harness alone)."""
    env = dict(os.environ, ZEMBRIL=build, LC_ALL="C", TMPDIR=work)
    # A program the analyser refuses opens no window to wait on.
    env.pop("DISPLAY", None)
    base = "prog"
    if given_c:
        c_file = base + ".c"
        shutil.copy(given_c, os.path.join(work, c_file))
    else:
        c_file = compile_to_c(build, road, sources, base, work, env, iface.module)
    header = os.path.join(work, base + ".h")
    if user_header:
        shutil.copy(user_header, header)
    elif not os.path.exists(header):
        open(header, "w").close()
    with open(os.path.join(work, "harness.c"), "w") as f:
        f.write(harness(iface, instants, c_file, not road.endswith("-nopack")))
    run([cc, "-std=gnu99", "-Wall", "-o", "harness", "harness.c"], work, env, cc)
    text = run([os.path.join(work, "harness")], work, env, "the compiled program")
    return read_instants(text)


def read_instants(text):
    result = []
    for line in text.splitlines():
        number, _, rest = line.partition(" >")
        if not number.isdigit() or int(number) != len(result) + 1:
            raise RoadFailure(f"harness printed an unexpected line: {line}")
        result.append(sorted(rest.split()))
    return result


def describe(ins):
    return " ".join(token_text(n, v) for n, v in ins) or "(no input)"


def first_difference(instants, expected, actual):
    """Text naming the first instant whose outputs differ, or None when all agree."""
    for number, (ins, _) in enumerate(instants, 1):
        want = expected[number - 1] if number <= len(expected) else None
        got = actual[number - 1] if number <= len(actual) else None
        if want != got:
            show = lambda outs: "(missing)" if outs is None else (" ".join(outs) or "(nothing)")
            return (f"instant {number}, inputs {describe(ins)}:\n"
                    f"  expected {show(want)}\n  actual   {show(got)}")
    return None
