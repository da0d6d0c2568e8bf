#!/usr/bin/env bash
# The manual page formats without a single warning and carries the project's version.
# Usage: bash test_man_page.sh MAN_PAGE VERSION
set -u -o pipefail
page=$1
version=$2
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [[ -n $warnings ]]; then
    echo "FAIL: man --warnings reports:" >&2
    echo "$warnings" >&2
    exit 1
fi
title=$(grep -m1 '^\.TH ' "$page")
if [[ $title != *"\"VELDORIN $version\""* ]]; then
    echo "FAIL: the title line names another version than $version: $title" >&2
    exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$text" || { echo "FAIL: no section $section" >&2; exit 1; }
done
echo "ok"
