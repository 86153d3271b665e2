# SPDX-License-Identifier: GPL-3.0-or-later
# vellumine_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [LABELS <labels...>])
# GUI tests link a main that creates a QApplication instead of a QCoreApplication.
# LABELS mark tests that take long (label "long"), so that they can be left out
# with `ctest -LE long`.
# Builds one GoogleTest executable and registers each of its tests with CTest.
# Every test runs with the offscreen platform so that nothing needs a display,
# and with its own empty configuration folder so that no test touches the
# user's real settings.
function(vellumine_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    set(main vellumine_test_main)
    if(T_GUI)
        set(main vellumine_gui_test_main)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest ${main})
    vellumine_warnings(${T_NAME})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # The environment goes through `cmake -E env` as the test launcher: a
    # list-valued ENVIRONMENT property does not survive gtest_discover_tests
    # (it is split into separate property names and all but the first
    # variable are silently lost).
    set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env
        # The tests check the English texts, whatever the developer's language.
        --unset=LANGUAGE LC_ALL=C.UTF-8
        QT_QPA_PLATFORM=offscreen
        VELLUMINE_BIN_DIR=${CMAKE_BINARY_DIR}/bin
        LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
    set(properties TIMEOUT 600)
    if(T_LABELS)
        list(APPEND properties LABELS "${T_LABELS}")
    endif()
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${properties})
endfunction()
