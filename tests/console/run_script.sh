#!/usr/bin/env bash
# Runs a console script through the game binary and checks every answer.
#
#   run_script.sh BINARY SCRIPT [OPTIONS...]
#
# Each line of SCRIPT is a command; "COMMAND => ANSWER" expects ANSWER ("COMMAND =>" an empty answer), a bare
# COMMAND expects "ok". Blank
# lines and lines starting with # are skipped. A line "=== restart ===" ends the run and starts the binary
# again on the same data directory, so that what was stored can be read back. The binary must exit 1 when an
# answer of its run is an error, else 0.
set -uo pipefail

binary=$1
script=$2
shift 2

data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT

failures=0
run=0
commands=()
expected=()
lines=()

finish_run() {
    run=$((run + 1))
    local want_exit=0 answer i
    for answer in "${expected[@]}"; do
        [[ "$answer" == error:* ]] && want_exit=1
    done
    local actual
    actual=$(printf '%s\n' "${commands[@]}" | "$binary" --headless --seed 1 --data-dir "$data_dir" "$@" 2>"$data_dir/stderr.$run")
    local code=$?
    mapfile -t answers <<<"$actual"
    [[ -z "$actual" ]] && answers=()
    for i in "${!commands[@]}"; do
        local got="${answers[$i]-<no answer>}"
        if [[ "$got" != "${expected[$i]}" ]]; then
            echo "$script:${lines[$i]}: ${commands[$i]}"
            echo "    expected: ${expected[$i]}"
            echo "    answered: $got"
            failures=$((failures + 1))
        fi
    done
    if ((${#answers[@]} > ${#commands[@]})); then
        echo "$script: run $run: ${#answers[@]} answers to ${#commands[@]} commands"
        failures=$((failures + 1))
    fi
    if ((code != want_exit)); then
        echo "$script: run $run exited $code, expected $want_exit"
        sed 's/^/    stderr: /' "$data_dir/stderr.$run" | head -20
        failures=$((failures + 1))
    fi
    commands=()
    expected=()
    lines=()
}

number=0
while IFS= read -r line || [[ -n "$line" ]]; do
    number=$((number + 1))
    [[ -z "${line// /}" || "$line" =~ ^[[:space:]]*# ]] && continue
    if [[ "$line" == "=== restart ===" ]]; then
        finish_run "$@"
        continue
    fi
    if [[ "$line" == *" =>" ]]; then
        commands+=("${line% =>}")
        expected+=("")
    elif [[ "$line" == *" => "* ]]; then
        commands+=("${line%% => *}")
        expected+=("${line#* => }")
    else
        commands+=("$line")
        expected+=("ok")
    fi
    lines+=("$number")
done <"$script"
finish_run "$@"

if ((failures > 0)); then
    echo "$script: $failures mismatches"
    exit 1
fi
echo "$script: every answer as expected over $run runs"
