#!/bin/sh
# Times zmblic writing the ic of a generated module of STATEMENTS statements (default 10000):
# emissions, valued emissions reading signals, assignments, presence tests, data tests, an elsif
# chain, pauses, loops and counted repeats, in the three dialects. The written ic is checked for
# size only; the time of each run is what to look at (well under a second in a Release build).
# Run by hand:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target zmblic
#   bench/zmblic-ic-statements.sh build-release [STATEMENTS]
set -e
build=${1:-build}
statements=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$statements" 'BEGIN {
  print "module Big:"
  print "input I : integer, J;"
  print "output O : integer, P;"
  print "var x := 0 : integer in"
  print "loop"
  for (i = 1; i <= n; i++) {
    k = i % 8
    if (k == 0) printf "  emit P;\n"
    else if (k == 1) printf "  emit O(?I + x * %d);\n", i
    else if (k == 2) printf "  x := x + %d;\n", i
    else if (k == 3) printf "  present J then emit P else x := %d end present;\n", i
    else if (k == 4) printf "  if x > %d then emit P elsif x = %d then x := 0 else pause end if;\n", i, i
    else if (k == 5) printf "  pause;\n"
    else if (k == 6) printf "  repeat 2 times emit P; pause end repeat;\n"
    else printf "  signal S in emit S end signal;\n"
  }
  print "  nothing"
  print "end loop"
  print "end var"
  print "end module"
}' > "$work/big.zmbl"
echo "$statements statements, $(wc -c < "$work/big.zmbl") bytes of source"
for options in "" "-noic8" "-noic8 -v3"; do
  echo "zmblic $options"
  time "$build/bin/zmblic" $options "$work/big.zmbl" > "$work/big.ic"
  echo "  $(grep -c '' "$work/big.ic") lines of ic"
done
