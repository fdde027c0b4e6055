#!/usr/bin/env bash
# The coin page side by side, in one run: our server on SQLite, the Node + better-sqlite3
# peer, and our server on PostgreSQL with one and with two processes. Each round runs wrk
# with the same script and 64 connections against each of them in turn; the rounds are
# interleaved, the medians compared. Afterwards every target's balances are checked
# against the spends it acknowledged: lost or doubled coins are counted.
#
#   bench/coin_page_side_by_side.sh BUILD_DIR [SECONDS_PER_RUN] [ROUNDS]
#
# Loopback only. Needs wrk, node and npm, PostgreSQL's programs (scripts/install-deps.sh);
# the peer's npm packages are installed into BUILD_DIR/bench-peer on the first run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS_PER_RUN] [ROUNDS]}" && pwd)
seconds=${2:-10}
rounds=${3:-3}
members=1000
connections=64
wrk_threads=4
# SQLite takes one change at a time: more threads only wait for it. PostgreSQL commits
# many at once, each thread on a connection of its own.
sqlite_threads=4
pg_threads=16
starting=1000000000

server="$build/server/quindle-server"
[ -x "$server" ] || { echo "no $server: build first" >&2; exit 1; }
for tool in wrk node npm; do command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }; done
pg_bin=$(pg_config --bindir)

work=$(mktemp -d "${TMPDIR:-/tmp}/quindle-bench-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -f "$work/pg/data/postmaster.pid" ]; then as_postgres "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast -w stop >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The peer's packages, built once: better-sqlite3 compiles against Node's own headers.
peer="$build/bench-peer"
if [ ! -f "$peer/node_modules/better-sqlite3/build/Release/better_sqlite3.node" ]; then
  mkdir -p "$peer"
  cp "$here/peers/node-sqlite/package.json" "$peer/"
  (cd "$peer" && npm install --no-audit --no-fund --loglevel=error >/dev/null &&
    npm_config_nodedir=/usr npm_config_jobs=8 npm rebuild better-sqlite3 --ignore-scripts=false --loglevel=error >/dev/null)
fi
export NODE_PATH="$peer/node_modules"
ledger() { node "$here/peers/node-sqlite/ledger.js" "$@"; }

# Starts a server in the background; its port, from its first line, in $started_port.
start() {
  local log=$1; shift
  "$@" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if grep -q "serving on" "$log"; then
      started_port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$log" | head -1)
      return
    fi
    sleep 0.1
  done
  echo "did not start: $*" >&2; cat "$log" >&2; exit 1
}

ledger bodies "$members" >"$work/bodies.txt"
export QUINDLE_BENCH_BODIES="$work/bodies.txt"
cat >"$work/config.json" <<JSON
{"startingCoins": $starting, "coinLimits": {"callsPerMinute": 0}}
JSON

# PostgreSQL: a throwaway cluster on a free loopback port.
mkdir -p "$work/pg"
if [ "$(id -u)" -eq 0 ]; then chown postgres "$work/pg"; chmod 755 "$work"; fi
pg_port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
as_postgres "$pg_bin/initdb" -D "$work/pg/data" -A trust -U quindle >/dev/null
as_postgres "$pg_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
  -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null
for db in one two; do
  psql -h 127.0.0.1 -p "$pg_port" -U quindle -d postgres -qc "CREATE DATABASE $db" >/dev/null
done

declare -A ports
ours() { start "$1" "$server" --db "$2" --port 0 --threads "$3" --config "$work/config.json"; }
ours "$work/ours.log" "$work/ours.db" "$sqlite_threads"
ports[ours_sqlite]=$started_port
start "$work/peer.log" node "$here/peers/node-sqlite/server.js" --db "$work/peer.db" --starting-coins "$starting"
ports[peer]=$started_port
pg_url="postgresql://quindle@127.0.0.1:$pg_port"
ours "$work/pg1.log" "$pg_url/one" "$pg_threads"
ports[ours_pg1]=$started_port
ours "$work/pg2a.log" "$pg_url/two" "$pg_threads"
ports[ours_pg2]=$started_port
ours "$work/pg2b.log" "$pg_url/two" "$pg_threads"
ports[ours_pg2]+=" $started_port"
targets=(ours_sqlite peer ours_pg1 ours_pg2)

for t in "${targets[@]}"; do
  read -r first _ <<<"${ports[$t]}"
  ledger enter "http://127.0.0.1:$first/" "$members"
done

# One wrk run: requests/s, p99 in µs, acknowledged spends. Two processes share the 64
# connections, half each, at the same time: their rates add up, the worse p99 counts.
run() {
  local t=$1 out
  read -r -a tp <<<"${ports[$t]}"
  local share=$((connections / ${#tp[@]})) i=0 runs=()
  for p in "${tp[@]}"; do
    wrk -t"$wrk_threads" -c"$share" -d"${seconds}s" -s "$here/coin_page.lua" "http://127.0.0.1:$p/" >"$work/wrk.$i" 2>&1 &
    runs+=($!)
    i=$((i + 1))
  done
  wait "${runs[@]}"
  local rps=0 p99=0 acked=0
  for ((k = 0; k < i; k++)); do
    out="$work/wrk.$k"
    rps=$(awk -v sum="$rps" '/^Requests\/sec:/ {print sum + $2}' "$out")
    p99=$(awk -v worst="$p99" '/^acked/ {print ($6 > worst ? $6 : worst)}' "$out")
    acked=$((acked + $(awk '/^acked/ {print $2}' "$out")))
  done
  echo "$rps $p99 $acked"
}

declare -A results acked_total
for t in "${targets[@]}"; do acked_total[$t]=0; done
for r in $(seq "$rounds"); do
  for t in "${targets[@]}"; do
    read -r rps p99 acked <<<"$(run "$t")"
    results[$t]+="$rps $p99;"
    acked_total[$t]=$((acked_total[$t] + acked))
    printf 'round %d  %-12s %10.0f req/s  p99 %8.2f ms\n' "$r" "$t" "$rps" "$(echo "$p99 / 1000" | bc -l)"
  done
done

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Lost: acknowledged spends missing from the balances. In flight: spends applied whose
# answer wrk no longer read when a run ended, at most one per connection and run.
echo
printf '%-12s %12s %12s %12s %12s\n' target "req/s" "p99 ms" "lost coins" "in flight"
declare -A med_rps med_p99
for t in "${targets[@]}"; do
  med_rps[$t]=$(tr ';' '\n' <<<"${results[$t]}" | awk 'NF {print $1}' | median)
  med_p99[$t]=$(tr ';' '\n' <<<"${results[$t]}" | awk 'NF {print $2}' | median)
  read -r first _ <<<"${ports[$t]}"
  sum=$(ledger sum "http://127.0.0.1:$first/" "$members")
  applied=$((starting * members - sum))
  lost=$((acked_total[$t] > applied ? acked_total[$t] - applied : 0))
  unanswered=$((applied - acked_total[$t] + lost))
  printf '%-12s %12.0f %12.2f %12d %12d\n' "$t" "${med_rps[$t]}" "$(echo "${med_p99[$t]} / 1000" | bc -l)" "$lost" "$unanswered"
done
echo
for t in ours_sqlite ours_pg1 ours_pg2; do
  printf '%s / peer: %.2fx the requests/s, %.2fx the p99\n' "$t" \
    "$(echo "${med_rps[$t]} / ${med_rps[peer]}" | bc -l)" "$(echo "${med_p99[$t]} / ${med_p99[peer]}" | bc -l)"
done
