# Installs the build into a fresh prefix outside the tree and plays a box
# level with the installed binary from a folder outside the tree: the game
# must find its data beside itself, with nothing taken from the build or the
# source folder. Then a wrong --content-dir must be refused with its reason.
#   cmake -DBUILD_DIR=<build folder> -DSCRIPT=<input script> -P InstallCheck.cmake
foreach(_var IN ITEMS BUILD_DIR SCRIPT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "InstallCheck.cmake needs -D${_var}=...")
  endif()
endforeach()

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(_tmp "$ENV{TMPDIR}")
else()
  set(_tmp "/tmp")
endif()
string(RANDOM LENGTH 10 _id)
set(_work "${_tmp}/dinomath-install-${_id}")
set(_prefix "${_work}/prefix")
set(_run "${_work}/run")  # the current folder of the installed game
file(REMOVE_RECURSE "${_work}")
file(MAKE_DIRECTORY "${_run}")

function(fail why)
  message(FATAL_ERROR "install check: ${why} (left in ${_work})")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${_prefix}"
  RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _result EQUAL 0)
  fail("cmake --install failed (${_result}):\n${_out}")
endif()

# The binary, the content and the generated files merged beside it; none of
# what only the build reads.
set(_data "${_prefix}/share/games/dinomath")
foreach(_file IN ITEMS bin/dinomath share/games/dinomath/scenes.json share/games/dinomath/Scenes/boxlevel_1.scene.json
                       share/games/dinomath/Resources/Jsons/BoxLevelJson_1_1.json
                       share/games/dinomath/StreamingAssets/sample.bundle
                       share/games/dinomath/Resources/Audios/button_press.ogg)
  if(NOT EXISTS "${_prefix}/${_file}")
    fail("${_file} was not installed")
  endif()
endforeach()
foreach(_file IN ITEMS share/games/dinomath/Bundles share/games/dinomath/sounds.json)
  if(EXISTS "${_prefix}/${_file}")
    fail("${_file} is only for the build, but was installed")
  endif()
endforeach()

# A box level, played by a scripted drag, from a folder outside the tree.
file(COPY "${SCRIPT}" DESTINATION "${_run}")
get_filename_component(_script "${SCRIPT}" NAME)
execute_process(
  COMMAND "${_prefix}/bin/dinomath" --headless --scene boxlevel_1 --seconds 6.5 --input ${_script}
          --screenshot 6:level.png --data-dir data --log game.log
  WORKING_DIRECTORY "${_run}"
  RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
file(READ "${_run}/game.log" _log)
if(NOT _result EQUAL 0)
  fail("the installed game exited with ${_result}:\n${_out}")
endif()
if(NOT _out MATCHES "scene: boxlevel_1")
  fail("the installed game did not enter the box level:\n${_out}")
endif()
if(NOT EXISTS "${_run}/level.png")
  fail("the installed game took no screenshot:\n${_out}")
endif()
file(REAL_PATH "${_data}" _data_real)
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" _data_re "${_data_real}")
if(NOT _log MATCHES "\\[info\\] content folder: ${_data_re}\n")
  fail("the installed game did not run on its installed data:\n${_log}")
endif()
if(_log MATCHES "\\[(error|assert|exception)\\]")
  fail("the installed game logged an error:\n${_log}")
endif()

# A wrong --content-dir is refused before anything runs.
foreach(_case IN ITEMS "nowhere|does not exist" ".|is not a content folder: it has no scenes.json")
  string(REPLACE "|" ";" _case "${_case}")
  list(GET _case 0 _dir)
  list(GET _case 1 _reason)
  execute_process(COMMAND "${_prefix}/bin/dinomath" --headless --frames 1 --content-dir ${_dir} --data-dir data
    WORKING_DIRECTORY "${_run}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _result EQUAL 2 OR NOT _out MATCHES "dinomath: .*${_dir} ${_reason}")
    fail("--content-dir ${_dir}: expected exit 2 and '${_reason}', got ${_result}:\n${_out}")
  endif()
endforeach()

file(REMOVE_RECURSE "${_work}")
message(STATUS "install check: installed into a fresh prefix, played boxlevel_1 and refused bad content folders")
