#!/bin/sh
# Compiles every test program with zmblic in ic8 and in ic7, reads the ic back with tolk -parseonly, reads
# that echo back again and requires the second echo to equal the first. Prints one line per failing
# program and dialect; exits non-zero on any failure. A program zmblic refuses fails unless it is listed,
# with its dialect and the reason, in the file "skip" next to this script.
#
#   roundtrip.sh                          all programs below $SRC
#   roundtrip.sh one DIALECT FILE LISTED  one program (FILE relative to $SRC; LISTED: 1 if in "skip")

# The text of a tool's first message, for the failure line.
first_message() {
    sed -n 's/^        //p' "$1" | head -n 1
}

if [ "$1" = one ]; then
    dialect=$2 rel=$3 listed=$4
    out=work/$dialect/$rel
    flag=
    [ "$dialect" = ic7 ] && flag=-noic8
    if ! zmblic $flag "$SRC/$rel" >"$out.ic" 2>"$out.err"; then
        [ "$listed" = 1 ] && exit 0
        echo "$dialect $rel: zmblic refuses it: $(first_message "$out.err")"
        exit 1
    fi
    if [ "$listed" = 1 ]; then
        echo "$dialect $rel: listed in skip, but zmblic now accepts it"
        exit 1
    fi
    if ! tolk -parseonly "$out.ic" >"$out.echo" 2>"$out.err"; then
        echo "$dialect $rel: tolk refuses the ic: $(first_message "$out.err")"
        exit 1
    fi
    # The echo prints only two of the five indexes of a valued channel ("single: v p u"), a form the reader
    # does not take back; give it the long form again, the two dropped indexes undefined.
    sed -E 's/ (single|multiple): ([0-9]+) (-|[$]?[0-9]+) (-|[$]?[0-9]+) / \1: \2 - \3 - \4 /' \
        "$out.echo" >"$out.long"
    if ! tolk -parseonly "$out.long" >"$out.echo2" 2>"$out.err"; then
        echo "$dialect $rel: tolk refuses its own echo: $(first_message "$out.err")"
        exit 1
    fi
    if ! diff=$(cmp "$out.echo" "$out.echo2" 2>&1); then
        echo "$dialect $rel: the echo of the echo differs from the echo: ${diff#*echo2 }"
        exit 1
    fi
    exit 0
fi

here=$(cd "$(dirname "$0")" && pwd)
mkdir -p work
( cd "$SRC" && { ls examples/corpus/*.zmbl examples/demo/demo.zmbl
                 find tests/zmblic \( -path 'tests/zmblic/ic-*' -o -path 'tests/zmblic/code-*' \
                                      -o -path 'tests/zmblic/decl-valid*' \) -name '*.zmbl'; } ) | sort >work/programs
if [ ! -s work/programs ]; then
    echo "no test program found below $SRC"
    exit 1
fi
# One line per program and dialect: dialect, program, 1 when listed in skip; and a skip entry naming no
# program is itself a failure.
awk 'FILENAME == ARGV[1] { if ($0 !~ /^#/ && NF) { skip[$1 " " $2] = 1; named[$1 " " $2] = 0 }; next }
     { for (d = 1; d <= 2; d++) { k = (d == 1 ? "ic8" : "ic7") " " $0; print k, (k in skip ? 1 : 0); named[k] = 1 } }
     END { for (k in named) if (!named[k]) print "skip names no test program: " k > "work/stale" }' \
    "$here/skip" work/programs >work/runs
sed 's|^\(ic[78]\) \(.*\)/[^/]*$|work/\1/\2|' work/runs | sort -u | xargs mkdir -p
status=0
if [ -s work/stale ]; then
    sort work/stale
    status=1
fi
# Several at a time: a sanitizer build starts each program slowly.
xargs -n 3 -P 4 sh "$here/roundtrip.sh" one <work/runs >work/failures || status=1
sort work/failures
exit $status
