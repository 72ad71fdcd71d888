#!/usr/bin/env bash
# Times zmblic on one module with COUNT (default 20000) input signals, as many output signals and
# a block of as many local variables, every one of them used in the body: each declaration and
# each use is a lookup in the environment, so the time should grow about linearly with COUNT.
# Run by hand against a Release build:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target zmblic
#   bench/zmblic-many-declarations.sh build-release [COUNT]
set -e
build=${1:-build}
count=${2:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$count" 'BEGIN {
  print "module Many:"
  for (i = 1; i <= n; i++) printf "input I%d;\noutput O%d;\n", i, i
  printf "var "
  for (i = 1; i <= n; i++) printf "v%d : integer%s\n", i, (i < n ? "," : "")
  print "in"
  for (i = 1; i <= n; i++) printf "  v%d := %d;\n  present I%d then emit O%d end;\n", i, i, i, i
  print "  nothing"
  print "end var"
  print "end module"
}' > "$work/many.zmbl"
echo "$count signals of each kind, $count variables: $(wc -l < "$work/many.zmbl") lines"
time "$build/bin/zmblic" -s "$work/many.zmbl"
