# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's mingw-w64 in its posix thread model (GCC 12
# gives std::thread, std::mutex and std::condition_variable only in that model).
# The libraries come from the prefix scripts/windows builds: build-windows/prefix beside this
# source tree, or the folder named by -DQUENDRA_WINDOWS_PREFIX=... (or that environment variable).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUENDRA_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${QUENDRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENDRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENDRA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${QUENDRA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUENDRA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT QUENDRA_WINDOWS_PREFIX)
    if(DEFINED ENV{QUENDRA_WINDOWS_PREFIX})
        set(QUENDRA_WINDOWS_PREFIX "$ENV{QUENDRA_WINDOWS_PREFIX}")
    else()
        get_filename_component(QUENDRA_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build-windows/prefix" ABSOLUTE)
    endif()
endif()
set(QUENDRA_WINDOWS_PREFIX "${QUENDRA_WINDOWS_PREFIX}" CACHE PATH "The Windows libraries built by scripts/windows")
# try_compile projects read this file again: hand them the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUENDRA_WINDOWS_PREFIX)

# Headers, libraries and CMake packages from the mingw-w64 system folder and the prefix only,
# never from the build machine's /usr; programs (the compilers, pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUENDRA_MINGW_TRIPLE} ${QUENDRA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the prefix's .pc files alone.
set(ENV{PKG_CONFIG_LIBDIR} "${QUENDRA_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# zlib static too: mingw-w64's libz.dll.a would ask for a DLL.
set(ZLIB_USE_STATIC_LIBS ON)

# One program with no DLL beside it: GCC's runtime, the C++ library and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs of the build (tests) run under Wine.
find_program(QUENDRA_WINE wine)
if(QUENDRA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENDRA_WINE})
endif()
