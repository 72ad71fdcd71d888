"""Random well-formed programs and input sequences for differential testing of the roads.

A program is a main module whose body runs three layers in parallel inside the scope of two local
signals L0 and L1: layer k may test the inputs and the local signals below k and emit only L<k>
and the outputs, so no program has a causality cycle. Every statement of the language that needs
no user C appears: emit and sustain of pure and valued signals, present and if with their case and
elsif forms, await in all delay forms, abort, weak abort, suspend, do upto, do watching, every,
loop each, repeat, traps with values and handlers, local variables, pause, halt, nothing, and a
submodule run with signal and constant renamings. Loops always pause before coming back, variables
are used only in sequential code, the only valued output combines with +, and counts stay small.
"""
import random

INPUTS = ["I0", "I1", "I2"]
OUTPUTS = ["O0", "O1", "O2"]


class Gen:
    def __init__(self, seed, max_depth=4, budget=40):
        self.r = random.Random(seed)
        self.max_depth = max_depth
        self.budget = budget
        self.var_count = 0
        self.trap_count = 0

    def pick(self, items):
        return self.r.choice(items)

    # --- expressions -----------------------------------------------------------------------
    def int_expr(self, ctx, depth=0):
        choices = ["const", "const", "V", "T"]
        if ctx["vars"]:
            choices += ["var", "var"]
        if ctx["valued_traps"]:
            choices.append("trap")
        if depth < 2:
            choices += ["bin", "bin", "pre", "neg"]
        c = self.pick(choices)
        if c == "const":
            return str(self.r.randint(0, 9))
        if c == "V":
            return "?V"
        if c == "T":
            return "?T"
        if c == "pre":
            return "pre(?V)"
        if c == "var":
            return self.pick(ctx["vars"])
        if c == "trap":
            return "??" + self.pick(ctx["valued_traps"])
        if c == "neg":
            return f"- {self.int_expr(ctx, depth + 1)}"
        op = self.pick(["+", "-", "*", "mod"])
        left = self.int_expr(ctx, depth + 1)
        if op == "mod":
            return f"({left} mod {self.r.randint(2, 5)})"
        return f"({left} {op} {self.int_expr(ctx, depth + 1)})"

    def bool_expr(self, ctx):
        c = self.pick(["cmp", "cmp", "and", "not", "lit"])
        if c == "lit":
            return self.pick(["true", "false"])
        if c == "and":
            return f"({self.bool_expr(ctx)} {self.pick(['and', 'or'])} {self.bool_expr(ctx)})"
        if c == "not":
            return f"not ({self.bool_expr(ctx)})"
        op = self.pick(["=", "<>", "<", "<=", ">", ">="])
        return f"{self.int_expr(ctx, 1)} {op} {self.int_expr(ctx, 1)}"

    def sig_expr(self, ctx, depth=0):
        c = self.pick(["sig", "sig", "sig"] + (["and", "or", "not", "pre"] if depth < 2 else []))
        if c == "sig":
            return self.pick(ctx["tests"])
        if c == "pre":
            return f"pre({self.pick(ctx['tests'])})"
        if c == "not":
            return f"not {self.sig_expr(ctx, depth + 1)}"
        return f"({self.sig_expr(ctx, depth + 1)} {c} {self.sig_expr(ctx, depth + 1)})"

    def event(self, ctx):
        """A signal event as await and the preemptions take it: a name or a bracketed expression."""
        e = self.sig_expr(ctx)
        return e if e.isidentifier() else f"[{e}]"

    def occurrence(self, ctx):
        c = self.pick(["next", "next", "immediate", "count"])
        if c == "immediate":
            return "immediate " + self.event(ctx)
        if c == "count":
            return f"{self.r.randint(1, 3)} {self.event(ctx)}"
        return self.event(ctx)

    # --- statements --------------------------------------------------------------------------
    def emit(self, ctx):
        target = self.pick(ctx["emits"] + ["W"])
        if target == "W":
            return f"emit W({self.int_expr(ctx)})"
        return f"emit {target}"

    def leaf(self, ctx):
        choices = ["emit", "emit", "emit", "pause", "nothing", "await"]
        if ctx["traps"]:
            choices.append("exit")
        if ctx["vars"]:
            choices.append("assign")
        c = self.pick(choices)
        if c == "emit":
            return self.emit(ctx)
        if c == "pause":
            return "pause"
        if c == "nothing":
            return "nothing"
        if c == "await":
            return f"await {self.occurrence(ctx)}"
        if c == "assign":
            # kept small so that repeated assignments never overflow
            return f"{self.pick(ctx['vars'])} := ({self.int_expr(ctx)}) mod 97"
        name = self.pick(ctx["traps"])
        if name in ctx["valued_trap_names"]:
            return f"exit {name}({self.int_expr(ctx)})"
        return f"exit {name}"

    def stmt(self, ctx, depth):
        self.budget -= 1
        if depth >= self.max_depth or self.budget <= 0:
            return self.leaf(ctx)
        kinds = ["leaf", "leaf", "seq", "seq", "present", "if", "await_do", "await_cases", "abort",
                 "weak", "suspend", "upto", "watching", "every", "loop", "loop_each", "repeat",
                 "trap", "valued_trap", "var", "sustain", "present_cases", "halt_abort"]
        if not ctx["no_par"]:
            kinds += ["par", "run"]
        k = self.pick(kinds)
        d = depth + 1
        s = lambda: self.stmt(ctx, d)
        if k == "leaf":
            return self.leaf(ctx)
        if k == "seq":
            return f"{s()};\n{s()}"
        if k == "par":
            return f"[ {s()} ]\n||\n[ {s()} ]"
        if k == "present":
            if self.r.random() < 0.5:
                return f"present {self.sig_expr(ctx)} then\n{s()}\nelse\n{s()}\nend present"
            return f"present {self.sig_expr(ctx)} then\n{s()}\nend present"
        if k == "present_cases":
            return (f"present\ncase {self.sig_expr(ctx)} do\n{s()}\ncase {self.sig_expr(ctx)} do\n{s()}\n"
                    f"else\n{s()}\nend present")
        if k == "if":
            return (f"if {self.bool_expr(ctx)} then\n{s()}\nelsif {self.bool_expr(ctx)} then\n{s()}\n"
                    f"else\n{s()}\nend if")
        if k == "await_do":
            return f"await {self.occurrence(ctx)} do\n{s()}\nend await"
        if k == "await_cases":
            return f"await\ncase {self.occurrence(ctx)} do\n{s()}\ncase {self.occurrence(ctx)}\nend await"
        if k == "abort":
            if self.r.random() < 0.5:
                return f"abort\n{s()}\nwhen {self.occurrence(ctx)} do\n{s()}\nend abort"
            return f"abort\n{s()}\nwhen {self.occurrence(ctx)}"
        if k == "weak":
            return f"weak abort\n{s()}\nwhen {self.occurrence(ctx)} do\n{s()}\nend abort"
        if k == "suspend":
            return f"suspend\n{s()}\nwhen {self.event(ctx)}"
        if k == "upto":
            return f"do\n{s()}\nupto {self.occurrence(ctx)}"
        if k == "watching":
            return f"do\n{s()}\nwatching {self.occurrence(ctx)} timeout\n{s()}\nend timeout"
        if k == "halt_abort":
            return f"abort\nhalt\nwhen {self.occurrence(ctx)}"
        if k == "every":
            return f"every {self.occurrence(ctx)} do\n{s()}\nend every"
        if k == "loop":
            return f"loop\n{s()};\npause\nend loop"
        if k == "loop_each":
            return f"loop\n{s()}\neach {self.event(ctx)}"
        if k == "repeat":
            positive = "positive " if self.r.random() < 0.3 else ""
            return f"{positive}repeat {self.r.randint(0, 3)} times\n{s()};\npause\nend repeat"
        if k == "sustain":
            if self.r.random() < 0.5:
                return f"abort\nsustain W({self.int_expr(ctx)})\nwhen {self.occurrence(ctx)}"
            return f"abort\nsustain {self.pick(ctx['emits'])}\nwhen {self.occurrence(ctx)}"
        if k in ("trap", "valued_trap"):
            self.trap_count += 1
            name = f"T{self.trap_count}"
            inner = dict(ctx, traps=ctx["traps"] + [name])
            decl = name
            if k == "valued_trap":
                decl = f"{name} : combine integer with +"
                inner["valued_trap_names"] = ctx["valued_trap_names"] + [name]
            body = self.stmt(inner, d)
            handler_ctx = dict(ctx, valued_traps=ctx["valued_traps"] + ([name] if k == "valued_trap" else []))
            return f"trap {decl} in\n{body}\nhandle {name} do\n{self.stmt(handler_ctx, d)}\nend trap"
        if k == "var":
            self.var_count += 1
            name = f"v{self.var_count}"
            inner = dict(ctx, vars=ctx["vars"] + [name], no_par=True)
            return f"var {name} := {self.int_expr(ctx)} : integer in\n{self.stmt(inner, d)}\nend var"
        if k == "run":
            return (f"run sub [signal {self.pick(ctx['tests'])} / SI, {self.pick(ctx['emits'])} / SO; "
                    f"constant {self.r.randint(1, 3)} / SK]")
        raise AssertionError(k)


def indent(text):
    return "\n".join("   " + line for line in text.splitlines())


def program(seed):
    """Source text of a random program (the submodule sub when rnd runs it, then the main module rnd)."""
    g = Gen(seed)
    base = dict(vars=[], traps=[], valued_trap_names=[], valued_traps=[], no_par=False)
    sub_ctx = dict(base, tests=["SI"], emits=["SO"], no_par=True)
    sub_body = f"loop\n{g.stmt(sub_ctx, 2)};\nawait SK SI;\nemit SO;\npause\nend loop"
    g.budget = 40
    layers = []
    for k in range(3):
        tests = INPUTS + [f"L{j}" for j in range(k)]
        emits = OUTPUTS + ([f"L{k}"] if k < 2 else [])
        ctx = dict(base, tests=tests, emits=emits)
        g.budget = 14
        layers.append(g.stmt(ctx, 0))
    sub = ("module sub:\nconstant SK : integer;\ninput SI, V : integer;\nsensor T : integer;\n"
           "output SO, W : combine integer with +;\n\n" + sub_body + "\nend module\n")
    body = "\n||\n".join(f"[\n{indent(layer)}\n]" for layer in layers)
    main = (f"% random program, seed {seed}\nmodule rnd:\ninput {', '.join(INPUTS)}, V : integer;\n"
            f"sensor T : integer;\noutput {', '.join(OUTPUTS)}, W : combine integer with +;\n\n"
            f"signal L0, L1 in\n{indent(body)}\nend signal\nend module\n")
    # A module that nothing runs would be a second root with C of its own, whose outputs the
    # harness of the main module does not define: the submodule comes only with a run of it.
    return (sub + "\n" if "run sub" in main else "") + main


def reactions(seed, instants=20):
    """A reactions file for the program of this seed: the interface and random inputs; the outputs
    are left empty (the roads are compared with each other, not with an expectation)."""
    r = random.Random(seed * 7919 + 1)
    lines = ["module rnd", f"input {', '.join(INPUTS)}, V : integer", "sensor T : integer",
             f"output {', '.join(OUTPUTS)}, W : integer", "---"]
    for i in range(instants):
        present = [s for s in INPUTS if r.random() < 0.35]
        if r.random() < 0.4:
            present.append(f"V({r.randint(-5, 9)})")
        if i == 0 or r.random() < 0.2:
            present.append(f"T({r.randint(0, 9)})")
        lines.append(" ".join(present) + " >")
    return "\n".join(lines) + "\n"
