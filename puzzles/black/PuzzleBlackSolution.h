#pragma once
// The authored perfect solution of a black level ("Solutions/Black/" +
// location name). Plain data; the black hint button reads it.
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

  bool hasData(int step) const { return step >= 0 && step < static_cast<int>(datas.size()); }
  // The step, or nothing with a logged error.
  std::optional<Data> getData(int step) const;

  // The authored solution of a location ("uu_ww_ee"); nothing when there is
  // none, and a logged line when the asset cannot be read.
  static std::optional<PuzzleBlackSolution> load(const std::string& locationName);
  static std::optional<PuzzleBlackSolution> fromJson(const std::string& name, const std::string& jsonText);
  static std::optional<PuzzleBlackSolution> loadForCurrentLocation();
};

}  // namespace qt
