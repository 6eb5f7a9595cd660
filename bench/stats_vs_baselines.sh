#!/usr/bin/env bash
# Side by side: `ashvale stats` against `walk -m stats -d 1`, `du -s` and `ncdu -0 -o /dev/null` on
# the top-level folders of the large corpus. Warm cache, best of RUNS.
#   bench/stats_vs_baselines.sh [CORPUS_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:-/var/tmp/ashvale-bench/large}
runs=${2:-5}
shared=${SHARED_DIR:-../shared}
[ -d "$corpus" ] || python3 "$shared/bench/make_corpus.py" "$corpus" large >&2
command -v ncdu >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq ncdu >/dev/null; }
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"
mapfile -t tops < <(find "$corpus" -mindepth 1 -maxdepth 1 -type d | sort)

. bench/lib.sh

walk=$(best_time build/bench/walk -m stats -d 1 "$corpus")
du=$(best_time du -s "${tops[@]}")
ncdu=$(best_time ncdu -0 -o /dev/null "$corpus")
ashvale=$(best_time build/bin/ashvale stats "$corpus")
echo "corpus: $corpus (${#tops[@]} top-level folders), best of $runs, warm"
printf '%-28s %8s s\n' "walk -m stats -d 1" "$walk" "du -s (top-level folders)" "$du" "ncdu -0 -o /dev/null" "$ncdu" "ashvale stats" "$ashvale"
printf 'ashvale / walk = %.2f   ashvale / du = %.2f   ashvale / ncdu = %.2f\n' \
  "$(echo "$ashvale / $walk" | bc -l)" "$(echo "$ashvale / $du" | bc -l)" "$(echo "$ashvale / $ncdu" | bc -l)"
