# Runs the asset tools into SCRATCH (the picture tool once for every ratio in
# PICTURE_RATIOS) and fails unless every file in NAMES is byte for byte the
# one in BUILT.
file(REMOVE_RECURSE ${SCRATCH})
string(REPLACE "|" ";" skin_inputs "${SKIN_INPUTS}")

function(run_tool)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${rc}")
  endif()
endfunction()

foreach(ratio IN LISTS PICTURE_RATIOS)
  run_tool(${PICTURES} ${SCRATCH} ${ratio})
endforeach()
run_tool(${SOUNDS} ${SCRATCH})
run_tool(${SKINS} ${skin_inputs} ${SCRATCH})
foreach(name IN LISTS NAMES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT}/${name} ${SCRATCH}/${name}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name} differs between two runs")
  endif()
endforeach()
