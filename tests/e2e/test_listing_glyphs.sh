#!/usr/bin/env bash
# A host file name may hold any byte but "/". Listed as written, one holding an escape sequence,
# a carriage return or a backspace would drive the user's terminal and scramble the listing; every
# such byte is listed as the character the PC showed for it.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

start_program 80 25
: >"$RUN_DIR/$(printf '\033[2J\033[H\rBAD.PLT')"
: >"$RUN_DIR/LOT1.PLT"
: >"$RUN_DIR/$(printf 'Z\033]0;x\a\bQ.PLT')"
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 2
wait_at 21 1 "   Select : "
send_keys 3
wait_at 1 1 "Enter Path (<Enter> only if Current Path): "
send_keys Enter
wait_at 5 1 "PRESS ANY KEY TO CONTINUE"
assert_at 1 1 "     Plats on file : "
assert_at 3 1 " ←[2J←[H♪BAD.PLT        LOT1.PLT   Z←]0;x•◘Q.PLT$(repeat ' ' 32)"
assert_at 2 1 "$(repeat ' ' 80)"
assert_at 4 1 "$(repeat ' ' 80)"
send_keys 5
assert_exit 0

echo "ok"
