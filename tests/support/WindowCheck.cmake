# Plays a scene in a real SDL window on a virtual X display (xvfb-run) and
# headless, both with the same fixed frame time, seed, size and input, and
# compares the window's frame at SHOT seconds with the software render of
# the same frame.
#   cmake -DBINARY=<dinomath> -DCOMPARE=<dinomath_compare_png> -DWORK=<folder>
#         -DSCENE=<name> -DSECONDS=<run> -DSHOT=<time> [-DINPUT=<script>]
#         [-DMAX_SHARE=0.005] [-DMAX_MEAN=1] -P WindowCheck.cmake
foreach(_var IN ITEMS BINARY COMPARE WORK SCENE SECONDS SHOT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "WindowCheck.cmake needs -D${_var}=...")
  endif()
endforeach()
if(NOT DEFINED MAX_SHARE)
  set(MAX_SHARE 0.005)
endif()
if(NOT DEFINED MAX_MEAN)
  set(MAX_MEAN 1)
endif()
find_program(_xvfb_run xvfb-run)
if(NOT _xvfb_run)
  message(FATAL_ERROR "window check: xvfb-run is not installed (tools/install-deps.sh installs xvfb)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A frame time of 1/60 s in both runs: the window then steps as headless does,
# not by the time its frames took, and its frame at SHOT is the same frame.
set(_common --scene ${SCENE} --seconds ${SECONDS} --dt 0.016666666666666666 --seed 1 --size 1280x720)
if(DEFINED INPUT)
  list(APPEND _common --input ${INPUT})
endif()

execute_process(
  COMMAND ${BINARY} --headless ${_common} --screenshot ${SHOT}:${WORK}/headless.png --data-dir ${WORK}/headless-data
  RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "window check: the headless run failed (${_result}):\n${_out}")
endif()

# No sound card on a build machine: the dummy driver stands for one.
set(ENV{SDL_AUDIODRIVER} dummy)
# The display stack (D-Bus, the GL driver it loads and unloads) keeps a few
# allocations to the end of the process, which the sanitizer build would
# report as leaks of ours. Leaks are the headless runs' and the unit tests'
# to find; this run looks at what the window shows.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
unset(ENV{SDL_VIDEODRIVER})
execute_process(
  COMMAND ${_xvfb_run} -a -s "-screen 0 1600x900x24 -nolisten tcp" ${BINARY} ${_common}
          --screenshot ${SHOT}:${WORK}/window.png --data-dir ${WORK}/window-data
  RESULT_VARIABLE _result OUTPUT_VARIABLE _window ERROR_VARIABLE _window)
message(STATUS "window run:\n${_window}")
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "window check: the window run failed (${_result})")
endif()
foreach(_expected IN ITEMS "video driver: x11" "screenshot: .*window.png at .* \\(from the window\\)" "scene: ${SCENE}")
  if(NOT _window MATCHES "${_expected}")
    message(FATAL_ERROR "window check: the window run's output has no '${_expected}'")
  endif()
endforeach()
if(_window MATCHES "\\[(error|assert|exception)\\]")
  message(FATAL_ERROR "window check: the window run logged an error")
endif()

execute_process(COMMAND ${COMPARE} ${WORK}/window.png ${WORK}/headless.png ${MAX_SHARE} ${MAX_MEAN}
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "window check: the window's frame is not the software render's (${WORK}/window.png, "
                      "${WORK}/headless.png)")
endif()
