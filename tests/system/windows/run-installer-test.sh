#!/usr/bin/env bash
# The Windows installer's round trip under Wine, in a fresh prefix: a silent
# install for the current user with tinctavo-convert on the PATH; the files,
# the Start-menu shortcut, the "Apps & features" entry and the PATH entry in
# place; the installed tinctavo.exe shows its window and the installed
# tinctavo-convert.exe converts, also when found through the PATH; then a
# silent uninstall through the entry's command, after which the folder, the
# shortcut, the registry entry and the PATH entry are gone. The same again
# for all users (/ALLUSERS), without the window. Last an install into a
# folder of the user's choice (/D) and
# the setup run again without /D: it upgrades that folder, one entry, no
# second copy.
#
#   run-installer-test.sh WINDOWS-BUILD-DIR
#
# Run scripts/package-windows.sh first. Needs wine, wine64, Xvfb and xdotool
# (scripts/setup.sh installs them). The prefix lives in the build folder
# (installer-wineprefix) and is made anew each run; logs of a failed run stay
# in installer-tests/ there.
set -euo pipefail

build=$(cd "${1:?usage: run-installer-test.sh WINDOWS-BUILD-DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out="$build/installer-tests"

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
require_tools Xvfb xdotool iconv
version=$(build_version "$build")
setup="$build/tinctavo-$version-windows-x64-setup.exe"
[ -f "$setup" ] || fail "$setup is not there; scripts/package-windows.sh writes it"
# The release's time, which scripts/package-windows.sh gives every file.
release_time=$(git -C "$desktop_root" log -1 --format=%ct HEAD 2>/dev/null || echo "${SOURCE_DATE_EPOCH:-0}")

# --- The portable zip: end users' files only, at the release's time -------------------

step="reading the portable zip"
python3 - "$build/tinctavo-$version-windows-x64.zip" "$release_time" <<'PYTHON' || fail "the portable zip is not as shipped"
import sys, time, zipfile

archive, release = sys.argv[1], int(sys.argv[2])
# A zip holds local time in steps of two seconds.
expected = time.mktime(time.localtime(release))
status = 0
with zipfile.ZipFile(archive) as files:
    names = files.namelist()
    for entry in files.infolist():
        if "HACKING" in entry.filename or "/qt-build" in entry.filename:
            print(f"FAIL: the zip holds the developer file {entry.filename}", file=sys.stderr)
            status = 1
        stamp = time.mktime(entry.date_time + (0, 0, -1))
        if abs(stamp - expected) > 2:
            print(f"FAIL: {entry.filename} is dated {entry.date_time}, not at the commit's time", file=sys.stderr)
            status = 1
    for shipped in ("README.txt", "NOTICE.txt", "RELINK.txt", "COPYRIGHT.txt", "tinctavo.exe",
                    "tinctavo-convert.exe", "licenses/Qt/LGPL-3.0-only.txt"):
        if not any(name.endswith("/" + shipped) for name in names):
            print(f"FAIL: the zip lacks {shipped}", file=sys.stderr)
            status = 1
print(f"{len(names)} entries, each dated {time.strftime('%Y-%m-%d %H:%M:%S', time.localtime(release))}")
sys.exit(status)
PYTHON
echo "ok: the portable zip holds end users' files only, each at the commit's time"

rm -rf "$out"
desktop_init installer "$out"
work=$desktop_work
# No menu entries or file associations of the Linux desktop for the shortcuts
# the installer makes.
wine_init "$build/installer-wineprefix" "winemenubuilder.exe=d"
start_xvfb 1280x1024
wine_prefix "$out/wineboot.log" fresh

# registry_value KEY NAME: the value's data as `reg query` shows it, or
# nothing (and failure) when there is no such value.
registry_value() {
    local line
    line=$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -E "^ +$2 +REG_") || return 1
    sed -E "s/^ +$2 +REG_[A-Z_]+ +//" <<<"$line"
}

# round_trip MODE: installs silently with tinctavo-convert on the PATH, checks
# it and uninstalls it again with the entry's quiet uninstall command. MODE is
# "user" (the default install, for the current user) or "all" (/ALLUSERS: the
# user Wine runs as is an administrator).
round_trip() {
    local mode=$1 root folder_suffix start_menu environment options=(/S /ADDTOPATH)
    if [ "$mode" = all ]; then
        options+=(/ALLUSERS)
        root=HKLM
        folder_suffix='C:\Program Files\Tinctavo'
        start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
        environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
    else
        root=HKCU
        folder_suffix='\AppData\Local\Programs\Tinctavo'
        start_menu="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
        environment='HKCU\Environment'
    fi
    local key="$root\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tinctavo"

    step="installing silently ($mode)"
    (cd "$work" && wine "$setup" "${options[@]}") >"$out/setup-$mode.log" 2>&1 \
        || fail "the setup ${options[*]} exited with $?: $(cat "$out/setup-$mode.log")"

    local location folder file expected value path line
    location=$(registry_value "$key" InstallLocation) || fail "no Apps & features entry in $key"
    folder=$(wine winepath -u "$location" 2>/dev/null | tr -d '\r')
    echo "Installed with ${options[*]} into $location"
    [[ $location == *"$folder_suffix" ]] || fail "installed into $location, expected ...$folder_suffix"
    for file in tinctavo.exe tinctavo-convert.exe README.txt NOTICE.txt RELINK.txt COPYRIGHT.txt \
        licenses/Qt/LGPL-3.0-only.txt uninstall.exe; do
        [ -f "$folder/$file" ] || fail "$file is not installed"
    done
    # Developer files stay in the source archive.
    for file in HACKING.md qt-build; do
        [ ! -e "$folder/$file" ] || fail "$file is installed for end users"
    done
    # Every installed file, but the uninstaller written at install time,
    # carries the release's time (the installer keeps it in steps of two
    # seconds).
    local stamp
    while IFS= read -r file; do
        stamp=$(stat -c %Y "$file")
        [ $((stamp - release_time)) -le 2 ] && [ $((release_time - stamp)) -le 2 ] && continue
        fail "${file#"$folder"/} is dated $(date -u -d "@$stamp"), not at the commit's time"
    done < <(find "$folder" -type f ! -name uninstall.exe)
    for expected in "DisplayName=Tinctavo" "DisplayVersion=$version" "Publisher=Tinctavo developers" \
        "DisplayIcon=$location\tinctavo.exe,0" "HelpLink=$location\README.txt" "URLInfoAbout=$location\README.txt" \
        "Readme=$location\README.txt"; do
        value=$(registry_value "$key" "${expected%%=*}") || fail "the Apps & features entry has no ${expected%%=*}"
        [ "$value" = "${expected#*=}" ] || fail "the Apps & features entry has ${expected%%=*}=$value, expected ${expected#*=}"
    done
    value=$(registry_value "$key" UninstallString) || fail "the Apps & features entry has no UninstallString"
    [[ $value == "\"$location\\uninstall.exe\""* ]] || fail "the UninstallString is $value"
    [ -f "$start_menu/Tinctavo.lnk" ] || fail "no Start-menu shortcut in $start_menu"
    # The link names its target in the ANSI code page and its icon in UTF-16.
    LC_ALL=C grep -aq 'tinctavo\.exe' "$start_menu/Tinctavo.lnk" || fail "the shortcut does not name tinctavo.exe"
    iconv -f UTF-16LE -t UTF-8 -c <"$start_menu/Tinctavo.lnk" | LC_ALL=C grep -aq 'tinctavo\.exe' \
        || fail "the shortcut's icon is not tinctavo.exe's"
    path=$(registry_value "$environment" Path) || fail "no PATH in $environment after /ADDTOPATH"
    [[ ";$path;" == *";$location;"* ]] || fail "the PATH in $environment is $path, without $location"
    echo "ok ($mode): files, Start-menu shortcut, Apps & features entry and PATH entry in place"

    step="running the installed tinctavo-convert.exe ($mode)"
    line=$( (cd "$work" && wine "$folder/tinctavo-convert.exe" clSkyBlue) 2>"$out/convert.err")
    [ "$line" = $'$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue' ] || fail "the installed tinctavo-convert.exe printed: $line"
    # A new process takes the PATH from the registry, as a new cmd would.
    line=$( (cd "$work" && wine cmd /c tinctavo-convert --version) 2>"$out/convert-path.err" | tr -d '\r')
    [ "$line" = "tinctavo-convert $version" ] || fail "tinctavo-convert through the PATH printed: $line"
    echo "ok ($mode): the installed tinctavo-convert.exe converts, also found through the PATH"

    if [ "$mode" = user ]; then
        app_name=tinctavo.exe
        start_process app env --chdir="$work" wine "$folder/tinctavo.exe"
        find_window 90
        echo "ok ($mode): the installed tinctavo.exe shows its window"
        stop_process app
    fi

    step="uninstalling silently ($mode)"
    # What "Apps & features" runs for a silent removal: the program in quotes,
    # then its options.
    value=$(registry_value "$key" QuietUninstallString) || fail "the Apps & features entry has no QuietUninstallString"
    local uninstaller=${value#\"}
    uninstaller=${uninstaller%%\"*}
    local -a uninstall_options
    read -r -a uninstall_options <<<"${value#\""$uninstaller"\"}"
    [[ " ${uninstall_options[*]} " == *" /S "* ]] || fail "the QuietUninstallString is not silent: $value"
    (cd "$work" && wine "$uninstaller" "${uninstall_options[@]}") >"$out/uninstall-$mode.log" 2>&1 \
        || fail "the uninstaller exited with $?"
    # The uninstaller runs on from a copy in the temporary folder, so that it
    # can remove itself; the folder goes last.
    folder_gone() { [ ! -e "$folder" ]; }
    wait_for 60 folder_gone || fail "after the uninstall $folder still holds: $(cd "$folder" && find . | head)"
    ! registry_value "$key" DisplayName >/dev/null || fail "the Apps & features entry is still there"
    [ ! -e "$start_menu/Tinctavo.lnk" ] || fail "the Start-menu shortcut is still there"
    if path=$(registry_value "$environment" Path); then
        [[ ";$path;" != *";$location;"* ]] || fail "the PATH in $environment still holds $location: $path"
    fi
    echo "ok ($mode): the silent uninstall removed the folder, the shortcut, the entry and the PATH entry"
}

# --- The setup's first page, as a person sees it --------------------------------------------
# The language comes from the Windows user's locale, which Wine takes from the
# process's Unix locale: zh_CN.UTF-8 (built here from Debian's locale data if
# the system has no such locale) shows a Chinese Windows.

# The setups' environment: where the built locale is, if it was built.
setup_env=()
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
    step="building the zh_CN.UTF-8 locale"
    require_tools localedef
    mkdir -p "$work/locales"
    localedef -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8" >"$out/localedef.log" 2>&1 \
        || fail "localedef could not build zh_CN.UTF-8 (scripts/setup.sh installs locales): $(cat "$out/localedef.log")"
    setup_env=(LOCPATH="$work/locales")
fi
build_probe window-texts
ground=243,245,249 # the picture's ground
# The icon's hue bars, left to right.
hues=("229,43,43" "247,144,30" "252,209,22" "45,184,74" "24,195,220" "45,95,216" "124,63,198" "216,42,156")

# colour_runs X Y DX DY: the colours from X,Y of the client area in steps of
# DX,DY to its edge, as "r,g,b@x,y" words, one a run of one colour.
colour_runs() {
    local x=$1 y=$2 colour last=
    while [ "$x" -lt "$client_width" ] && [ "$y" -lt "$client_height" ]; do
        colour=$(pixel_of "$x" "$y")
        [ "$colour" = "$last" ] || printf '%s@%s,%s ' "$colour" "$x" "$y"
        last=$colour
        x=$((x + $3)) y=$((y + $4))
    done
}

# setup_page_in LOCALE TITLE LINE...: the setup started in LOCALE shows a
# window titled TITLE whose controls show each LINE, and our own picture on
# the left: its ground, then the icon's hue bars below it.
setup_page_in() {
    local locale=$1 title=$2 texts line
    shift 2
    step="starting the setup in $locale"
    # As the kit's "app", so that its readers of the window and the screen
    # know it.
    app_name="the setup in $locale"
    start_process app env --chdir="$work" "${setup_env[@]}" LC_ALL="$locale" wine "$setup"
    setup_shown() {
        app_running
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1) || true
        [ -n "$window" ]
    }
    wait_for 90 setup_shown || fail "no window titled '$title' in $locale"
    step="reading the setup's page in $locale"
    texts=$(cd "$work" && wine "$work/window-texts.exe" | tr -d '\r') || fail "window-texts.exe found no window"
    for line in "window $title" "$@"; do
        grep -qxF "$line" <<<"$texts" || fail "the setup in $locale does not show '$line'; it shows: $texts"
    done
    echo "ok ($locale): the setup's window and first page read: $title, $*"

    # The picture is stretched to the page's size, with colours blended
    # where two parts meet; so its parts are found by their exact colours
    # down its left edge (the ground, then the red bar) and, in order, across
    # its bars.
    step="reading the picture on the setup's first page in $locale"
    read_client_area || fail "the setup's window has no place on the screen"
    take_screenshot
    cp "$shot" "$out/setup-$locale.xwd"
    local down bars_top across
    down=$(colour_runs 4 0 0 2)
    [[ $down =~ ^$ground@4,0\ ([0-9,]+@4,[0-9]+\ )*${hues[0]}@4,([0-9]+)\  ]] \
        || fail "the picture's left edge reads $(cut -d' ' -f1-8 <<<"$down")..., not our ground, then red"
    bars_top=${BASH_REMATCH[2]}
    across=$(colour_runs 0 $((bars_top + 8)) 1 0 | tr ' ' '\n' | sed 's/@.*//' \
        | grep -xF -f <(printf '%s\n' "${hues[@]}") | uniq | tr '\n' ' ')
    [ "$across" = "${hues[*]} " ] || fail "the picture's bars read $across, not the icon's hues in order"
    echo "ok ($locale): the setup's first page shows our picture"
    stop_process app
}

setup_page_in zh_CN.UTF-8 "Tinctavo $version 安装" "text 欢迎使用 Tinctavo $version 安装程序" \
    "text 下一步(&N) >" "text 取消(&C)"
setup_page_in C.UTF-8 "Tinctavo $version Setup" "text Welcome to Tinctavo $version Setup" "text &Next >" \
    "text Cancel"

round_trip user
round_trip all

# --- Run again: the earlier install is upgraded where it is ------------------------------

step="installing into a folder of the user's choice"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tinctavo'
# /D takes the rest of the command line unquoted; Wine would quote an
# argument with a blank, so the folder has none, and `reg query` shows only
# ASCII, so the folder is ASCII.
chosen='C:\Chosen\Tinctavo'
(cd "$work" && wine "$setup" /S "/D=$chosen") >"$out/setup-chosen.log" 2>&1 \
    || fail "the setup /S /D=$chosen exited with $?"
location=$(registry_value "$key" InstallLocation) || fail "no Apps & features entry after /D=$chosen"
[ "$location" = "$chosen" ] || fail "installed into $location, expected $chosen"
chosen_folder=$(wine winepath -u "$chosen" 2>/dev/null | tr -d '\r')
default_folder=$(wine winepath -u "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Tinctavo" 2>/dev/null | tr -d '\r')
echo 'an earlier build' >"$chosen_folder/README.txt"

step="running the setup again without /D"
(cd "$work" && wine "$setup" /S) >"$out/setup-again.log" 2>&1 || fail "the second setup /S exited with $?"
location=$(registry_value "$key" InstallLocation) || fail "no Apps & features entry after the second setup"
[ "$location" = "$chosen" ] || fail "the second setup moved the entry to $location"
[ ! -e "$default_folder" ] || fail "the second setup made a second copy in $default_folder"
grep -q 'Tinctavo' "$chosen_folder/README.txt" || fail "the second setup left the earlier README.txt in $chosen"
[ "$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' \
    | grep -c '\\Tinctavo$')" -eq 1 ] || fail "there is not exactly one Tinctavo entry after the second setup"
echo "ok: run again, the setup upgraded the install in $chosen, with one entry and no second copy"
(cd "$work" && wine "$chosen_folder/uninstall.exe" /S) >"$out/uninstall-chosen.log" 2>&1 || true
step="done"
