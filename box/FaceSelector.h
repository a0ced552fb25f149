#pragma once
// The face catalogue: which face component each face type gets.
#include <functional>
#include <map>

#include "box/Face.h"
#include "core/SingletonComponent.h"

namespace qt {

class FaceSelector : public SingletonComponent<FaceSelector> {
 public:
  static constexpr const char* kTypeName = "FaceSelector";

  enum class FaceType { Start = 0, World = 1, Narrative = 2, Between = 3, Credits = 4, Overview = 5, Puzzle = 6, Sky = 7 };
  enum class PuzzleFaceType { Black = 0, Green = 1, Red = 2 };

  Face* getFace(FaceType type);
  Face* getPuzzleFace(FaceType type);
  Face* getFaceType(FaceType type) { return getFace(type); }
  Face* getPuzzleFaceType(FaceType type) { return getPuzzleFace(type); }

  using FaceFactory = std::function<Face*(SceneObject&)>;

 private:
  void buildTables();
  std::map<int, FaceFactory> faceDict;
  std::map<int, FaceFactory> puzzleFaceDict;
};

const char* faceTypeName(FaceSelector::FaceType type);

}  // namespace qt
