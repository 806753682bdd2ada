# Cross-building for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# the flavour the Qt in TINCTAVO_WINDOWS_QT was built with).
#
#   cmake --preset windows        (sets this file and the Qt locations)
#
# Every program is linked statically (-static: libstdc++, libgcc and
# winpthread included), so an .exe needs no DLL beside it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TINCTAVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TINCTAVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINCTAVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TINCTAVO_MINGW_TRIPLET}-windres)

# The static Qt for Windows; the preset names it, a developer may point
# elsewhere with -DTINCTAVO_WINDOWS_QT=... or the environment variable.
if(NOT TINCTAVO_WINDOWS_QT AND DEFINED ENV{TINCTAVO_WINDOWS_QT})
    set(TINCTAVO_WINDOWS_QT "$ENV{TINCTAVO_WINDOWS_QT}")
endif()
if(TINCTAVO_WINDOWS_QT)
    # Find-root matching compares paths as text: no "..", no trailing slash.
    get_filename_component(TINCTAVO_WINDOWS_QT "${TINCTAVO_WINDOWS_QT}" ABSOLUTE)
    list(APPEND CMAKE_PREFIX_PATH "${TINCTAVO_WINDOWS_QT}")
endif()
# try_compile projects see the value too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TINCTAVO_WINDOWS_QT)

# Libraries, headers and packages come from the mingw-w64 sysroot and the
# Windows Qt only; programs (moc, uic, rcc, windres) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TINCTAVO_MINGW_TRIPLET} ${TINCTAVO_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -fstack-protector-strong at link time only makes GCC link libssp, whose
# checked functions (__memcpy_chk, ...) mingw-w64's headers call when a build
# sets _FORTIFY_SOURCE; without it such a build fails to link. Linked
# statically, libssp adds nothing unless it is used.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -fstack-protector-strong")
