#!/usr/bin/env bash
# A home whose caches real tools made, from Debian's packages and the npm registry: npm's cache from
# `npm install` of a few packages, ccache and a cargo target folder from building small projects,
# fontconfig's cache, Mesa's shader cache from glxgears on llvmpipe, thumbnails from
# gdk-pixbuf-thumbnailer, go's build cache; documents beside them (the small corpus). Then:
#   - the bytes the caches search offers (`ashvale scan --caches --json`, folder rows) against
#     BleachBit's preview of a copy of the same home, every cleaner ticked, and without the system
#     cleaners, which reach outside the home;
#   - bench_caches: the search's time against `du -s`, warm, per round.
# Needs: ccache golang-go bleachbit mesa-utils libgdk-pixbuf2.0-bin fontconfig imagemagick xvfb npm cargo.
#   bench/caches_real_home.sh [HOME_FOLDER] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
home=${1:-/var/tmp/cache-home}
rounds=${2:-7}
shared=${SHARED:-$repo/../shared}

export RUSTUP_HOME=${RUSTUP_HOME:-$HOME/.rustup}
cargo_bin=$(command -v cargo)
real_home=$HOME

make_home() {
  rm -rf "$home"
  mkdir -p "$home"
  export HOME=$home XDG_CACHE_HOME=$home/.cache XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
  export CARGO_HOME=$home/.cargo
  python3 "$shared/bench/make_corpus.py" "$home/Documents" small --seed 7 >/dev/null

  # npm: a few packages from the registry; the cache lands in ~/.npm/_cacache.
  mkdir -p "$home/code/webapp" && cd "$home/code/webapp"
  npm init -y >/dev/null
  npm install --no-audit --no-fund lodash express chalk commander >/dev/null 2>&1

  # ccache and a small C project, built twice (the second build is served from the cache).
  mkdir -p "$home/code/cproj" && cd "$home/code/cproj"
  for i in $(seq 1 40); do
    printf '#include <stdio.h>\nint f%d(int x){return x*%d;}\n' "$i" "$i" >"f$i.c"
  done
  for pass in 1 2; do
    for f in f*.c; do ccache gcc -O2 -c "$f" -o "${f%.c}.o"; done
    rm -f ./*.o
  done

  # cargo: a small project with no dependencies; its target/ holds a CACHEDIR.TAG.
  cd "$home/code" && "$cargo_bin" new --quiet hello-rs && cd hello-rs
  "$cargo_bin" build --quiet && "$cargo_bin" build --quiet --release

  # go's build cache.
  mkdir -p "$home/code/hello-go" && cd "$home/code/hello-go"
  printf 'package main\nimport ("fmt"; "net/http"; "encoding/json")\nfunc main(){ b,_:=json.Marshal(1); fmt.Println(string(b), http.StatusOK) }\n' >main.go
  go mod init example.com/hello >/dev/null 2>&1
  go build -o hello . >/dev/null

  # fontconfig's cache, in the home: the system's cache folder would take it where it is writable.
  printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts</dir><cachedir prefix="xdg">fontconfig</cachedir></fontconfig>\n' \
    >"$home/fonts.conf"
  FONTCONFIG_FILE=$home/fonts.conf fc-cache -f >/dev/null 2>&1

  # Mesa's shader cache: glxgears on llvmpipe for a few seconds.
  LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=false timeout 5 xvfb-run -a glxgears >/dev/null 2>&1 || true

  # Thumbnails of pictures, made by the desktop's thumbnailer at the names the freedesktop spec gives.
  mkdir -p "$home/Pictures" "$home/.cache/thumbnails/normal"
  for i in $(seq 1 30); do
    convert -size 1600x1200 "plasma:fractal" -seed "$i" "$home/Pictures/photo$i.jpg" 2>/dev/null ||
      convert -size 1600x1200 xc:"rgb($((i * 8)),90,140)" "$home/Pictures/photo$i.jpg"
    uri="file://$home/Pictures/photo$i.jpg"
    md5=$(printf '%s' "$uri" | md5sum | cut -d' ' -f1)
    gdk-pixbuf-thumbnailer -s 128 "$home/Pictures/photo$i.jpg" "$home/.cache/thumbnails/normal/$md5.png"
  done
  export HOME=$real_home
}

[ -d "$home/code" ] || make_home
echo "== the home: $home"
du -sh "$home" "$home"/.cache/* "$home/.npm" "$home/code/hello-rs/target" 2>/dev/null | sed 's/^/   /'

echo "== the caches search"
HOME=$home XDG_CACHE_HOME=$home/.cache "$repo/build/bin/ashvale" scan --caches --quiet --json "$home" >/tmp/caches-scan.json
python3 - /tmp/caches-scan.json <<'EOF'
import json, sys
rows = [r for r in json.load(open(sys.argv[1]))["files"] if r.get("folder")]
for r in rows:
    print("   %12d  %s%s" % (r["size"], r["path"], "  (in use by %s)" % r["in_use_by"] if "in_use_by" in r else ""))
print("   %12d  bytes in %d cache folders" % (sum(r["size"] for r in rows), len(rows)))
EOF

echo "== BleachBit's preview of a copy of the home"
copy=$home-copy
rm -rf "$copy" && cp -a "$home" "$copy"
all=$(HOME=$copy bleachbit --list-cleaners 2>/dev/null | grep -v '^$')
nosystem=$(echo "$all" | grep -v '^system\.')
for set in all nosystem; do
  options=${!set}
  # shellcheck disable=SC2086
  HOME=$copy XDG_CACHE_HOME=$copy/.cache XDG_CONFIG_HOME=$copy/.config XDG_DATA_HOME=$copy/.local/share \
    xvfb-run -a bleachbit --preview $options >/tmp/bleachbit-$set.txt 2>/dev/null || true
  echo "   $set cleaners ($(echo "$options" | wc -l) options): $(grep -i 'disk space to be recovered' /tmp/bleachbit-$set.txt | tail -1)"
done
rm -rf "$copy"

echo "== the search's time against du -s (warm)"
HOME=$home XDG_CACHE_HOME=$home/.cache "$repo/build/bin/bench_caches" "$home" "$rounds"
