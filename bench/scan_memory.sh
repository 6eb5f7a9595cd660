#!/usr/bin/env bash
# Peak memory (maximum resident set) of `ashvale scan` on about 3.3 million files, beside the
# same-work floor (walk -B -D -a -m once) and `ashvale --version` (the libraries alone). The corpus
# is eleven hard-linked copies of the large corpus of make_corpus.py (made once, about a minute).
#   bench/scan_memory.sh [CORPUS_DIR] [LARGE_CORPUS]
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:-/var/tmp/ashvale-bench/huge}
large=${2:-/var/tmp/ashvale-bench/large}
shared=${SHARED_DIR:-../shared}
. bench/lib.sh
[ -x /usr/bin/time ] || apt-get install -y -qq time >/dev/null
if [ ! -d "$corpus" ]; then
  [ -d "$large" ] || python3 "$shared/bench/make_corpus.py" "$large" large >&2
  echo "Making $corpus from eleven hard-linked copies of $large..." >&2
  mkdir -p "$corpus"
  for i in $(seq -w 1 11); do cp -al "$large" "$corpus/copy$i"; done
fi
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"
peak() { /usr/bin/time -f '%M %e' "$@" 2>&1 >/dev/null | tail -1; }
files=$(find "$corpus/" -type f | wc -l) # the slash: the default, huge, is a link
read -r ashvale_kb ashvale_s < <(peak build/bin/ashvale scan "$corpus")
read -r walk_kb walk_s < <(peak build/bench/walk -B -D -a -m once "$corpus")
read -r libs_kb _ < <(peak build/bin/ashvale --version)
rows=$(build/bin/ashvale scan "$corpus" | wc -l)
echo "corpus: $corpus ($files files, $((rows - 1)) rows found), load $(load_now)"
printf '  %-36s %8.1f MB  %6.2f s\n' "ashvale scan" "$(echo "$ashvale_kb / 1024" | bc -l)" "$ashvale_s" \
  "walk -B -D -a -m once (same work)" "$(echo "$walk_kb / 1024" | bc -l)" "$walk_s"
printf '  %-36s %8.1f MB\n' "ashvale --version (libraries)" "$(echo "$libs_kb / 1024" | bc -l)"
