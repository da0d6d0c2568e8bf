#!/usr/bin/env bash
# Saves onto a disk that is full, then read-only (a small tmpfs of our own): each says why on row
# 1, the plat stays on the screen, and the plat file saved before is left as it was. Needs the
# right to mount (root); skipped otherwise.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
save_as() {
    local ch
    send_keys F6
    wait_at 1 1 "(ENTER = ESC) Save as  (File Name) :"
    for ch in $(echo "$1" | grep -o .); do send_keys "$ch"; done
    send_keys Enter
}

start_program 80 25
disk="$RUN_DIR/DISK"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
    echo "skipped: cannot mount a tmpfs here"
    exit 77
fi
trap 'umount "$disk" 2>/dev/null; e2e_cleanup' EXIT

wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1 a
wait_at 18 2 "(N/S)  Direction:"
enter_course N0000E100
save_as 'DISK\LOT'
wait_at 1 1 'DISK\LOT.PLT has been saved.'
old=$(od -c "$disk/LOT.PLT")

enter_course N9000E200
wait_at 2 43 "   2.  N 90 00 E 200"
# The disk filled to its last block.
dd if=/dev/zero of="$disk/FILL" bs=1k count=128 2>/dev/null
save_as 'DISK\LOT'
wait_at 1 1 'Cannot save DISK\LOT.PLT: disk full.'
program_running || fail "a full disk ended the program"
wait_at 2 1 "      Return: Enter Data"
assert_at 2 43 "   2.  N 90 00 E 200"
[[ $(od -c "$disk/LOT.PLT") == "$old" ]] || fail "the old plat file was changed on a full disk"

rm -f "$disk/FILL"
mount -o remount,ro "$disk" || fail "could not make the disk read-only"
save_as 'DISK\LOT'
wait_at 1 1 'Cannot save DISK\LOT.PLT: read-only disk.'
wait_at 2 1 "      Return: Enter Data"
assert_at 2 43 "   2.  N 90 00 E 200"
[[ $(od -c "$disk/LOT.PLT") == "$old" ]] || fail "the old plat file was changed on a read-only disk"
[[ $(ls "$disk") == LOT.PLT ]] || fail "files were left on the disk: $(ls "$disk")"

# Written again once the disk takes it.
mount -o remount,rw "$disk"
save_as 'DISK\LOT'
wait_at 1 1 'DISK\LOT.PLT has been saved.'
cmp -s "$disk/LOT.PLT" <(printf 'N0000E100\r\nN9000E200\r\n') ||
    fail "LOT.PLT holds: $(od -c "$disk/LOT.PLT")"

send_keys Escape
wait_at 18 20 "   Confirm intention to exit. (Y/N) : "
send_keys y
assert_exit 0

# The printer output on a full disk: the report stops and says why, the plat stays, and once the
# disk has room again the same report prints.
start_program 80 25 "VELDORIN_PRINTER=$disk/PRINTER.PRN"
wait_at 19 28 "║█   <==SELECT        █║"
send_keys 1 a
wait_at 18 2 "(N/S)  Direction:"
enter_course N0000E100
dd if=/dev/zero of="$disk/FILL" bs=1k count=128 2>/dev/null
send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2 s
wait_for_text "/PRINTER.PRN: disk full). Press a key."
assert_at 1 1 "Printing stopped ("
program_running || fail "a full disk behind the printer ended the program"
send_keys Space
wait_at 1 43 "   1.  N 00 00 E 100"
rm -f "$disk/FILL"
send_keys F2
wait_at 10 10 "Console (1)  Printer (2): "
send_keys 2 s
wait_at 1 43 "   1.  N 00 00 E 100"
grep -q "ACREAGE, CLOSURE, AND ERROR OF PLAT" "$disk/PRINTER.PRN" || fail "the report was not printed"
send_keys Escape
wait_for_text "Confirm intention to exit. (Y/N) :"
send_keys y
assert_exit 0
echo "ok"
