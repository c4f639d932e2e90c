#!/usr/bin/env bash
# Launch to a logged-in lobby against the loopback game server: wall time of the host,
# median of several runs, each with a fresh install.
set -euo pipefail
build=${1:-build/release}
runs=${2:-9}
run=$(mktemp -d /tmp/slots-launch-XXXXXX)
trap 'kill "${server:-0}" 2>/dev/null || true; rm -rf "$run"' EXIT
openssl rand -hex 32 > "$run/key"
"$build/tools/gameserver/slots_gameserver" --key-file "$run/key" --port-file "$run/port" \
  --lifetime 120 --seed 1 > /dev/null &
server=$!
for _ in $(seq 100); do [ -s "$run/port" ] && break; sleep 0.05; done
[ -s "$run/port" ] || { echo "the loopback game server did not start"; exit 1; }
times=()
for i in $(seq "$runs"); do
  line=$("$build/host/slots_host" --fast --seconds 30 --until-logged-in --seed "$i" \
    --server "http://127.0.0.1:$(cat "$run/port")/" --writable "$run/w$i/" \
    --key-file "$run/key" | grep -o 'logged in after [0-9.]* ms' || true)
  [ -n "$line" ] || { echo "run $i did not log in"; exit 1; }
  times+=("$(echo "$line" | grep -o '[0-9.]*' | head -1)")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "launch to logged-in lobby: median %.1f ms over %d runs (min %.1f, max %.1f)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'
