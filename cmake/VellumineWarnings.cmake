# SPDX-License-Identifier: GPL-3.0-or-later
# Applies the project's warning set to one target.
function(vellumine_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    # A unity build compiles each source as if it were a header of the merged
    # one, where gcc warns of every class with a base in an anonymous
    # namespace (each test fixture's): the warning is for real headers, and
    # none of ours has an anonymous namespace.
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(VELLUMINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
