#!/usr/bin/env bash
# The Debian package: built by CPack from this build, unpacked into a scratch root, and the
# program run from there, a map made with the module it loads. Its dependencies name the
# libraries it and the module link and the PC fonts; it holds its copyright file, its changelog
# and its manual page gzipped as Debian keeps them, and lintian (when it is installed) finds no
# error in it.
# Usage: bash test_package.sh BUILD_DIR VERSION
set -u -o pipefail
build=$1
version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veldorin-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
# libgdal and libproj for the module that writes maps, libcpp-httplib for the one that serves
# the page, which the program loads when asked.
for needed in libc6 libncursesw6 fonts-pc libgdal libproj libcpp-httplib; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg -x failed"
for file in usr/bin/veldorin usr/lib/veldorin/modules/veldorin-gis.so \
    usr/lib/veldorin/modules/veldorin-serve.so usr/share/man/man1/veldorin.1.gz usr/share/doc/veldorin/README.md \
    usr/share/doc/veldorin/copyright usr/share/doc/veldorin/changelog.gz \
    usr/share/doc/veldorin/doc/pictures/entry-screen.png; do
    [[ -e $scratch/root/$file ]] || fail "the package lacks /$file"
done
[[ -e $scratch/root/usr/share/man/man1/veldorin.1 ]] && fail "the manual page is also there uncompressed"
page=$scratch/root/usr/share/man/man1/veldorin.1.gz
gzip -t "$page" || fail "the manual page is no gzip file"
# Compressed without the name and time of the file, so that the same page gives the same bytes.
[[ $(od -An -tu1 -j4 -N4 "$page" | tr -d ' ') == 0000 ]] || fail "the gzipped manual page has a time stamp"
[[ $(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | head -1) == VELDORIN* ]] ||
    fail "the gzipped manual page does not read"
if command -v lintian >/dev/null; then
    lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 ||
        { cat "$scratch/lintian.log" >&2; fail "lintian finds errors in the package"; }
    grep '^E:' "$scratch/lintian.log" >&2 && fail "lintian reports errors"
else
    echo "note: lintian is not installed; the package was not checked by it" >&2
fi
out=$("$scratch/root/usr/bin/veldorin" --version) || fail "veldorin --version failed"
[[ $out == *"$version"* ]] || fail "veldorin --version says '$out', not $version"
# A map needs the module, found where the package put it.
printf 'N0000E100\r\nN9000E100\r\nS0000E100\r\nN9000W100\r\n' >"$scratch/LOT.PLT"
"$scratch/root/usr/bin/veldorin" plot "$scratch/LOT.PLT" -o "$scratch/lot.geojson" --origin 40,-75 ||
    fail "the packaged program cannot make a map"
grep -q FeatureCollection "$scratch/lot.geojson" || fail "the packaged program's map is no GeoJSON"
echo "ok: $(basename "$deb"), Depends: $depends"
