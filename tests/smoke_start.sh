#!/usr/bin/env bash
# Starts the real program without a display and checks that it comes up and keeps running: a crash or
# an early exit during start-up fails. The program is run from a scratch folder, its application folder.
set -u
binary="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$binary" "$scratch/cinvara"
cd "$scratch"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 timeout -s TERM 5 ./cinvara
status=$?
if [ "$status" -eq 124 ]; then
    echo "cinvara started and was still running after 5 s"
    [ ! -e Options.ini ] || { echo "start-up created Options.ini"; exit 1; }
    exit 0
fi
echo "cinvara ended during start-up with status $status"
exit 1
