# Configures, builds and tests the release-tests preset (the optimised build
# with its tests) from the source folder: one ctest test of the dev tree, so
# that the one test command also covers the build the game ships as.
#   cmake -DSOURCE_DIR=<top of the tree> -DCTEST=<ctest> -P ReleaseCheck.cmake
foreach(_var IN ITEMS SOURCE_DIR CTEST)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "ReleaseCheck.cmake needs -D${_var}=...")
  endif()
endforeach()

set(_steps
  "${CMAKE_COMMAND}|--preset|release-tests"
  "${CMAKE_COMMAND}|--build|--preset|release-tests"
  "${CTEST}|--preset|release-tests")
foreach(_step IN LISTS _steps)
  string(REPLACE "|" ";" _command "${_step}")
  string(REPLACE ";" " " _shown "${_command}")
  message(STATUS "release check: ${_shown}")
  execute_process(COMMAND ${_command} WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "release check: '${_shown}' failed (${_result})")
  endif()
endforeach()
