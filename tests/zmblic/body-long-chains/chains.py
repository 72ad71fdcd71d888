# Writes a module with a sum of 100000 terms and an if with 20000 elsif parts, whose last part
# names an undeclared signal: checking them must not exhaust the stack.
terms = 100000
tests = 20000
with open('m.zmbl', 'w') as f:
    f.write('module M:\noutput O : integer;\nvar V := 0 : integer in\n')
    f.write('  emit O(' + ' + '.join(['V'] * terms) + ');\n')
    f.write('  if V = 0 then emit O(0)\n')
    for i in range(1, tests):
        f.write('  elsif V = %d then emit O(%d)\n' % (i, i))
    f.write('  else emit X end if\nend var\nend module\n')
