# Run as a script after a test program is linked (cmake -P): writes the CTest file of the
# program's tests. By default each test suite becomes one test, PREFIX.SUITE, that runs the
# suite's tests in one process; with PER_TEST each test becomes one, PREFIX.SUITE.TEST, for
# programs whose tests are long enough to be spread over the processors one by one.
#   -D PROGRAM=path -D PREFIX=name -D OUTPUT=file -D TIMEOUT=seconds -D COST=number [-D PER_TEST=1]
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

function(add_one name filter)
  string(APPEND text
         "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${COST})\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()

# Suite lines start in the first column ("Suite." or "Prefix/Suite.", maybe a comment after);
# test lines are indented ("  Test" or "  Case/0", maybe a comment after).
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT PER_TEST)
      add_one("${PREFIX}.${suite}" "${suite}.*")
    endif()
  elseif(PER_TEST AND line MATCHES "^  ([^ ]+)")
    add_one("${PREFIX}.${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${text}")
