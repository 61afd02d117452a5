# Configures and builds the fuzz preset (Clang, libFuzzer, the sanitizers)
# from the source folder into build/fuzz: the setup of the dev tests'
# Fuzz.<target> runs, so that the one test command also fuzzes.
#   cmake -DSOURCE_DIR=<top of the tree> -P FuzzBuild.cmake
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "FuzzBuild.cmake needs -DSOURCE_DIR=...")
endif()
foreach(_tool IN ITEMS clang clang++)
  find_program(_found_${_tool} ${_tool})
  if(NOT _found_${_tool})
    message(FATAL_ERROR "fuzz build: ${_tool} is not installed (tools/install-deps.sh installs it)")
  endif()
endforeach()
set(_steps
  "${CMAKE_COMMAND}|--preset|fuzz"
  "${CMAKE_COMMAND}|--build|--preset|fuzz")
foreach(_step IN LISTS _steps)
  string(REPLACE "|" ";" _command "${_step}")
  string(REPLACE ";" " " _shown "${_command}")
  message(STATUS "fuzz build: ${_shown}")
  execute_process(COMMAND ${_command} WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "fuzz build: '${_shown}' failed (${_result})")
  endif()
endforeach()
