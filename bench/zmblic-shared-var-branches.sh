#!/usr/bin/env bash
# Times zmblic on one parallel statement of COUNT (default 20000) branches that each read the same
# variable, and a last branch that writes it (one shared-variable error). Each use asks whether a
# concurrent branch used the variable, so the time should grow about linearly with COUNT: try
# COUNT, 2*COUNT, 4*COUNT. Run by hand against a Release build:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target zmblic
#   bench/zmblic-shared-var-branches.sh build-release [COUNT]
set -e
build=${1:-build}
count=${2:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$count" 'BEGIN {
  print "module Branches:"
  print "output O : integer;"
  print "var V := 0 : integer in"
  for (i = 1; i <= n; i++) { if (i > 1) print "||"; print "  emit O(V)" }
  print "||"
  print "  V := 1"
  print "end var"
  print "end module"
}' > "$work/branches.zmbl"
echo "$count branches reading one variable"
time ("$build/bin/zmblic" -s "$work/branches.zmbl" 2>/dev/null || true)
