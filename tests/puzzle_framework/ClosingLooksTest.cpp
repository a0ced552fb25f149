// What a finished puzzle shows: sparkles gathering at the edge the player
// should swipe from, resting while the box turns, and the cards' dissolving
// lacquer panel.
#include <gtest/gtest.h>

#include <functional>

#include "box/BoxVisuals.h"
#include "core/FaceSize.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "puzzles/common/PuzzleReplayContainer.h"
#include "puzzles/common/PuzzleScoreFader.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/common/PuzzleWinParticles.h"
#include "tests/puzzle_framework/PuzzleTestWorld.h"
#include "tests/support/FaceChange.h"
#include "text/TextFadeController.h"

namespace qt::test {
namespace {

constexpr auto U = Element::Progress::Unlocked;
constexpr auto P = Element::Progress::Perfected;

// The first world has elements 0 to 2; the worldDone case relies on 2 being its last.
std::vector<WorldSpec> twoWorlds() { return {chain(3), chain(2)}; }

// One way for a puzzle to end: play brings the face to the state just before victory, and the
// remaining fields say which edge must light up.
struct SparkleCase {
  const char* name;
  int element;
  std::function<void(PuzzleTestWorld&, TestPuzzleFace&)> play;
  const char* prefab;
  const char* side;
  Vector2 inward;  // from the edge into the face
};

TEST(ClosingSparkles, GatherAtTheirEdgeInsideTheFaceAndRestWhileTheBoxTurns) {
  const SparkleCase cases[] = {
      {"next", 0, [](PuzzleTestWorld&, TestPuzzleFace& f) { f.move(); }, "WinParticlesRightPrefab", "right", {-1, 0}},
      {"worldDone",
       2,
       [](PuzzleTestWorld& w, TestPuzzleFace& f) {
         // With the other two perfected, finishing element 2 completes the world, which moves the
         // sparkles from the right edge to the top.
         w.g.setWorld(0, {P, P, U});
         f.move();
       },
       "WinParticlesTopPrefab",
       "top",
       {0, -1}},
      {"replay",
       0,
       [](PuzzleTestWorld&, TestPuzzleFace& f) {
         // Two moves and the encouragement to replay lead to the left edge, where one move alone
         // leads to the right.
         f.move();
         f.move();
         f.encourageReplay(true);
       },
       "ParticlesLeftPrefab",
       "left",
       {1, 0}},
  };
  for (const SparkleCase& c : cases) {
    SCOPED_TRACE(c.name);
    PuzzleTestWorld w(c.name, twoWorlds(), 0, c.element);
    TestPuzzleFace* face = w.enter(1);
    c.play(w, *face);
    face->puzzleVictory();
    w.seconds(2.8f);
    SceneObject* holder = w.onFace(c.prefab);
    ASSERT_NE(holder, nullptr);
    auto* pausing = holder->getComponent<PuzzleWinParticles>();
    ASSERT_NE(pausing, nullptr);
    ASSERT_NE(pausing->emitter, nullptr) << "the template has a particle system";
    EXPECT_EQ(pausing->side, c.side);
    const ParticleSystem& sparkles = *pausing->emitter;
    EXPECT_GT(sparkles.particleCount(), 30) << "the edge is lit";
    EXPECT_TRUE(sparkles.isEmitting());
    // They rise on the edge and drift a little way in, never out of the face.
    const float halfWidth = FaceSize::Instance().boxWidth() / 2;
    for (const ParticleSystem::Particle& p : sparkles.particles()) {
      // Positions count from the edge, and the dot product turns them into depth inside the face.
      // On the right edge, inward is {-1, 0}, so x = -0.5 gives 0.5 inside, and x = 0.3 gives
      // -0.3, the furthest allowed outside.
      const float in = p.position.x * c.inward.x + p.position.y * c.inward.y;
      EXPECT_GE(in, -0.3f);
      EXPECT_LE(in, 3.5f);
      // The other axis runs along the edge: y for the side edges, bounded by 8, and x for the top,
      // bounded by half the box width.
      const float along = c.inward.x != 0 ? p.position.y : p.position.x;
      EXPECT_LE(std::abs(along), c.inward.x != 0 ? 8.0f : halfWidth);
    }

    // A turn stops the stream: nothing new, and the last sparkles fade out.
    test::announceFaceChange();
    // The wait has to outlast the youngest sparkle alive when the turn began, since those already
    // emitted are left to fade.
    w.seconds(3.5f);
    EXPECT_EQ(sparkles.particleCount(), 0) << "no sparkles trail across the turn";
    test::cancelFaceChange();
    w.seconds(0.5f);
    EXPECT_GT(sparkles.particleCount(), 0) << "a turn that falls back lights the edge again";
  }
}

// The face in front dressed as the game dresses it, in a world of its own colours.
MeshRenderer* dressFace(SceneObject& selectorObject, const WorldPalette& palette) {
  auto* selector = selectorObject.addComponent<BoxMaterialSelector>();
  selector->blackMaterials = {MaterialLibrary::get("shikkiBlack"), MaterialLibrary::get("paperBlack")};
  // The palette has to be set before init, which colours the face from the current world. Setting
  // it afterwards would leave the face in other colours.
  Main::Instance().getWorldEditor().palette = palette;
  MeshRenderer* background = BoxController::Instance().newBoxSide()->getComponentInChildren<MeshRenderer>(true);
  selector->init(FaceSelector::FaceType::Puzzle, background);
  return background;
}

TEST(CardPanel, DissolvesInOverASecondInTheFacesOwnLacquerAShadeDeeper) {
  PuzzleTestWorld w("panel", twoWorlds());
  const WorldPalette palette{{0.1f, 0.2f, 0.4f}, {0.02f, 0.04f, 0.08f}, {0.9f, 0.9f, 0.9f}, 1.5f};
  MeshRenderer* background = dressFace(*w.g.scene.createObject("selector"), palette);
  // The panel is compared with this background further down, so the test stops here if the face is
  // not dressed as expected.
  ASSERT_EQ(background->material()->getColor("_Color"), palette.lacquer) << "the face wears its world's colour";

  TestPuzzleFace* face = w.enter(1);
  face->move();
  face->move();
  face->puzzleVictory();
  // Checks are made at about 1.0, 1.5 and 2.1 seconds after victory: the panel has just begun, is
  // partly drawn, and is complete.
  w.seconds(1.02f);
  auto* card = w.onFace<PuzzleReplayContainer>();
  ASSERT_NE(card, nullptr);
  auto* panel = card->getComponentInChildren<PuzzleScoreFader>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->fadeRenderer, nullptr);
  EXPECT_LT(panel->drawnFraction(), 0.2f) << "it begins nearly empty";

  w.seconds(0.5f);
  const float half = panel->drawnFraction();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.95f);
  // Only drawn cells have geometry: four corners each.
  const int cells = PuzzleScoreFader::kColumns * PuzzleScoreFader::kRows;
  // At a drawn fraction of 0.5 this expects 2 vertices per cell of the whole grid, give or take
  // 0.2, which is 5% of the cells.
  EXPECT_NEAR(panel->fadeRenderer->mesh->vertexCount(), 4 * half * cells, 4 * 0.05f * cells);

  w.seconds(0.6f);
  EXPECT_FLOAT_EQ(panel->drawnFraction(), 1.0f);
  EXPECT_EQ(panel->fadeRenderer->mesh->vertexCount(), 4 * cells);

  Material* m = panel->fadeRenderer->material();
  EXPECT_EQ(m->shader(), background->material()->shader()) << "the face's lacquer";
  const Color c = m->getColor("_Color");
  // Each channel is the world's colour times shade, so blue is 0.4 * shade. Reading shade from the
  // panel lets it be tuned without touching the test.
  EXPECT_NEAR(c.r, palette.lacquer.r * panel->shade, 1e-5f);
  EXPECT_NEAR(c.b, palette.lacquer.b * panel->shade, 1e-5f);
  EXPECT_NEAR(m->getColor("_DeepColor").g, palette.deep.g * panel->shade, 1e-5f);
  // The texture runs on from the face behind it, at the face's scale.
  const float w9 = FaceSize::Instance().boxWidth();
  // Texture repeats per unit of width. Say the face is 10 wide with scale 2 and the padding is 1:
  // perUnit is 0.2, so the panel, 8 wide, needs scale 1.6 and an offset 0.2 further on to line up
  // with the face.
  const float perUnit = background->material()->mainTextureScale().x / w9;
  EXPECT_NEAR(m->mainTextureScale().x, (w9 - 2 * panel->textFadeWidthPadding) * perUnit, 1e-5f);
  EXPECT_NEAR(m->mainTextureOffset().x,
              background->material()->mainTextureOffset().x + panel->textFadeWidthPadding * perUnit, 1e-5f);
}

TEST(CardPanel, TheWordCardStandsOnOneWithEveryTextInFrontOfIt) {
  PuzzleTestWorld w("word-panel", twoWorlds());
  // Set before the face is entered, so that this puzzle ends with a word card instead of going
  // without one.
  Main::Instance().getElement().contentKeyword = "voc_tsuki";
  TestPuzzleFace* face = w.enter(1);
  face->move();
  face->puzzleVictory();
  w.seconds(1.1f);
  auto* card = w.onFace<PuzzleVocabularyContainer>();
  ASSERT_NE(card, nullptr);
  auto* panel = card->getComponentInChildren<PuzzleScoreFader>(true);
  ASSERT_NE(panel, nullptr);
  const float panelZ = panel->transform().localPosition().z;
  int texts = 0;
  for (const TextFadeController* t : card->gameObject().getComponentsInChildren<TextFadeController>(true)) {
    ++texts;
    // A smaller z is nearer to the viewer, so each text has to lie strictly below the panel's z;
    // an equal value fails too.
    EXPECT_LT(t->transform().localPosition().z, panelZ) << t->gameObject().name() << " hides behind the panel";
  }
  // Also keeps the loop from passing with no texts found. Tsuki is two kana, so there are one kana
  // text, one translation and two romaji cells.
  EXPECT_GE(texts, 4) << "kana, translation and a romaji cell per kana";
}

}  // namespace
}  // namespace qt::test
