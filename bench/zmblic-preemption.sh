#!/bin/sh
# Times zmblic on two generated modules: BLOCKS trap blocks in sequence (default 5000), each a
# parallel exited from one branch with a handler, a weak abortion with two cases and an exec; and
# DEPTH nested traps under abortions (default 300) whose innermost exit leaves them all. Every
# dialect is run; the time of each run is what to look at (well under a second in a Release build).
# Run by hand:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target zmblic
#   bench/zmblic-preemption.sh build-release [BLOCKS] [DEPTH]
set -e
build=${1:-build}
blocks=${2:-5000}
depth=${3:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$blocks" 'BEGIN {
  print "module Wide:"
  print "task t()();"
  print "input S, A, B;"
  print "output O, P;"
  for (i = 1; i <= n; i++) printf "return R%d;\n", i
  for (i = 1; i <= n; i++) {
    printf "trap T%d in exit T%d || pause handle T%d do emit O end trap;\n", i, i, i
    printf "weak abort halt when case A do emit O case B do emit P end weak abort;\n"
    printf "exec t()() return R%d;\n", i
  }
  print "nothing"
  print "end module"
}' > "$work/wide.zmbl"
awk -v d="$depth" 'BEGIN {
  print "module Deep:"
  print "input S;"
  for (i = 0; i < d; i++) printf "trap T%d in abort [\n", i
  print "exit T0"
  for (i = 0; i < d; i++) print "|| pause] when S end trap"
  print "end module"
}' > "$work/deep.zmbl"
for source in wide deep; do
  for options in "" "-noic8" "-noic8 -v3" "-weakdog"; do
    start=$(date +%s.%N)
    "$build/bin/zmblic" $options "$work/$source.zmbl" > "$work/out.ic"
    end=$(date +%s.%N)
    printf '%-5s %-11s %8d bytes  %.3f s\n' "$source" "${options:-ic8}" "$(wc -c < "$work/out.ic")" \
      "$(echo "$end - $start" | bc)"
  done
done
