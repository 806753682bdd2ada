# Run by `cmake --install` and CPack after the programs are installed:
# removes their .comment sections. TINCTAVO_OBJCOPY and TINCTAVO_PROGRAMS
# (paths relative to the prefix) are set by the install code before it.
foreach(program IN LISTS TINCTAVO_PROGRAMS)
    set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is not installed")
    endif()
    execute_process(COMMAND "${TINCTAVO_OBJCOPY}" --remove-section=.comment "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not remove the .comment section of ${file}")
    endif()
endforeach()
