#pragma once
// The face catalogue: which face component each face type gets. The box's own
// faces (start, between) are in it from the start; every other face registers
// itself from the application root (see box/README.md).
#include <functional>
#include <map>

#include "box/Face.h"
#include "core/FaceType.h"
#include "core/SingletonComponent.h"

namespace qt {

class FaceSelector : public SingletonComponent<FaceSelector> {
 public:
  static constexpr const char* kTypeName = "FaceSelector";
  static constexpr bool kSetUpByRoot = true;
  using FaceType = qt::FaceType;
  using PuzzleFaceType = qt::PuzzleFaceType;
  // Adds the face component to the new face object and answers it.
  using FaceFactory = std::function<Face*(SceneObject&)>;

  template <typename T>
  static FaceFactory factory() {
    return [](SceneObject& o) -> Face* { return o.addComponent<T>(); };
  }

  // A later registration of the same type replaces the earlier one.
  void add(FaceType type, FaceFactory factory);
  void addPuzzle(PuzzleFaceType kind, FaceFactory factory);
  bool has(FaceType type) const { return faceDict.contains(static_cast<int>(type)); }
  bool hasPuzzle(PuzzleFaceType kind) const { return puzzleFaceDict.contains(static_cast<int>(kind)); }

  // The face component for a non-puzzle type, added to `face`; null (logged)
  // when nothing is registered.
  Face* getFace(FaceType type, SceneObject& face);
  // The puzzle face of a world of the given kind, added to `face`.
  Face* getPuzzleFace(PuzzleFaceType kind, SceneObject& face);

 protected:
  void onCreate() override;

 private:
  std::map<int, FaceFactory> faceDict;
  std::map<int, FaceFactory> puzzleFaceDict;
};

}  // namespace qt
