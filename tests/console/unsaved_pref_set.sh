#!/usr/bin/env bash
# A store that cannot be written: `pref set` must answer an error and the run exit 1, while what the store
# already held is still read.
#
#   unsaved_pref_set.sh BINARY
set -uo pipefail

binary=$1
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
failures=0

expect() {
    if [[ "$2" != "$3" ]]; then
        echo "$1: expected '$3', answered '$2'"
        failures=$((failures + 1))
    fi
}

run() {
    printf '%s\n' "$@" | "$binary" --headless --seed 1 --data-dir "$data_dir" --log - 2>"$data_dir/stderr"
}

answers=$(run "pref set Coins int 7")
expect "saving on a sound store" "$answers" "ok"

# A directory where the store's log belongs: nothing can be written, the saved value is still read.
mkdir "$data_dir/prefs.db-wal"
mapfile -t answers < <(run "pref get Coins int" "pref set Coins int 9"; echo "exit $?")
expect "the saved value" "${answers[0]-}" "7"
expect "a set that is not saved" "${answers[1]-}" 'error: "Coins" was not saved'
expect "the exit code" "${answers[2]-}" "exit 1"
grep -q "prefs.db-wal is a directory" "$data_dir/stderr" || {
    echo "no line says why:"
    sed 's/^/    /' "$data_dir/stderr"
    failures=$((failures + 1))
}

rmdir "$data_dir/prefs.db-wal"
answers=$(run "pref get Coins int")
expect "nothing stored was lost" "$answers" "7"

if ((failures > 0)); then
    exit 1
fi
echo "unsaved pref set: every answer as expected"
