#!/usr/bin/env bash
# The settings file on a first start, the results of plat checking, the line to close and the
# printed report, on a real terminal.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# --- A first start in an empty directory --------------------------------------------------------
E2E_FIRST_START=1 start_program 80 25
wait_at 8 1 "   PRINTER.DTA file not found."
assert_at 9 1 "   Program will create one suitable for an IBM "
assert_at 10 1 "   ProPrinter.  You may need to change for your"
assert_at 11 1 '   printer.  Use "SetUp" to change the'
assert_at 12 1 "   printer instructions."
assert_at 15 1 "PRESS ANY KEY TO CONTINUE"
[[ -e $RUN_DIR/PRINTER.DTA ]] && fail "PRINTER.DTA exists before the setup"
send_keys Space
wait_at 15 1 "Are the above correct for desired program operation? (Y/N) :"
assert_at 1 1 "Printer Commands:            Compressed Print:   15    0    0    0"
assert_at 12 1 "          Color (C)  or   Non-Color (M) Monitor: C"
send_keys Y
wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
expected=$(printf '%s\r\n' 15 0 0 0 18 0 0 0 27 65 1 0 27 50 0 0 27 65 12 0 27 71 0 0 27 72 0 0 \
    17.1 N 248 8 C 1.0 1.0 | od -c)
[[ $(od -c <"$RUN_DIR/PRINTER.DTA") == "$expected" ]] ||
    fail "PRINTER.DTA is not the 35 default lines: $(od -c <"$RUN_DIR/PRINTER.DTA")"
send_keys 5
assert_exit 0

echo "ok"
