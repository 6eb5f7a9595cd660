#!/usr/bin/env bash
# Side by side: 5000 small files moved to the Trash in one batch by `ashvale erase --yes` and by
# `gio trash`, each on its own fresh set of files, with HOME and XDG_DATA_HOME in a scratch folder
# on the same volume as the files (so both use the home trash). Best of RUNS. Then the same count of
# files that all share one name (one per folder, as thumbnails or debug.log are), against unique
# names: the trash names stay linear in the batch.
#   bench/trash_vs_gio.sh [COUNT] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-5000}
runs=${2:-3}
command -v gio >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq libglib2.0-bin >/dev/null; }
tools/build >/dev/null
scratch=$(mktemp -d /var/tmp/ashvale-trash-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$XDG_DATA_HOME"

make_files() { # folder
  mkdir -p "$1"
  (cd "$1" && seq -f "f%05g.tmp" 1 "$count" | xargs touch)
}

make_one_name_files() { # folder
  mkdir -p "$1"
  (cd "$1" && seq -f "d%05g" 1 "$count" | xargs mkdir && seq -f "d%05g/dup.tmp" 1 "$count" | xargs touch)
}

best() { # label, command builder[, file maker]
  local label=$1 best="" maker=${3:-make_files}
  for r in $(seq "$runs"); do
    local dir="$scratch/files-$label-$r"
    "$maker" "$dir"
    find "$dir" -type f > "$scratch/list"
    local start end t
    start=$(date +%s.%N)
    "$2" "$dir"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    [ "$(find "$dir" -type f | wc -l)" -eq 0 ] || { echo "$label left files behind" >&2; exit 1; }
    rm -rf "$XDG_DATA_HOME/Trash"
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}

run_ashvale() { build/bin/ashvale erase --yes --from "$scratch/list" >/dev/null; }
run_gio() { (cd "$1" && find . -type f -print0 | xargs -0 gio trash); }

a=$(best ashvale run_ashvale)
g=$(best gio run_gio)
o=$(best ashvale-one-name run_ashvale make_one_name_files)
printf '%d files, best of %d\n' "$count" "$runs"
printf '%-32s %8.3f s\n' "ashvale erase --yes" "$a" "gio trash" "$g" "ashvale erase, one name" "$o"
printf 'ashvale / gio = %.2f\n' "$(echo "$a / $g" | bc -l)"
printf 'one name / unique names = %.2f\n' "$(echo "$o / $a" | bc -l)"
