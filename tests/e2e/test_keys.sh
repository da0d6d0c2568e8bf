#!/usr/bin/env bash
# Keys whose escape sequences hold digits must reach the program as one key each. At the main
# menu any digit 1-6 that leaked out of a sequence (F5 is ESC [15~, Shift-F9 ESC [20;2~) would
# start an action, so the menu staying put shows the sequences were decoded or swallowed whole.
# Checked under the terminal types whose entries list different keys.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

menu_row="║█   <==SELECT        █║"

for term in tmux-256color xterm-256color screen-256color; do
    start_program 80 25 TERM="$term"
    wait_at 19 28 "$menu_row"
    send_keys Escape F1 F5 F6 F9 F10 S-F1 S-F5 S-F9 S-F10 C-F1 C-F2 C-F5 C-F9 M-F1 M-F5 M-F10 \
        Home End PgUp PgDn DC IC Up Down Left Right C-Up M-Left BSpace Tab BTab Enter KPEnter
    # Sequences no terminal entry lists: an unknown function key, a cursor report, one cut short
    # by another.
    send_bytes $'\e[25;6~\e[12;34R\e[3\e[1;5B'
    sleep 0.4
    program_running || fail "$term: the program ended on keys that are not 5 or 6"
    assert_at 19 28 "$menu_row"
    assert_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
    send_keys 1
    wait_at 13 1 "             Select: "
done

echo "ok"
