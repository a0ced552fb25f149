/*
 * Turns a face type into a printable name.
 */
#include "core/FaceType.h"

namespace qt {

const char* faceTypeName(FaceType type) {
  switch (type) {
    case FaceType::Start:
      return "Start";
    case FaceType::World:
      return "World";
    case FaceType::Narrative:
      return "Narrative";
    case FaceType::Between:
      return "Between";
    case FaceType::Credits:
      return "Credits";
    case FaceType::Overview:
      return "Overview";
    case FaceType::Puzzle:
      return "Puzzle";
    case FaceType::Sky:
      return "Sky";
  }
  // Reached only by a value cast from outside the enumerators; leaving out a default lets
  // compilers warn about an unhandled one.
  return "Unknown";
}

}  // namespace qt
