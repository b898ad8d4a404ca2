# Run as a script after a test program is linked (cmake -P): writes the CTest file of the
# program's tests. By default each test suite becomes one test, PREFIX.SUITE, that runs the
# suite's tests in one process; with PER_TEST each test becomes one, PREFIX.SUITE.TEST, for
# programs whose tests are long enough to be spread over the processors one by one. COST is that
# of one test: a suite costs it times its number of tests, so that a fresh run starts the largest
# suites first and does not end waiting on one of them alone. With PER_PARAM only the tests of a
# value-parameterized suite ("Instance/Suite", one test per value: per sample stage, say) become
# one each, so that such a suite spreads over the processors as it grows.
#   -D PROGRAM=path -D PREFIX=name -D OUTPUT=file -D TIMEOUT=seconds -D COST=number [-D PER_TEST=1] [-D PER_PARAM=1]
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# The test program learns its entry's time limit, so that its waits give up and report before
# ctest ends the entry (tests/support/Wait.h).
function(add_one name filter cost)
  string(APPEND text
         "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${cost}"
         " ENVIRONMENT VARNOKE_TEST_TIMEOUT=${TIMEOUT})\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()

# Suite lines start in the first column ("Suite." or "Prefix/Suite.", maybe a comment after);
# test lines are indented ("  Test" or "  Case/0", maybe a comment after).
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(tests_of_${suite} 0)
  elseif(line MATCHES "^  ([^ ]+)")
    # Kept before the condition below, whose MATCHES sets the match variables again.
    set(test "${CMAKE_MATCH_1}")
    math(EXPR tests_of_${suite} "${tests_of_${suite}} + 1")
    if(PER_TEST OR (PER_PARAM AND suite MATCHES "/"))
      add_one("${PREFIX}.${suite}.${test}" "${suite}.${test}" ${COST})
    endif()
  endif()
endforeach()
if(NOT PER_TEST)
  foreach(suite IN LISTS suites)
    if(PER_PARAM AND suite MATCHES "/")
      continue()
    endif()
    math(EXPR cost "${COST} * ${tests_of_${suite}}")
    add_one("${PREFIX}.${suite}" "${suite}.*" ${cost})
  endforeach()
endif()
file(WRITE "${OUTPUT}" "${text}")
