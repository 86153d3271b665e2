# SPDX-License-Identifier: GPL-3.0-or-later
# Mirrors resources/ beside the program (run with cmake -P at every build):
# copies new and changed files and removes the ones that left the source, so
# the build folder never offers a picture or sample that no longer exists.
# The icons go into the desktop's icon theme on install, not beside the program.
#   -DSOURCE=<resources folder> -DDEST=<folder of the programs>
cmake_minimum_required(VERSION 3.25)

set(manifest "${DEST}/.vellumine-resources")
file(GLOB_RECURSE wanted LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
list(FILTER wanted EXCLUDE REGEX "^icons/")

if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" copied)
    foreach(name IN LISTS copied)
        if(NOT name IN_LIST wanted)
            file(REMOVE "${DEST}/${name}")
        endif()
    endforeach()
endif()

foreach(name IN LISTS wanted)
    get_filename_component(folder "${DEST}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${name}" "${DEST}/${name}" ONLY_IF_DIFFERENT)
endforeach()

list(JOIN wanted "\n" lines)
file(WRITE "${manifest}" "${lines}\n")
