# kalmira_run_in_own_home(<ctest name> [ASAN_OPTIONS <options>] [ENVIRONMENT <var=value>...]):
# gives a test run an empty home folder of its own, a UTF-8 locale and the
# sanitizers' settings (leak detection on unless other ASAN_OPTIONS are given).
function(kalmira_run_in_own_home test)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ASAN_OPTIONS" "ENVIRONMENT")
  if(NOT arg_ASAN_OPTIONS)
    set(arg_ASAN_OPTIONS detect_leaks=1)
  endif()
  set(home ${CMAKE_BINARY_DIR}/test-home/${test})
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${test} PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8;HOME=${home};XDG_DATA_HOME=${home}/.local/share;XDG_CONFIG_HOME=${home}/.config;ASAN_OPTIONS=${arg_ASAN_OPTIONS};UBSAN_OPTIONS=print_stacktrace=1;${arg_ENVIRONMENT}")
endfunction()

# kalmira_add_test(<path/test_name.cpp> <support library>): one Qt Test executable under CTest,
# run headless with its own empty home folder, so a plain `ctest` works.
function(kalmira_add_test source support)
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${support})
  target_compile_definitions(${name} PRIVATE
    KALMIRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  kalmira_run_in_own_home(${name} ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# kalmira_add_server_run(<test_name>): runs a test added above once more with
# its books on the PostgreSQL test server (<test_name>_pg). Without a server
# the run reports itself skipped (exit code 77), never passed.
# The server's SQL driver is loaded as a plugin, and with it libpq and the
# libraries it brings, some with thread-local data of their own. The leak
# checker's tracking of such dynamically loaded thread-local blocks reads a
# stale block at exit and crashes the check ("Tracer caught signal 11") in
# the larger window tests; without that tracking the leak check still runs
# and can only report more, never less.
function(kalmira_add_server_run name)
  add_test(NAME ${name}_pg COMMAND ${name})
  kalmira_run_in_own_home(${name}_pg ASAN_OPTIONS detect_leaks=1:intercept_tls_get_addr=0
    ENVIRONMENT KALMIRA_TEST_ENGINE=postgresql QT_QPA_PLATFORM=offscreen)
  set_tests_properties(${name}_pg PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# kalmira_add_window_manager_test(<test name>): runs a test added above once
# more on a virtual screen of its own under a window manager (see
# scripts/with-window-manager), for what depends on a window's frame, which the
# offscreen platform draws none of. Skipped where Xvfb or openbox is missing.
function(kalmira_add_window_manager_test name)
  add_test(NAME ${name}_openbox
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-window-manager $<TARGET_FILE:${name}>)
  kalmira_run_in_own_home(${name}_openbox
    ENVIRONMENT LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp)
  set_tests_properties(${name}_openbox PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
