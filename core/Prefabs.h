/*
 * Declares one template field per loadable resource and the table that ties each to its path. The
 * fields are public and written by onCreate, and table() is static, so the list of paths can be
 * read without an instance.
 */
#pragma once
// The template registry: every template the game instantiates at run time,
// loaded by fixed resource path when the component is created. A field whose
// template is missing stays empty.
#include <utility>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Template.h"

namespace qt {

// The fields stand in the same order as the table's rows, which makes a missing row easy to spot;
// loading itself depends only on the table.
class Prefabs : public SingletonComponent<Prefabs> {
 public:
  static constexpr const char* kTypeName = "Prefabs";

  TemplatePtr boxFace;
  TemplatePtr anyTapParticles;
  TemplatePtr textFadeTutBottom;
  TemplatePtr textFadeTutNarrative;
  TemplatePtr textFadeTutAfterPuzzle;
  TemplatePtr narrativeText;
  TemplatePtr worldName;
  TemplatePtr skyName;
  TemplatePtr options;
  TemplatePtr specialGameStart;
  TemplatePtr specialSwipeTutorial;
  TemplatePtr shopFace;
  TemplatePtr specialEndBlack;
  TemplatePtr touchFeedback;
  TemplatePtr swipeFeedback;
  TemplatePtr overviewManager;
  TemplatePtr appRaterGooglePlay;
  // Loaded from "Swipe/swipeFade", a path without the Prefab ending most others have.
  TemplatePtr swipeFadePrefab;
  TemplatePtr worldElementLine;
  TemplatePtr nextElementFocus;
  TemplatePtr worldDecorationMoon;
  TemplatePtr worldDecorationMoonSystem;
  TemplatePtr worldElementIcon;
  TemplatePtr worldVocabularyContainer;
  TemplatePtr worldInstrumentContainer;
  TemplatePtr worldInstrumentToggle;
  TemplatePtr overviewWaterLine;
  TemplatePtr narrativeTouchTextRuntime;
  TemplatePtr narrativeTextIcon;
  TemplatePtr narrativeTextLine;
  TemplatePtr puzzleTutorialText;
  TemplatePtr puzzleWinParticlesRight;
  TemplatePtr puzzleParticlesLeft;
  TemplatePtr puzzleWinParticlesTop;
  TemplatePtr puzzleVocabularyContainer;
  TemplatePtr puzzleReplayContainer;
  // Its path, "Puzzle/SolutionButton", has no Prefab ending either.
  TemplatePtr solutionButton;
  TemplatePtr particlesInwards;
  TemplatePtr puzzleBlackMoon;
  TemplatePtr puzzleBlackDancer;
  TemplatePtr puzzleBlackDrop;
  TemplatePtr puzzleBlackDropTransporter;
  TemplatePtr puzzleBlackLine;
  TemplatePtr puzzleBlackWaves;
  TemplatePtr puzzleBlackScoreIcon;
  TemplatePtr puzzleGreenBudan;
  TemplatePtr puzzleGreenKami;
  TemplatePtr puzzleGreenTree;
  TemplatePtr puzzleGreenTreeCircle;
  TemplatePtr puzzleGreenScoreIcon;
  // Loaded from the Puzzle/Green folder, although the field name does not say so.
  TemplatePtr treeOverlapUpdater;
  TemplatePtr puzzleRedLine;
  TemplatePtr puzzleRedEnd;
  TemplatePtr puzzleRedNum;
  // Loaded from the Puzzle/Red folder.
  TemplatePtr foxWalkingPrefab;

  using Entry = std::pair<TemplatePtr Prefabs::*, const char*>;
  // Every field with its resource path, in table order.
  static const std::vector<Entry>& table();

 protected:
  void onCreate() override;
};

}  // namespace qt
