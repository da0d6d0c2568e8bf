#!/usr/bin/env bash
# --version, --help and --keys from a real shell: each prints to standard output and ends with 0;
# an unknown option prints the usage on standard error and ends with 2. The manual page lists
# every key that --keys lists.
# Usage: bash test_options.sh VELDORIN MAN_PAGE VERSION
set -u -o pipefail
bin=$1
page=$2
version=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veldorin-options.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the program with the arguments; its output in $scratch/out and $scratch/err, status in $rc.
run() {
    "$bin" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    rc=$?
}

run --version
[[ $rc -eq 0 ]] || fail "--version ended with $rc"
[[ $(cat "$scratch/out") == "veldorin $version" ]] || fail "--version printed: $(cat "$scratch/out")"
[[ ! -s $scratch/err ]] || fail "--version wrote to standard error"

run --help
[[ $rc -eq 0 ]] || fail "--help ended with $rc"
for word in Usage VELDORIN_PRINTER VELDORIN_PDF VELDORIN_ADAPTER VELDORIN_GRAPHICS --keys; do
    grep -q -- "$word" "$scratch/out" || fail "--help does not mention $word"
done

run --keys
[[ $rc -eq 0 ]] || fail "--keys ended with $rc"
keys=$(cat "$scratch/out")
for pair in "F1 Alt-R" "F10 Alt-H" "Shift-F9 Alt-C" "Shift-F10 Alt-M" "Control-F1 Alt-U" \
    "Control-F2 Alt-A" "Control-F9 Alt-I" "Alt-F9 Alt-D, Alt-9" "Alt-F1..Alt-F6 Alt-1..Alt-6" \
    "Alt-F10 Alt-0"; do
    key=${pair%% *}
    also=${pair#* }
    grep -qE "^$key +$also  " <<<"$keys" || fail "--keys does not give $also for $key"
done

# Every key of the table, and its second key, is in the manual page's KEYS section.
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null |
    sed -n '/^KEYS$/,/^FILES$/p' | sed 's/‐/-/g')
while IFS= read -r line; do
    [[ $line =~ ^(F[0-9]+|Shift-|Control-|Alt-) ]] || continue
    # The columns of the table: the key, then its second key.
    key=$(sed 's/ *$//' <<<"${line:0:16}")
    also=$(sed 's/ *$//' <<<"${line:16:14}")
    [[ $key == *..* ]] && key="${key%%..*} to ${key##*..}"
    [[ $also == *..* ]] && also="${also%%..*} to ${also##*..}"
    grep -qF -- "$key" <<<"$manual" || fail "the manual page's KEYS lack $key"
    [[ -z $also ]] || grep -qF -- "$key ($also)" <<<"$manual" ||
        fail "the manual page's KEYS lack $key ($also)"
done <<<"$keys"

for wrong in --bogus -x frobnicate "print only-one"; do
    # shellcheck disable=SC2086
    run $wrong
    [[ $rc -eq 2 ]] || fail "'$wrong' ended with $rc, not 2"
    [[ ! -s $scratch/out ]] || fail "'$wrong' wrote to standard output"
    grep -qi usage "$scratch/err" || fail "'$wrong' printed no usage on standard error"
done
echo ok
