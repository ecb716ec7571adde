#!/usr/bin/env bash
# Every line the console counted is in player.log once the run ends, by quit or by the end of its input, even
# the lines logged after the last frame.
#
#   log_file.sh BINARY ASSETS
set -uo pipefail

binary=$1
assets=$2
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT

failures=0
check_run() {
    local name=$1 commands=$2
    rm -f "$data_dir"/player*.log
    local answers counted written
    answers=$(printf '%s' "$commands" | "$binary" --headless --seed 1 --data-dir "$data_dir" --assets "$assets")
    counted=$(sed -n 5p <<<"$answers")  # the answer to log count
    written=$(grep -c 'inventory paused' "$data_dir/player.log" 2>/dev/null)
    if [[ "$counted" != 4 || "$written" != "$counted" ]]; then
        echo "$name: the console counted '$counted' lines (4 expected), player.log holds '${written:-none}'"
        failures=$((failures + 1))
    fi
}

check_run "quit" $'load depot\nframes 2\nsim app pause\nsim app resume\nlog count inventory paused\nquit\n'
check_run "end of input" $'load depot\nframes 2\nsim app pause\nsim app resume\nlog count inventory paused\n'

if ((failures > 0)); then
    exit 1
fi
echo "log_file.sh: every counted line is in the file after both endings"
