#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, FreeType, JsonCpp) from
# Debian's own sources with emcc, into a cache folder outside the work tree, and prints
# that folder. Emscripten's ports would download their sources, which this machine
# cannot; the versions are pinned to Debian 12's main archive, whose source files stay
# available. A finished build is kept and reused until a version changes.
set -euo pipefail

versions=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libjsoncpp=1.9.5-4"
)
cache_root=${QUINDLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quindle-web}
# A new emcc or a change of this script builds afresh.
key=$( { emcc --version | sed -n 1p; cat "$0"; } | sha256sum | cut -c1-16)
prefix=$cache_root/deps-$key
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
log() { echo "web-deps: $*" >&2; }

# apt-get source needs a deb-src entry; it is added once, beside the deb one.
sources=/etc/apt/sources.list.d/debian-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list; then
  log "adding the deb-src entry $sources"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$sources" >/dev/null
  $SUDO apt-get update -qq
fi

work=$(mktemp -d "$cache_root.work.XXXXXX" 2>/dev/null || { mkdir -p "$cache_root"; mktemp -d "$cache_root/work.XXXXXX"; })
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/prefix"
cd "$work/src"
for v in "${versions[@]}"; do
  log "fetching the source of $v"
  apt-get source -qq --download-only "$v" >/dev/null 2>&1 || apt-get source -qq --download-only "$v"
done
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null; done

inst=$work/prefix
flags="-O2"
# The game catches what JsonCpp throws on a value of the wrong type.
cxxflags="-O2 -fexceptions"

log "building zlib"
cd "$work/src"/zlib-*/
CFLAGS="$flags" emconfigure ./configure --static --prefix="$inst" >/dev/null 2>&1
emmake make -j"$jobs" libz.a >/dev/null
mkdir -p "$inst/lib" "$inst/include"
cp libz.a "$inst/lib/"
cp zlib.h zconf.h "$inst/include/"
mkdir -p "$inst/lib/pkgconfig"
printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: zlib\nDescription: zlib compression library\nVersion: 1.2.13\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
  "$inst" >"$inst/lib/pkgconfig/zlib.pc"

log "building libpng"
cd "$work/src"/libpng1.6-*/
emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$inst/lib/libz.a" -DZLIB_INCLUDE_DIR="$inst/include" \
  -DCMAKE_INSTALL_PREFIX="$inst" >/dev/null
cmake --build build -j"$jobs" >/dev/null
cmake --install build >/dev/null

log "building FreeType"
cd "$work/src"/freetype-*/
emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$inst/lib/libz.a" -DZLIB_INCLUDE_DIR="$inst/include" \
  -DCMAKE_INSTALL_PREFIX="$inst" >/dev/null
cmake --build build -j"$jobs" >/dev/null
cmake --install build >/dev/null

log "building JsonCpp"
cd "$work/src"/libjsoncpp-*/
emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$cxxflags" -DJSONCPP_WITH_TESTS=OFF \
  -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_OBJECT_LIBS=OFF \
  -DCMAKE_INSTALL_PREFIX="$inst" >/dev/null
cmake --build build -j"$jobs" >/dev/null
cmake --install build >/dev/null

touch "$inst/.done"
mkdir -p "$cache_root"
rm -rf "$prefix"
mv "$inst" "$prefix"
# The libraries' own pkg-config and CMake files name the folder they were built in.
grep -rlF "$inst" "$prefix/lib" | xargs -r sed -i "s|$inst|$prefix|g"
echo "$prefix"
