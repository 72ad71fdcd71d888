# Writes m.ssc, a module whose conditions are chains of thousands of counter tests, and expected,
# what the module must print for the instants of the file instants. Each test of a counter
# decrements it, so the outputs tell how many tests of each chain ran: the tests after the one that
# decides a chain must not run.
#   python3 chains.py M
# M is the length of a chain of wires that are printed in place one in the next; at 1,000 the
# module has more equations than one chunk of the reaction.
import sys

N = 1500          # operands of each chain
START1, START2 = 1600, 2500
M = int(sys.argv[1])

# Equations: w0 = I; w1 = or of N tests of V1 (stored: its tests keep it in its place);
# w2 = or(w1, false, N tests of V2); O when w2; V1 := START1 when I; w5 = and(I, I, N tests of
# V2); P when w5; V2 := START2 when w2 (after w5); a register carries "not w2", halting never.
# The operands negated four times keep w2 and w5 as expressions, the others are packed terms.
eqs = ["wire: @0",
       "wire: or:(" + ",".join(["@3"] * N) + ")",
       "wire: or:(1,! ! ! ! $0," + ",".join(["@4"] * N) + ")",
       "act:1 cond:2",
       "act:5 cond:0",
       "wire: and:(0,! ! ! ! 0," + ",".join(["@4"] * N) + ")",
       "act:2 cond:5",
       "act:6 cond:2"]
# Q when I or not the register: a chain of M wires, each read once and so printed in place in
# the next, alternately or-ing w0 and the negated register into the chain, and-ed with true (so
# the chain is an operand in parentheses).
reg = len(eqs) + M + 2 + 1
first = len(eqs)
eqs.append(f"wire: or:(0,! {reg})")
for k in range(1, M):
    eqs.append(f"wire: or:({first + k - 1},{'0' if k % 2 else '! ' + str(reg)})")
eqs.append(f"wire: and:({first + M - 1},! $0)")
eqs.append(f"act:7 cond:{first + M}")
halt = len(eqs)
eqs.append("wire: !$1")
eqs.append("reg0: ! 2")
assert len(eqs) - 1 == reg
lines = ["ssc5:", "module: M", "signals: 4", "0: input: I 0 pure: bool: 0", "1: output: O 1 pure:",
         "2: output: P 2 pure:", "3: output: Q 3 pure:", "end:", "variables: 3", "0: $0 %sigbool: 0%", "1: $1", "2: $1", "end:",
         "actions: 8", "0: present: 0", "1: output: 1", "2: output: 2", "3: dsz: 1", "4: dsz: 2",
         f"5: call: $1 (1) (#{START1})", f"6: call: $1 (2) (#{START2})", "7: output: 3", "end:",
         f"equations: {len(eqs)}", "registers: 1", f"return: {halt} 0", f"halting: {halt}"]
lines += [f"{k}: {e}" for k, e in enumerate(eqs)]
lines += ["end:", "", "endmodule:"]
open("m.ssc", "w").write("\n".join(lines) + "\n")


# The same reaction, evaluated here with the short circuit of "||" and "&&".
def dsz(counter, v):
    v[counter] -= 1
    return v[counter] <= 0


v = {1: 0, 2: 0}
r = False
out = []
with open("instants") as f:
    for k, line in enumerate(f, 1):
        i = "I" in line
        w1 = any(dsz(1, v) for _ in range(N))
        w2 = w1 or any(dsz(2, v) for _ in range(N))
        said = []
        if w2: said.append("O")
        if i: v[1] = START1
        w5 = i and all(dsz(2, v) for _ in range(N))
        if w5: said.append("P")
        if w2: v[2] = START2
        if i or not r: said.append("Q")
        r = not w2
        out.append(f"{k}:" + "".join(" " + s for s in said) + f" V1={v[1]} V2={v[2]}")
open("expected", "w").write("\n".join(out) + "\n")
