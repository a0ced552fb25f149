/*
 * Loads a black puzzle's solution by location name from the text resources, parses it and hands
 * out its steps; a missing resource or a failed parse yields an empty optional.
 */
#include "puzzles/black/PuzzleBlackSolution.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "progress/SaveData.h"

namespace qt {

// An unavailable step is logged and returned as nullopt, so callers must test the result before
// using it.
std::optional<PuzzleBlackSolution::Data> PuzzleBlackSolution::getData(int step) const {
  if (hasData(step)) return datas[static_cast<size_t>(step)];
  Log::error("This step is not available in " + name);
  return std::nullopt;
}

std::optional<PuzzleBlackSolution> PuzzleBlackSolution::fromJson(const std::string& name, const std::string& jsonText) {
  const BlackSolutionResult parsed = parseBlackSolution(jsonText);
  if (!parsed) return std::nullopt;  // the parser has logged why
  PuzzleBlackSolution solution;
  // Only the base part comes from the parser, so the name is set separately.
  static_cast<BlackSolution&>(solution) = parsed.solution;
  solution.name = name;
  return solution;
}

std::optional<PuzzleBlackSolution> PuzzleBlackSolution::load(const std::string& locationName) {
  const std::optional<std::string> text = Resources::loadText("Solutions/Black/" + locationName);
  if (!text) return std::nullopt;
  return fromJson(locationName, *text);
}

std::optional<PuzzleBlackSolution> PuzzleBlackSolution::loadForCurrentLocation() {
  return load(SaveData::runtime.getCurrentLocationName());
}

}  // namespace qt
