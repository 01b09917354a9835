# Fails when a text of the program has no finished translation in one of
# TS_FILES (a |-separated list): the texts are gathered from the sources of
# SOURCE_DIR as the build gathers them, into copies of the .ts files under
# WORK_DIR, so that a text missing from a .ts file counts as unfinished too.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${SOURCE_DIR}/game -DOUT=${WORK_DIR}/game_texts_tr.cpp
          -P ${SOURCE_DIR}/app/translations/game_texts_tr.cmake
  COMMAND_ERROR_IS_FATAL ANY)
file(GLOB sources ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h)
string(REPLACE "|" ";" ts_files "${TS_FILES}")
set(faults "")
foreach(ts IN LISTS ts_files)
  get_filename_component(name ${ts} NAME)
  file(COPY_FILE ${ts} ${WORK_DIR}/${name})
  execute_process(
    COMMAND ${LUPDATE} -I ${SOURCE_DIR} -locations none -no-obsolete ${sources}
            ${WORK_DIR}/game_texts_tr.cpp -ts ${WORK_DIR}/${name}
    OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${WORK_DIR}/${name} text)
  # One entry per message: its source, and its translation's opening tag.
  string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<[^>]*>)*<translation[^>]*>[^<]*<"
         messages "${text}")
  list(LENGTH messages count)
  if(count EQUAL 0)
    string(APPEND faults "${name}: no texts found\n")
  endif()
  foreach(message IN LISTS messages)
    if(message MATCHES "<translation type=" OR message MATCHES "<translation><$")
      string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${message}")
      string(APPEND faults "${name}: no English for \"${source}\"\n")
    endif()
  endforeach()
  message(STATUS "${name}: ${count} texts")
endforeach()
if(faults)
  message(FATAL_ERROR "Unfinished translations (build vixdida_app_lupdate, then translate):\n${faults}")
endif()
