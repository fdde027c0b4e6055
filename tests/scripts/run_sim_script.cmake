# Plays CASE.sim through the simulator and checks its trace against CASE.expect.
#
# CASE.expect, one directive a line (# starts a comment):
#   args: OPTIONS...   options for quindle-sim (before the script)
#   exit: N            the exit code expected (default 0)
#   stderr: TEXT       TEXT appears in standard error
#   TEXT               TEXT appears in the trace after the previous match
#   ! TEXT             TEXT does not appear between the previous match and the next one
#                      (or the end of the trace)
#   never: TEXT        TEXT does not appear anywhere in the trace
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${CASE}.expect" directives ENCODING UTF-8)
set(args "")
set(expected_exit 0)
foreach(d IN LISTS directives)
  if(d MATCHES "^args: (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(d MATCHES "^exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  endif()
endforeach()

execute_process(COMMAND "${SIM}" ${args} "${CASE}.sim"
                OUTPUT_VARIABLE trace ERROR_VARIABLE errors RESULT_VARIABLE code)
# Failure messages show the trace with tree dumps cut short.
string(REGEX REPLACE "dump ([^\n]?[^\n]?[^\n]?[^\n]?[^\n]?[^\n]?[^\n]?[^\n]?[^\n]?[^\n]?)[^\n]*" "dump \\1..." shown "${trace}")
if(NOT code EQUAL expected_exit)
  message(FATAL_ERROR "exit code ${code}, expected ${expected_exit}\n${errors}\n${shown}")
endif()

set(rest "${trace}")
set(absent "")

# Fails if a TEXT of `absent` appears in `segment`.
function(check_absent segment)
  foreach(text IN LISTS absent)
    string(FIND "${segment}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "unexpected '${text}'; trace:\n${shown}")
    endif()
  endforeach()
endfunction()

foreach(d IN LISTS directives)
  if(d STREQUAL "" OR d MATCHES "^#" OR d MATCHES "^(args|exit): ")
    continue()
  endif()
  if(d MATCHES "^never: (.*)$")
    string(FIND "${trace}" "${CMAKE_MATCH_1}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "unexpected '${CMAKE_MATCH_1}' in the trace:\n${shown}")
    endif()
  elseif(d MATCHES "^stderr: (.*)$")
    string(FIND "${errors}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "standard error lacks '${CMAKE_MATCH_1}':\n${errors}")
    endif()
  elseif(d MATCHES "^! (.*)$")
    list(APPEND absent "${CMAKE_MATCH_1}")
  else()
    string(FIND "${rest}" "${d}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing '${d}' after the last match; trace:\n${shown}")
    endif()
    string(SUBSTRING "${rest}" 0 ${at} between)
    check_absent("${between}")
    set(absent "")
    string(LENGTH "${d}" len)
    math(EXPR after "${at} + ${len}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endif()
endforeach()
check_absent("${rest}")
