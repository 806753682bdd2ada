# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# A throw-away ordinary user for a run started as root.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- An ordinary user ----------------------------------------------------------------

# as_ordinary_user SCRIPT ARG... FOLDER-FOR-LOGS: sway refuses to run as root,
# and so does much of a desktop session. Run as root (as the test command
# is), the script runs again as a user made for this run only, with a home,
# a temporary folder and everything it reads in one folder of its own: the
# kit, the script's folder, src/Unit1.ui and tests/lsan.supp, and a copy of
# each argument that is a file (the programs under test), since the checkout
# may lie where only root can read. The last argument is the folder for logs:
# the run writes into a folder of its own, whose files are copied there at
# the end. Every process of the user is stopped at the end, on every way
# out, and the user and the folder are removed. Run as anyone else, returns
# and the script goes on as that user.
as_ordinary_user() {
    [ "$(id -u)" -eq 0 ] || return 0
    require_tools useradd userdel setpriv
    # A desktop's programs share memory through /dev/shm, which every Debian
    # system opens to every user; a chroot with a bare /dev does not.
    [ "$(stat -c %a /dev/shm 2>/dev/null)" = 1777 ] \
        || fail "/dev/shm is not open to every user (mode $(stat -c %a /dev/shm 2>/dev/null)): the run's user could not share memory with sway"
    local script=$1 out=${*: -1} args=("${@:2:$#-2}")
    # In /tmp, which anyone may pass through, whatever TMPDIR root has.
    ordinary_home=$(mktemp -d /tmp/tinctavo-user.XXXXXX)
    ordinary_user=tinctavo-$$-$RANDOM
    trap ordinary_user_finish EXIT
    trap 'exit 130' INT TERM
    useradd --system --user-group --no-create-home --home-dir "$ordinary_home/home" \
        --shell /usr/sbin/nologin "$ordinary_user"
    mkdir -p "$ordinary_home"/{home,tmp,out,bin,tree/tests,tree/src}
    cp -r "$desktop_root/tests/system" "$ordinary_home/tree/tests/"
    cp "$desktop_root/tests/lsan.supp" "$ordinary_home/tree/tests/"
    cp "$desktop_root/src/Unit1.ui" "$ordinary_home/tree/src/"
    local i
    for i in "${!args[@]}"; do
        if [ -f "${args[i]}" ]; then
            cp "${args[i]}" "$ordinary_home/bin/"
            args[i]=$ordinary_home/bin/$(basename "${args[i]}")
        fi
    done
    script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
    script=$ordinary_home/tree/${script#"$desktop_root"/}
    chown -R "$ordinary_user:$ordinary_user" "$ordinary_home"
    mkdir -p "$out"
    local status=0
    # In the background, waited for: a signal to this shell then ends the
    # wait at once, and the finish trap stops the run, not only the run's end.
    env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY \
        HOME="$ordinary_home/home" TMPDIR="$ordinary_home/tmp" USER="$ordinary_user" LOGNAME="$ordinary_user" \
        setpriv --reuid="$ordinary_user" --regid="$ordinary_user" --init-groups -- \
        bash "$script" "${args[@]}" "$ordinary_home/out" &
    wait $! || status=$?
    cp -r "$ordinary_home/out/." "$out/" 2>/dev/null || true
    # The run named its own folder, which goes with the user.
    [ "$status" -eq 0 ] || echo "(The run's logs and screenshots are in $out.)" >&2
    exit "$status"
}
ordinary_user_finish() {
    local status=$? pids pid _
    # The user's processes are the run's: whatever a bus or a compositor
    # started and nothing stopped is found by owner.
    for _ in $(seq 50); do
        pids=()
        for pid in /proc/[0-9]*; do
            [ "$(stat -c %U "$pid" 2>/dev/null)" = "$ordinary_user" ] && pids+=("${pid#/proc/}")
        done
        [ "${#pids[@]}" -gt 0 ] || break
        kill "${pids[@]}" 2>/dev/null || true
        sleep 0.1
    done
    [ "${#pids[@]}" -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
    userdel "$ordinary_user" 2>/dev/null || userdel -f "$ordinary_user" || true
    rm -rf "$ordinary_home"
    exit "$status"
}
