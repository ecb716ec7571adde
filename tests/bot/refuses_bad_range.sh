#!/usr/bin/env bash
# An --autoplay range that names no levels: one line on standard error naming it, nothing played, exit not 0.
set -u
binary="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail=0
for range in "11" "3-1" "nightmare" "easy:0"; do
    out="$("$binary" --autoplay="$range" --data-dir "$data" 2>"$data/err")"
    code=$?
    lines=$(wc -l <"$data/err")
    if [[ $code -eq 0 || $lines -ne 1 || -n "$out" ]] || ! grep -q -- "\"$range\"" "$data/err"; then
        echo "--autoplay=$range: exit $code, $lines lines on standard error, output \"$out\":"
        cat "$data/err"
        fail=1
    fi
done
exit $fail
