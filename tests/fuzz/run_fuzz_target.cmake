# Runs one fuzz target over its committed corpus, then on new inputs for SECONDS.
# New inputs and any failing one go to SCRATCH, never into the committed corpus.
# OPTIONS: further libFuzzer flags (the replay driver skips those it does not know).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/new")
execute_process(
  COMMAND "${TARGET}" -max_total_time=${SECONDS} -seed=1 -timeout=10 -print_final_stats=1
          "-artifact_prefix=${SCRATCH}/" ${OPTIONS} "${SCRATCH}/new" "${CORPUS}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  RESULT_VARIABLE rc)
# libFuzzer reports every new input; the end says how the run went.
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE ";" "," out "${out}")
string(REPLACE "\n" ";" lines "${out}")
list(LENGTH lines count)
if(NOT rc EQUAL 0)
  math(EXPR first "${count} - 60")
else()
  math(EXPR first "${count} - 12")
endif()
if(first LESS 0)
  set(first 0)
endif()
list(SUBLIST lines ${first} -1 tail)
list(JOIN tail "\n" tail)
message("${tail}")
if(NOT rc EQUAL 0)
  file(GLOB artifacts "${SCRATCH}/crash-*" "${SCRATCH}/leak-*" "${SCRATCH}/timeout-*" "${SCRATCH}/oom-*")
  message(FATAL_ERROR "the fuzz target failed (exit ${rc}); failing input: ${artifacts}")
endif()
