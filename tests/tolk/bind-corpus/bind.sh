#!/bin/sh
# Binds every corpus program, in ic8 and in ic7: zmblic | tolk must succeed and
# write a module. brame reads the ic8 signal forms only: the lc of the ic8 runs must translate into sc,
# sorvex must sort that sc, and trov must read the sc8 form and build its automaton. Prints one line per failure and exits non-zero on any.
failed=0
mkdir -p work
for src in "$SRC"/examples/corpus/*.zmbl; do
    name=$(basename "$src" .zmbl)
    for dialect in ic8 ic7; do
        flag=
        [ "$dialect" = ic7 ] && flag=-noic8
        out=work/$name.$dialect
        if ! zmblic $flag "$src" >"$out.ic" 2>"$out.err"; then
            # The older dialect cannot say everything; the front end's own tests cover its refusals.
            [ "$dialect" = ic7 ] && continue
            echo "$dialect $name: zmblic refuses it"; failed=1; continue
        fi
        if ! tolk "$out.ic" >"$out.lc" 2>"$out.err"; then
            echo "$dialect $name: tolk fails: $(sed -n 's/^        //p' "$out.err" | head -n 1)"; failed=1; continue
        fi
        if [ ! -s "$out.lc" ]; then
            echo "$dialect $name: tolk wrote nothing"; failed=1; continue
        fi
        [ "$dialect" = ic7 ] && continue
        if ! brame "$out.lc" >"$out.sc" 2>"$out.err"; then
            echo "$dialect $name: brame fails: $(sed -n 's/^        //p' "$out.err" | head -n 1)"; failed=1; continue
        fi
        if ! sorvex "$out.sc" >/dev/null 2>"$out.err"; then
            echo "$dialect $name: sorvex fails: $(sed -n 's/^        //p' "$out.err" | head -n 1)"; failed=1
        fi
        if ! brame -sc8 "$out.lc" >"$out.sc8" 2>"$out.err" || ! trov "$out.sc8" >"$out.oc" 2>"$out.err"; then
            echo "$dialect $name: brame -sc8 | trov fails: $(head -n 2 "$out.err" | tr '\n' ' ')"; failed=1
        fi
    done
done
rm -rf work
exit $failed
