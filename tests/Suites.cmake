# Every suite of tests/suites.txt as a ctest test under its label, so that one
# kind runs alone: ctest --test-dir build/native -L e2e. The unit tests carry
# the label native (tests/unit). The suites run the programs of the other
# trees (tools/build.sh builds them all) under Wine on their own display and
# prefixes: they never run beside one another.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/suites.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/suites.txt suite_lines REGEX "^[a-z]")
foreach(line IN LISTS suite_lines)
  if(NOT line MATCHES "^([a-z0-9_]+) +([a-z0-9_]+) +([^ ]+)")
    message(FATAL_ERROR "tests/suites.txt: cannot read the line: ${line}")
  endif()
  set(label ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  set(script ${CMAKE_MATCH_3})
  set(interpreter bash)
  if(script MATCHES "[.]py$")
    set(interpreter python3)
  endif()
  add_test(NAME ${name} COMMAND ${interpreter} ${CMAKE_SOURCE_DIR}/${script} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${label} RUN_SERIAL TRUE TIMEOUT 7200)
endforeach()
