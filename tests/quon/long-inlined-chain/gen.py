# A chain of N wires, each the negation of the one before and used once, so each is inlined into the
# next; the last feeds the action, the returned and the halting expression.
import sys

n = int(sys.argv[1])
with open("chain.ssc", "w") as f:
    f.write("ssc5:\nmodule: M\nsignals: 1\n0: output: O 0 pure:\nend:\nactions: 1\n0: output: 0\nend:\n")
    f.write(f"equations: {n + 1} registers: 0 return: {n - 1} 0 halting: {n - 1}\n")
    f.write("0: wire: $1\n")
    for i in range(1, n):
        f.write(f"{i}: wire: !{i - 1}\n")
    f.write(f"{n}: act:0 cond:{n - 1}\n")
    f.write("end:\nendmodule:\n")
