#!/usr/bin/env bash
# Plays the same scripted runs on several builds of the game and compares their state hashes: the same
# seed and input must give the same state bit for bit, whatever the compiler or optimisation.
#   tools/determinism/check.sh EXE [EXE ...]
# One line per run and build; exit 1 when any run's hashes differ.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 EXE [EXE ...]" >&2; exit 2; }
runs=("FightTest fighttest_kill_grunt.txt 12" "FightTest fighttest_grunt_wins.txt 40" "Level1 level1_fight.txt 20")
status=0
for run in "${runs[@]}"; do
  read -r scene script seconds <<<"$run"
  first=""
  for exe in "$@"; do
    dir=$(mktemp -d)
    hash=$("$exe" --headless --data-dir "$dir" --seed 7 --scene "$scene" --seconds "$seconds" \
             --input "$here/$script" --state-hash 2>/dev/null | sed -n 's/^state-hash //p')
    rm -rf "$dir"
    echo "determinism: $scene $script $(basename "$(dirname "$exe")")/$(basename "$exe") ${hash:-none}"
    [ -n "$hash" ] || status=1
    if [ -z "$first" ]; then first=$hash; elif [ "$hash" != "$first" ]; then status=1; fi
  done
done
[ $status -eq 0 ] && echo "determinism: every build gives the same state" || echo "determinism: builds differ" >&2
exit $status
