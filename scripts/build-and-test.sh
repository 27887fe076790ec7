#!/usr/bin/env bash
# Installs what is missing, builds Cinvara and runs the whole test suite without a display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure -j "${CINVARA_JOBS:-2}" --timeout 600
