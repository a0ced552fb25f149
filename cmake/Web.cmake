# The browser build (emcmake cmake ... with Debian's emscripten): the game's
# sources compiled to WebAssembly with the web backend, and a folder of static
# files to serve (web/make_site.py): index.html, the service worker, the app
# manifest and icons, and the build's index.js, index.wasm and index.data (the
# assets) in a folder named after their content, so that two builds' files
# never meet.
#
# Generated assets (font atlas, Ogg clips, spoken words) come from a native
# build, whose tools cannot run in the browser: QT_WEB_ASSETS names its
# web-assets folder (cmake/WebAssets.cmake). pugixml is compiled from its source (QT_WEB_PUGIXML, the
# folder holding pugixml.cpp); header-only libraries are copied from the host.
set(QT_WEB_ASSETS "" CACHE PATH "assets folder of a native build")
set(QT_WEB_PUGIXML "" CACHE PATH "folder with pugixml.cpp, pugixml.hpp and pugiconfig.hpp")
if(NOT IS_DIRECTORY "${QT_WEB_ASSETS}/Sound")
  message(FATAL_ERROR "QT_WEB_ASSETS must be a native build's assets folder (with Sound/), got '${QT_WEB_ASSETS}'")
endif()
if(NOT EXISTS "${QT_WEB_PUGIXML}/pugixml.cpp")
  message(FATAL_ERROR "QT_WEB_PUGIXML must hold pugixml.cpp, got '${QT_WEB_PUGIXML}'")
endif()

# The host's /usr/include would bring its C library along: copy just the
# header-only libraries into a folder of their own.
set(QT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(COPY /usr/include/nlohmann DESTINATION ${QT_WEB_INCLUDE})
file(COPY /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_vorbis.h
     DESTINATION ${QT_WEB_INCLUDE}/stb)
file(COPY ${QT_WEB_PUGIXML}/pugixml.hpp ${QT_WEB_PUGIXML}/pugiconfig.hpp DESTINATION ${QT_WEB_INCLUDE})

# Coroutines hand over to each other by tail call (symmetric transfer).
set(QT_WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${QT_WEB_FLAGS})
add_link_options(${QT_WEB_FLAGS})

add_library(qt_pugixml STATIC ${QT_WEB_PUGIXML}/pugixml.cpp)
target_include_directories(qt_pugixml SYSTEM PUBLIC ${QT_WEB_INCLUDE})

file(GLOB_RECURSE QT_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
# The desktop window and the offscreen renderer need SDL.
list(FILTER QT_WEB_PLATFORM_SOURCES EXCLUDE REGEX "/platform/(DesktopBackend|render/OffscreenRenderer)\\.cpp$")
set(QT_WEB_GAME_SOURCES)
foreach(dir core progress text audio box input faces puzzles narrative devtools app)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND QT_WEB_GAME_SOURCES ${dir_sources})
endforeach()
list(FILTER QT_WEB_GAME_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
add_library(qt_web_game STATIC ${QT_WEB_PLATFORM_SOURCES} ${QT_WEB_GAME_SOURCES})
target_include_directories(qt_web_game PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(qt_web_game PRIVATE QT_HAVE_STB_VORBIS)
target_link_libraries(qt_web_game PUBLIC qt_pugixml)
qt_warnings(qt_web_game)

set(QT_WEB_LINKED ${CMAKE_BINARY_DIR}/linked)
set(QT_WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(quarterturn ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(quarterturn PRIVATE qt_web_game)
qt_warnings(quarterturn)
set_target_properties(quarterturn PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${QT_WEB_LINKED})
target_link_options(quarterturn PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sENVIRONMENT=web -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_qt_web_state','_qt_web_page_hidden']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --preload-file ${QT_WEB_ASSETS}@/assets)
# Relinks when the page or the packed assets change (scripts/build reconfigures every time).
file(GLOB_RECURSE QT_WEB_ASSET_FILES ${QT_WEB_ASSETS}/*)
set_property(TARGET quarterturn APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${QT_WEB_ASSET_FILES})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QT_RSVG rsvg-convert REQUIRED)
file(GLOB QT_WEB_SITE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
     ${CMAKE_SOURCE_DIR}/web/icons/*.svg ${CMAKE_SOURCE_DIR}/web/make_site.py)
add_custom_command(OUTPUT ${QT_WEB_SITE}/index.html
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/make_site.py ${QT_WEB_LINKED} ${QT_WEB_SITE}
          --web ${CMAKE_SOURCE_DIR}/web --rsvg ${QT_RSVG}
  DEPENDS quarterturn ${QT_WEB_SITE_SOURCES}
  COMMENT "Making the site"
  VERBATIM)
add_custom_target(qt_web_site ALL DEPENDS ${QT_WEB_SITE}/index.html)
