#!/usr/bin/env bash
# The game in a web browser.
#   scripts/web.sh build       builds the page into build/web/
#   scripts/web.sh test        builds it and plays it in headless Chromium (tests/web/)
#   scripts/web.sh bench       builds it and measures its budgets (bench/web_budget.mjs)
#   scripts/web.sh [--port N]  builds it, serves it with the reference server on an
#                              SQLite database (build/web-server.db) and prints the address
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    build) mode=build ;;
    test) mode=test ;;
    bench) mode=bench ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: scripts/web.sh [build|test|bench] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
# The native build makes the assets and the server.
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs" --target assets quindle-server

deps=$(scripts/web-deps.sh)
# The font fontconfig gives the desktop for labels that name none.
font=$(fc-match -f '%{file}' 'NanumGothic:lang=ko')
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DQUINDLE_WEB_DEPS="$deps" \
  -DQUINDLE_WEB_ASSETS="$root/build/assets" -DQUINDLE_WEB_SYSTEM_FONT="$font" \
  -DQUINDLE_WEB_OUTPUT="$root/build/web" >/dev/null
cmake --build build/web-build -j"$jobs"

# Compressed copies beside the files, which the server sends to browsers that take gzip.
for f in build/web/*.html build/web/*.js build/web/*.wasm build/web/*.data; do
  if [ ! -f "$f.gz" ] || [ "$f" -nt "$f.gz" ]; then gzip -9 -n -k -f "$f"; fi
done
echo "web: the page is in build/web/"
[ "$mode" = build ] && exit 0

if [ "$mode" = test ] || [ "$mode" = bench ]; then
  # The tests compare the page with the simulator, which the native build makes.
  cmake --build build -j"$jobs" --target quindle-sim
  # puppeteer-core only: it drives Debian's Chromium and downloads no browser.
  if [ ! -f tests/web/node_modules/.package-lock.json ] ||
     [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
  fi
  [ "$mode" = bench ] && exec node bench/web_budget.mjs
  exec node --test --test-concurrency=2 tests/web/
fi

echo "web: open http://127.0.0.1:$port/play/ (Ctrl-C stops the server)"
exec build/server/quindle-server --db build/web-server.db --port "$port" --web build/web
