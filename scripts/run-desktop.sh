#!/bin/bash
# Starts the desktop client. Without a display it starts one (Xvfb), says so, and writes a
# screenshot of the window once the page has painted.
set -euo pipefail
binary=$1
if [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
  exec "$binary"
fi

shots=build/screenshots
mkdir -p "$shots"
exec 3< <(Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null)
read -r number <&3
export DISPLAY=":$number"
echo "No display found: started a virtual display at $DISPLAY (Xvfb)."
"$binary" &
client=$!
trap 'kill $client 2>/dev/null || true' INT TERM
for _ in $(seq 1 100); do
  xwininfo -name FYX >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 3  # let the page paint its splash
import -window root "$shots/desktop.png" && echo "Screenshot of the window: $shots/desktop.png"
echo "FYX is running on $DISPLAY (pid $client); press Ctrl-C to stop it."
wait $client
