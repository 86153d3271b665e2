# SPDX-License-Identifier: GPL-3.0-or-later
# Applies the project's warning set to one target.
function(vellumine_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    if(VELLUMINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
