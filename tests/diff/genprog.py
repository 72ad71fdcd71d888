"""Random well-formed programs and input sequences for differential testing of the roads, and
rewrites of each program that the language says react the same.

A program is a main module whose body runs three layers in parallel inside the scope of two local
signals L0 and L1: layer k may test the inputs and the local signals below k and emit only L<k>
and the outputs; the inputoutput IO is emitted by layer 0 only and tested above it. Signals
declared inside a layer are emitted by one branch and tested by another, or tested only through
pre, so no program has a causality cycle. Every statement of the language that needs no user C
appears: emit and sustain of pure and valued signals, present and if with their case and elsif
forms, await in all delay forms, abort, weak abort, suspend, do upto, do watching, every, loop
each, repeat, traps with values and handlers, local variables and signals (inside and around
loops), pause, halt, nothing, pre in a parallel that a loop leaves and enters again in one
instant, parallels that a preemption kills and a loop enters again in the same instant (loop each,
every, abort and weak abort in a loop, a trap a sibling exits in a loop) while one branch ended in an
earlier instant and another can end at once (present S else halt, await immediate, nothing), with up
to four branches, valued local signals whose pre is read after a data test on it, and a submodule
run with signal and constant renamings. Loops always pause before coming
back, variables are used only in sequential code, the only valued output combines with +, and
counts stay small.

A rewrite (REWRITES) makes a second program from the same random draws: it must react as the first
on every road, given the inputs rewritten_inputs gives it.
"""
import random
import re

# The user's C that programs made with user_c call: a function and a procedure, in C89.
USER_C_DECLARATIONS = "function F(integer, integer) : integer;\nprocedure P(integer)(integer);\n"
USER_C = """/* The user's function and procedure of the random programs. */
int F(int a, int b);
void P(int *v, int e);
int F(int a, int b) { return (a * 3 + b) % 101; }
void P(int *v, int e) { *v = (*v + e) % 97; }
"""

INPUTS = ["I0", "I1", "I2"]
OUTPUTS = ["O0", "O1", "O2"]
# The pre shift's inputs: SHIFTED[I] is given in each instant where I was present in the one before.
SHIFTED = {name: "P" + name for name in INPUTS}

# Shapes a batch may leave out (--without): each names the parts of the generator it turns off.
SHAPES = ("local signals", "re-entered pre", "inputoutput", "valued pre tests", "re-entered parallels")

# The shapes of a parallel left and entered again in one instant that reentered_par makes: how the
# loop around it leaves it, the branches that can end at once, their number, a valued local signal.
RE_ENTERED = ("killed by each", "killed by every", "killed by abort", "killed by weak abort", "killed by trap",
              "present else halt branch", "await immediate branch", "nothing branch", "three or more branches",
              "valued local pre after a data test")

REWRITES = {
    "pre shift": "pre(I) of an input I in the main module read as an input the harness gives one instant later",
    "run inlined": "each run of the submodule replaced by its body with the renamings done",
    "await unrolled": "await N S as N times await S",
    "dead code": "present X then nothing end, [p || nothing], a local signal, a trap and p; nothing put in",
}


class Gen:
    def __init__(self, seed, rewrite=None, without=(), max_depth=4, budget=40, user_c=False):
        self.r = random.Random(seed)
        # Calls of the user's function F and procedure P (USER_C), and the sensor read twice in one
        # expression, besides the statements that need no user C.
        self.user_c = user_c
        # Draws of the dead-code rewrite only, so that the program around them stays the same.
        self.dead = random.Random(seed * 7907 + 3)
        self.rewrite = rewrite
        self.without = set(without)
        self.max_depth = max_depth
        self.budget = budget
        self.var_count = 0
        self.trap_count = 0
        self.local_count = 0
        self.valued_count = 0
        self.made = set()  # the shapes of RE_ENTERED this program holds
        self.dead_count = 0
        self.rewritten = 0  # places the rewrite changed
        self.sub_body = None

    def pick(self, items):
        return self.r.choice(items)

    def has(self, shape):
        return shape not in self.without

    # --- expressions -----------------------------------------------------------------------
    def int_expr(self, ctx, depth=0):
        choices = ["const", "const", "V", "T"]
        if ctx["vars"]:
            choices += ["var", "var"]
        if ctx["valued_traps"]:
            choices.append("trap")
        if ctx.get("valued_pre"):
            choices.append("local pre")
        if ctx.get("valued_now"):
            choices.append("local value")
        if depth < 2:
            choices += ["bin", "bin", "pre", "neg"]
            if self.user_c:
                choices += ["F", "T twice"]
        c = self.pick(choices)
        if c == "F":
            return f"F({self.int_expr(ctx, depth + 1)}, {self.int_expr(ctx, depth + 1)})"
        if c == "T twice":
            return f"(?T {self.pick(['+', '-', '*'])} ?T)"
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
        if c == "local pre":
            return f"pre(?{self.pick(ctx['valued_pre'])})"
        if c == "local value":
            return f"?{self.pick(ctx['valued_now'])}"
        if c == "neg":
            return f"- {self.int_expr(ctx, depth + 1)}"
        op = self.pick(["+", "-", "*", "mod"])
        left = self.int_expr(ctx, depth + 1)
        if op == "mod":
            return f"({left} mod {self.r.randint(2, 5)})"
        return f"({left} {op} {self.int_expr(ctx, depth + 1)})"

    def bool_expr(self, ctx):
        choices = ["cmp", "cmp", "and", "not", "lit"]
        if self.has("valued pre tests"):
            choices.append("pre cmp")
        c = self.pick(choices)
        if c == "lit":
            return self.pick(["true", "false"])
        if c == "and":
            return f"({self.bool_expr(ctx)} {self.pick(['and', 'or'])} {self.bool_expr(ctx)})"
        if c == "not":
            return f"not ({self.bool_expr(ctx)})"
        op = self.pick(["=", "<>", "<", "<=", ">", ">="])
        if c == "pre cmp":
            name = self.pick(ctx["valued_pre"]) if ctx.get("valued_pre") and self.r.random() < 0.5 else "V"
            return f"pre(?{name}) {op} {self.r.randint(-2, 6)}"
        return f"{self.int_expr(ctx, 1)} {op} {self.int_expr(ctx, 1)}"

    def pre_of(self, ctx):
        """pre of a signal the context may test, or of one it may test through pre only."""
        # The local signals, fewer than the others, are taken as often as all the others.
        local = [n for n in ctx["tests"] + ctx["pre_only"] if n.startswith("S")]
        name = self.pick(local if local and self.r.random() < 0.5 else ctx["tests"] + ctx["pre_only"])
        if self.rewrite == "pre shift" and name in SHIFTED and ctx["main"]:
            self.rewritten += 1
            return SHIFTED[name]
        return f"pre({name})"

    def sig_expr(self, ctx, depth=0):
        c = self.pick(["sig", "sig", "sig"] + (["and", "or", "not", "pre"] if depth < 2 else []))
        if c == "sig":
            local = [n for n in ctx["tests"] if n.startswith("S")]
            return self.pick(local if local and self.r.random() < 0.5 else ctx["tests"])
        if c == "pre":
            return self.pre_of(ctx)
        if c == "not":
            return f"not {self.sig_expr(ctx, depth + 1)}"
        return f"({self.sig_expr(ctx, depth + 1)} {c} {self.sig_expr(ctx, depth + 1)})"

    def event(self, ctx):
        """A signal event as await and the preemptions take it: a name or a bracketed expression."""
        e = self.sig_expr(ctx)
        return e if e.isidentifier() else f"[{e}]"

    def occurrence_parts(self, ctx):
        """(count or None, immediate, event) of a delay."""
        c = self.pick(["next", "next", "immediate", "count"])
        if c == "immediate":
            return None, True, self.event(ctx)
        if c == "count":
            return self.r.randint(1, 3), False, self.event(ctx)
        return None, False, self.event(ctx)

    def occurrence(self, ctx):
        count, immediate, event = self.occurrence_parts(ctx)
        if immediate:
            return "immediate " + event
        return f"{count} {event}" if count else event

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
            if self.user_c:
                choices.append("call")
        c = self.pick(choices)
        if c == "call":
            return f"call P({self.pick(ctx['vars'])})({self.int_expr(ctx)})"
        if c == "emit":
            return self.emit(ctx)
        if c == "pause":
            return "pause"
        if c == "nothing":
            return "nothing"
        if c == "await":
            count, immediate, event = self.occurrence_parts(ctx)
            if count and self.rewrite == "await unrolled":
                self.rewritten += count > 1
                return ";\n".join([f"await {event}"] * count)
            return f"await {'immediate ' if immediate else ''}{f'{count} ' if count else ''}{event}"
        if c == "assign":
            # kept small so that repeated assignments never overflow
            return f"{self.pick(ctx['vars'])} := ({self.int_expr(ctx)}) mod 97"
        name = self.pick(ctx["traps"])
        if name in ctx["valued_trap_names"]:
            return f"exit {name}({self.int_expr(ctx)})"
        return f"exit {name}"

    def stmt(self, ctx, depth):
        text = self.statement(ctx, depth)
        if self.rewrite == "dead code" and self.dead.random() < 0.2:
            text = self.dead_code(ctx, text)
        return text

    def dead_code(self, ctx, p):
        """p with code around it that changes no reaction."""
        self.rewritten += 1
        self.dead_count += 1
        kind = self.dead.choice(["present", "par", "signal", "trap", "nothing"])
        if kind == "present":
            tested = self.dead.choice(ctx["tests"])
            if self.dead.random() < 0.5:
                tested = f"pre({self.dead.choice(ctx['tests'] + ctx['pre_only'])})"
            return f"present {tested} then\nnothing\nend present;\n[\n{p}\n]"
        if kind == "par":
            return f"[\n[\n{p}\n]\n||\nnothing\n]"
        if kind == "signal":
            return f"signal Z{self.dead_count} in\n{p}\nend signal"
        if kind == "trap":
            return f"trap D{self.dead_count} in\n{p}\nend trap"
        return f"[\n{p}\n];\nnothing"

    def local_signal(self, ctx, d):
        """A local signal: emitted by one branch and tested by the other, or tested through pre
        only; declared around a loop, inside one, or alone."""
        self.local_count += 1
        name = f"S{self.local_count}"
        if ctx["no_par"] or self.r.random() < 0.5:
            body = self.stmt(dict(ctx, emits=ctx["emits"] + [name], pre_only=ctx["pre_only"] + [name]), d)
        else:
            emitter = self.stmt(dict(ctx, emits=ctx["emits"] + [name], pre_only=ctx["pre_only"] + [name]), d)
            tester = self.stmt(dict(ctx, tests=ctx["tests"] + [name]), d)
            body = f"[\n[\n{emitter}\n]\n||\n[\n{tester}\n]\n]"
        where = self.pick(["alone", "around a loop", "in a loop"])
        if where == "around a loop":
            return f"signal {name} in\nloop\n{body};\npause\nend loop\nend signal"
        if where == "in a loop":
            return f"loop\nsignal {name} in\n{body}\nend signal\neach {self.event(ctx)}"
        return f"signal {name} in\n{body}\nend signal"

    def reentered_pre(self, ctx, d):
        """pre in a parallel that the loop around it leaves and enters again in one instant."""
        s = lambda: self.stmt(ctx, d)
        test = self.pre_of(ctx)
        branch = f"present {test} then\n{s()}\nelse\n{s()}\nend present"
        if self.r.random() < 0.5:
            return f"loop\n[\n[\n{branch}\n]\n||\npause\n]\nend loop"
        self.trap_count += 1
        name = f"T{self.trap_count}"
        return f"loop\ntrap {name} in\n[\n{branch}\n]\n||\n[\npause;\nexit {name}\n]\nend trap\nend loop"

    def plain_event(self, ctx):
        """Mostly a signal alone, so that the random inputs often make the instants that matter."""
        return self.pick(ctx["tests"]) if self.r.random() < 0.6 else self.event(ctx)

    def killed_branch(self, ctx, d):
        """A branch that can end in the instant its parallel is entered, or wait until it is killed."""
        c = self.pick(["present else halt", "present else halt", "await immediate", "await immediate", "nothing",
                       "stmt"])
        if c == "present else halt":
            self.made.add("present else halt branch")
            return f"present {self.plain_event(ctx)} else\nhalt\nend present"
        if c == "await immediate":
            self.made.add("await immediate branch")
            return f"await immediate {self.plain_event(ctx)}"
        if c == "nothing":
            self.made.add("nothing branch")
            return "nothing"
        return self.stmt(ctx, d)

    def reentered_par(self, ctx, d):
        """A parallel that a preemption or a sibling's exit leaves and a loop enters again in the same
        instant, one branch having ended in an earlier instant (pause, await) while another can end at
        once (present S else halt, await immediate, nothing): the branches of the new incarnation must
        not be taken as ended. Around it, sometimes, a valued local signal emitted by the first branch,
        whose pre is read after a data test on it."""
        inner = dict(ctx)
        valued = None
        if self.r.random() < 0.4:
            self.valued_count += 1
            valued = f"SV{self.valued_count}"
            inner["valued_pre"] = ctx.get("valued_pre", []) + [valued]
        branches = [self.killed_branch(inner, d)]
        # The branch that surely pauses keeps the loop from restarting in the instant it started.
        sure = self.pick(["pause", "pause", "pause", "await", "stmt"])
        branches.append({"pause": lambda: "pause", "await": lambda: f"await {self.plain_event(ctx)}",
                         "stmt": lambda: f"{self.stmt(inner, d)};\npause"}[sure]())
        for _ in range(self.pick([0, 0, 1, 1, 2])):
            extra = self.pick(["killed", "pause", "nothing"])
            branches.append(self.killed_branch(inner, d) if extra == "killed" else extra)
        if len(branches) > 2:
            self.made.add("three or more branches")
        self.r.shuffle(branches)
        if valued:
            self.made.add("valued local pre after a data test")
            now = dict(inner, valued_now=[valued])
            op = self.pick(["=", "<>", "<", "<=", ">", ">="])
            branches[0] = (f"emit {valued}({self.int_expr(inner)});\n"
                           f"if pre(?{valued}) {op} {self.r.randint(-2, 6)} then\n{self.stmt(now, d)}\nend if;\n"
                           f"emit W(pre(?{valued}));\n{branches[0]}")
        body = "[\n" + "\n||\n".join(f"[\n{b}\n]" for b in branches) + "\n]"
        if self.r.random() < 0.5:
            body += f";\n{self.stmt(ctx, d)}"
        if valued:
            body = f"signal {valued} := 0 : combine integer with + in\n{body}\nend signal"
        how = self.pick(["each", "every", "abort", "weak abort", "trap"])
        self.made.add(f"killed by {how}")
        if how == "each":
            return f"loop\n{body}\neach {self.plain_event(ctx)}"
        if how == "every":
            return f"every {self.occurrence(ctx)} do\n{body}\nend every"
        if how in ("abort", "weak abort"):
            # A delay that is not immediate: the body pauses before the preemption can take it.
            count = self.pick(["", "", "2 "])
            return f"loop\n{how}\n{body}\nwhen {count}{self.plain_event(ctx)}\nend loop"
        self.trap_count += 1
        name = f"T{self.trap_count}"
        return f"loop\ntrap {name} in\n[\n{body}\n]\n||\n[\nawait {self.plain_event(ctx)};\nexit {name}\n]\nend trap\nend loop"

    def statement(self, ctx, depth):
        self.budget -= 1
        if depth >= self.max_depth or self.budget <= 0:
            return self.leaf(ctx)
        kinds = ["leaf", "leaf", "seq", "seq", "present", "if", "await_do", "await_cases", "abort",
                 "weak", "suspend", "upto", "watching", "every", "loop", "loop_each", "repeat",
                 "trap", "valued_trap", "var", "sustain", "present_cases", "halt_abort"]
        if not ctx["no_par"]:
            kinds += ["par", "run"]
            if self.has("re-entered pre"):
                kinds.append("reentered_pre")
            if self.has("re-entered parallels"):
                kinds += ["reentered_par", "reentered_par"]
        if self.has("local signals"):
            kinds.append("local")
        k = self.pick(kinds)
        d = depth + 1
        s = lambda: self.stmt(ctx, d)
        if k == "leaf":
            return self.leaf(ctx)
        if k == "seq":
            return f"{s()};\n{s()}"
        if k == "par":
            return f"[\n[ {s()} ]\n||\n[ {s()} ]\n]"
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
        if k == "local":
            return self.local_signal(ctx, d)
        if k == "reentered_pre":
            return self.reentered_pre(ctx, d)
        if k == "reentered_par":
            return self.reentered_par(ctx, d)
        if k == "run":
            actual_in, actual_out, count = self.pick(ctx["tests"]), self.pick(ctx["emits"]), self.r.randint(1, 3)
            if self.rewrite == "run inlined":
                self.rewritten += 1
                renamings = {"SI": actual_in, "SO": actual_out, "SK": str(count)}
                return re.sub(r"\b(SI|SO|SK)\b", lambda m: renamings[m.group(1)], self.sub_body)
            return f"run sub [signal {actual_in} / SI, {actual_out} / SO; constant {count} / SK]"
        raise AssertionError(k)


def indent(text):
    return "\n".join("   " + line for line in text.splitlines())


def generate(seed, rewrite=None, without=(), user_c=False):
    """(source text, places the rewrite changed, shapes of RE_ENTERED made) of the program of this
    seed: the submodule sub when the main module rnd runs it, then rnd. With user_c the program
    calls the function and the procedure of USER_C."""
    g = Gen(seed, rewrite, without, user_c=user_c)
    declarations = USER_C_DECLARATIONS if user_c else ""
    base = dict(vars=[], traps=[], valued_trap_names=[], valued_traps=[], no_par=False, pre_only=[], main=True)
    sub_ctx = dict(base, tests=["SI"], emits=["SO"], no_par=True, main=False)
    g.sub_body = f"loop\n{g.stmt(sub_ctx, 2)};\nawait SK SI;\nemit SO;\npause\nend loop"
    g.budget = 40
    inout = g.has("inputoutput")
    layers = []
    for k in range(3):
        tests = INPUTS + [f"L{j}" for j in range(k)] + (["IO"] if inout and k > 0 else [])
        emits = OUTPUTS + ([f"L{k}"] if k < 2 else []) + (["IO"] if inout and k == 0 else [])
        ctx = dict(base, tests=tests, emits=emits)
        g.budget = 14
        # A parallel left and entered again in one instant hides deep in the other statements, where the
        # random inputs seldom reach it: a layer is one now and then.
        if g.has("re-entered parallels") and g.r.random() < 0.3:
            layers.append(g.reentered_par(ctx, 1))
        else:
            layers.append(g.stmt(ctx, 0))
    sub = ("module sub:\nconstant SK : integer;\n" + declarations + "input SI, V : integer;\nsensor T : integer;\n"
           "output SO, W : combine integer with +;\n\n" + g.sub_body + "\nend module\n")
    body = "\n||\n".join(f"[\n{indent(layer)}\n]" for layer in layers)
    inputs = INPUTS + ([SHIFTED[i] for i in INPUTS] if rewrite == "pre shift" else [])
    main = (f"% random program, seed {seed}\nmodule rnd:\n{declarations}input {', '.join(inputs)}, V : integer;\n"
            + ("inputoutput IO;\n" if inout else "") +
            f"sensor T : integer;\noutput {', '.join(OUTPUTS)}, W : combine integer with +;\n\n"
            f"signal L0, L1 in\n{indent(body)}\nend signal\nend module\n")
    # A module that nothing runs would be a second root with C of its own, whose outputs the
    # harness of the main module does not define: the submodule comes only with a run of it.
    return (sub + "\n" if "run sub" in main else "") + main, g.rewritten, g.made


def program(seed, without=(), user_c=False):
    """Source text of the random program of this seed."""
    return generate(seed, None, without, user_c)[0]


def re_entered_shapes(seed, without=()):
    """The shapes of RE_ENTERED that the program of this seed holds."""
    return generate(seed, None, without)[2]


def rewritten(seed, rewrite, without=()):
    """Source text of the program of this seed rewritten, or None when the rewrite changes nothing."""
    text, places, _ = generate(seed, rewrite, without)
    return text if places else None


def reactions(seed, instants=20, without=()):
    """A reactions file for the program of this seed: the interface and random inputs; the outputs
    are left empty (the roads are compared with each other, not with an expectation)."""
    r = random.Random(seed * 7919 + 1)
    inout = "inputoutput" not in without
    lines = ["module rnd", f"input {', '.join(INPUTS)}, V : integer"] + (["inputoutput IO"] if inout else []) + \
            ["sensor T : integer", f"output {', '.join(OUTPUTS)}, W : integer", "---"]
    for i in range(instants):
        present = [s for s in INPUTS if r.random() < 0.35]
        if r.random() < 0.4:
            present.append(f"V({r.randint(-5, 9)})")
        if i == 0 or r.random() < 0.2:
            present.append(f"T({r.randint(0, 9)})")
        if inout and r.random() < 0.25:
            present.append("IO")
        lines.append(" ".join(present) + " >")
    return "\n".join(lines) + "\n"


def rewritten_inputs(rewrite, text):
    """The reactions file of a rewritten program, from the original's: the pre shift adds its inputs,
    each present in the instant after the one where its input was."""
    if rewrite != "pre shift":
        return text
    head, _, body = text.partition("---\n")
    head = head.replace(f"input {', '.join(INPUTS)}, ", f"input {', '.join(INPUTS + list(SHIFTED.values()))}, ")
    lines, before = [], set()
    for line in body.splitlines():
        left, _, right = line.partition(">")
        now = set(left.split())
        shifted = [SHIFTED[i] for i in INPUTS if i in before]
        lines.append(" ".join(left.split() + shifted) + " >" + right)
        before = now
    return head + "---\n" + "\n".join(lines) + "\n"
