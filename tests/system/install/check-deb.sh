#!/usr/bin/env bash
# Builds the .deb with CPack into a temporary folder and checks it: the file
# name, the control fields (Depends computed by dpkg-shlibdeps) and the exact
# contents, which then go through the same checks as an installed tree. With
# CHECKS "release" (a hardened build) the programs' hardening is checked and
# lintian must report no error or warning; "layout" leaves both out.
#
# Usage: check-deb.sh BUILD_DIR VERSION [CPACK [CHECKS]]

set -euo pipefail

build_dir=${1:?usage: check-deb.sh BUILD_DIR VERSION [CPACK]}
version=${2:?usage: check-deb.sh BUILD_DIR VERSION [CPACK]}
cpack=${3:-cpack}
checks=${4:-release}

# shellcheck source-path=SCRIPTDIR source=install-layout.sh
source "$(dirname "${BASH_SOURCE[0]}")/install-layout.sh"
require_tools "$cpack" dpkg dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli
[ "$checks" != release ] || require_tools lintian readelf

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
}

arch=$(dpkg --print-architecture)
deb=$work/out/tinctavo_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
    ls -l "$work/out" >&2
    echo "FAIL: cpack did not write tinctavo_${version}_${arch}.deb" >&2
    exit 1
fi
pass "cpack wrote $(basename "$deb")"

check_field() {
    local name=$1 expected=$2 actual
    actual=$(dpkg-deb -f "$deb" "$name")
    if [ "$actual" = "$expected" ]; then
        pass "$name: $actual"
    else
        fail "$name is '$actual', not '$expected'"
    fi
}
check_field Package tinctavo
check_field Version "$version"
check_field Architecture "$arch"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Whole package names, so that e.g. libc6-dev would not count as libc6.
has_dependency() {
    tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | grep -qx "$1"
}
if [ -z "$depends" ]; then
    fail "Depends is empty"
else
    for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
        if has_dependency "$package"; then
            pass "Depends names $package"
        else
            fail "Depends does not name $package"
        fi
    done
fi

# Qt's Wayland platform plugin is a package of its own; without it the window
# cannot open on a Wayland-only session.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
if tr ',|' '\n' <<<"$recommends" | sed 's/^ *//; s/[ (].*//' | grep -qx qt6-wayland; then
    pass "Recommends names qt6-wayland"
else
    fail "Recommends does not name qt6-wayland"
fi

# The listing without directories, relative to usr/; anything elsewhere in
# the package is reported as it stands.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' >"$work/listing"
while IFS= read -r path; do
    fail "the .deb has $path outside usr/"
done < <(grep -v '^usr/' "$work/listing" || true)
check_file_set "the .deb" < <(sed -n 's|^usr/||p' "$work/listing" | LC_ALL=C sort)

# And the unpacked contents pass the same checks as any installed tree.
dpkg-deb -x "$deb" "$work/root"
check_installed_tree "$work/root"
if [ "$checks" != release ]; then
    echo "note: not a hardened release build, so neither hardening nor lintian is checked"
    finish
    exit 0
fi
check_hardened_programs "$work/root"

# lintian as Debian's archive would run it: any error or warning fails. The
# informational and pedantic tags are shown too, to be judged one by one;
# an override would have to sit in the package with its reason beside it.
# Expected and left as it is: the informational hardening-no-fortify-functions.
# The programs are built with _FORTIFY_SOURCE=2, but none of their calls has
# a buffer whose size the compiler knows, so no checked variant is linked and
# lintian cannot tell.
status=0
lintian --fail-on error,warning --display-info --pedantic --no-tag-display-limit "$deb" \
    >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if [ "$status" -eq 0 ]; then
    pass "lintian reports no error or warning"
else
    fail "lintian reports errors or warnings (exit $status)"
fi
finish
