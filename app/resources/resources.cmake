# Carried resources: pictures, sounds and skins, generated at build time by
# the tools in app/assetgen/ and compiled into a target with the Qt resource
# system.
#
#   include(${PROJECT_SOURCE_DIR}/app/resources/resources.cmake)
#   vixdida_add_resources(<target>)
#
# Resource paths (prefix "/"):
#   :/board/board.png                521x577 main board, cells of 57 from (3, 3)
#   :/pieces/<code>.png              57x57 pieces, code 8..14 and 16..22
#   :/pieces/mark.png                57x57 selection mark
#   :/pieces/hint.png                57x57 mark of a hint's squares
#   :/icon/vixdida.png               48x48 window icon
#   :/setup/board.png                344x381 set-up board (app/assetgen/setup_geometry.h)
#   :/setup/<code>.png, mark.png     38x38 set-up pieces and mark
#   :/help/help.jpg, :/help/about.jpg  504x213 instructions, 260x60 logo
#   :/sounds/check.wav, capture.wav, move.wav
#   :/skins/skin<N>.qss              N = 1..33, Qt style sheets; the game uses 6
# Every picture also comes drawn for high-DPI screens at each ratio N of
# VIXDIDA_PICTURE_RATIOS above 1, as "<name>@Nx.<ext>" (board/board@2x.png,
# 1042x1154): the same picture with N x N pixels to each of the ones above.
include_guard(GLOBAL)

# Device pixel ratios the pictures are drawn for; 1 is the plain pictures.
set_property(GLOBAL PROPERTY VIXDIDA_PICTURE_RATIOS 1 2 3)

# Relative names of the pictures drawn for device pixel ratio `ratio`.
function(vixdida_picture_names out_var ratio)
  set(names board/board.png setup/board.png icon/vixdida.png help/help.jpg help/about.jpg
            pieces/mark.png pieces/hint.png setup/mark.png)
  foreach(code 8 9 10 11 12 13 14 16 17 18 19 20 21 22)
    list(APPEND names pieces/${code}.png setup/${code}.png)
  endforeach()
  if(NOT ratio EQUAL 1)
    list(TRANSFORM names REPLACE "\\.([a-z]+)$" "@${ratio}x.\\1")
  endif()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

# Relative names of the generated files of one kind (PICTURES, SOUNDS, SKINS)
# or of all kinds when no kind is given.
function(vixdida_asset_names out_var)
  set(kinds ${ARGN})
  if(NOT kinds)
    set(kinds PICTURES SOUNDS SKINS)
  endif()
  set(names)
  foreach(kind IN LISTS kinds)
    if(kind STREQUAL "PICTURES")
      get_property(ratios GLOBAL PROPERTY VIXDIDA_PICTURE_RATIOS)
      foreach(ratio IN LISTS ratios)
        vixdida_picture_names(ratio_names ${ratio})
        list(APPEND names ${ratio_names})
      endforeach()
    elseif(kind STREQUAL "SOUNDS")
      list(APPEND names sounds/check.wav sounds/capture.wav sounds/move.wav)
    elseif(kind STREQUAL "SKINS")
      foreach(n RANGE 1 33)
        list(APPEND names skins/skin${n}.qss)
      endforeach()
    else()
      message(FATAL_ERROR "vixdida_asset_names: unknown kind ${kind}")
    endif()
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

set_property(GLOBAL PROPERTY VIXDIDA_ASSET_DIR ${PROJECT_BINARY_DIR}/app/assetgen/assets)
add_subdirectory(${PROJECT_SOURCE_DIR}/app/assetgen ${PROJECT_BINARY_DIR}/app/assetgen)

# Compiles every generated file into <target> under the paths listed above.
# Works for executables and for static libraries (Qt links the resources of a
# static library as an object library, so they survive the link).
function(vixdida_add_resources target)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  get_property(asset_dir GLOBAL PROPERTY VIXDIDA_ASSET_DIR)
  vixdida_asset_names(names)
  list(TRANSFORM names PREPEND ${asset_dir}/ OUTPUT_VARIABLE files)
  set_source_files_properties(${files} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} "vixdida_assets"
    PREFIX "/"
    BASE ${asset_dir}
    FILES ${files}
    OUTPUT_TARGETS resource_targets)
  add_dependencies(${target} vixdida_assets_gen)
  foreach(t IN LISTS resource_targets)
    add_dependencies(${t} vixdida_assets_gen)
  endforeach()
endfunction()
