#!/bin/sh
# One small program per binder message: each is bound with minor warnings shown, and its messages and
# status are printed under its name.
for ic in *.ic; do
    echo "== $ic"
    tolk -W "$ic" 2>&1 >/dev/null
    echo "status $?"
done
