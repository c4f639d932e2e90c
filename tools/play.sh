#!/usr/bin/env bash
# Runs the game's main job headless against the loopback game server, with a fresh
# cipher key, state file and writable folder for this run. With MACHINE set the player
# opens that machine after the login and plays SPINS spins (50) at BET (the opening bet),
# after buying product BUY from the coin store, and then breaks the piggy bank (PIGGY=1).
set -euo pipefail
build=${1:-build/release}
run=$(mktemp -d /tmp/slots-play-XXXXXX)
trap 'kill "${server:-0}" 2>/dev/null || true; rm -rf "$run"' EXIT
openssl rand -hex 32 > "$run/key"
play=()
lifetime=120
server_log=/dev/stdout
if [ -n "${MACHINE:-}" ]; then
  play=(--machine "$MACHINE" --spins "${SPINS:-50}")
  [ -n "${BET:-}" ] && play+=(--bet "$BET")
  # BUY: the product bought from the coin store before the spins (0 none); PIGGY=1 breaks
  # the piggy bank the spins filled.
  [ -n "${BUY:-}" ] && play+=(--buy "$BUY")
  [ "${PIGGY:-0}" = 1 ] && play+=(--piggy)
  # TAKE_DEAL=N: the N-th instant deal the lobby shows is bought; the others are closed.
  [ -n "${TAKE_DEAL:-}" ] && [ "$TAKE_DEAL" != 0 ] && play+=(--take-deal "$TAKE_DEAL")
  # PAID_WHEEL=1: a spin of the paid grand wheel the lobby offers is bought and collected.
  [ "${PAID_WHEEL:-0}" = 1 ] && play+=(--paid-wheel)
  # BOX_GAME: the box game played before the spins, refusing every offer (never) or taking
  # offer 1-3; BOX_FREE=1 gives the new guest a free one, else it is bought.
  [ -n "${BOX_GAME:-}" ] && play+=(--box-game "$BOX_GAME")
  # BONUS=1: after the purchase the lobby's buyers' wheel and mega lotto, free and then paid.
  [ "${BONUS:-0}" = 1 ] && play+=(--buyers-wheel --lotto)
  # A long play on a slow build still finds its server; its echo of every request would bury
  # the one line a spin.
  lifetime=3600
  server_log="$run/server.log"
fi
# HOST_ARGS: more of the host's options, such as "--crash-at popup".
[ -n "${HOST_ARGS:-}" ] && read -r -a more <<< "$HOST_ARGS" && play+=("${more[@]}")
# NET_SCRIPT: the outages the session plays through (the host's --net-script).
[ -n "${NET_SCRIPT:-}" ] && play+=(--net-script "$NET_SCRIPT")
# SCENARIO=engagement: the new guest is on-boarded on MACHINE, with a challenge one spin from
# complete and the four kinds of local notification; after the spins the player claims the
# challenge, stays until the tournament round ends and, the play over, goes to the background
# for an hour (unless BACKGROUND says otherwise). ONBOARDING=0 leaves the on-boarding off.
scenario=${SCENARIO:-}
case "$scenario" in
  "") ;;
  engagement)
    [ -n "${MACHINE:-}" ] || { echo "SCENARIO=engagement needs MACHINE"; exit 2; }
    play+=(--engagement)
    BACKGROUND=${BACKGROUND:-100000:3600}
    ;;
  *) echo "unknown SCENARIO \"$scenario\" (engagement)"; exit 2 ;;
esac
# BACKGROUND=AFTER:SECONDS: a trip to the background at AFTER s of game time, or once the play
# is over (the host's --background).
[ -n "${BACKGROUND:-}" ] && play+=(--background "$BACKGROUND")
seconds=()
if [ -n "${PLAY_SECONDS:-}" ] || [ -z "${MACHINE:-}" ]; then
  seconds=(--seconds "${PLAY_SECONDS:-40}")
fi
"$build/tools/gameserver/slots_gameserver" --key-file "$run/key" --port-file "$run/port" \
  --state "$run/players.json" --lifetime "$lifetime" --seed 1 > "$server_log" &
server=$!
for _ in $(seq 100); do [ -s "$run/port" ] && break; sleep 0.05; done
[ -s "$run/port" ] || { echo "the loopback game server did not start"; exit 1; }
if [ -n "${MACHINE:-}" ]; then
  # The machine played is featured: its button stands unlocked in the lobby's hot section.
  curl -s -X POST "http://127.0.0.1:$(cat "$run/port")/_control" \
    -d "{\"command\":\"app_config\",\"values\":{\"featured_machine_order\":\"0,$MACHINE\"}}" \
    > /dev/null
fi
# OFFERS=1: the server's ads, timed deal, promotions and instant deals (tools/play/
# offers_app_config.json), their pictures served on the server's own port, for a guest past
# the on-boarding, whose first lobby shows promotions.
if [ "${OFFERS:-0}" = 1 ]; then
  for overlay in offers_app_config offers_guest_record; do
    sed "s#@SERVER@#http://127.0.0.1:$(cat "$run/port")/#g" "$(dirname "$0")/play/$overlay.json" |
      curl -s -X POST "http://127.0.0.1:$(cat "$run/port")/_control" --data-binary @- > /dev/null
  done
fi
# GRAND_WHEEL=N: the new guest's grand wheel stands N spins short of the server's target of
# 1000, at BET a spin so far; the spins fill it, and the player spins it and collects its win.
if [ -n "${MACHINE:-}" ] && [ -n "${GRAND_WHEEL:-}" ]; then
  counted=$((1000 - GRAND_WHEEL))
  for overlay in "{\"command\":\"app_config\",\"values\":{\"wheel_control\":1000}}" \
      "{\"command\":\"guest_record\",\"values\":{\"custom_data\":{\"grand_wheel_spin_to_make\":1000,\"grand_wheel_spin_count\":$counted,\"grand_wheel_bet_amount\":$((counted * ${BET:-100}))}}}"; do
    curl -s -X POST "http://127.0.0.1:$(cat "$run/port")/_control" -d "$overlay" > /dev/null
  done
fi
if [ "${BOX_FREE:-0}" = 1 ]; then
  curl -s -X POST "http://127.0.0.1:$(cat "$run/port")/_control" \
    -d '{"command":"guest_record","values":{"is_free_deal_no_deal_active":true}}' > /dev/null
fi
# DEALS_CACHED=1: the instant deals' pictures are on the device from an earlier session, so
# the whole series is drawn at the login whatever order their downloads would come back in.
if [ "${DEALS_CACHED:-0}" = 1 ]; then
  mkdir -p "$run/writable"
  for picture in $(grep -o 'instant_deal_[0-9]*[.]png' "$(dirname "$0")/play/offers_app_config.json" | sort -u); do
    curl -s -o "$run/writable/$picture" "http://127.0.0.1:$(cat "$run/port")/assets/images/$picture"
  done
fi
if [ "$scenario" = engagement ]; then
  for overlay in engagement_app_config engagement_guest_record; do
    sed "s/@MACHINE@/$MACHINE/g; s/@ONBOARDING@/${ONBOARDING:-1}/g" "$(dirname "$0")/play/$overlay.json" |
      curl -s -X POST "http://127.0.0.1:$(cat "$run/port")/_control" --data-binary @- > /dev/null
  done
fi
"$build/host/slots_host" --fast --seed 1 "${seconds[@]}" "${play[@]}" \
  --server "http://127.0.0.1:$(cat "$run/port")/" \
  --writable "$run/writable/" --key-file "$run/key"
