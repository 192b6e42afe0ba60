#!/usr/bin/env bash
# Checks `cmake --install` and the Debian package of a build (default build/)
# in a scratch folder, touching nothing else on the machine: the install
# prefix and the unpacked package each hold bin/vantrell, which runs, the
# compressed man page, the copyright file and the changelog; the package
# depends on ncursesw, toml++ and the C++ runtime and on no test library,
# and lintian finds no error and no warning in it (nor any override to hide one).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }
test_libs='gtest|gmock|benchmark'

needed=$(readelf -d "$build/vantrell" | grep NEEDED || true)
if grep -Eq "$test_libs" <<<"$needed"; then fail "$build/vantrell links a test library: $needed"; fi
version=$("$build/vantrell" --version)

# Installed to a temporary prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
[ -x "$scratch/prefix/bin/vantrell" ] || fail "cmake --install put no bin/vantrell"
for f in share/man/man1/vantrell.1.gz share/doc/vantrell/copyright share/doc/vantrell/changelog.gz; do
  [ -s "$scratch/prefix/$f" ] || fail "cmake --install put no $f"
done
gzip -t "$scratch/prefix/share/man/man1/vantrell.1.gz" || fail "the installed man page is no gzip file"
[ "$("$scratch/prefix/bin/vantrell" --version)" = "$version" ] || fail "the installed vantrell --version differs"

# Packaged and unpacked in the scratch folder.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -x "$deb" "$scratch/unpacked"
[ -x "$scratch/unpacked/usr/bin/vantrell" ] || fail "the package holds no usr/bin/vantrell"
for f in usr/share/man/man1/vantrell.1.gz usr/share/doc/vantrell/copyright usr/share/doc/vantrell/changelog.gz; do
  [ -s "$scratch/unpacked/$f" ] || fail "the package holds no $f"
done
[ "$("$scratch/unpacked/usr/bin/vantrell" --version)" = "$version" ] || fail "the packaged vantrell --version differs"
# Nothing else: no lintian override either.
extra=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' |
  grep -Ev '^\./usr/bin/vantrell$|^\./usr/share/man/man1/vantrell\.1\.gz$|^\./usr/share/doc/vantrell/(copyright|changelog\.gz)$' || true)
[ -z "$extra" ] || fail "the package holds more than the program, its man page, copyright and changelog: $extra"

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
[ -n "$depends" ] || fail "the package names no dependencies"
if grep -Eq "$test_libs" <<<"$depends"; then fail "the package depends on a test library: $depends"; fi
grep -q 'libncursesw' <<<"$depends" || fail "the package does not depend on ncursesw: $depends"
grep -q 'libstdc++' <<<"$depends" || fail "the package does not depend on the C++ runtime: $depends"
grep -q 'libtomlplusplus' <<<"$depends" || fail "the package does not depend on toml++: $depends"
grep -q '^ Maintainer: ' <<<"$info" || fail "the package names no maintainer"

# Debian's own checks, at the error and warning levels.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh test installs it)"
if ! lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1; then
  cat "$scratch/lintian.log" >&2
  fail "lintian finds errors or warnings in $(basename "$deb")"
fi
echo "check_package: $(basename "$deb") installs and unpacks; $version; Depends: $depends"
