# What run-orca.sh does with the window, sourced by it once Orca and the
# program run. Keys only; each step checks what Orca says after it.
# shellcheck shell=bash
# shellcheck disable=SC2016 # the patterns' $ is a literal dollar sign

# Tabs until Orca names the control matching PATTERN (at most a lap).
tab_to() {
    local what=$1 pattern=$2 key=${3:-Tab}
    for _ in $(seq 25); do
        mark
        press "$key"
        if wait_quietly "$pattern"; then
            echo "ok: Tab reaches $what"
            return 0
        fi
    done
    fail "Tab never reached $what"
}

wait_for_speech "the window and its first button" '显示颜色表'

mark
press space
wait_for_speech "nothing that hides the table being filled" 'space'

tab_to "the colour table" '颜色表'
wait_for_speech "the table's size: the colours and their columns" 'table with 162 rows 4 columns'
wait_for_speech "the first colour row on entering the table" 'clBlack'
wait_for_speech "its code with the column's name" 'D颜色编码 \$000000'
wait_for_speech "its web colour with the column's name" '16进制编码 #000000'
wait_for_speech "its swatch in words with the column's name" '颜色示例 RGB 0,0,0'
mark
press KP_Enter
wait_for_speech "where the focus is: the first column's name" 'Delphi颜色'
wait_for_speech "where the focus is: the first of the 162 rows" 'row 1 of 162'
mark
press Down
wait_for_speech "the second colour row" 'clMaroon'
mark
press shift+F10
wait_for_speech "the row's menu on Shift+F10, on its first item" '复制颜色代码'
# The window stays active behind its menu: Orca is not told it came back,
# and does not name it in the middle of the menu.
settle
! said_since_mark 'Tinctavo frame' || fail "Orca named the window while its menu was open"
echo "ok: Orca stays in the menu while it is open"
mark
press Return
wait_for_speech "what the copy put on the clipboard" '已复制：\$000080'

# Down held: twenty presses 30 ms apart from clMaroon land on row 22,
# clMedGray, and Orca speaks it. The window tells such a burst as its first
# row and the row landed on, so Orca speaks a few rows, not twenty. How long
# after the last key it spoke the landed row is printed (Orca's log times
# against the clock), not judged; bench/screen-reader measures it.
settle
mark
downs=()
for _ in $(seq 20); do
    downs+=(Down)
done
xdotool key --delay 30 "${downs[@]}"
last_key=$(date +%s.%N)
wait_for_speech "the row landed on after twenty Downs" 'clMedGray'
rows_spoken=$(since_mark | grep -cE '^cl[A-Za-z]+\.$' || true)
echo "ok: Orca spoke $rows_spoken rows for the burst of twenty"
said=$(said_at 'clMedGray')
[ -z "$said" ] || awk -v said="$said" -v key="$last_key" \
    'BEGIN { printf "ok: the landed row was spoken %.2f s after the last key\n", said - key }'

# The lookup field is empty; on its first visit by Tab Orca names it.
mark
press Tab
wait_for_speech "the lookup button after the table" '查询颜色'
mark
press Tab
wait_for_speech "the empty lookup field named on its first visit" '要查询的颜色名称或颜色编码'

tab_to "the lookup kind" '颜色查询类型'
wait_for_speech "the lookup kind as a box to choose from" 'combo box'
! said_since_mark 'editable combo box' || fail "Orca calls the lookup kind an editable combo box"
mark
press Down Down
wait_for_speech "the kind chosen with the arrow keys" '颜色编码'
mark
press Up
wait_for_speech "the kind chosen back" 'Delphi颜色'

tab_to "the lookup field" '要查询的颜色名称或颜色编码'
type_text clSkyBlue
tab_to "the lookup button" '查询颜色' shift+Tab
mark
press space
wait_for_speech "the lookup's result without a Tab" '查询结果：clSkyBlue，颜色代码 \$F0CAA6，RGB值 166,202,240'

tab_to "the code field" '颜色代码：'
# The field's whole value, not one character short.
wait_for_speech "the code field's whole value" '\$F0CAA6'
press ctrl+a
type_text '#FF8000'
tab_to "the code's show button" '显示颜色代码的颜色'
mark
press space
wait_for_speech "the code's colour in every form with the nearest constant" \
    '显示颜色：颜色代码 \$0080FF，16进制颜色代码 #FF8000，RGB值 255,128,0，最接近：cl'
mark
press KP_Enter
wait_for_speech "where am I on the button: the colour box and its nearest constant" \
    '色标：颜色代码 \$0*80FF，RGB值 255,128,0，最接近：clWebDarkOrange'

tab_to "the RGB's show button" '显示 RGB 值的颜色' shift+Tab
mark
press space
wait_for_speech "the RGB text's colour in every form with the nearest constant" \
    '显示颜色：颜色代码 \$80FF，16进制颜色代码 #FF8000，RGB值 255,128,0，最接近：cl'

tab_to "the picker's button" '屏幕取色'
mark
press space
wait_for_speech "how to use the picker" '方向键.*回车键.*Esc'
mark
press Right Right Right Down Down
wait_for_speech "the colour under the crosshair" 'notification \$[0-9A-F]{6}，最接近：cl'
# Past the last move the same colour is not said again: give a repeat the
# time it would take (one spoken colour at most every 0.7 s), then look.
sleep 2
repeated=$(since_mark | grep -E '^notification \$[0-9A-F]{6}，' | uniq -d || true)
[ -z "$repeated" ] || fail "Orca said a colour twice in a row while the crosshair moved: $repeated"
echo "ok: Orca says each colour under the moving crosshair once"
mark
press Return
wait_for_speech "the picked colour" '已取色：颜色代码 \$[0-9A-F]{6}，16进制颜色代码 #[0-9A-F]{6}，RGB值 [0-9,]+，最接近：cl'
# The window has the keyboard back; Orca hears of it a little later.
settle
mark
press KP_Enter
wait_for_speech "where am I after the pick: the colour box and its nearest constant" \
    '色标：颜色代码 \$[0-9A-F]+，RGB值 [0-9,]+，最接近：cl'

tab_to "the lookup field" '要查询的颜色名称或颜色编码'
press ctrl+a
type_text clNoSuchColour
tab_to "the lookup button" '查询颜色' shift+Tab
mark
press space
wait_for_speech "the message that nothing was found" '没有找到指定颜色'
settle
press Return
settle
# The keyboard is back in the window: the next Tab is heard.
mark
press Tab
wait_for_speech "Tab after the message box" '要查询的颜色名称或颜色编码'

# Six hex digits alone read either way: pasted on the table, the choice asks
# its question as it opens, with no other key, and Escape is confirmed.
press ctrl+a
type_text A6CAF0
press ctrl+a ctrl+c
tab_to "the colour table" '颜色表' shift+Tab
mark
press ctrl+v
# shellcheck disable=SC2034 # the kit names the failed step
step="waiting for Orca to ask which reading of A6CAF0"
if ! wait_for 3 said_since_mark '按哪种读取：网页颜色顺序.*TColor 顺序'; then
    since_mark >&2
    fail "Orca did not ask which reading of A6CAF0 was meant within 3 s"
fi
echo "ok: Orca asks which reading was meant"
mark
press Escape
wait_for_speech "that leaving the choice changed nothing" '未读取颜色，显示的颜色没有改变'

# The readout under the swatch is the last stop of Tab, just before the
# first button: it speaks its nearest constant and ΔE, and Shift+F10 opens
# its menu.
settle
tab_to "the readout under the swatch" '最接近.*cl[A-Za-z]+.*ΔE [0-9]' shift+Tab
mark
press shift+F10
wait_for_speech "the readout's menu on its first item, a copy of the nearest constant's colour" '颜色代码.*\$[0-9A-F]{6}'
press Escape
