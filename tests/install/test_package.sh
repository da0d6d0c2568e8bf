#!/usr/bin/env bash
# The Debian package: built by CPack from this build, unpacked into a scratch root, and the
# program run from there. Its dependencies name the libraries it links and the PC fonts.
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
for needed in libc6 libncursesw6 fonts-pc; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg -x failed"
for file in usr/bin/veldorin usr/share/man/man1/veldorin.1 usr/share/doc/veldorin/README.md \
    usr/share/doc/veldorin/doc/pictures/entry-screen.png; do
    [[ -e $scratch/root/$file ]] || fail "the package lacks /$file"
done
out=$("$scratch/root/usr/bin/veldorin" --version) || fail "veldorin --version failed"
[[ $out == *"$version"* ]] || fail "veldorin --version says '$out', not $version"
echo "ok: $(basename "$deb"), Depends: $depends"
