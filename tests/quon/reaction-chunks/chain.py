# Writes m.ssc: a module of 1,205 equations, more than two chunks of the reaction. A chain of 1,200
# negations carries the test of I from the first equation to the last (each link read twice, so
# each is stored); O is emitted at its end, and a register carries it into the next instant for P.
n = 1200
lines = ["ssc5:", "module: M", "signals: 3", "0: input: I 0 pure: bool: 0", "1: output: O 1 pure:",
         "2: output: P 2 pure:", "end:", "variables: 1", "0: $0 %sigbool: 0%", "end:", "actions: 3",
         "0: present: 0", "1: output: 1", "2: output: 2", "end:",
         f"equations: {n + 5}", "registers: 1", f"return: {n + 3} 0", f"halting: {n + 3}", "0: wire: @0"]
for k in range(1, n + 1):
    lines.append(f"{k}: wire: or:(!{k - 1},!{k - 1})")
lines += [f"{n + 1}: act:1 cond:{n}", f"{n + 2}: act:2 cond:{n + 4}", f"{n + 3}: wire: !$1",
          f"{n + 4}: reg0: {n}", "end:", "", "endmodule:"]
open("m.ssc", "w").write("\n".join(lines) + "\n")
