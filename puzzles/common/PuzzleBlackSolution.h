#pragma once
// A black level's moves as drawn: the authored perfect solution of a level
// ("Solutions/Black/" + location name) or the player's accepted lines of the
// current attempt. Plain data; the black hint button reads it.
#include <optional>
#include <string>
#include <vector>

#include "puzzles/black/rules/BlackLevel.h"

namespace qt {

// The rules' solution record (its steps and score), named after its asset.
class PuzzleBlackSolution : public BlackSolution {
 public:
  // One accepted line: the one step record the rules, the solver and the hints share.
  using Data = BlackSolutionStep;

  std::string name;  // the asset's name, for messages

  void addData(int from, int to) { datas.push_back({from, to}); }
  bool hasData(int step) const { return step >= 0 && step < static_cast<int>(datas.size()); }
  // The step, or nothing with a logged error.
  std::optional<Data> getData(int step) const;
  int stepCount() const { return static_cast<int>(datas.size()); }

  // The authored solution of a location ("uu_ww_ee"); nothing when there is
  // none, and a logged line when the asset cannot be read.
  static std::optional<PuzzleBlackSolution> load(const std::string& locationName);
  static std::optional<PuzzleBlackSolution> fromJson(const std::string& name, const std::string& jsonText);
  static std::optional<PuzzleBlackSolution> loadForCurrentLocation();
};

}  // namespace qt
