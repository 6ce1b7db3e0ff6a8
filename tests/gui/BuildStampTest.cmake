# The writer of the build stamp, as every build runs it: the stamp is the time
# of the build (or SOURCE_DATE_EPOCH when set), and an unchanged stamp leaves
# the file untouched so that nothing is rebuilt.
#   cmake -DSCRIPT=<WriteBuildStamp.cmake> -DWORK_DIR=<folder> -P BuildStampTest.cmake
set(out "${WORK_DIR}/build-stamp-test.cpp")
file(REMOVE "${out}")

function(write_stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} -P ${SCRIPT} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the stamp writer failed: ${rc}")
  endif()
endfunction()

function(expect_stamp expected)
  file(READ "${out}" text)
  if(NOT text MATCHES "\"${expected}\"")
    message(FATAL_ERROR "expected the stamp ${expected} in:\n${text}")
  endif()
endfunction()

# 2023-11-14 22:13:20 UTC
set(ENV{SOURCE_DATE_EPOCH} 1700000000)
write_stamp()
expect_stamp(2311142213)
execute_process(COMMAND touch -d @0 "${out}")
write_stamp()
file(TIMESTAMP "${out}" written "%s" UTC)
if(NOT written STREQUAL "0")
  message(FATAL_ERROR "an unchanged stamp rewrote the file")
endif()

unset(ENV{SOURCE_DATE_EPOCH})
string(TIMESTAMP before "%y%m%d%H%M" UTC)
write_stamp()
string(TIMESTAMP after "%y%m%d%H%M" UTC)
file(READ "${out}" text)
if(NOT text MATCHES "\"${before}\"" AND NOT text MATCHES "\"${after}\"")
  message(FATAL_ERROR "expected the build's time (${before}) in:\n${text}")
endif()
