#!/usr/bin/env bash
# Runs the game's main job headless against the loopback game server, with a fresh
# cipher key, state file and writable folder for this run.
set -euo pipefail
build=${1:-build/release}
run=$(mktemp -d /tmp/slots-play-XXXXXX)
trap 'kill "${server:-0}" 2>/dev/null || true; rm -rf "$run"' EXIT
openssl rand -hex 32 > "$run/key"
"$build/tools/gameserver/slots_gameserver" --key-file "$run/key" --port-file "$run/port" \
  --state "$run/players.json" --lifetime 120 --seed 1 &
server=$!
for _ in $(seq 100); do [ -s "$run/port" ] && break; sleep 0.05; done
[ -s "$run/port" ] || { echo "the loopback game server did not start"; exit 1; }
"$build/host/slots_host" --fast --seconds "${PLAY_SECONDS:-40}" --seed 1 \
  --server "http://127.0.0.1:$(cat "$run/port")/" \
  --writable "$run/writable/" --key-file "$run/key"
