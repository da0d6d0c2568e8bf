#!/usr/bin/env bash
# SIGTERM, SIGHUP and Control-C wherever the program is (the main menu, the entry editor, a
# pause, the screen sketch) give the terminal back as it was: its settings, the cursor shown, no
# colours left in force, nothing of the program's screen or picture; and end with status 128 +
# the signal's number (130 for Control-C).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

at_menu() { wait_at 19 28 "║█   <==SELECT        █║"; }
in_editor() {
    at_menu
    send_keys 1 a
    wait_at 18 2 "(N/S)  Direction:"
}
# The message of a save that cannot be written stays 1.2 s: the program is then in a pause.
in_pause() {
    in_editor
    send_keys F6
    wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
    send_keys N O D I R \\ L O T Enter
    wait_at 1 1 "Cannot save NODIR\\LOT.PLT: no such directory."
}
in_sketch() {
    in_editor
    enter_course N0000E100
    enter_course N9000E200
    enter_course S0000E100
    send_keys F3
    wait_at 11 1 "        Scale in feet/inch :    "
    send_keys Enter
    wait_for_text "Scale : "
}

# A complete printer sketch being worked out and sent: the signal comes as soon as it starts.
in_plot() {
    in_editor
    enter_course N0000E100
    enter_course N9000E100
    enter_course S0000E100
    enter_course N9000W100
    send_keys F4
    wait_at 10 20 "A.  Corners only (faster)"
    send_keys b
    wait_at 3 1 "                     Select a scale (0 to exit) :"
    send_keys 1 3 Enter
    wait_for_text "Print Scale on Plat Sketch? (Y/N) :"
    send_keys y
}

# Beyond assert_exit: the cursor is shown and the shell's line is in the terminal's own colours.
assert_terminal_clean() {
    local cursor
    cursor=$(tm display-message -p -t "$E2E_TARGET" '#{cursor_flag}')
    [[ $cursor == 1 ]] || fail "the cursor was left hidden"
    assert_style 1 1 "fg=" "bg="
    tm capture-pane -p -e -N -t "$E2E_TARGET" | grep -qP '\x{2800}|[\x{2801}-\x{28FF}]' &&
        fail "a picture was left on the screen"
    return 0
}

for place in at_menu in_editor in_pause in_sketch in_plot; do
    for signal in TERM:143 HUP:129 INT:130 C-c:130; do
        start_program 80 25
        "$place"
        if [[ ${signal%%:*} == C-c ]]; then
            send_keys C-c
        else
            kill -s "${signal%%:*}" "$(program_pid)" || fail "could not signal the program"
        fi
        assert_exit "${signal##*:}"
        assert_terminal_clean
    done
done

# A printer that takes nothing (a full disk behind it): the sketch stops and says why, the plat
# stays, and the program goes on to end as the user asks, the terminal back.
start_program 80 25 VELDORIN_PRINTER=/dev/full
in_editor
enter_course N0000E100
enter_course N9000E100
enter_course S0000E100
enter_course N9000W100
send_keys F4
wait_at 10 20 "A.  Corners only (faster)"
send_keys b
wait_for_text "Select a scale (0 to exit) :"
send_keys 1 3 Enter
wait_at 1 1 "Printing stopped (/dev/full: disk full). Press a key."
send_keys Space
wait_at 4 46 "4.  N 90 00 W 100"
send_keys C-c
assert_exit 130
assert_terminal_clean

# A pipe that no program reads as the printer: the print waits, saying so, and Esc ends the
# wait as a printer failure; Control-C ends the program from the wait.
# Named from the directory the program starts in, so that the message shows the whole name.
mkfifo "$E2E_TMP/pipe"
for stop in Escape C-c; do
    start_program 80 25 VELDORIN_PRINTER=../pipe
    in_editor
    enter_course N0000E100
    send_keys F2
    wait_at 10 10 "Console (1)  Printer (2): "
    send_keys 2 s
    wait_at 1 1 "Waiting for the printer: no program reads it. Esc stops."
    send_keys "$stop"
    if [[ $stop == Escape ]]; then
        wait_at 1 1 "Printing stopped (../pipe: no program reads it). Press a key."
        send_keys Space
        wait_at 1 46 "1.  N 00 00 E 100"
        send_keys Escape
        wait_for_text "Confirm intention to exit. (Y/N) :"
        send_keys y
        assert_exit 0
    else
        assert_exit 130
    fi
    assert_terminal_clean
done

echo "ok"
