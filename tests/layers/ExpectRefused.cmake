# Builds TARGET of the build in BUILD_DIR afresh and prints what the build said, for the test's pattern.
cmake_minimum_required(VERSION 3.22)
file(REMOVE ${TARGET_FILE})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET} OUTPUT_VARIABLE said ERROR_VARIABLE said
                RESULT_VARIABLE status)
message("${said}")
if(status EQUAL 0)
    message(FATAL_ERROR "${TARGET} was built: the guard let it through")
endif()
