# The tests and the benchmarks build on packages that ./test.sh installs and ./play.sh does not:
# googletest, XTEST, the D-Bus library and Google Benchmark. Where one is missing, a folder
# configured for the first time stops and says what to do. A folder whose tests were configured
# before leaves the tests and benchmarks out instead, with a warning: a package was removed since,
# and the folder's build, which runs CMake again when a file that CMake read has gone, must still
# build the player and its tools (./play.sh builds in a folder configured by hand).
#   varnoke_find_test_packages()   (a macro: VARNOKE_TESTS and VARNOKE_BENCH may turn off here)
macro(varnoke_find_test_packages)
  set(varnoke_missing "")
  if(VARNOKE_TESTS)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      list(APPEND varnoke_missing "googletest (googletest, libgtest-dev, libgmock-dev)")
    endif()
    pkg_check_modules(XTST QUIET IMPORTED_TARGET xtst)
    if(NOT XTST_FOUND)
      list(APPEND varnoke_missing "XTEST (libxtst-dev)")
    endif()
    pkg_check_modules(DBUS QUIET IMPORTED_TARGET dbus-1)
    if(NOT DBUS_FOUND)
      list(APPEND varnoke_missing "D-Bus (libdbus-1-dev)")
    endif()
  endif()
  if(VARNOKE_BENCH)
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
      list(APPEND varnoke_missing "Google Benchmark (libbenchmark-dev)")
    endif()
  endif()
  if(varnoke_missing)
    list(JOIN varnoke_missing ", " varnoke_missing)
    if(NOT VARNOKE_TEST_PACKAGES_FOUND)
      message(FATAL_ERROR "Not installed: ${varnoke_missing}. ./test.sh installs what the tests and benchmarks "
                          "need; or configure with -DVARNOKE_TESTS=OFF -DVARNOKE_BENCH=OFF to build the player "
                          "and its tools only.")
    endif()
    message(WARNING "No longer installed: ${varnoke_missing}. This folder builds the player and its tools "
                    "without the tests and benchmarks until ./test.sh has installed them again and CMake is "
                    "run here again (cmake ${CMAKE_BINARY_DIR}).")
    set(VARNOKE_TESTS OFF)
    set(VARNOKE_BENCH OFF)
  elseif(VARNOKE_TESTS OR VARNOKE_BENCH)
    set(VARNOKE_TEST_PACKAGES_FOUND ON CACHE INTERNAL "The tests' packages were found once in this folder")
  endif()
endmacro()
