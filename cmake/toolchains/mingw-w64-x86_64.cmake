# Cross build for 64-bit Windows with Debian's mingw-w64 compilers. The -posix variants are
# named explicitly: the win32 thread model lacks std::mutex and std::thread, which GoogleTest
# and Qt need, and installing the compilers may point the plain names at it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVELO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVELO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVELO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVELO_MINGW_TRIPLET}-windres)

# Libraries and headers come from the mingw-w64 tree; programs run at build time from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARVELO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages (the Windows Qt) live in a cache folder outside that tree, named by CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
