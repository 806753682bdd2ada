#!/usr/bin/env bash
# The Windows installer's round trip under Wine, in a fresh prefix: a silent
# install for the current user with tinctavo-convert on the PATH; the files,
# the Start-menu shortcut, the "Apps & features" entry and the PATH entry in
# place; the installed tinctavo.exe shows its window and the installed
# tinctavo-convert.exe converts, also when found through the PATH; then a
# silent uninstall through the entry's command, after which the folder, the
# shortcut, the registry entry and the PATH entry are gone. The same again
# for all users (/ALLUSERS), without the window.
#
#   run-installer-test.sh SETUP.EXE VERSION
#
# Needs wine, wine64, Xvfb and xdotool (scripts/setup.sh installs them). The
# prefix lives beside SETUP.EXE (installer-wineprefix) and is made anew each
# run; logs of a failed run stay in installer-tests/ there.
set -euo pipefail

setup=$(realpath "${1:?usage: run-installer-test.sh SETUP.EXE VERSION}")
version=${2:?usage: run-installer-test.sh SETUP.EXE VERSION}
build=$(dirname "$setup")
out="$build/installer-tests"

for tool in wine wineserver Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid='' app_pid=''
step="starting"

export WINEPREFIX="$build/installer-wineprefix"
export WINEDEBUG=-all
# No downloads of Wine's .NET and HTML engines, and no menu entries or file
# associations of the Linux desktop for the shortcuts the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
unset WINESERVER
export LC_ALL=C.UTF-8

stop_process() {
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

finish() {
    local status=$?
    stop_process "$app_pid"
    # Ends this prefix's server and the Wine processes it keeps, nothing else.
    wineserver -k 2>/dev/null || true
    stop_process "$xvfb_pid"
    if [ "$status" -ne 0 ]; then
        echo "FAIL while $step; logs in $out" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

step="starting Xvfb"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    [ -s "$work/display" ]
}
wait_for 20 display_ready || fail "Xvfb gave no display number"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

step="creating a fresh Wine prefix"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log" >&2; fail "wineboot failed"; }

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
    for file in tinctavo.exe tinctavo-convert.exe README.txt NOTICE.txt COPYRIGHT.txt \
        licenses/Qt/LGPL-3.0-only.txt qt-build/build.sh uninstall.exe; do
        [ -f "$folder/$file" ] || fail "$file is not installed"
    done
    for expected in "DisplayName=Tinctavo" "DisplayVersion=$version" "Publisher=Tinctavo developers" \
        "DisplayIcon=$location\tinctavo.exe,0"; do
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
        step="starting the installed tinctavo.exe"
        (cd "$work" && exec wine "$folder/tinctavo.exe") >"$out/tinctavo.log" 2>&1 &
        app_pid=$!
        wait_for 90 find_window || fail "the installed tinctavo.exe shows no window named Tinctavo"
        echo "ok ($mode): the installed tinctavo.exe shows its window"
        stop_process "$app_pid"
        app_pid=''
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

find_window() {
    kill -0 "$app_pid" 2>/dev/null || fail "the installed tinctavo.exe quit: $(cat "$out/tinctavo.log")"
    [ -n "$(xdotool search --onlyvisible --name '^Tinctavo$' 2>/dev/null | head -n1)" ]
}

round_trip user
round_trip all
step="done"
