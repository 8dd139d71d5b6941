# Builds TARGET in BUILD_DIR. Without ERROR the build must succeed; with ERROR (a regular
# expression) it must fail, and fail with that message, so that an unrelated fault is no pass.
# Without ccache: its direct mode takes a header that now shadows another on the include path (a
# forbidden one) for no change, and would give the object of an earlier build that passed.
execute_process(COMMAND ${CMAKE_COMMAND} -E env CCACHE_DISABLE=1 ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT DEFINED ERROR)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build and did not:\n${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} should not build and did:\n${output}")
elseif(NOT output MATCHES "${ERROR}")
  message(FATAL_ERROR "${TARGET} failed to build, but not with \"${ERROR}\":\n${output}")
endif()
