#!/usr/bin/env bash
# Builds the Debian package in build/ (cpack -G DEB), installs it with dpkg, starts the installed
# program once without a display as an ordinary user, checks where it keeps its files, and removes
# the package again. Fails when any step fails. Needs no display and no standard input.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# dpkg-shlibdeps reads the package's dependencies off the executable.
bash "$here/scripts/deps.sh" dpkg-dev </dev/null
bash "$here/scripts/build.sh" </dev/null

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

cd "$here/build"
rm -f cinvara_*.deb
flock /tmp/cinvara-build.lock cpack -G DEB </dev/null
deb="$(ls cinvara_*.deb)"
echo "built $deb"

if dpkg-query -W -f='${Status}' cinvara 2>/dev/null | grep -q "install ok installed"; then
    echo "a cinvara package is installed already; it is left alone and this check stops" >&2
    exit 1
fi
$SUDO dpkg -i "$deb" </dev/null
scratch="$(mktemp -d)"
cleanup() {
    $SUDO dpkg -r cinvara </dev/null >/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

for file in /usr/bin/cinvara /usr/share/applications/org.cinvara.Cinvara.desktop \
    /usr/share/metainfo/org.cinvara.Cinvara.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.cinvara.Cinvara.svg; do
    [ -e "$file" ] || { echo "the package did not install $file" >&2; exit 1; }
done

# The installed program, started as an unprivileged user with a home of its own, must come up and
# keep running; it keeps its settings in the user's folders, never beside itself.
chmod 0777 "$scratch"
run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [ "$(id -u)" -ne 0 ]; then
    run_as=()
fi
status=0
"${run_as[@]}" env -i PATH=/usr/bin:/bin HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" \
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QT_LOGGING_RULES='qt.qpa.*=false' \
    bash -c 'mkdir -m 0700 "$XDG_RUNTIME_DIR" && exec timeout -s TERM 5 /usr/bin/cinvara' </dev/null || status=$?
if [ "$status" -ne 124 ]; then
    echo "the installed cinvara ended during start-up with status $status" >&2
    exit 1
fi
[ -d "$scratch/.config/Cinvara" ] || { echo "the installed cinvara made no settings folder in the user's configuration" >&2; exit 1; }
[ ! -e /usr/bin/Options.ini ] || { echo "the installed cinvara wrote beside itself" >&2; exit 1; }
echo "the installed cinvara started and was still running after 5 s; its settings folder is the user's"
