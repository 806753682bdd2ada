#!/usr/bin/env bash
# The first stage of the test command, and runnable alone: every tracked C++
# file as clang-format would write it, and no finding of shellcheck in any
# tracked shell script. Fails in seconds, before anything is built. Needs
# clang-format and shellcheck (scripts/setup.sh installs them).
#
#   bash scripts/check-style.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

for tool in clang-format shellcheck; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2; exit 1; }
done

status=0

mapfile -t cxx_files < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${cxx_files[@]}"; then
    echo "FAIL: the files above are not as clang-format writes them; run clang-format -i on them" >&2
    status=1
fi

# Shell scripts: *.sh, and any other tracked file that starts with a shell's #!.
mapfile -t shell_files < <(
    {
        git ls-files -- '*.sh'
        git ls-files -z | xargs -0 awk 'FNR == 1 && /^#!.*[\/ ](ba)?sh( |$)/ { print FILENAME } { nextfile }'
    } | LC_ALL=C sort -u
)
if ! shellcheck "${shell_files[@]}"; then
    echo "FAIL: shellcheck reports the findings above" >&2
    status=1
fi

[ "$status" -ne 0 ] || echo "ok: ${#cxx_files[@]} C++ files clang-format clean, ${#shell_files[@]} shell scripts shellcheck clean"
exit "$status"
