# Mono Ogg Vorbis encoding of the generated clips (desktop and web alike): the
# effects and instruments at the lowest quality that cannot be told apart from
# the WAV on speakers, the ambience loops lower, the spoken words at a speech
# rate and bitrate.
#   qt_encode_sounds(<assets folder>)  target qt_ogg, after qt_sounds and qt_vocabulary
set(QT_OGG_EFFECTS_QUALITY 2)  # oggenc quality of the effects and instruments (-1 ... 10)
set(QT_OGG_AMBIENCE_QUALITY 0)  # oggenc quality of the ambience loops (-1 ... 10)
set(QT_OGG_SPEECH_QUALITY 0)  # oggenc quality of the spoken words (-1 ... 10)
set(QT_OGG_SPEECH_RATE 22050)  # sample rate of the spoken words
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
  # The encoder removes the WAVs it encodes: new settings need the clips made
  # again, so a change of settings drops the generators' stamps.
  file(SHA256 ${CMAKE_SOURCE_DIR}/cmake/encode_sounds.sh script_hash)
  set(settings "${QT_OGG_EFFECTS_QUALITY} ${QT_OGG_AMBIENCE_QUALITY} ${QT_OGG_SPEECH_QUALITY} ${QT_OGG_SPEECH_RATE} ${script_hash}")
  set(settings_file ${CMAKE_BINARY_DIR}/ogg-settings.txt)
  set(previous "")
  if(EXISTS ${settings_file})
    file(READ ${settings_file} previous)
  endif()
  if(NOT previous STREQUAL settings)
    file(REMOVE ${CMAKE_BINARY_DIR}/sounds.stamp ${CMAKE_BINARY_DIR}/vocabulary.stamp ${stamp})
    file(WRITE ${settings_file} "${settings}")
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/encode_sounds.sh ${outdir} ${QT_OGG_EFFECTS_QUALITY} ${QT_OGG_AMBIENCE_QUALITY}
            ${QT_OGG_SPEECH_QUALITY}
            ${QT_OGG_SPEECH_RATE}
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
