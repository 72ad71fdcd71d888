# A sequence of n emissions and gotos, one after the other, then the return.
import sys

n = int(sys.argv[1])
print("ic8:\nmodule: C\n\ninstances: 1\nroot: 0\n0: C 0 \"\" \"c.zmbl\"\nend:\n")
print("signals: 1\n0: output: O 0 pure:\nend:\n\nactions: 1\n0: output: 0\nend:\n\npauses: 1\n0:\nend:\n")
print(f"statements: {n + 1}\nstartpoint: 1\ngoloops: 0\nexitlevels: 2\n0: Return: 0")
for i in range(1, n + 1):
    nxt = i + 1 if i < n else 0
    print(f"{i}: Emit: [0] ({nxt})" if i % 2 else f"{i}: Goto: ({nxt})")
print("end:\n\nendmodule:")
