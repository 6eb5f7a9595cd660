#!/usr/bin/env bash
# Warm scans against the same-work floor (walk -B -V -a -m once: dot folders entered, version-control
# folders skipped, the floor's twelve patterns) on four sizes: about 100 000 files, the large corpus
# (about 300 000), and four and eleven hard-linked copies of it (about 1.2 and 3.3 million). For each:
# the per-round wall and CPU ratios (median, and every round), idle and beside `stress-ng --cpu 2`,
# with the load average; and the median ratio of back-to-back pairs held to one processor (the work
# per core: a second reading thread has no core of its own there).
#   bench/scan_ratios.sh [ROUNDS] [LARGE_CORPUS] [100K_CORPUS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
large=${2:-/var/tmp/ashvale-bench/large}
medium=${3:-/var/tmp/ashvale-bench/100k}
shared=${SHARED_DIR:-../shared}
. bench/lib.sh

[ -d "$large" ] || python3 "$shared/bench/make_corpus.py" "$large" large >&2
make_100k_corpus "$medium" "$shared"
copies() { # copies COUNT TARGET: hard-linked copies of the large corpus, made once
  [ -d "$2" ] && return 0
  echo "Making $2 from $1 hard-linked copies of $large..." >&2
  mkdir -p "$2"
  for i in $(seq -w 1 "$1"); do cp -al "$large" "$2/copy$i"; done
}
copies 4 "$large-x4"
copies 11 "$large-x11"
command -v stress-ng >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq stress-ng >/dev/null; }
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"
write_same_patterns

for corpus in "$medium" "$large" "$large-x4" "$large-x11"; do
  floor="build/bench/walk -B -V -a -m once '$corpus'"
  scan="build/bin/ashvale scan --config '$same' '$corpus'"
  echo "corpus: $corpus ($(find "$corpus" -type f | wc -l) files), warm, $rounds rounds"
  read -r wall cpu walls cpus < <(round_ratios "$rounds" "$floor" "$scan")
  echo "  idle (load $(load_now)): wall $wall  CPU $cpu   walls $walls  CPUs $cpus"
  if command -v stress-ng >/dev/null; then
    stress-ng --cpu 2 --quiet &
    stress=$!
    sleep 2
    read -r wall cpu walls cpus < <(round_ratios "$rounds" "$floor" "$scan")
    echo "  stress-ng --cpu 2 (load $(load_now)): wall $wall  CPU $cpu   walls $walls  CPUs $cpus"
    kill "$stress"
    wait "$stress" 2>/dev/null || true
  fi
  echo "  pinned pairs, median of $rounds: $(paired_median_ratio "$rounds" "$floor" "$scan")"
done
