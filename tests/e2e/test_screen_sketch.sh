#!/usr/bin/env bash
# The screen sketch on a real terminal: the information screen, the plat drawn in braille with
# its caption, and the way back to the entry screen; and a machine without graphics.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# --- A four-course plat, sketched and back -----------------------------------------------------
start_program 80 25
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1 a
wait_at 18 2 "(N/S)  Direction:"
enter_course N0000E100
enter_course N9000E200
enter_course S0000E100
enter_course N9000W200
wait_at 4 46 "4.  N 90 00 W 200"
before=$(screen_text)

send_keys F3
wait_at 1 1 "           Graphics Driver :        VGA           Graphics Mode :          2"
assert_at 7 1 "          Graphics Columns :        640           Graphics Rows :        480"
assert_at 3 1 "     East to West Distance :     200.00  North to South Distance:     100.00"
assert_at 9 1 "SMALLEST PERMISSABLE SCALE :    22.558  feet per inch."
assert_at 11 1 "        Scale in feet/inch :    "

send_keys Enter
wait_for_text "Scale : 23 feet per inch"
pane=$(screen_text)
# The figure: braille patterns only, the top and bottom sides as unbroken runs of them.
braille='[\x{2801}-\x{28FF}]'
grep -qP "$braille" <<<"$pane" || fail "no braille in the sketch"
longest=0
while read -r run; do ((${#run} > longest)) && longest=${#run}; done < <(grep -oP "$braille+" <<<"$pane")
# 200 feet across 640 pixels, 4.8 pixels a dot, 2 dots a cell: about 66 cells.
((longest >= 60)) || fail "no side of the plat drawn unbroken (longest run $longest)"
grep -q "1\.  N 00 00 E 100" <<<"$pane" && fail "the entry screen shows through the sketch"

# A larger window: the picture is drawn again to fill it.
longest_run() {
    local run longest=0
    while read -r run; do ((${#run} > longest)) && longest=${#run}; done < <(screen_text | grep -oP "$braille+")
    echo "$longest"
}
resize_pane 120 40
for ((i = 0; i < 100; i++)); do
    (($(longest_run) >= 95)) && break
    sleep 0.05
done
(($(longest_run) >= 95)) || fail "the picture was not drawn again at the new size ($(longest_run))"
wait_for_text "Scale : 23 feet per inch"
resize_pane 80 25
for ((i = 0; i < 100; i++)); do
    (($(longest_run) < 80)) && break
    sleep 0.05
done

# Too small for the screen: the request to enlarge it, nothing of the sketch; back at 80x25 the
# sketch is drawn again and still waits for its key.
resize_pane 80 24
wait_at 1 1 "Please enlarge the terminal to 80x25 (it is 80x24)"
screen_text | grep -qP "$braille" && fail "the sketch stayed under the request to enlarge"
resize_pane 80 25
wait_for_text "Scale : 23 feet per inch"
(($(longest_run) >= 60)) || fail "the sketch was not drawn again ($(longest_run))"

send_keys Left
wait_at 1 46 "1.  N 00 00 E 100"
sleep 0.2
[[ $(screen_text) == "$before" ]] || fail "the entry screen did not come back as it was"
grep -qP "$braille" <<<"$(screen_text)" && fail "braille left behind"

# The key that ends the sketch is the entry screen's next key.
send_keys F3
wait_at 11 1 "        Scale in feet/inch :    "
send_keys 5 0 Enter
wait_for_text "Scale : 50 feet per inch"
send_keys F1
wait_at 3 29 "RESULTS OF PLAT CHECKING"
send_keys Space
wait_at 4 46 "4.  N 90 00 W 200"
send_keys S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
assert_exit 0

# The exit status and the terminal's state once the program has ended.
ended_with() {
    local i
    for ((i = 0; i < 500; i++)); do
        [[ -e $RUN_DIR/status ]] && break
        sleep 0.02
    done
    read -r status tty <"$RUN_DIR/status" || fail "the program did not end"
}

# --- No graphics adapter: start-up ends with the reason -------------------------------------
start_program 80 25 VELDORIN_ADAPTER=NONE
ended_with
[[ $status == 1 && $tty == restored ]] || fail "ended with status $status, terminal $tty"
wait_for_text "Graphics init error: Graphics hardware not detected"

# --- An unknown adapter is refused before the terminal is taken -----------------------------
start_program 80 25 VELDORIN_ADAPTER=XGA
wait_for_text "veldorin: VELDORIN_ADAPTER=XGA is not an adapter; use one of CGA, MCGA"
ended_with
[[ $status == 1 ]] || fail "ended with status $status"

# --- So is an unknown way of showing graphics -------------------------------------------------
start_program 80 25 VELDORIN_GRAPHICS=iterm
wait_for_text "veldorin: VELDORIN_GRAPHICS=iterm is not a way to show graphics; use one of"
ended_with
[[ $status == 1 ]] || fail "ended with status $status"

# --- Sixel asked for inside tmux: braille, and one line that says why -------------------------
start_program 80 25 VELDORIN_GRAPHICS=sixel
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 1 a
wait_at 18 2 "(N/S)  Direction:"
enter_course N0000E100
enter_course N9000E100
send_keys F3
wait_at 11 1 "        Scale in feet/inch :    "
send_keys Enter
wait_for_text "Scale : "
screen_text | grep -qP "$braille" || fail "the sketch is not drawn in braille"
send_keys Left S-F10
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
send_keys 5
ended_with
[[ $status == 0 && $tty == restored ]] || fail "ended with status $status, terminal $tty"
# Said before the screen was taken, it is there once the screen is given back, wrapped.
joined=$(tm capture-pane -p -J -t "$E2E_TARGET")
why="veldorin: VELDORIN_GRAPHICS=sixel: tmux passes no sixel pictures on, so the sketch is drawn in braille"
(($(grep -cF "$why" <<<"$joined") == 1)) || fail "the reason was not said once: $joined"
(($(grep -c "VELDORIN_GRAPHICS" <<<"$joined") == 1)) || fail "more than one line about it: $joined"

echo "ok"
