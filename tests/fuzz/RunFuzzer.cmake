# Runs one fuzz target of the fuzz build for a while, on its seeds and its
# dictionary (tests/fuzz/CMakeLists.txt lays them out), under the sanitizers
# it was built with; fails on a crash, a sanitizer report, a leak, an input
# that runs longer than 10 s or a run that takes more than 512 MB.
#   cmake -DFUZZ_DIR=<build/fuzz/tests/fuzz> -DNAME=<target> -DWORK=<folder>
#         [-DSECONDS=25] [-DSEED=1] -P RunFuzzer.cmake
# The inputs it finds are kept in WORK/corpus, so a later run goes on from
# them; a failing input is written to WORK as crash-*, leak-*, timeout-* or
# oom-*, and the message says how to run it again.
foreach(_var IN ITEMS FUZZ_DIR NAME WORK)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "RunFuzzer.cmake needs -D${_var}=...")
  endif()
endforeach()
if(NOT DEFINED SECONDS)
  set(SECONDS 25)
endif()
if(NOT DEFINED SEED)
  set(SEED 1)
endif()

set(_fuzzer ${FUZZ_DIR}/fuzz_${NAME})
if(NOT EXISTS ${_fuzzer})
  message(FATAL_ERROR "fuzz: ${_fuzzer} is missing; build the fuzz preset first "
                      "(cmake --preset fuzz && cmake --build --preset fuzz)")
endif()
set(_corpus ${WORK}/corpus)
file(MAKE_DIRECTORY ${_corpus})
set(_args -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=512 -seed=${SEED} -print_final_stats=1
    -artifact_prefix=${WORK}/)
if(EXISTS ${FUZZ_DIR}/dicts/${NAME}.dict)
  list(APPEND _args -dict=${FUZZ_DIR}/dicts/${NAME}.dict)
endif()
# Every leak counts; a UBSan report stops the run (the build makes it fatal)
# with the stack that led to it.
# A request no allocator can meet (a size computed negative by a decoder)
# fails as it does in the game, where malloc returns null and the decoder
# refuses the file; a request the machine could meet but that is over
# 512 MB still fails the run (libFuzzer's malloc limit). Freed memory is
# held back for a smaller while than ASan's 256 MB: the run's memory is
# then the readers', not the quarantine's.
set(ENV{ASAN_OPTIONS} "detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=16")
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
string(REPLACE ";" " " _shown "${_fuzzer};${_args};${_corpus};${FUZZ_DIR}/seeds/${NAME}")
message(STATUS "fuzz: ${_shown}")
execute_process(COMMAND ${_fuzzer} ${_args} ${_corpus} ${FUZZ_DIR}/seeds/${NAME} RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  file(GLOB _found ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-* ${WORK}/slow-unit-*)
  string(REPLACE ";" "\n  " _found "${_found}")
  message(FATAL_ERROR "fuzz: ${NAME} failed (${_result}); inputs that show it:\n  ${_found}\n"
                      "run one again with: ${_fuzzer} <input>")
endif()
