# A module whose test nests n pre's around its input: brame refuses the nesting at any depth.
import sys

n = int(sys.argv[1])
print("module nested_pre:\ninput S;\noutput O;")
print("present " + "pre(" * n + "S" + ")" * n + " then emit O end")
print("end module")
