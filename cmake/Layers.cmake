# The game's folders in layers. A layer's code sees only its own folders and the
# layers below: each layer compiles against an include root in the build tree
# that links just those folders, so an upward #include does not compile, and a
# per-layer link check (the layer's whole archive, linked alone with what is
# below) turns an upward call into an undefined reference.
#
# Layers, lowest first. New files in a folder join its layer through the GLOB.
# A folder may lie inside another layer's folder (the puzzles' rules inside
# puzzles/): it belongs to its own layer, not to the enclosing one.
set(QT_LAYERS platform base rules box faces devtools app)
set(QT_LAYER_platform_DIRS platform)
set(QT_LAYER_base_DIRS core progress text audio)
set(QT_LAYER_rules_DIRS puzzles/rules puzzles/black/rules puzzles/green/rules puzzles/red/rules)
set(QT_LAYER_box_DIRS box input)
set(QT_LAYER_faces_DIRS faces puzzles narrative)
set(QT_LAYER_devtools_DIRS devtools)
set(QT_LAYER_app_DIRS app)

set(QT_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# qt_layer_library(name below...): one static library from the layer's folders,
# compiled against an include root holding only this layer and the ones below.
function(qt_layer_library layer)
  set(visible)
  foreach(lower ${ARGN} ${layer})
    list(APPEND visible ${QT_LAYER_${lower}_DIRS})
  endforeach()
  set(root ${QT_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${visible})
    # A folder inside a visible one is seen through the enclosing link already;
    # a link made through that link would land in the sources.
    set(seen FALSE)
    foreach(other ${visible})
      string(FIND "${dir}" "${other}/" at)
      if(at EQUAL 0)
        set(seen TRUE)
      endif()
    endforeach()
    if(NOT seen AND NOT EXISTS ${root}/${dir})
      get_filename_component(parent ${root}/${dir} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  # Folders of other layers nested in this layer's folders are theirs.
  set(nested)
  foreach(other ${QT_LAYERS})
    if(NOT other STREQUAL layer)
      list(APPEND nested ${QT_LAYER_${other}_DIRS})
    endif()
  endforeach()
  set(sources)
  foreach(dir ${QT_LAYER_${layer}_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    # The program's entry point is not part of the application layer's library.
    list(FILTER dir_sources EXCLUDE REGEX "/app/main\\.cpp$")
    foreach(source ${dir_sources})
      set(own TRUE)
      foreach(inner ${nested})
        string(FIND "${inner}/" "${dir}/" under)
        string(FIND "${source}" "${CMAKE_SOURCE_DIR}/${inner}/" at)
        if(under EQUAL 0 AND at EQUAL 0)
          set(own FALSE)
        endif()
      endforeach()
      if(own)
        list(APPEND sources ${source})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    # An empty layer still takes its place in the chain.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/EmptyLayer.cpp)
  endif()
  # Sources are compiled through the layer's own root, so that the compiler
  # resolves their includes there and not beside the real file.
  set(rooted)
  foreach(source ${sources})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
    if(rel MATCHES "^cmake/")
      list(APPEND rooted ${source})
    else()
      list(APPEND rooted ${root}/${rel})
    endif()
  endforeach()
  add_library(qt_${layer} STATIC ${rooted})
  target_include_directories(qt_${layer} PUBLIC ${root})
  set(below)
  foreach(lower ${ARGN})
    list(APPEND below qt_${lower})
  endforeach()
  if(below)
    list(GET below -1 nearest)
    target_link_libraries(qt_${layer} PUBLIC ${nearest})
  endif()
  qt_warnings(qt_${layer})
endfunction()

# qt_layer_link_check(layer): links the layer's whole archive with only the
# layers below; any call upwards has no definition there and fails to link.
function(qt_layer_link_check layer)
  add_executable(qt_layercheck_${layer} ${CMAKE_SOURCE_DIR}/cmake/LayerCheckMain.cpp)
  target_link_libraries(qt_layercheck_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,qt_${layer}>")
endfunction()
