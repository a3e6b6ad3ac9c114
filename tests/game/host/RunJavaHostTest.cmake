# Compiles the Java host classes with javac and runs the host bridge test in
# a real JVM, once with the full host activity and once with one that lacks
# the methods the library calls.
#   -DJAVAC= -DJAVA= -DSOURCE=tests/game/host/java -DWORK=scratch folder -DLIBRARY=the JNI test library
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/full ${WORK}/missing ${WORK}/test)
foreach(step
    "full;${SOURCE}/full/com/kelbo/game/AppActivity.java"
    "missing;${SOURCE}/missing/com/kelbo/game/AppActivity.java")
  list(GET step 0 name)
  list(GET step 1 src)
  execute_process(COMMAND ${JAVAC} -d ${WORK}/${name} ${src} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "javac failed for ${name}")
  endif()
endforeach()
execute_process(COMMAND ${JAVAC} -cp ${WORK}/full -d ${WORK}/test ${SOURCE}/test/com/kelbo/game/HostBridgeTest.java
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javac failed for the test class")
endif()
foreach(variant full missing)
  execute_process(COMMAND ${JAVA} -Xcheck:jni -cp ${WORK}/${variant}:${WORK}/test com.kelbo.game.HostBridgeTest ${LIBRARY} ${variant}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${variant}: ${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "host bridge test (${variant}) failed")
  endif()
  if(err MATCHES "WARNING in native method|FATAL ERROR")
    message(FATAL_ERROR "JNI check reported a problem (${variant})")
  endif()
endforeach()
