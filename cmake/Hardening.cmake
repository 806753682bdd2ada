# The hardening Debian gives its own packages, for the optimised builds that
# ship: checked buffer functions, stack protection, control-flow protection,
# a read-only relocation table resolved at start-up, and position-independent
# programs. Debug builds stay as they are, and so do the sanitizer and fuzz
# builds, whose run-time libraries bring their own checks and clash with
# _FORTIFY_SOURCE.
#
# Windows builds (MinGW-w64) get none of it here: -z relro/now and PIE are
# ELF matters, and MinGW's stack protector and fortified functions need
# libssp linked besides.

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Whether this build's programs are hardened, for the checks of the package.
set(TINCTAVO_HARDENED OFF)
if(WIN32 OR TINCTAVO_SANITIZE OR TINCTAVO_BUILD_FUZZ)
    return()
endif()
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(TINCTAVO_HARDENED ON)
endif()

set(tinctavo_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

# Only what this compiler knows: -fcf-protection is x86 only, and clang's
# support for -fstack-clash-protection depends on the target.
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "TINCTAVO_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options("$<${tinctavo_optimised}:${flag}>")
    endif()
endforeach()
# Fortified functions only work with the optimiser on; a compiler that
# defines the macro itself must not get a second, different definition.
add_compile_options("$<${tinctavo_optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")

check_linker_flag(CXX "LINKER:-z,relro,-z,now" TINCTAVO_LINKER_HAS_RELRO_NOW)
if(TINCTAVO_LINKER_HAS_RELRO_NOW)
    add_link_options("$<${tinctavo_optimised}:LINKER:-z,relro,-z,now>")
endif()

# Qt already compiles everything that links it as position-independent code;
# this makes the programs themselves position-independent executables.
check_pie_supported(OUTPUT_VARIABLE tinctavo_pie_problem LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
    message(STATUS "Programs are not linked as PIE: ${tinctavo_pie_problem}")
endif()
