#!/usr/bin/env bash
# Cross-builds the game and its whole test suite for 64-bit Arm Linux into build-arm64/ and runs
# the suite under qemu-user. Installs what it needs first (only what is missing, so a second run
# goes straight to the build). Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-arm64}

# --- what it needs -------------------------------------------------------------------------------
# The host side: the cross compiler, the emulator and the native tools the native suite uses too.
host_packages=(cmake make pkg-config g++-aarch64-linux-gnu qemu-user qemu-user-static
  nlohmann-json3-dev xvfb xauth fonts-dejavu-core fonts-comic-neue)
# The arm64 side, through multiarch: every library the game and the tests link, and the Mesa
# drivers the drawing tests load inside the emulated process.
arm64_packages=(libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64
  libsdl2-ttf-dev:arm64 libbox2d-dev:arm64 libgtest-dev:arm64
  libgl1-mesa-dri:arm64 libegl-mesa0:arm64 libglx-mesa0:arm64
  # SDL2_mixer's fluidsynth wants a JACK library; the host has JACK 1 (libjack-dev), whose arm64
  # twin installs beside it, while apt's own pick (JACK 2) would remove the host's.
  libjack-dev:arm64)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
# Other package runs on the same machine hold the dpkg lock for a while: wait for it.
apt=(apt-get -q -o DPkg::Lock::Timeout=900)
updated=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture to dpkg"
  $SUDO dpkg --add-architecture arm64
  $SUDO "${apt[@]}" update
  updated=1
fi
missing=()
for p in "${host_packages[@]}" "${arm64_packages[@]}"; do installed "$p" || missing+=("$p"); done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  ((updated)) || $SUDO "${apt[@]}" update
  $SUDO "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# --- build ---------------------------------------------------------------------------------------
# The benchmarks are not run here, so their library is not installed for arm64. The libraries
# are built as unity sources, sixteen files a compiler run: that parses the big headers (JSON,
# the standard library) a sixteenth as often and makes this build about four times quicker,
# which keeps all of .ci/run within its time on two cores. GCC warns there of types in a coroutine
# frame "without linkage" only because the file is included from the unity source. Optimised as
# the native build, but without its debug information, which is a quarter of the compile time.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DCMAKE_CXX_FLAGS=-Wno-subobject-linkage
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
flags=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DFEATHERLIGHT_WERROR=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "${unity[@]}" "$@")
BUILD_DIR=$build "$root/scripts/build.sh" "${flags[@]}"

# --- test ----------------------------------------------------------------------------------------
# The sound generator ran under emulation; with a host build beside this one (scripts/test.sh
# runs first in .ci/run), its sounds must be the host's bit for bit.
host_sounds=$root/build/assets/sounds
if [ -f "$host_sounds/.stamp" ]; then
  for f in "$host_sounds"/*.wav; do
    if ! cmp -s "$f" "$build/assets/sounds/${f##*/}"; then
      echo "build-arm64/assets/sounds/${f##*/} differs from the host's build/assets/sounds/${f##*/}" >&2
      exit 1
    fi
  done
  echo "Generated sounds: the same bytes on arm64 and on the host"
fi
cd "$build"
# The window and drawing tests want a display: without one, a private Xvfb for this run.
source "$root/scripts/private-display.sh"
private_display 121 150
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
# CTest starts every test through the emulator (CMAKE_CROSSCOMPILING_EMULATOR); programs the
# tests start themselves go through the scripts in emulated/ (cmake/Emulated.cmake). Emulation is
# some ten times slower than the host: tests without a limit of their own get twenty minutes.
# Every test can run, the drawing ones included: SDL's X11 and offscreen video drivers and Mesa's
# software rasteriser (llvmpipe, whose JIT emits arm64 code that qemu runs) work under emulation.
# Each emulated picture costs seconds, so by default a scene's screenshots are drawn at one
# screen shape here (where a scene sits on each shape is the same arithmetic on both machines,
# with contraction off, and the native suite draws every shape); ARM64_ALL_SHAPES=1 draws them
# all. This keeps .ci/run within its time on a two-core machine.
skip=()
if [ "${ARM64_ALL_SHAPES:-0}" != 1 ]; then
  skip=(-E 'SceneScreenshot\..*_(20x9|16x10|4x3|tablet) |CakeMoments\..*_tablet |BathSceneScreenshot\..*_tablet4x3 ')
fi
ctest --output-on-failure -j"$jobs" --timeout 1200 "${skip[@]}"

# --- the Android app's native library ------------------------------------------------------------
# android/app/jni/CMakeLists.txt is what the NDK builds into libmain.so. Without an NDK it builds
# here for arm64 against the system's libraries instead: the whole game compiles as the shared
# library SDL's activity loads, links with nothing left undefined, and exports SDL_main.
jni=$build/jni
cmake -S "$root/android/app/jni" -B "$jni" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  "${unity[@]}" >/dev/null
cmake --build "$jni" -j"$jobs"
exported=$(aarch64-linux-gnu-nm -D --defined-only "$jni/libmain.so")
if ! grep -qw SDL_main <<<"$exported"; then
  echo "libmain.so does not export SDL_main, so SDL's activity could not start the game" >&2
  exit 1
fi
echo "android/app/jni: libmain.so built for arm64 and exports SDL_main"
