#!/usr/bin/env bash
# A plat typed, saved with F6, recalled through the file-management menu and listed with F5, as a
# new user would do it on a real 80x25 terminal; then the menu's own listing and a path typed
# wrong once.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# The listing shows the directory as the host writes it, links resolved.
host_dir() { (cd "$RUN_DIR" && pwd -P); }

start_program 80 25
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1
wait_at 13 1 "             Select: "
send_keys A
wait_at 2 1 "      Return: Enter Data"

# Three courses, the cells moving on by themselves as they fill.
send_keys N 4 5 3 0 E 1 2 3 . 4 5 Enter
wait_at 1 43 "   1.  N 45 30 E 123.45"
send_keys S 1 2 0 0 W 5 0 Enter
wait_at 2 43 "   2.  S 12 00 W 50"
send_keys N 9 0 0 0 W 1 0 . 5 Enter
wait_at 3 43 "   3.  N 90 00 W 10.5"

send_keys F6
wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
send_keys L O T 1 Enter
wait_at 1 1 "LOT1.PLT has been saved."
[[ -f $RUN_DIR/LOT1.PLT ]] || fail "no LOT1.PLT was written"
cmp -s "$RUN_DIR/LOT1.PLT" <(printf 'N4530E123.45\r\nS1200W50\r\nN9000W10.5\r\n') ||
    fail "LOT1.PLT holds: $(od -c "$RUN_DIR/LOT1.PLT")"
[[ ! -e $RUN_DIR/LOT1.ARC ]] || fail "an arc file was written for a plat without arcs"
# The message goes after 1.2 s and the entry screen comes back.
wait_at 2 1 "      Return: Enter Data"

# Shift-F10 forgets the plat; the file-management menu recalls it.
send_keys S-F10
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 2
wait_at 7 32 "  FILE MANAGEMENT"
assert_at 10 21 "        1. Recall a Plat File to Memory"
assert_at 16 21 "        4. Return to Main Menu         "
assert_at 19 1 "$(repeat ═ 80)"
wait_at 21 1 "   Select : "
send_keys 1
wait_at 1 1 "    Load (File Name) :"
send_keys L O T 1 Enter
wait_at 2 1 "      Return: Enter Data"
wait_at 1 43 "   1.  N 45 30 E 123.45"
assert_at 2 43 "   2.  S 12 00 W 50"
assert_at 3 43 "   3.  N 90 00 W 10.5"

# F8 with a name not on file says so and keeps the plat being edited.
send_keys F8
wait_at 1 1 "    Load (File Name) :"
send_keys L O T 9 Enter
wait_at 1 1 "No plat file by that name."
# The message goes after 1.2 s, and the entry screen comes back with the plat.
wait_at 1 43 "   1.  N 45 30 E 123.45"
assert_at 1 1 "$(repeat ' ' 26)"
assert_at 2 43 "   2.  S 12 00 W 50"
assert_at 3 43 "   3.  N 90 00 W 10.5"

# F5 with Enter alone lists the current directory; the key that ends the pause is the editor's.
send_keys F5
wait_at 1 1 "Enter Path (<Enter> only if Current Path): "
send_keys Enter
wait_at 1 1 "     Plats on file : $(host_dir)"
assert_at 3 1 "        LOT1.PLT"
assert_at 3 17 "$(repeat ' ' 64)"
assert_at 5 1 "PRESS ANY KEY TO CONTINUE"
send_keys S-F10
wait_at 19 28 "║█   <==SELECT        █║"

# The menu's listing: a path typed wrong is asked for again; the one that exists is listed, and
# the key that ends the pause is the main menu's choice.
mkdir "$RUN_DIR/Lots" && printf 'N4530E1\r\n' >"$RUN_DIR/Lots/lot2.plt"
send_keys 2
wait_at 21 1 "   Select : "
send_keys 3
wait_at 1 1 "Enter Path (<Enter> only if Current Path): "
send_keys N O P E Enter
wait_at 1 1 "     Incorrect Path - Please Enter Again : "
send_keys L O T S Enter
wait_at 1 1 "     Plats on file : $(host_dir)/Lots"
assert_at 3 1 "        lot2.plt"
assert_at 5 1 "PRESS ANY KEY TO CONTINUE"
send_keys 5
assert_exit 0

echo "ok"
