# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian expects of a packaged program: position-independent
# executables, stack protector, fortified C library calls and a read-only,
# eagerly bound relocation table. On for every build without sanitizers, so
# the package, the benchmarks and a plain `cmake` build all measure and ship
# the same code. The sanitizer builds (tests, threads, fuzzing) watch stack,
# heap or threads on their own, and fortification would hide calls from them.
option(VELLUMINE_HARDEN "Build with stack protector, fortified calls, PIE and full RELRO" ON)

if(VELLUMINE_HARDEN AND NOT VELLUMINE_SANITIZE AND NOT VELLUMINE_SANITIZE_THREADS)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    # Fortification works only in optimised builds.
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(LINKER:-z,relro,-z,now)
endif()
