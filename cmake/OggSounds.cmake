# Ogg Vorbis encoding of the generated clips (desktop and web alike): about a
# tenth of the WAV size at a quality that cannot be told apart on speakers.
#   qt_encode_sounds(<assets folder>)  target qt_ogg, after qt_sounds and qt_vocabulary
set(QT_OGG_QUALITY 4 CACHE STRING "oggenc quality of the shipped clips (-1 ... 10)")
find_program(QT_OGGENC oggenc)
function(qt_encode_sounds outdir)
  if(NOT QT_OGGENC)
    message(STATUS "oggenc not found: the clips ship as WAV")
    return()
  endif()
  set(inputs ${CMAKE_BINARY_DIR}/sounds.stamp)
  if(TARGET qt_vocabulary)
    list(APPEND inputs ${CMAKE_BINARY_DIR}/vocabulary.stamp)
  endif()
  set(stamp ${CMAKE_BINARY_DIR}/ogg.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/encode_sounds.sh ${outdir} ${QT_OGG_QUALITY}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/encode_sounds.sh ${inputs}
    COMMENT "Encoding the clips as Ogg Vorbis"
    VERBATIM)
  add_custom_target(qt_ogg ALL DEPENDS ${stamp})
  foreach(target qt_sounds qt_vocabulary)
    if(TARGET ${target})
      add_dependencies(qt_ogg ${target})
    endif()
  endforeach()
endfunction()
