#!/usr/bin/env bash
# Prepares the Windows cross build (as root on Debian 12): MinGW-w64, Wine, NSIS, and a static
# Qt for x86_64-w64-mingw32 built from Debian's qt6-base source with Debian's patches.
# The Qt goes to ~/.cache/ktv-panel/qt6-windows-<version>-<hash of its configuration>; a second
# run finds it there and only prints its path.
#   windows-toolchain.sh                 build what is missing, print the Qt prefix
#   windows-toolchain.sh --print-prefix  print the Qt prefix if it is built (exit 1 if not)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cache=${KTV_CACHE_DIR:-$HOME/.cache/ktv-panel}
triple=x86_64-w64-mingw32
jobs=${KTV_JOBS:-2}

packages=(
  g++-mingw-w64-x86-64-posix wine wine64 nsis
  qt6-base-dev qt6-base-dev-tools
  dpkg-dev cmake ninja-build
  xdotool # the panel's check under Wine clicks its buttons
)

# One dpkg-query for all: a cached run stays well under a second.
missingPackages() {
  local installed
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
    awk '/install ok installed$/ { print $1 }' || true)
  local p
  for p in "${packages[@]}"; do
    grep -qx "$p" <<<"$installed" || echo "$p"
  done
}

# The host Qt provides moc, rcc and uic for the cross build, so the source must be the very
# same Debian version.
hostQtVersion() { dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null; }

printPrefix=0
case "${1:-}" in
  --print-prefix) printPrefix=1 ;;
  "") ;;
  *) echo "usage: $0 [--print-prefix]" >&2; exit 2 ;;
esac

if ((!printPrefix)); then
  mapfile -t missing < <(missingPackages)
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # wait for an apt already running on the machine rather than fail
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

debVersion=$(hostQtVersion)
if [[ -z $debVersion ]]; then
  echo "qt6-base-dev is not installed: run $0 as root first" >&2
  exit 1
fi
upstream=${debVersion%%+*}
upstream=${upstream#*:}

toolchainFile=$top/cmake/mingw-w64-x86_64.cmake
# Static and release, without the modules the programs do not use (SQL, print support) and
# without OpenGL. Unusual ones:
#  - no tablet events, no direct2d: Debian's tarball leaves out src/3rdparty/wintab, which
#    both need; without direct2d Qt 6.4 also fails to link directwrite3.
#  - every third-party library bundled, none from the Linux host; no ICU, no D-Bus.
configureOptions=(
  -static -release -static-runtime
  -xplatform win32-g++
  -qt-host-path /usr
  -nomake examples -nomake tests
  -no-opengl -no-feature-vulkan
  -no-feature-tabletevent -no-direct2d -no-feature-directwrite3
  -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg
  -no-icu -no-dbus -no-openssl -no-zstd -no-fontconfig
  -no-feature-sql -no-feature-printsupport
)
cmakeOptions=(
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
configHash=$(
  {
    echo "$debVersion"
    printf '%s\n' "${configureOptions[@]}" -- "${cmakeOptions[@]}"
    cat "$toolchainFile"
  } | sha256sum | cut -c1-10
)
name=qt6-windows-$upstream-$configHash
prefix=$cache/$name
# Qt's own toolchain file chain-loads ours by path, so it needs a copy that stays put.
toolchainCopy=$cache/toolchains/mingw-w64-x86_64-$configHash.cmake

finish() {
  echo "$prefix" >"$cache/qt6-windows.prefix"
  echo "$prefix"
  exit 0
}

if [[ -f $prefix/.complete ]]; then
  finish
fi
if ((printPrefix)); then
  echo "no Windows Qt built yet for $name: run $0" >&2
  exit 1
fi

mkdir -p "$cache"
exec 9>"$cache/qt6-windows.lock"
if ! flock -n 9; then
  echo "another run is building; waiting for it"
  flock 9
fi
[[ -f $prefix/.complete ]] && finish

# Apt needs a deb-src entry for the suites the machine installs from.
oneLineLists() { find /etc/apt -maxdepth 2 -name '*.list' \( -path '/etc/apt/sources.list' -o -path '/etc/apt/sources.list.d/*' \); }
deb822Lists() { find /etc/apt/sources.list.d -maxdepth 1 -name '*.sources'; }
hasDebSrc() {
  local f
  for f in $(oneLineLists); do grep -qE '^[[:space:]]*deb-src[[:space:]]' "$f" && return 0; done
  for f in $(deb822Lists); do grep -qiE '^Types:.*deb-src' "$f" && return 0; done
  return 1
}
# The same entries with deb-src: one-line entries as lines, deb822 stanzas (unless disabled)
# as stanzas without their Architectures field.
debSrcLines() {
  local f
  for f in $(oneLineLists); do sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f"; done
}
debSrcStanzas() {
  local f
  for f in $(deb822Lists); do
    awk 'BEGIN { RS = ""; ORS = "" }
         {
           n = split($0, lines, "\n"); isDeb = 0; out = ""
           for (i = 1; i <= n; i++) {
             if (lines[i] ~ /^[Tt]ypes:/) {
               isDeb = lines[i] ~ /[[:space:]]deb([[:space:]]|$)/
               lines[i] = "Types: deb-src"
             }
             if (lines[i] ~ /^[Ee]nabled:[[:space:]]*no/) isDeb = 0
             if (lines[i] ~ /^[Aa]rchitectures:/) continue
             out = out lines[i] "\n"
           }
           if (isDeb) print out "\n"
         }' "$f"
  done
}
if ! hasDebSrc; then
  lines=$(debSrcLines)
  stanzas=$(debSrcStanzas)
  if [[ -n $lines ]]; then
    echo "adding deb-src entries: /etc/apt/sources.list.d/ktv-panel-deb-src.list"
    echo "$lines" >/etc/apt/sources.list.d/ktv-panel-deb-src.list
  fi
  if [[ -n $stanzas ]]; then
    echo "adding deb-src entries: /etc/apt/sources.list.d/ktv-panel-deb-src.sources"
    echo "$stanzas" >/etc/apt/sources.list.d/ktv-panel-deb-src.sources
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -qq
fi

# A scratch directory per configuration; the prefix appears only by a rename once the install
# is complete, so a build cut off anywhere is never taken for a cached one (and is resumed).
work=$cache/work-$name
mkdir -p "$work" "$(dirname "$toolchainCopy")"
cp "$toolchainFile" "$toolchainCopy"
srcDir=$work/src
if [[ ! -f $work/.source-ready ]]; then
  rm -rf "$srcDir"
  mkdir -p "$srcDir"
  echo "fetching qt6-base $debVersion source"
  # dpkg-source (from dpkg-dev) unpacks it and applies Debian's patches.
  (cd "$srcDir" && apt-get source -qq "qt6-base=$debVersion")
  touch "$work/.source-ready"
fi
qtSrc=$(find "$srcDir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)

buildDir=$work/build
log=$work/build.log
if [[ ! -f $work/.configured ]]; then
  rm -rf "$buildDir"
  mkdir -p "$buildDir"
  echo "configuring (log: $log)"
  start=$SECONDS
  (cd "$buildDir" && nice -n 19 "$qtSrc/configure" -prefix "$prefix" "${configureOptions[@]}" -- \
    "${cmakeOptions[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchainCopy") >"$log" 2>&1 ||
    { tail -n 40 "$log"; exit 1; }
  echo "configured in $((SECONDS - start)) s"
  touch "$work/.configured"
fi

echo "building with $jobs jobs (log: $log)"
start=$SECONDS
nice -n 19 cmake --build "$buildDir" --parallel "$jobs" >>"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
echo "built in $((SECONDS - start)) s"

stage=$work/stage
rm -rf "$stage"
DESTDIR=$stage nice -n 19 cmake --install "$buildDir" >>"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
staged=$stage$prefix

# What the licences need when the programs are packaged: Qt's licence texts, the notices of
# the bundled third-party code, and Debian's copyright file for the source.
licenses=$staged/licenses
mkdir -p "$licenses"
(cd "$qtSrc" && cp -r LICENSE* LICENSES "$licenses/" 2>/dev/null || true)
cp "$qtSrc/debian/copyright" "$licenses/debian-copyright"
(
  cd "$qtSrc"
  find src -name qt_attribution.json | while read -r json; do
    dir=$(dirname "$json")
    mkdir -p "$licenses/$dir"
    cp "$json" "$licenses/$dir/"
    # Read as text: some of these files hold raw tabs that JSON parsers refuse.
    { grep -o '"LicenseFile"[[:space:]]*:[[:space:]]*"[^"]*"' "$json" || true; } | sed 's/.*"\([^"]*\)"$/\1/' |
      while read -r file; do
        if [[ -f $dir/$file ]]; then
          mkdir -p "$(dirname "$licenses/$dir/$file")"
          cp "$dir/$file" "$licenses/$dir/$file"
        fi
      done
  done
)
echo "$debVersion ${configureOptions[*]} -- ${cmakeOptions[*]}" >"$staged/.complete"

rm -rf "$prefix"
mv "$staged" "$prefix"
# The sources and objects (some 3.4 GB) are of no further use.
rm -rf "$work"
finish
