# Every suite that tools/test.sh runs, as a ctest test under a label of its
# own, so that one suite runs alone: ctest --test-dir build/native -L e2e.
# The unit tests carry the label native (tests/unit). The suites below run
# the programs of the other trees (tools/build.sh builds them all) under Wine
# on their own display and prefixes: they never run beside one another.
#   suite_test(LABEL NAME COMMAND...)
function(suite_test label name)
  add_test(NAME ${name} COMMAND ${ARGN} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${label} RUN_SERIAL TRUE TIMEOUT 7200)
endfunction()

suite_test(art artgen bash ${CMAKE_SOURCE_DIR}/tools/artgen/test.sh)
suite_test(fuzz fuzzers bash ${CMAKE_SOURCE_DIR}/tools/fuzz.sh)
suite_test(wine wine_env bash ${CMAKE_SOURCE_DIR}/tests/wine/wine_env_test.sh)
suite_test(wine launch_retry bash ${CMAKE_SOURCE_DIR}/tests/wine/launch_retry_test.sh)
suite_test(frontend frontend_under_wine bash ${CMAKE_SOURCE_DIR}/tests/win32/run.sh)
suite_test(ini ini_differential bash ${CMAKE_SOURCE_DIR}/tests/ini/differential.sh)
suite_test(checker checker_differential bash ${CMAKE_SOURCE_DIR}/tests/cli/differential.sh)
suite_test(image disc_image bash ${CMAKE_SOURCE_DIR}/tests/disc/disc_image_test.sh)
suite_test(e2e e2e bash ${CMAKE_SOURCE_DIR}/tests/e2e/run.sh)
suite_test(imports imports_check_itself bash ${CMAKE_SOURCE_DIR}/tests/imports/run.sh)
suite_test(imports imports_shipped bash ${CMAKE_SOURCE_DIR}/tools/check-imports.sh)
suite_test(demo demo_from_clone bash ${CMAKE_SOURCE_DIR}/tests/disc/demo_from_clone.sh)
suite_test(release release bash ${CMAKE_SOURCE_DIR}/tests/release/release_test.sh)
