# Cross-compiling for 64-bit Arm Linux on a Debian host: Debian's cross compiler and the arm64
# libraries installed beside the host's through multiarch (dpkg --add-architecture arm64), so
# there is no separate sysroot: headers sit in /usr/include/aarch64-linux-gnu and libraries in
# /usr/lib/aarch64-linux-gnu, where the cross compiler already looks.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Programs built here (the sound generator at build time, the tests under CTest, their discovery)
# run through the user-mode emulator. The arm64 dynamic loader and libraries are installed in the
# host's own tree, so qemu needs no prefix.
find_program(FEATHERLIGHT_QEMU NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FEATHERLIGHT_QEMU})

# Only the arm64 pkg-config files, never the host's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# CMake package files: CMAKE_LIBRARY_ARCHITECTURE makes find_package look in
# /usr/lib/aarch64-linux-gnu/cmake (box2d, GTest) and never in the host's x86_64 folder;
# architecture-independent ones (nlohmann_json) come from /usr/share as on the host.
