#!/usr/bin/env bash
# Two headless games race each other through a relay on 127.0.0.1, each with its own data folder, name,
# scenario and event log; then a guest is killed mid-race and the relay's time-out must hand the win over.
# Usage: two_process.sh BUILD_DIR SCENARIO_DIR. Every wait is bounded, so a broken handshake fails.
set -u
build=$1
here=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out; do echo "== $f"; grep -v '^\[info\]' "$f" | tail -20; done; exit 1; }

"$build/streettuner-relay" --port 0 --timeout-ms 3000 >"$work/relay.out" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/^relay listening on .*:\([0-9]*\)$/\1/p' "$work/relay.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the relay did not start"

game() {  # name scenario: the game's pid goes to NAME.pid; killed after 90 s whatever happens
  mkdir -p "$work/$1"
  "$build/streettuner" --headless --realtime --data-dir "$work/$1" --relay "127.0.0.1:$port" \
    --event-log "$work/$1.jsonl" --scenario "$here/$2" >"$work/$1.out" 2>&1 &
  local p=$!
  echo $p >"$work/$1.pid"
  (trap 'kill $s 2>/dev/null; exit 0' TERM; sleep 90 & s=$!; wait $s; kill -9 $p) >/dev/null 2>&1 &
  local dog=$!
  wait $p
  local code=$?
  kill $dog 2>/dev/null
  return $code
}
count() {
  local n
  n=$(grep -c "$2" "$work/$1.jsonl" 2>/dev/null)
  echo "${n:-0}"
}

# --- one race: the master pulls ahead, the guest holds back
game host host.scn & host=$!
sleep 0.5
game guest guest.scn & guest=$!
wait $host || fail "the master's scenario failed"
wait $guest || fail "the guest's scenario failed"

[ "$(count host '"won":true')" = 1 ] || fail "the master has no single win"
[ "$(count host '"won":false')" = 0 ] || fail "the master also lost"
[ "$(count guest '"won":false')" = 1 ] || fail "the guest has no single loss"
[ "$(count guest '"won":true')" = 0 ] || fail "the guest also won"
[ "$(count host end_of_run)" = 1 ] || fail "the master's run did not end once"
[ "$(count guest end_of_run)" = 1 ] || fail "the guest's run did not end once"

# The cars' streams: each game sends its own about 30 times a second of its own clock; the other side gets the
# brake stream (exactly 4 bytes a serialisation) live. The receiver's clock is its own frames, which may run at
# another pace than the sender's on a loaded machine, so only a plainly wrong rate fails there.
rate_of() {  # file, event, view, extra filter
  grep "\"event\":\"$2\"" "$work/$1.jsonl" | grep -E "\"view\":$3[,}]" | grep -e "$4" |
    sed -n 's/.*"t":\([0-9.e+-]*\).*/\1/p' | awk 'NR==1{a=$1} {b=$1; n++} END{if (n>30 && b>a) printf "%d", (n-1)/(b-a); else print 0}'
}
for side in host:1001:2001 guest:2001:1001; do
  name=${side%%:*} rest=${side#*:} own=${rest%%:*} other=${rest##*:}
  sent=$(rate_of "$name" stream_sent "$own" '"view"')
  [ "$sent" -ge 25 ] && [ "$sent" -le 35 ] || fail "$name: own stream of view $own sent at $sent per second"
  got=$(rate_of "$name" stream "$other" '"bytes":4,')
  [ "$got" -ge 10 ] && [ "$got" -le 35 ] || fail "$name: brake stream of view $other received at $got per second"
done

# Every traffic switch the master sent reached the guest, in order.
sent=$(grep traffic_sent "$work/host.jsonl" | sed -n 's/.*"call":"\([A-Za-z]*\)".*"view":\([0-9]*\).*/\1 \2/p')
got=$(grep traffic_received "$work/guest.jsonl" | sed -n 's/.*"call":"\([A-Za-z]*\)".*"view":\([0-9]*\).*/\1 \2/p')
[ -n "$sent" ] || fail "the master switched no traffic"
[ "$sent" = "$got" ] || fail "the guest's traffic calls differ from the master's"

# --- a guest that dies mid-race: the relay's time-out tells the master, who wins
game host2 host_left_alone.scn & host=$!
sleep 0.5
game guest2 guest.scn & guest=$!
for _ in $(seq 300); do
  [ "$(count guest2 race_started)" -ge 1 ] && break
  sleep 0.1
done
[ "$(count guest2 race_started)" -ge 1 ] || fail "the second race never started"
kill -9 "$(cat "$work/guest2.pid")"  # no goodbye: only the relay's time-out can tell
wait $guest 2>/dev/null
wait $host || fail "the master did not notice the vanished guest"
[ "$(count host2 '"won":true')" = 1 ] || fail "the master left alone has no single win"
[ "$(count host2 end_of_run)" = 1 ] || fail "the master's run did not end once"
echo "two-process race: ok (relay port $port)"
