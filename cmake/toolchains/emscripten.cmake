# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build: WebAssembly through Debian's emscripten (cmake -DCMAKE_TOOLCHAIN_FILE=...).
# scripts/web uses it for the libraries and the game; the libraries' prefix is build-web/prefix.
find_path(QUENDRA_EMSCRIPTEN_ROOT cmake/Modules/Platform/Emscripten.cmake
          PATHS /usr/share/emscripten /usr/lib/emscripten NO_DEFAULT_PATH REQUIRED)
include(${QUENDRA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
# Configure checks that run a test program run it under node. Without fetch switched off, node's
# own fetch support gets in the way of the programs' start and a check reads nonsense (a size_t
# of 9 bytes).
find_program(QUENDRA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QUENDRA_NODE};--no-experimental-fetch" CACHE STRING
    "Runs the configure checks' WebAssembly programs" FORCE)
