# Runs the asset tools into SCRATCH and fails unless every file in NAMES is
# byte for byte the one in BUILT.
file(REMOVE_RECURSE ${SCRATCH})
string(REPLACE "|" ";" skin_inputs "${SKIN_INPUTS}")
foreach(cmd "${PICTURES};${SCRATCH}" "${SOUNDS};${SCRATCH}" "${SKINS};${skin_inputs};${SCRATCH}")
  execute_process(COMMAND ${cmd} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${cmd} failed: ${rc}")
  endif()
endforeach()
foreach(name IN LISTS NAMES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT}/${name} ${SCRATCH}/${name}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name} differs between two runs")
  endif()
endforeach()
