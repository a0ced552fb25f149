# The game a player installs: the code without its debug information (nine
# tenths of the release binary), which is kept apart in quarterturn.debug for
# reading crash reports and found by the debuglink the stripped binary carries.
#   cmake --install build/release --prefix DIR --component game   the game and its assets
#   cmake --install build/release --prefix DIR --component debug  the debug information
# The tests run the unstripped build/<variant>/quarterturn.
if(EMSCRIPTEN OR QT_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug" OR NOT CMAKE_OBJCOPY)
  return()
endif()
set(QT_PLAYER_DIR ${CMAKE_BINARY_DIR}/player)
set(QT_PLAYER_EXE ${QT_PLAYER_DIR}/quarterturn)
set(QT_PLAYER_DEBUG ${QT_PLAYER_DIR}/quarterturn.debug)
add_custom_command(OUTPUT ${QT_PLAYER_EXE} ${QT_PLAYER_DEBUG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QT_PLAYER_DIR}
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:quarterturn> ${QT_PLAYER_DEBUG}
  COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded --add-gnu-debuglink=${QT_PLAYER_DEBUG}
    $<TARGET_FILE:quarterturn> ${QT_PLAYER_EXE}
  DEPENDS quarterturn
  COMMENT "Stripping the player's quarterturn (debug information kept apart)"
  VERBATIM)
add_custom_target(qt_player_binary ALL DEPENDS ${QT_PLAYER_EXE} ${QT_PLAYER_DEBUG})
install(PROGRAMS ${QT_PLAYER_EXE} DESTINATION bin COMPONENT game)
install(DIRECTORY ${QT_ASSETS_OUT}/ DESTINATION share/quarterturn/assets COMPONENT game)
# gdb looks for the debuglink in .debug/ beside the binary.
install(FILES ${QT_PLAYER_DEBUG} DESTINATION bin/.debug COMPONENT debug)
