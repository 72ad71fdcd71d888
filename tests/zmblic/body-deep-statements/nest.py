# nest.py DEPTH INNER: a module whose body nests DEPTH statements, one per line, cycling through
# abort, present, if, every, repeat, weak abort, loop and suspend, around the statement INNER.
import sys

depth, inner = int(sys.argv[1]), sys.argv[2]
forms = [
    ('abort', 'when I'),
    ('present I then', 'end present'),
    ('if V = 0 then', 'end if'),
    ('every I do', 'end every'),
    ('repeat 2 times', 'end repeat'),
    ('weak abort', 'when J'),
    ('loop', '; pause end loop'),
    ('suspend', 'when J'),
]
lines = ['module D:', 'input I, J;', 'output O;', 'var V := 0 : integer in']
lines += [forms[i % len(forms)][0] for i in range(depth)]
lines.append(inner + '; pause')
lines += [forms[i % len(forms)][1] for i in reversed(range(depth))]
lines += ['end var', 'end module']
with open('m.zmbl', 'w') as f:
    f.write('\n'.join(lines) + '\n')
