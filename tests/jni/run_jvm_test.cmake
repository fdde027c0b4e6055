# Runs the JVM test of libquindle. Fails on a non-zero exit, on any complaint of
# -Xcheck:jni, and unless the load hook wrote exactly one debug line.
# PRELOAD: the sanitizer runtimes of a sanitized build. The Java VM faults on purpose
# and handles SIGSEGV itself; LeakSanitizer's tracer crashes among its threads.
if(PRELOAD)
  set(ENV{LD_PRELOAD} "${PRELOAD}")
  set(ENV{ASAN_OPTIONS} "handle_segv=0:detect_leaks=0")
endif()
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH} -Dquindle.hostClass=${HOST_CLASS}
          -Dquindle.serverUrl=${SERVER_URL}
          -cp ${CLASS_PATH} org.quindle.test.JniBridgeTest ${ASSET_DIR}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the JVM test exited with ${rc}")
endif()
string(REGEX MATCHALL "(WARNING|FATAL ERROR) in native method[^\n]*|WARNING: JNI local refs[^\n]*" complaints
       "${out}${err}")
if(complaints)
  message(FATAL_ERROR "-Xcheck:jni complained: ${complaints}")
endif()
string(REGEX MATCHALL "D/main: " hook_lines "${err}")
list(LENGTH hook_lines hook_line_count)
if(NOT hook_line_count EQUAL 1)
  message(FATAL_ERROR "the load hook wrote ${hook_line_count} debug lines, not one")
endif()
