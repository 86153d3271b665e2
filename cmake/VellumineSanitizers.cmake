# SPDX-License-Identifier: GPL-3.0-or-later
if(VELLUMINE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
# ThreadSanitizer watches the batch run's threads (reading ahead, syncing a
# group beside the run); it cannot be combined with the other two.
if(VELLUMINE_SANITIZE_THREADS)
    if(VELLUMINE_SANITIZE)
        message(FATAL_ERROR "VELLUMINE_SANITIZE_THREADS and VELLUMINE_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
