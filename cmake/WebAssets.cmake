# The browser build's assets, made from this build's assets folder into
# web-assets/ (scripts/build web builds the target and packs the folder): the
# same content in the forms a phone download wants (cmake/stage_web_assets.py).
# Story drawings at the size a phone shows them, as JPEG; the instruments'
# pictures keep their transparency as PNG; the glyph atlas in the smaller
# cells of qt_web_fontatlas (tools/fontatlas).
set(QT_WEB_ASSETS_OUT ${CMAKE_BINARY_DIR}/web-assets)
# size and form of the story drawings in the browser build
set(QT_WEB_NARRATIVE_ART "768:jpg80")
# size and form of the instruments' pictures in the browser build
set(QT_WEB_INSTRUMENT_ART "160:png")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(qt_web_assets
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/stage_web_assets.py ${QT_ASSETS_OUT} ${QT_WEB_ASSETS_OUT}
          --rsvg ${QT_RSVG} --qtool $<TARGET_FILE:qtool> --fonts ${CMAKE_BINARY_DIR}/web-fonts
          --art ${CMAKE_SOURCE_DIR}/art/narratives:Narratives:${QT_WEB_NARRATIVE_ART}
          --art ${CMAKE_SOURCE_DIR}/art/instruments:Instruments:${QT_WEB_INSTRUMENT_ART}
  COMMENT "Making the browser build's assets"
  VERBATIM)
# After everything that writes into the assets folder.
add_dependencies(qt_web_assets quarterturn qtool qt_web_fontatlas)
