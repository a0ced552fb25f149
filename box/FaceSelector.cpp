#include "box/FaceSelector.h"

#include "box/BoxController.h"
#include "core/Main.h"
#include "faces/sky/SkyFace.h"
#include "faces/world/WorldFace.h"
#include "narrative/NarrativeFace.h"
#include "platform/Log.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/red/PuzzleRedFace.h"

namespace qt {

namespace {
template <typename T>
FaceSelector::FaceFactory factory() {
  return [](SceneObject& o) -> Face* { return o.addComponent<T>(); };
}
}  // namespace

const char* faceTypeName(FaceSelector::FaceType type) {
  switch (type) {
    case FaceSelector::FaceType::Start: return "Start";
    case FaceSelector::FaceType::World: return "World";
    case FaceSelector::FaceType::Narrative: return "Narrative";
    case FaceSelector::FaceType::Between: return "Between";
    case FaceSelector::FaceType::Credits: return "Credits";
    case FaceSelector::FaceType::Overview: return "Overview";
    case FaceSelector::FaceType::Puzzle: return "Puzzle";
    case FaceSelector::FaceType::Sky: return "Sky";
  }
  return "Unknown";
}

void FaceSelector::buildTables() {
  if (faceDict.empty()) {
    faceDict[static_cast<int>(FaceType::Start)] = factory<StartFace>();
    faceDict[static_cast<int>(FaceType::World)] = factory<WorldFace>();
    faceDict[static_cast<int>(FaceType::Narrative)] = factory<NarrativeFace>();
    faceDict[static_cast<int>(FaceType::Between)] = factory<BetweenFace>();
    faceDict[static_cast<int>(FaceType::Credits)] = factory<CreditsFace>();
    faceDict[static_cast<int>(FaceType::Overview)] = factory<OverviewFace>();
    faceDict[static_cast<int>(FaceType::Sky)] = factory<SkyFace>();
  }
  if (puzzleFaceDict.empty()) {
    puzzleFaceDict[static_cast<int>(PuzzleFaceType::Black)] = factory<PuzzleBlackFace>();
    puzzleFaceDict[static_cast<int>(PuzzleFaceType::Green)] = factory<PuzzleGreenFace>();
    puzzleFaceDict[static_cast<int>(PuzzleFaceType::Red)] = factory<PuzzleRedFace>();
  }
}

Face* FaceSelector::getFace(FaceType type) {
  buildTables();
  BoxController& box = BoxController::Instance();
  box.oldFaceType = box.newFaceType;
  box.newFaceType = type;
  const auto it = faceDict.find(static_cast<int>(type));
  if (it == faceDict.end() || !box.newFace) {
    Log::error(std::string("[FaceSelector] No face component for ") + faceTypeName(type) + ".");
    return nullptr;
  }
  return it->second(*box.newFace);
}

Face* FaceSelector::getPuzzleFace(FaceType type) {
  buildTables();
  BoxController& box = BoxController::Instance();
  box.oldFaceType = box.newFaceType;
  box.newFaceType = type;
  const int kind = static_cast<int>(Main::Instance().getWorldEditor().worldType);
  const auto it = puzzleFaceDict.find(kind);
  if (it == puzzleFaceDict.end() || !box.newFace) {
    Log::error("[FaceSelector] No puzzle face for world type " + std::to_string(kind) + ".");
    return nullptr;
  }
  return it->second(*box.newFace);
}

}  // namespace qt
