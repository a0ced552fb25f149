#pragma once
// Every sound key the game plays, and the ambiences a face arrival fades out.
// Header-only so the sound synthesiser can check it has a definition for each.
#include <array>
#include <string_view>

namespace qt::SoundKeys {

struct KeyInfo {
  std::string_view key;
  bool ambience;
};

inline constexpr std::array<KeyInfo, 41> ALL = {{
    {"AnyTap", false},
    {"CrossingLinesAmbient", true},
    {"CrossingLinesImpulse", false},
    {"DancingDropsBack", false},
    {"DancingDropsForth", false},
    {"DropReachingMoon", false},
    {"DropsReachingOcean", false},
    {"ElementProgressStart", false},
    {"ElementProgressContinued", false},
    {"ElementProgressEnd", false},
    {"ElementVocabularyTap", false},
    {"IconAdditional", false},
    {"IslandRising", false},
    {"LineDragStart", false},
    {"LineDragStop", false},
    {"MoonStart", false},
    {"MoonTransit", false},
    {"MoonAdditional", false},
    {"MoonLast", false},
    {"NarrativeMetal", false},
    {"NarrativeParticles", false},
    {"OceanAmbient", true},
    {"OverviewAmbient", true},
    {"ParticlesAmbient", true},
    {"PuzzleGreenBudanDrop", false},
    {"PuzzleRepeat", false},
    {"SkyMetronomOne", false},
    {"SkyMetronomOther", false},
    {"SolutionButtonPressed", false},
    {"StartGong", false},
    {"SwipeScratch", false},
    {"SwitchGoalDisplay", false},
    {"TextCrumble", false},
    {"ToElement", false},
    {"ToOtherWorld", false},
    {"ToWorld", false},
    {"ToOverview", false},
    {"ToSettings", false},
    {"ToShop", false},
    {"ToSpecial", false},
    {"WorldAmbient", true},
}};

// Faded out on every face arrival unless the new face starts them itself.
inline constexpr std::array<std::string_view, 5> STOP_AMBIENTS = {
    "OceanAmbient", "OverviewAmbient", "CrossingLinesAmbient", "ParticlesAmbient", "WorldAmbient"};

inline constexpr bool isKnown(std::string_view key) {
  for (const auto& info : ALL)
    if (info.key == key) return true;
  return false;
}

}  // namespace qt::SoundKeys
