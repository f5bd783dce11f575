# Cross-builds the Windows edition on Debian with mingw-w64 (the posix-threads compilers).
# Use: cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Headers and libraries from the mingw sysroot only; programs (and the build machine's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Plain pkg-config would find the build machine's Linux libraries.
set(PKG_CONFIG_EXECUTABLE ${mingw_triplet}-pkg-config CACHE FILEPATH "pkg-config for the mingw sysroot")

# libgcc, libstdc++ and winpthread go inside the .exe, so it needs the system's own DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s") # a release .exe carries no symbols

# The tests run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
