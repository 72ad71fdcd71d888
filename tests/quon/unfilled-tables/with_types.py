# Writes the module of argv[1] with its types table headed "types: argv[2]" and keeping the first
# argv[3] of its entries.
import sys

text = open(sys.argv[1]).read()
head, rest = text.split("\ntypes: ", 1)
entries, tail = rest.split("\nend:\n", 1)
lines = entries.split("\n")[1:1 + int(sys.argv[3])]
sys.stdout.write(head + "\ntypes: " + sys.argv[2] + "\n" + "".join(l + "\n" for l in lines) + "end:\n" + tail)
