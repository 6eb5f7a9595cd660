#!/usr/bin/env bash
# Side by side: `ashvale stats` against the same-work floor `walk -B -A -m stats -d 1` (one buffer
# per depth, every entry stat'ed, dot folders counted as the statistics count them), `du -s` and
# `ncdu -0 -o /dev/null` on the top-level folders of the large corpus. Warm cache, round robin, best
# of RUNS; then per-round wall and CPU ratios against the floor, idle and beside `stress-ng --cpu 2`.
#   bench/stats_vs_baselines.sh [CORPUS_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:-/var/tmp/ashvale-bench/large}
runs=${2:-7}
shared=${SHARED_DIR:-../shared}
[ -d "$corpus" ] || python3 "$shared/bench/make_corpus.py" "$corpus" large >&2
command -v ncdu >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq ncdu >/dev/null; }
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"
mapfile -t tops < <(find "$corpus" -mindepth 1 -maxdepth 1 -type d | sort)

. bench/lib.sh

mapfile -t t < <(round_robin "$runs" \
  "build/bench/walk -B -A -m stats -d 1 '$corpus'" \
  "build/bin/ashvale stats '$corpus'" \
  "du -s $(printf "'%s' " "${tops[@]}")" \
  "ncdu -0 -o /dev/null '$corpus'")
echo "corpus: $corpus (${#tops[@]} top-level folders), round robin, best of $runs, warm, load $(load_now)"
printf '  %-36s %8s s\n' "walk -B -A -m stats -d 1 (same work)" "${t[0]}" "ashvale stats" "${t[1]}" \
  "du -s (top-level folders)" "${t[2]}" "ncdu -0 -o /dev/null" "${t[3]}"
median=$(paired_median_ratio "$runs" "build/bench/walk -B -A -m stats -d 1 '$corpus'" "build/bin/ashvale stats '$corpus'")
echo "  ashvale / same-work floor, median of $runs back-to-back pairs on one processor = $median"
printf '  ashvale / same-work floor (best times) = %.3f   / du = %.2f   / ncdu = %.2f\n' \
  "$(echo "${t[1]} / ${t[0]}" | bc -l)" "$(echo "${t[1]} / ${t[2]}" | bc -l)" "$(echo "${t[1]} / ${t[3]}" | bc -l)"

# Wall and CPU per round against the floor, on the idle machine and with two CPU hogs beside it, so
# that a claim on threads can be checked on any machine: threads lower the wall time when a core is
# free, never the CPU time.
command -v stress-ng >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq stress-ng >/dev/null; }
[ -x /usr/bin/time ] || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq time >/dev/null; }
ratios() {
  read -r wall cpu walls cpus < <(round_ratios "$runs" "build/bench/walk -B -A -m stats -d 1 '$corpus'" \
    "build/bin/ashvale stats '$corpus'")
  printf '  %-12s ashvale / floor per round: wall median %s (%s), CPU median %s (%s), load %s\n' \
    "$1" "$wall" "$walls" "$cpu" "$cpus" "$(load_now)"
}
ratios idle
if command -v stress-ng >/dev/null; then
  stress-ng --cpu 2 --quiet &
  hogs=$!
  sleep 2
  ratios "stress-ng x2"
  kill "$hogs"
  wait "$hogs" 2>/dev/null || true
fi
