#!/usr/bin/env bash
# Runs the game binary on a start-up that cannot go ahead and checks that it says why.
#
#   run_startup.sh PATTERN BINARY [OPTIONS...]
#
# The run must exit non-zero with nothing on standard output and exactly one line on standard error, which
# must match PATTERN (an extended regular expression). Every run gets --headless and an empty input.
set -uo pipefail

pattern=$1
binary=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Options may name places inside the run's own scratch folder as @WORK@.
args=()
for arg in "$@"; do
    args+=("${arg//@WORK@/$work}")
done
touch "$work/a-file"

"$binary" --headless --seed 1 "${args[@]}" </dev/null >"$work/stdout" 2>"$work/stderr"
code=$?
failures=0
if ((code == 0)); then
    echo "exited 0, expected a failure"
    failures=1
fi
if [[ -s "$work/stdout" ]]; then
    echo "wrote to standard output:"
    sed 's/^/    /' "$work/stdout"
    failures=1
fi
lines=$(wc -l <"$work/stderr")
if ((lines != 1)) || ! grep -Eq -- "$pattern" "$work/stderr"; then
    echo "standard error should be one line matching: $pattern"
    sed 's/^/    stderr: /' "$work/stderr"
    failures=1
fi
((failures == 0)) && echo "exit $code: $(cat "$work/stderr")"
exit $failures
