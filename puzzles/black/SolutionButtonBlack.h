#pragma once
// The black puzzle's hint button: on a replay it shows the next line of the
// level's perfect solution, and leaves as soon as the player leaves that path.
#include <optional>
#include <vector>

#include "platform/Ref.h"
#include "puzzles/black/PuzzleBlackSolution.h"
#include "puzzles/common/SolutionButton.h"

namespace qt {

class PuzzleBlackFace;
class PuzzleBlackTutorialLine;

class SolutionButtonBlack : public SolutionButton {
 public:
  PuzzleBlackFace* puzzleFace = nullptr;
  std::vector<Ref<PuzzleBlackTutorialLine>> lineList;
  std::optional<PuzzleBlackSolution> perfectSolution;

  void setup(PuzzleBlackFace* face);
  void OnMonoMouseUp() override;
  void addSolutionObject(const Vector3& fromLocalPos, const Vector3& toLocalPos) override;
  void killLastSolutionObject() override;
  void deleteAllSolutionObjects() override;
  void addCurrentSolutionData(int from, int to) override;
  void saveCurrentSolution() override {}
  // The step of the perfect solution the next hint shows: one per line the
  // board has accepted.
  int step() const;
};

}  // namespace qt
