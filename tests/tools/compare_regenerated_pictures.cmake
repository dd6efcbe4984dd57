# Runs the picture generator into OUTPUT and compares every picture it writes with the one
# committed in COMMITTED:
#   cmake -D GENERATOR=... -D OUTPUT=... -D COMMITTED=... -P compare_regenerated_pictures.cmake
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the picture generator failed: ${result}")
endif()
file(GLOB written RELATIVE "${OUTPUT}" "${OUTPUT}/*")
if(NOT written)
  message(FATAL_ERROR "the picture generator wrote nothing")
endif()
foreach(name IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}"
                          "${COMMITTED}/${name}" RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${name} differs from poster/resources/${name}: run scripts/make-pictures")
  endif()
endforeach()
