# The set-up for running (scripts/setup.sh without --tests) installs no package that only the tests
# use. Run as: cmake -DSETUP=.../scripts/setup.sh -P CheckRunPackages.cmake
file(READ "${SETUP}" setup)
# Comments may hold parentheses of their own.
string(REGEX REPLACE "#[^\n]*" "" setup "${setup}")
string(REGEX MATCH "run_packages=\\(([^)]*)\\)" found "${setup}")
if(NOT found)
  message(FATAL_ERROR "no run_packages list in ${SETUP}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" ";" run_list "${CMAKE_MATCH_1}")
foreach(package IN LISTS run_list)
  if(package MATCHES "^(libgtest|libgmock|libbenchmark|gcc-mingw|clang|xvfb|xauth|php|mariadb|appstream|desktop-file-utils|x11-utils|openssl$)")
    message(FATAL_ERROR "${package} is only for the tests: it belongs in test_packages of ${SETUP}")
  endif()
endforeach()
