#!/bin/sh
# Times zmblic on a generated source of LINES lines (default 100000): one module whose body is a
# long sequence of assignments and emissions, plus comments, strings and numbers.
# Run by hand against a Release build:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target zmblic
#   bench/zmblic-large-source.sh build-release [LINES]
set -e
build=${1:-build}
lines=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$lines" 'BEGIN {
  print "module Big:"
  print "input I; output O(integer);"
  print "var x : integer, s : string, d : double in"
  for (i = 1; i < n - 3; i++) {
    if (i % 5 == 0) printf "  %% line comment %d\n", i
    else if (i % 5 == 1) printf "  x := x + %d * (x - 1) mod 7;\n", i
    else if (i % 5 == 2) printf "  emit O(x) ; s := \"text \"\"%d\"\"\";\n", i
    else if (i % 5 == 3) printf "  d := %d.25e-3 %%{ block %%{ nested }%% }%% ;\n", i
    else printf "  present I then x := %d end;\n", i
  }
  print "  nothing"
  print "end var"
  print "end module"
}' > "$work/big.zmbl"
echo "$(wc -l < "$work/big.zmbl") lines, $(wc -c < "$work/big.zmbl") bytes"
time "$build/bin/zmblic" -stat "$work/big.zmbl"
