/*
 * Keeps one factory per face type and another per puzzle kind, and runs the matching one to add a
 * face component to a given object. Registration must come before the lookup, which logs an error
 * and answers null otherwise.
 */
#include "box/FaceSelector.h"

#include <string>

#include "platform/Log.h"

namespace qt {

void FaceSelector::onCreate() {
  add(FaceType::Start, factory<StartFace>());
  add(FaceType::Between, factory<BetweenFace>());
}

void FaceSelector::add(FaceType type, FaceFactory factory) { faceDict[static_cast<int>(type)] = std::move(factory); }

void FaceSelector::addPuzzle(PuzzleFaceType kind, FaceFactory factory) {
  puzzleFaceDict[static_cast<int>(kind)] = std::move(factory);
}

Face* FaceSelector::getFace(FaceType type, SceneObject& face) {
  // Puzzle counts as not found here even if add() stored a factory for it, because puzzle faces
  // are looked up by kind in getPuzzleFace().
  const auto it = type == FaceType::Puzzle ? faceDict.end() : faceDict.find(static_cast<int>(type));
  if (it == faceDict.end()) {
    Log::error(std::string("[FaceSelector] No face component for ") + faceTypeName(type) + ".");
    return nullptr;
  }
  return it->second(face);
}

Face* FaceSelector::getPuzzleFace(PuzzleFaceType kind, SceneObject& face) {
  const auto it = puzzleFaceDict.find(static_cast<int>(kind));
  if (it == puzzleFaceDict.end()) {
    Log::error("[FaceSelector] No puzzle face for world type " + std::to_string(static_cast<int>(kind)) + ".");
    return nullptr;
  }
  return it->second(face);
}

}  // namespace qt
