#!/usr/bin/env bash
# Configures and builds Cinvara in ./build (two jobs: the machines this runs on have two cores).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" -j "${CINVARA_JOBS:-2}"
