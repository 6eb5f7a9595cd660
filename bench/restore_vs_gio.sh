#!/usr/bin/env bash
# Side by side: COUNT small files put back from the Trash by `ashvale restore --yes` (the last erase,
# recorded in its journal) and by `gio trash --restore` of the same number of trash entries (all
# URIs in one call), each after moving a fresh set of files to the home trash of a scratch HOME.
# Best of RUNS.
#   bench/restore_vs_gio.sh [COUNT] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-5000}
runs=${2:-3}
# gio reaches trash:/// through gvfs, which needs a session bus.
for p in libglib2.0-bin gvfs gvfs-daemons dbus; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { [ "$(id -u)" -eq 0 ] && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p" >/dev/null; }
done
if [ -z "${ASHVALE_BENCH_IN_SESSION:-}" ]; then
  export ASHVALE_BENCH_IN_SESSION=1
  exec dbus-run-session -- "$0" "$@" 2>/dev/null
fi
tools/build >/dev/null
scratch=$(mktemp -d /var/tmp/ashvale-restore-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_STATE_HOME="$scratch/home/.local/state"
mkdir -p "$XDG_DATA_HOME"

make_files() { # folder
  mkdir -p "$1"
  (cd "$1" && seq -f "f%05g.tmp" 1 "$count" | xargs touch)
}

check_back() { # folder
  [ "$(find "$1" -type f | wc -l)" -eq "$count" ] || { echo "not every file came back in $1" >&2; exit 1; }
}

time_of() { # command...
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

ashvale_run() { # folder -> seconds
  make_files "$1"
  find "$1" -type f > "$scratch/list"
  build/bin/ashvale erase --yes --from "$scratch/list" >/dev/null
  time_of build/bin/ashvale restore --yes
  check_back "$1"
}

gio_run() { # folder -> seconds
  make_files "$1"
  (cd "$1" && find . -type f -print0 | xargs -0 gio trash)
  local uris
  uris=$(cd "$XDG_DATA_HOME/Trash/files" && ls | sed 's|^|trash:///|')
  # shellcheck disable=SC2086
  time_of gio trash --restore $uris
  check_back "$1"
}

best() { # label, runner
  local best=""
  for r in $(seq "$runs"); do
    local t
    t=$("$2" "$scratch/files-$1-$r")
    rm -rf "$XDG_DATA_HOME/Trash" "$XDG_STATE_HOME"
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}

a=$(best ashvale ashvale_run)
g=$(best gio gio_run)
printf '%d files, best of %d\n' "$count" "$runs"
printf '%-32s %8.3f s\n' "ashvale restore --yes" "$a" "gio trash --restore" "$g"
printf 'ashvale / gio = %.2f\n' "$(echo "$a / $g" | bc -l)"
