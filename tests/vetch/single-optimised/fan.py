#!/usr/bin/env python3
"""Writes a module whose N parallel loops each emit the single signal O when their own input is
present, then pause (a register each); with "cyclic", two more loops hold a cycle through the
signals S and T that the input A breaks in every state, so vetch must make the network acyclic.

  fan.py N [cyclic] > m.zmbl
"""
import sys

n = int(sys.argv[1])
cyclic = sys.argv[2:] == ["cyclic"]
inputs = ", ".join(["A"] * cyclic + [f"B{i}" for i in range(n)])
branches = [f"   loop present B{i} then emit O({i}) end; pause end loop" for i in range(n)]
if cyclic:
    branches += ["   loop present A then present S then emit T end end; pause end loop",
                 "   loop present A else present T then emit S end end; pause end loop"]
outputs = "O : integer" + (", S, T" if cyclic else "")
print(f"module fan:\ninput {inputs};\noutput {outputs};\n[\n" + "\n||\n".join(branches) + "\n]\nend module")
