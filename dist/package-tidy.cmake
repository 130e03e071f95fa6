# Runs on CPack's staging tree after the install and strip, before the .deb is built: the few ways a Debian
# package differs from a plain `cmake --install`.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/share/doc/ostravane")
    message(FATAL_ERROR "package-tidy: no staged documentation in ${root}")
endif()

# Debian systems hold the licence text in /usr/share/common-licenses/GPL-3, which the copyright file names;
# a plain install keeps LICENSE beside it.
file(REMOVE "${root}/share/doc/ostravane/LICENSE")

# strip keeps the compilers' .comment notes; Debian's packaging tools drop them.
find_program(objcopy objcopy REQUIRED)
foreach(program ostravane ostravane-cli)
    if(EXISTS "${root}/bin/${program}")
        execute_process(COMMAND "${objcopy}" --remove-section=.comment --remove-section=.note "${root}/bin/${program}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
