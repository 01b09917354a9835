# Settings every vixdida target shares.

# The warnings of every target; -DVIXDIDA_WARNINGS_AS_ERRORS=ON makes them errors.
function(vixdida_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VIXDIDA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Gives a library an include root that holds its own folder only, so that
# "#include "game/..."" works in a target only when it links the game.
function(vixdida_include_root target area)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${area})
  if(NOT EXISTS ${root}/${area})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${area} ${root}/${area} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
