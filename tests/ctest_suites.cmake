# Run after each build of the test binary: lists its tests and writes the
# ctest file that runs them, one process per test suite (a process of the
# sanitized binary takes about a third of a second just to start), except for
# the suites named in LONG_SUITES, whose tests each get a process so that
# `ctest -j` spreads them over the cores (and a high cost, so that a first run
# with no timings on record starts them first).
#
#   cmake -D TEST_EXECUTABLE=... -D CTEST_FILE=... -D TIMEOUT=... \
#         -D LONG_SUITES=A,B -P ctest_suites.cmake
cmake_minimum_required(VERSION 3.22)

foreach(var TEST_EXECUTABLE CTEST_FILE TIMEOUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ctest_suites.cmake needs -D ${var}=...")
  endif()
endforeach()

string(REPLACE "," ";" LONG_SUITES "${LONG_SUITES}")

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n"
                      "${listing}${listing_errors}")
endif()

# The listing: "Suite." (a parameterised one "Prefix/Suite.", perhaps with a
# "  # TypeParam = ..." comment), then "  Test" lines (perhaps with a
# "  # GetParam() = ..." comment). Test and suite names hold no ';', '[' or ']'.
set(out "")
set(suite "")
set(each_test FALSE)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST LONG_SUITES)
      set(each_test TRUE)
    else()
      set(each_test FALSE)
      string(APPEND out "add_test([=[${suite}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
                        "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
    endif()
  elseif(each_test AND line MATCHES "^  ([^ ]+)")
    set(name "${suite}.${CMAKE_MATCH_1}")
    string(APPEND out "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${name}]=])\n"
                      "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT} COST 1000)\n")
  endif()
endforeach()
if(out STREQUAL "")
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests")
endif()
file(WRITE "${CTEST_FILE}" "${out}")
