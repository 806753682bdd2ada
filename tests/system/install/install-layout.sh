# shellcheck shell=bash
# Shared by the install checks; source it, do not run it.
# What an installed Tinctavo consists of, and the checks that hold for any
# installed tree, whether it came from `cmake --install` or from the .deb.

set -euo pipefail

TINCTAVO_APP_ID=io.github.tinctavo.tinctavo

# Every file under the prefix, relative to it: nothing more, nothing less. A
# file beyond these, such as a static library, a header or a CMake package
# file, means an install rule is too wide.
TINCTAVO_INSTALLED_FILES=(
    bin/tinctavo
    bin/tinctavo-convert
    "share/applications/$TINCTAVO_APP_ID.desktop"
    share/doc/tinctavo/changelog.gz
    share/doc/tinctavo/copyright
    share/icons/hicolor/128x128/apps/tinctavo.png
    share/icons/hicolor/16x16/apps/tinctavo.png
    share/icons/hicolor/256x256/apps/tinctavo.png
    share/icons/hicolor/32x32/apps/tinctavo.png
    share/icons/hicolor/48x48/apps/tinctavo.png
    share/icons/hicolor/64x64/apps/tinctavo.png
    share/icons/hicolor/72x72/apps/tinctavo.png
    share/icons/hicolor/scalable/apps/tinctavo.svg
    share/man/man1/tinctavo-convert.1.gz
    share/man/man1/tinctavo.1.gz
    "share/metainfo/$TINCTAVO_APP_ID.metainfo.xml"
)
# Build-only programs that must never be installed, whatever their folder.
TINCTAVO_NEVER_INSTALLED=(
    '*test*' '*bench*' '*fuzz*' '*render_icon*' '*probe*'
)

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

pass() {
    echo "ok: $*"
}

# The validators come from Debian packages that scripts/setup.sh installs;
# without them the check cannot say anything, so that is a failure too.
require_tools() {
    local tool missing=0
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: '$tool' is not installed; scripts/setup.sh installs it" >&2
            missing=1
        fi
    done
    [ "$missing" -eq 0 ] || exit 1
}

# Checks a list of paths relative to the prefix (one a line, on standard
# input) against the lists above, reporting each difference.
check_file_set() {
    local what=$1 path pattern allowed problems=$failures
    local -A present=()
    while IFS= read -r path; do
        [ -n "$path" ] || continue
        present[$path]=1
        for pattern in "${TINCTAVO_NEVER_INSTALLED[@]}"; do
            # shellcheck disable=SC2053 # the right-hand side is a glob on purpose
            if [[ ${path##*/} == $pattern ]]; then
                fail "$what has the build-only $path"
                continue 2
            fi
        done
        allowed=0
        for pattern in "${TINCTAVO_INSTALLED_FILES[@]}"; do
            [ "$path" = "$pattern" ] && allowed=1 && break
        done
        [ "$allowed" -eq 1 ] || fail "$what has an unexpected $path"
    done
    for path in "${TINCTAVO_INSTALLED_FILES[@]}"; do
        [ -n "${present[$path]:-}" ] || fail "$what lacks $path"
    done
    if [ "$failures" -eq "$problems" ]; then
        pass "$what holds exactly the ${#TINCTAVO_INSTALLED_FILES[@]} expected files"
    fi
}

# A value of one key in the [Desktop Entry] group of a desktop file.
desktop_entry_value() {
    local file=$1 key=$2
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$key"'=//p}' "$file" | head -n 1
}

# Checks an installed tree laid out as on a system: ROOT/usr/bin/...
check_installed_tree() {
    local root=$1 prefix=$1/usr
    local desktop=$prefix/share/applications/$TINCTAVO_APP_ID.desktop
    local metainfo=$prefix/share/metainfo/$TINCTAVO_APP_ID.metainfo.xml
    local output status

    check_file_set "the installed tree" < <(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
    # Nothing may land outside the prefix either.
    local outside
    outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr -printf '%P ')
    [ -z "$outside" ] || fail "files outside usr/: $outside"

    local program
    for program in "$prefix"/bin/*; do
        [ -e "$program" ] || continue
        if [ -x "$program" ] && [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            pass "bin/${program##*/} is an executable ELF file"
        else
            fail "bin/${program##*/} is not an executable ELF file"
        fi
    done

    if [ -f "$desktop" ]; then
        # Errors make the validator exit non-zero; warnings do not, but we
        # want none of those either. Hints are advice only.
        status=0
        output=$(desktop-file-validate "$desktop" 2>&1) || status=$?
        [ -n "$output" ] && printf '%s\n' "$output"
        if [ "$status" -ne 0 ] || grep -qE ': (error|warning): ' <<<"$output"; then
            fail "desktop-file-validate rejects $TINCTAVO_APP_ID.desktop"
        else
            pass "desktop-file-validate accepts $TINCTAVO_APP_ID.desktop"
        fi

        local exec icon
        exec=$(desktop_entry_value "$desktop" Exec)
        exec=${exec%% *}
        if [ -n "$exec" ] && [ -x "$prefix/bin/$exec" ]; then
            pass "Exec=$exec is installed in bin"
        else
            fail "Exec=$exec is not an installed program"
        fi
        icon=$(desktop_entry_value "$desktop" Icon)
        if [ -n "$icon" ] && [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] \
            && [ -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ]; then
            pass "Icon=$icon is installed in the hicolor theme"
        else
            fail "Icon=$icon has no installed icon in the hicolor theme"
        fi
    fi

    if [ -f "$metainfo" ]; then
        # --strict fails on warnings and info-level issues as well.
        status=0
        appstreamcli validate --no-net --strict "$metainfo" || status=$?
        if [ "$status" -ne 0 ]; then
            fail "appstreamcli validate rejects $TINCTAVO_APP_ID.metainfo.xml"
        else
            pass "appstreamcli validate accepts $TINCTAVO_APP_ID.metainfo.xml"
        fi
        # The tree check also makes sure the launchable desktop entry exists.
        status=0
        appstreamcli validate-tree --no-net --strict "$root" || status=$?
        if [ "$status" -ne 0 ]; then
            fail "appstreamcli validate-tree rejects the installed tree"
        else
            pass "appstreamcli validate-tree accepts the installed tree"
        fi
        if grep -q "<id>$TINCTAVO_APP_ID</id>" "$metainfo" \
            && grep -q "<launchable type=\"desktop-id\">$TINCTAVO_APP_ID.desktop</launchable>" "$metainfo"; then
            pass "the metainfo's id and launchable match the desktop file"
        else
            fail "the metainfo's id or launchable does not match $TINCTAVO_APP_ID.desktop"
        fi
    fi
}

# The programs of an installed tree carry the usual hardening: a
# position-independent executable, relocations read-only and bound at
# start-up, and no .comment section left by the tool chain.
check_hardened_programs() {
    local root=$1 program name headers
    for program in "$root"/usr/bin/*; do
        name=bin/${program##*/}
        headers=$(readelf --file-header --program-headers --dynamic --section-headers --wide "$program")
        if grep -q 'Type: *DYN' <<<"$headers" && grep -q 'FLAGS_1.*PIE' <<<"$headers"; then
            pass "$name is a position-independent executable"
        else
            fail "$name is not a position-independent executable"
        fi
        if grep -q 'GNU_RELRO' <<<"$headers" && grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$headers"; then
            pass "$name has read-only relocations bound at start-up"
        else
            fail "$name lacks -z relro or -z now"
        fi
        if grep -q ' \.comment ' <<<"$headers"; then
            fail "$name has a .comment section"
        else
            pass "$name has no .comment section"
        fi
    done
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
