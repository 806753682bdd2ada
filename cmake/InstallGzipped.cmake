# Man pages and the changelog are installed compressed, as Debian policy has
# them: gzip at its best compression, and without the file name and time
# stamp gzip would otherwise record, so that a rebuild gives the same bytes.

find_program(TINCTAVO_GZIP gzip)

# Installs SOURCE (a file of the build tree or the sources) as NAME.gz in
# DESTINATION. A Windows build, which has no use for man pages or a Debian
# changelog, and a build without gzip do not install it.
function(tinctavo_install_gzipped source name destination)
    if(WIN32 OR NOT TINCTAVO_GZIP)
        return()
    endif()
    set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${name}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -DGZIP=${TINCTAVO_GZIP} -DINPUT=${source} -DOUTPUT=${compressed}
                -P "${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake"
        DEPENDS "${source}" "${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "tinctavo_gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS "${compressed}")
    install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()
