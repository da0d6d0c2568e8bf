#!/usr/bin/env bash
# Helpers for driving the real binary in a terminal: a private tmux server, one pane per run,
# keys sent as tmux key names, and the pane read back as text (and colours).
#
# A test script is run as `bash test_x.sh <path-to-veldorin>` and sources this file. Rows and
# columns are counted from 1, as the program counts them.

set -u -o pipefail

# bash counts characters (not bytes) in UTF-8 text, and tmux passes UTF-8 on, only under a UTF-8
# locale. The program inherits it through the tmux server unless a run sets another.
export LC_ALL=C.UTF-8

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: bash $0 <path-to-veldorin>" >&2
    exit 2
fi
E2E_BIN=$(readlink -f "$1")
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/veldorin-e2e.XXXXXX")
# A server of our own, its socket in our directory so that nothing is left behind.
E2E_SOCKET="$E2E_TMP/tmux"
E2E_RUNS=0
E2E_TARGET=""
RUN_DIR=""

tm() { tmux -u -S "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
    tm kill-server >/dev/null 2>&1 || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# The pane as text, one line per row, with trailing blanks kept.
screen_text() { tm capture-pane -p -N -t "$E2E_TARGET" 2>/dev/null; }

# Prints the pane, numbered and fenced so that blanks show, and ends the test.
fail() {
    echo "FAIL: $*" >&2
    if [[ -n $E2E_TARGET ]]; then
        echo "--- pane ---" >&2
        screen_text | awk '{ printf "%2d|%s|\n", NR, $0 }' >&2
        echo "------------" >&2
    fi
    exit 1
}

note() { echo "note: $*" >&2; }

# A character repeated: `repeat ═ 22`.
repeat() {
    local out="" i
    for ((i = 0; i < $2; i++)); do out+=$1; done
    printf '%s' "$out"
}

# The settings file the program writes on a first start (its notice, then the setup screen
# accepted as it is), made once per script by the program itself and kept in $E2E_SETTINGS.
E2E_SETTINGS=""
first_start_settings() {
    [[ -n $E2E_SETTINGS ]] && return
    E2E_FIRST_START=1 start_program 80 25
    wait_at 15 1 "PRESS ANY KEY TO CONTINUE"
    send_keys Space
    wait_at 15 1 "Are the above correct for desired program operation? (Y/N) :"
    send_keys Y
    wait_at 13 28 "║█ (1) BEGIN NEW PLAT █║"
    send_keys 5
    assert_exit 0
    E2E_SETTINGS="$E2E_TMP/PRINTER.DTA"
    cp "$RUN_DIR/PRINTER.DTA" "$E2E_SETTINGS" || fail "the first start wrote no PRINTER.DTA"
}

# Starts the program in a fresh directory in a new width x height pane; further arguments are
# environment settings for it (TERM=screen-256color, LC_ALL=C, ...). The pane records the
# program's pid, then its exit status and whether the terminal settings came back unchanged.
start_program() {
    local width=$1 height=$2
    shift 2
    # A run starts as after a first start, with the settings file that start wrote, unless
    # E2E_FIRST_START=1 asks for the start in an empty directory.
    [[ ${E2E_FIRST_START:-0} != 1 ]] && first_start_settings
    [[ -n $E2E_TARGET ]] && tm kill-session -t "$E2E_TARGET" >/dev/null 2>&1
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_TARGET="run$E2E_RUNS"
    RUN_DIR="$E2E_TMP/run$E2E_RUNS"
    mkdir -p "$RUN_DIR"
    [[ ${E2E_FIRST_START:-0} != 1 ]] && cp "$E2E_SETTINGS" "$RUN_DIR/PRINTER.DTA"
    local settings
    settings=$(printf '%q ' TERM=tmux-256color "$@")
    cat >"$RUN_DIR/pane.sh" <<EOF
cd $(printf '%q' "$RUN_DIR") || exit 1
before=\$(stty -g)
sh -c 'echo \$\$ > pid; exec env "\$@"' sh $settings $(printf '%q' "$E2E_BIN")
status=\$?
after=\$(stty -g)
if [ "\$before" = "\$after" ]; then tty=restored; else tty=changed; fi
echo "veldorin ended: status \$status, terminal \$tty"
echo "\$status \$tty" > status.tmp && mv status.tmp status
exec sleep 600
EOF
    tm new-session -d -s "$E2E_TARGET" -x "$width" -y "$height" \
        "bash --noprofile --norc $(printf '%q' "$RUN_DIR/pane.sh")" ||
        fail "tmux could not start a session"
}

# Sends tmux key names (1, Enter, Escape, F1, S-F9, C-F1, M-F1, Up, BSpace, C-c ...). A pause
# follows Escape, so that the program does not take it and the next key for one sequence.
send_keys() {
    local k
    for k in "$@"; do
        tm send-keys -t "$E2E_TARGET" "$k" || fail "could not send $k"
        [[ $k == Escape ]] && sleep 0.1
    done
}

# Sends bytes as they are (escape sequences a terminal might send).
send_bytes() { tm send-keys -t "$E2E_TARGET" -l "$1" || fail "could not send bytes"; }

# Columns col..col+length-1 of a row.
text_at() {
    local line
    line=$(screen_text | sed -n "${1}p")
    printf '%s' "${line:$(($2 - 1)):$3}"
}

assert_at() {
    local row=$1 col=$2 expected=$3 got
    got=$(text_at "$row" "$col" "${#expected}")
    [[ $got == "$expected" ]] || fail "row $row column $col: expected '$expected', got '$got'"
}

# Waits (default 5 s) until a row shows the text from a column.
wait_at() {
    local row=$1 col=$2 expected=$3 seconds=${4:-5} i
    for ((i = 0; i < seconds * 50; i++)); do
        [[ $(text_at "$row" "$col" "${#expected}") == "$expected" ]] && return 0
        sleep 0.02
    done
    fail "row $row column $col never showed '$expected' within ${seconds}s"
}

# Waits until the text shows anywhere in the pane.
wait_for_text() {
    local expected=$1 seconds=${2:-5} i
    for ((i = 0; i < seconds * 50; i++)); do
        screen_text | grep -qF -- "$expected" && return 0
        sleep 0.02
    done
    fail "the pane never showed '$expected' within ${seconds}s"
}

# The colours in force at a row and column, from tmux's escape codes: "fg=91 bg=41 blink",
# fg and bg being the SGR numbers (30-37, 90-97; 40-47), empty for the terminal's defaults.
# tmux carries colours over from one line to the next, so the rows above are read as well.
style_at() {
    local row=$1 col=$2 line
    line=$(tm capture-pane -p -e -N -t "$E2E_TARGET" | sed -n "1,${row}p" | tr '\n' '\r')
    local i=0 seen=0 fg="" bg="" blink="" params codes j code rows=1
    while ((i < ${#line})); do
        if [[ ${line:i:2} == $'\e[' ]]; then
            params=${line:i+2}
            params=${params%%m*}
            i=$((i + 3 + ${#params}))
            IFS=';' read -ra codes <<<"${params:-0}"
            for ((j = 0; j < ${#codes[@]}; j++)); do
                code=${codes[j]:-0}
                case $code in
                    0) fg="" bg="" blink="" ;;
                    5) blink=" blink" ;;
                    25) blink="" ;;
                    3[0-7] | 9[0-7]) fg=$code ;;
                    39) fg="" ;;
                    4[0-7] | 10[0-7]) bg=$code ;;
                    49) bg="" ;;
                    38 | 48) # 38;5;n or 38;2;r;g;b
                        if [[ ${codes[j + 1]:-} == 5 ]]; then
                            [[ $code == 38 ]] && fg="38;5;${codes[j + 2]}" || bg="48;5;${codes[j + 2]}"
                            j=$((j + 2))
                        else
                            j=$((j + 4))
                        fi
                        ;;
                esac
            done
            continue
        fi
        if [[ ${line:i:1} == $'\r' ]]; then
            rows=$((rows + 1))
            i=$((i + 1))
            continue
        fi
        ((rows == row)) && seen=$((seen + 1))
        if ((rows == row && seen == col)); then
            printf 'fg=%s bg=%s%s' "$fg" "$bg" "$blink"
            return 0
        fi
        i=$((i + 1))
    done
    printf 'fg=%s bg=%s%s' "$fg" "$bg" "$blink"
}

# assert_style ROW COL fg=91 bg=40 ...: every given item is in force there.
assert_style() {
    local row=$1 col=$2 style item
    shift 2
    style=$(style_at "$row" "$col")
    for item in "$@"; do
        [[ " $style " == *" $item "* ]] || fail "row $row column $col: expected $item, got '$style'"
    done
}

assert_cursor() {
    local col=$1 row=$2 got
    got=$(tm display-message -p -t "$E2E_TARGET" '#{cursor_x},#{cursor_y}')
    [[ $got == "$((col - 1)),$((row - 1))" ]] ||
        fail "cursor expected at column $col row $row, tmux says (0-based x,y) $got"
}

resize_pane() { tm resize-window -t "$E2E_TARGET" -x "$1" -y "$2" || fail "could not resize"; }

# The program's pid, once it has started.
program_pid() {
    local i
    for ((i = 0; i < 250; i++)); do
        [[ -s $RUN_DIR/pid ]] && {
            cat "$RUN_DIR/pid"
            return 0
        }
        sleep 0.02
    done
    fail "the program never started"
}

program_running() { [[ ! -e $RUN_DIR/status ]]; }

# Waits for the program to end, then checks its exit status, that the terminal settings are as
# they were, and that the pane is back to the shell's screen: the line written after the exit
# at the top and nothing of the program's screen left over.
assert_exit() {
    local expected=$1 seconds=${2:-5} i status tty
    for ((i = 0; i < seconds * 50; i++)); do
        [[ -e $RUN_DIR/status ]] && break
        sleep 0.02
    done
    [[ -e $RUN_DIR/status ]] || fail "the program did not end within ${seconds}s"
    read -r status tty <"$RUN_DIR/status"
    [[ $status == "$expected" ]] || fail "exit status $status, expected $expected"
    [[ $tty == restored ]] || fail "the terminal settings were not restored"
    wait_at 1 1 "veldorin ended: status $expected, terminal restored"
    local rest
    rest=$(screen_text | sed -n '2,$p' | tr -d ' \n')
    [[ -z $rest ]] || fail "the program's screen was left behind"
}

# Types one course into the cells: direction, degrees, minutes, east/west, distance, Enter.
enter_course() {
    local ch
    for ch in $(echo "$1" | grep -o .); do send_keys "$ch"; done
    send_keys Enter
}
