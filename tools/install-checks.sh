#!/usr/bin/env bash
# Checks the installed program from a build folder (default build/dev): an install into a temporary prefix
# and the same tree moved elsewhere, the unpacked Debian package, and the desktop, AppStream and manual files.
# Each installed ostravane-cli must find its shipped databases and give the build tree's roster.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No user's units may change the rosters compared here.
export XDG_DATA_HOME="$work/no-user-data"

roster() {
    "$1" generate --type "Battilion" --faction Random --name "Check" --damage Average --tech "Any Tech" --seed 1
}
same_roster() {
    local what=$1 cli=$2
    [ -x "$cli" ] || { echo "FAIL: $what: no ostravane-cli at $cli"; exit 1; }
    if ! diff <(roster "$build/bin/ostravane-cli") <(roster "$cli") >"$work/diff" 2>&1; then
        echo "FAIL: $what: the roster differs from the build tree's"
        cat "$work/diff"
        exit 1
    fi
    echo "ok: $what"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
same_roster "installed into a prefix" "$work/prefix/bin/ostravane-cli"
mkdir "$work/elsewhere"
mv "$work/prefix" "$work/elsewhere/moved"
same_roster "installed tree moved elsewhere" "$work/elsewhere/moved/bin/ostravane-cli"
installed="$work/elsewhere/moved"

rm -f "$build"/ostravane_*.deb
cmake --build "$build" --target package >/dev/null
debs=("$build"/ostravane_*_amd64.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $build"; exit 1; }
dpkg-deb -x "${debs[0]}" "$work/root"
same_roster "unpacked $(basename "${debs[0]}")" "$work/root/usr/bin/ostravane-cli"
fields=$(dpkg-deb -f "${debs[0]}" Section Depends)
grep -q "^Section: games$" <<<"$fields" || { echo "FAIL: package section: $fields"; exit 1; }
grep -q "libqt6widgets6" <<<"$fields" || { echo "FAIL: package dependencies: $fields"; exit 1; }
for file in share/doc/ostravane/copyright share/bash-completion/completions/ostravane-cli \
    share/zsh/vendor-completions/_ostravane-cli share/fish/vendor_completions.d/ostravane-cli.fish; do
    [ -f "$work/root/usr/$file" ] || { echo "FAIL: the package lacks /usr/$file"; exit 1; }
done
echo "ok: package fields, copyright and shell completions"
version=$("$work/root/usr/bin/ostravane-cli" --version)
[ "$version" = "ostravane-cli $(dpkg-deb -f "${debs[0]}" Version)" ] || { echo "FAIL: --version says $version"; exit 1; }
echo "ok: $version, as the package"

desktop-file-validate "$installed"/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$installed"/share/metainfo/*.metainfo.xml
for page in "$installed"/share/man/man6/ostravane.6 "$installed"/share/man/man6/ostravane-cli.6; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "FAIL: $page:"; echo "$warnings"; exit 1; }
done
echo "ok: desktop file, AppStream data and manual pages"

bash tests/app/starts_under_xvfb.sh "$installed/bin/ostravane" >/dev/null
echo "ok: the installed program opens its window"
