# Shared helpers for the project's targets.

# mousecfg_library(<target> <sources...>): a static library of one folder, with our warnings on.
function(mousecfg_library target)
  add_library(${target} STATIC ${ARGN})
  target_compile_options(${target} PRIVATE ${MOUSECFG_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# mousecfg_executable(<target> <sources...>): a program or tool, with our warnings on.
function(mousecfg_executable target)
  add_executable(${target} ${ARGN})
  target_compile_options(${target} PRIVATE ${MOUSECFG_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Tests run several times slower under ThreadSanitizer: their time limits are scaled by this.
if(MOUSECFG_TSAN)
  set(MOUSECFG_TEST_TIME_SCALE 4)
else()
  set(MOUSECFG_TEST_TIME_SCALE 1)
endif()

# mousecfg_test_timeout(<test> <seconds>): the test's time limit, scaled for the build.
function(mousecfg_test_timeout test seconds)
  math(EXPR scaled "${seconds} * ${MOUSECFG_TEST_TIME_SCALE}")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${scaled})
endfunction()

# mousecfg_test(<name> LABEL <folder> SOURCES <files...> LIBS <targets...> [X11])
# A QtTest executable registered with CTest under the folder's label. Widget tests run on the
# offscreen platform; tests marked X11 run on a private Xvfb server through tests/run-xvfb.sh.
function(mousecfg_test name)
  cmake_parse_arguments(T "X11" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  target_compile_options(${name} PRIVATE ${MOUSECFG_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt5::Test)
  target_compile_definitions(${name} PRIVATE
    MOUSECFG_BUILD_APP_DIR="${MOUSECFG_APP_DIR}"
    MOUSECFG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Leaks of system libraries that Qt loads are suppressed for a plain ctest run too.
  set(lsan "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  if(T_X11)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/run-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL};x11" ENVIRONMENT "${lsan}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${lsan}")
  endif()
  mousecfg_test_timeout(${name} 300)
endfunction()
