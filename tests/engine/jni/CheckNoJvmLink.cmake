# Fails when LIBRARY needs libjvm, or calls the JVM's invocation functions that only
# libjvm provides.
function(read_library out)
  execute_process(COMMAND ${ARGN} ${LIBRARY} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed on ${LIBRARY}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_library(dynamic readelf -d)
if(dynamic MATCHES "libjvm")
  message(FATAL_ERROR "${LIBRARY} needs libjvm")
endif()
read_library(undefined nm -D --undefined-only)
if(undefined MATCHES "JNI_(CreateJavaVM|GetCreatedJavaVMs|GetDefaultJavaVMInitArgs)")
  message(FATAL_ERROR "${LIBRARY} calls ${CMAKE_MATCH_0}, which only libjvm provides")
endif()
