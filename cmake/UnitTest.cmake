# GoogleTest: the installed package natively, its Debian sources for the cross build
# (the installed libraries are Linux ones).
if(CMAKE_CROSSCOMPILING AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
else()
    find_package(GTest CONFIG REQUIRED)
endif()

# add_unit_test(NAME SOURCES... [LIBS lib...] [LABELS label...] [OWN_DISPLAY])
# One test program, registered as one ctest test: per-test discovery would run the
# program at build time, which under Wine is slow and flaky. Presets choose tests by
# label: "unit" unless LABELS names others. OWN_DISPLAY: the program shows windows, and
# runs on a display and in a Wine prefix of its own (scripts/with-own-display.sh), so that
# it neither waits for nor disturbs the others that do.
function(add_unit_test name)
    cmake_parse_arguments(T "OWN_DISPLAY" "" "LIBS;LABELS" ${ARGN})
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    add_executable(${name} ${T_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE GLOSSMILL_CORPUS="${GLOSSMILL_CORPUS}")
    glossmill_warnings(${name})
    if(T_OWN_DISPLAY)
        add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/with-own-display.sh
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    # Passed only when GoogleTest says so: a program that dies halfway (Wine has been
    # seen to end a stack overflow with status 0) prints no summary and fails.
    set_tests_properties(${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]"
        FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]"
        LABELS "${T_LABELS}")
endfunction()
