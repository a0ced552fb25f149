#pragma once

namespace qt {

// Every kind of face the box can show (the box's face catalogue maps each to a
// face component).
enum class FaceType {
  Start = 0,
  World = 1,
  Narrative = 2,
  Between = 3,
  Credits = 4,
  Overview = 5,
  Puzzle = 6,
  Sky = 7
};
// Which puzzle face a puzzle world gets, numbered like the world types.
enum class PuzzleFaceType { Black = 0, Green = 1, Red = 2 };

const char* faceTypeName(FaceType type);

}  // namespace qt
