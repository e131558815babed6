# One fuzzer's CTest run: every seed and regression input, then a fixed number of mutations
# from seed 1. New inputs go to a scratch corpus that starts empty each time, so that a run
# never changes the seeds or the regressions and always does the same work.
#   cmake -DFUZZER=... -DWORK=... -DSEEDS=... -DREGRESSIONS=... -DRUNS=... -DMAX_LEN=... -P run_fuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(corpora ${WORK})
foreach(dir ${SEEDS} ${REGRESSIONS})
  if(IS_DIRECTORY ${dir})
    list(APPEND corpora ${dir})
  endif()
endforeach()
execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=${MAX_LEN} -timeout=30 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${corpora}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed was saved in ${WORK}")
endif()
