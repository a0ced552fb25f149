/*
 * Fills the registry's template fields from a fixed table of resource paths. Each row joins a
 * pointer to a member of Prefabs with the path of its template, and onCreate walks the rows once,
 * loading each path into its field. Code that instantiates templates can then read a named field
 * and needs no path of its own.
 */
#include "core/Prefabs.h"

#include "platform/Resources.h"

namespace qt {

// Adding a template takes two edits, the field in the class and a row here. The compiler does not
// check that they match: a field without a row stays empty, and a field listed twice ends up with
// the later path.
const std::vector<Prefabs::Entry>& Prefabs::table() {
  // Built on the first call and shared afterwards. The paths are string literals, so the stored
  // pointers stay valid for the whole run. Type checking covers the member pointers but not the
  // paths, so a renamed resource shows up only when it is loaded.
  static const std::vector<Entry> entries = {
      {&Prefabs::boxFace, "BoxFacePrefab"},
      {&Prefabs::anyTapParticles, "AnyTapParticlesPrefab"},
      {&Prefabs::textFadeTutBottom, "Text/TextFadeTutBottomPrefab"},
      {&Prefabs::textFadeTutNarrative, "Text/TextFadeTutNarrativePrefab"},
      {&Prefabs::textFadeTutAfterPuzzle, "Text/TextFadeTutAfterPuzzlePrefab"},
      {&Prefabs::narrativeText, "Text/NarrativeTextProPrefab"},
      {&Prefabs::worldName, "Text/WorldNamePrefab"},
      {&Prefabs::skyName, "Text/SkyNamePrefab"},
      {&Prefabs::options, "Text/OptionsPrefab"},
      {&Prefabs::specialGameStart, "Text/GameStartPrefab"},
      {&Prefabs::specialSwipeTutorial, "Text/SwipeTutorialPrefab"},
      {&Prefabs::shopFace, "Text/ShopFacePrefab"},
      {&Prefabs::specialEndBlack, "Text/EndBlackPrefab"},
      {&Prefabs::touchFeedback, "TouchFeedbackPrefab"},
      {&Prefabs::swipeFeedback, "Swipe/SwipeFeedbackPrefab"},
      {&Prefabs::overviewManager, "Overview/OverviewManagerPrefab"},
      {&Prefabs::appRaterGooglePlay, "Utility/AppRaterGooglePlayPrefab"},
      {&Prefabs::swipeFadePrefab, "Swipe/swipeFade"},
      {&Prefabs::worldElementLine, "World/WorldElementLinePrefab"},
      {&Prefabs::nextElementFocus, "World/NextElementFocusPrefab"},
      {&Prefabs::worldDecorationMoon, "World/DecorationMoonPrefab"},
      {&Prefabs::worldDecorationMoonSystem, "World/DecorationMoonSystemPrefab"},
      {&Prefabs::worldElementIcon, "World/WorldElementIconPrefab"},
      {&Prefabs::worldVocabularyContainer, "Text/WorldVocabularyContainerPrefab"},
      {&Prefabs::worldInstrumentContainer, "World/WorldInstrumentContainerPrefab"},
      {&Prefabs::worldInstrumentToggle, "World/WorldInstrumentTogglePrefab"},
      {&Prefabs::overviewWaterLine, "Overview/WaterLinePrefab"},
      {&Prefabs::narrativeTouchTextRuntime, "Narrative/TouchTextRuntimePrefab"},
      {&Prefabs::narrativeTextIcon, "Narrative/TextIconPrefab"},
      {&Prefabs::narrativeTextLine, "Narrative/NarrativeTextLinePrefab"},
      {&Prefabs::puzzleTutorialText, "Text/TutorialTextPrefab"},
      {&Prefabs::puzzleWinParticlesRight, "Puzzle/WinParticlesRightPrefab"},
      {&Prefabs::puzzleParticlesLeft, "Puzzle/ParticlesLeftPrefab"},
      {&Prefabs::puzzleWinParticlesTop, "Puzzle/WinParticlesTopPrefab"},
      {&Prefabs::puzzleVocabularyContainer, "Text/PuzzleVocabularyContainerPrefab"},
      {&Prefabs::puzzleReplayContainer, "Text/PuzzleReplayContainerPrefab"},
      {&Prefabs::solutionButton, "Puzzle/SolutionButton"},
      {&Prefabs::particlesInwards, "Puzzle/ParticlesInwardsPrefab"},
      {&Prefabs::puzzleBlackMoon, "Puzzle/Black/MoonPrefab"},
      {&Prefabs::puzzleBlackDancer, "Puzzle/Black/DancerPrefab"},
      {&Prefabs::puzzleBlackDrop, "Puzzle/Black/DropPrefab"},
      {&Prefabs::puzzleBlackDropTransporter, "Puzzle/Black/DropTransporterPrefab"},
      {&Prefabs::puzzleBlackLine, "Puzzle/Black/LinePrefab"},
      {&Prefabs::puzzleBlackWaves, "Puzzle/Black/WavesPrefab"},
      {&Prefabs::puzzleBlackScoreIcon, "Puzzle/Black/ScoreIconPrefab"},
      {&Prefabs::puzzleGreenBudan, "Puzzle/Green/BudanPrefab"},
      {&Prefabs::puzzleGreenKami, "Puzzle/Green/KamiPrefab"},
      {&Prefabs::puzzleGreenTree, "Puzzle/Green/TreePrefab"},
      {&Prefabs::puzzleGreenTreeCircle, "Puzzle/Green/TreeCirclePrefab"},
      {&Prefabs::puzzleGreenScoreIcon, "Puzzle/Green/ScoreIconPrefab"},
      {&Prefabs::treeOverlapUpdater, "Puzzle/Green/TreeOverlapUpdaterPrefab"},
      {&Prefabs::puzzleRedLine, "Puzzle/Red/puzzleRedLinePrefab"},
      {&Prefabs::puzzleRedEnd, "Puzzle/Red/puzzleRedEndPrefab"},
      {&Prefabs::puzzleRedNum, "Puzzle/Red/puzzleRedNumPrefab"},
      {&Prefabs::foxWalkingPrefab, "Puzzle/Red/FoxWalkingPrefab"},
  };
  return entries;
}

// Other code should read the fields only after this has run, as they are empty until then.
void Prefabs::onCreate() {
  // The member pointer is applied to this object: the first row amounts to boxFace =
  // Resources::loadTemplate("BoxFacePrefab"). Loading everything here puts the cost at creation
  // and not at the first use of a template.
  for (const auto& [field, path] : table()) this->*field = Resources::loadTemplate(path);
}

}  // namespace qt
