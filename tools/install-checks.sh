#!/usr/bin/env bash
# Checks the installed program from a build folder (default build/package): an install into a temporary prefix
# and the same tree moved elsewhere, the unpacked Debian package, and the desktop, AppStream and manual files.
# Each installed ostravane-cli must find its shipped databases and give the build tree's roster.
# The package that ships comes from an optimised build: unless the build folder is one, the `package` preset
# builds it (build/package), and lintian must find no error or warning in it and no missing hardening.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No user's units may change the rosters compared here.
export XDG_DATA_HOME="$work/no-user-data"

# The shipped databases and the fact tables beside them, as every install holds them.
data_files="share/ostravane/mechdata.dat share/ostravane/vehdata.dat share/ostravane/aerodata.dat
    share/ostravane/facts.csv share/ostravane/infantry.csv"

fail() {
    echo "FAIL: $*"
    exit 1
}
roster() {
    "$1" generate --type "Battilion" --faction Random --name "Check" --damage Average --tech "Any Tech" --seed 1
}
same_roster() {
    local what=$1 cli=$2
    [ -x "$cli" ] || fail "$what: no ostravane-cli at $cli"
    if ! diff <(roster "$build/bin/ostravane-cli") <(roster "$cli") >"$work/diff" 2>&1; then
        echo "FAIL: $what: the roster differs from the build tree's"
        cat "$work/diff"
        exit 1
    fi
    echo "ok: $what"
}

# Builds the package of build folder $1, unpacks it into $2 and checks its fields and files.
check_package() {
    local dir=$1 root=$2 debs deb fields version
    rm -f "$dir"/ostravane_*.deb
    cmake --build "$dir" -j "$(nproc)" --target package >/dev/null
    debs=("$dir"/ostravane_*_amd64.deb)
    [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in $dir"
    deb=${debs[0]}
    dpkg-deb -x "$deb" "$root"
    same_roster "unpacked $deb" "$root/usr/bin/ostravane-cli"
    fields=$(dpkg-deb -f "$deb" Section Depends)
    grep -q "^Section: misc$" <<<"$fields" || fail "package section: $fields"
    grep -q "libqt6widgets6" <<<"$fields" || fail "package dependencies: $fields"
    for file in bin/ostravane share/doc/ostravane/copyright share/doc/ostravane/changelog.gz \
        share/man/man6/ostravane.6.gz share/man/man6/ostravane-cli.6.gz \
        share/bash-completion/completions/ostravane-cli share/zsh/vendor-completions/_ostravane-cli \
        share/fish/vendor_completions.d/ostravane-cli.fish $data_files; do
        [ -f "$root/usr/$file" ] || fail "the package lacks /usr/$file"
    done
    echo "ok: package fields, programs, documents and shell completions"
    version=$("$root/usr/bin/ostravane-cli" --version)
    [ "$version" = "ostravane-cli $(dpkg-deb -f "$deb" Version)" ] || fail "--version says $version"
    echo "ok: $version, as the package"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in $data_files; do
    cmp -s "$work/prefix/$file" "databases/$(basename "$file")" || fail "the install's $file is not databases/'s"
done
echo "ok: the databases and fact tables installed"
same_roster "installed into a prefix" "$work/prefix/bin/ostravane-cli"
mkdir "$work/elsewhere"
mv "$work/prefix" "$work/elsewhere/moved"
same_roster "installed tree moved elsewhere" "$work/elsewhere/moved/bin/ostravane-cli"
installed="$work/elsewhere/moved"

check_package "$build" "$work/root"

desktop-file-validate "$installed"/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$installed"/share/metainfo/*.metainfo.xml
for page in "$installed"/share/man/man6/ostravane.6.gz "$installed"/share/man/man6/ostravane-cli.6.gz; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    # A list set in one font with quoted separators renders as "a ,  b".
    if MANWIDTH=80 man -l "$page" 2>/dev/null | grep -n " ,"; then fail "$page: a space before a comma"; fi
done
echo "ok: desktop file, AppStream data and manual pages"

bash tests/app/starts_under_xvfb.sh "$installed/bin/ostravane" >/dev/null
echo "ok: the installed program opens its window"

# X11 docks tie a window to its menu entry through StartupWMClass, which must be the class in the window's
# WM_CLASS (the instance is the executable's name).
entry_class=$(sed -n 's/^StartupWMClass=//p' "$installed"/share/applications/*.desktop)
[ -n "$entry_class" ] || fail "the desktop entry has no StartupWMClass"
window_class=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    unset QT_QPA_PLATFORM
    "$1" >/dev/null 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || exit 1
        for id in $(xdotool search --pid "$pid" 2>/dev/null); do
            class=$(xprop -id "$id" WM_CLASS 2>/dev/null | sed -n "s/^WM_CLASS(STRING) = //p")
            if [ -n "$class" ]; then
                echo "$class"
                exit 0
            fi
        done
        sleep 0.1
    done
    exit 1
' bash "$installed/bin/ostravane") || fail "no window of the installed program showed a WM_CLASS"
[ "$window_class" = "\"ostravane\", \"$entry_class\"" ] ||
    fail "the window's WM_CLASS is $window_class, the desktop entry's StartupWMClass $entry_class"
echo "ok: the window's WM_CLASS $window_class matches StartupWMClass"

# The shipped package: from an optimised build, where the hardening flags take full effect.
release=$build
if grep -q "^CMAKE_BUILD_TYPE:STRING=Debug$" "$build/CMakeCache.txt"; then
    release=build/package
    cmake --preset package >/dev/null
    check_package "$release" "$work/release-root"
fi
command -v lintian >/dev/null || fail "lintian is not installed (bash tools/deps.sh installs it)"
debs=("$release"/ostravane_*_amd64.deb)
if ! report=$(lintian --fail-on error,warning -I --pedantic "${debs[0]}" 2>&1); then
    fail "lintian on ${debs[0]}:"$'\n'"$report"
fi
# lintian only notes, as information, a program built without a hardening flag.
report=$(grep -v "^running with root privileges" <<<"$report" || true)
if grep "hardening-" <<<"$report"; then fail "lintian: ${debs[0]} lacks hardening"; fi
[ -z "$report" ] || echo "$report"
echo "ok: lintian finds no error, warning or missing hardening in ${debs[0]}"
