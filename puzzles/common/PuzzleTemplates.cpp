#include "puzzles/common/PuzzleTemplates.h"

#include <memory>

#include "core/FaceSize.h"
#include "core/SharedLooks.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "puzzles/common/PuzzleReplayContainer.h"
#include "puzzles/common/PuzzleScoreFader.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/common/PuzzleWinParticles.h"
#include "puzzles/common/ScoreIcon.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {

// Card texts lie just in front of the face.
constexpr float kFront = -0.1f;

// The mesh the fading text draws into, centred on its object.
void addTextMesh(SceneObject* o) { o->addComponent<TextMesh>()->alignment = TextAlignment::Center; }

TextFadeController* addText(Scene& s, SceneObject* parent, const char* name, const Vector3& position, float fontSize) {
  SceneObject* o = s.createObject(name, &parent->transform());
  o->transform().setLocalPosition(position);
  addTextMesh(o);
  auto* text = o->addComponent<TextFadeController>();
  text->offset = position;
  text->fontSize = fontSize;
  return text;
}

// Tutorial lines wrap inside the face shown, clear of its edges.
constexpr float kFaceTextMargin = 0.5f;
constexpr float kAfterPuzzleTextY = -3.2f;

// Builds a root object whose place is given only through the controller's offset; the transform is
// left as created. The tutorial line passes y = 0 and the after-puzzle line -3.2.
SceneObject* buildFaceText(Scene& s, const char* name, float y) {
  SceneObject* o = s.createObject(name);
  addTextMesh(o);
  auto* text = o->addComponent<TextFadeController>();
  text->offset = Vector3(0, y, kFront);
  text->widthMargin = kFaceTextMargin;
  return o;
}

SceneObject* buildRomajiCell(Scene& s) {
  SceneObject* o = s.createObject("Romaji");
  addTextMesh(o);
  auto* text = o->addComponent<TextFadeController>();
  // Read at arm's length on a phone: about 18 px on a 540-px face.
  text->fontSize = 0.3f;
  text->rectSize = Vector2(0.8f, 0.6f);
  return o;
}

// A panel of the face's lacquer, a shade deeper, behind a card's texts: gold
// reads on it on every world's colour, the red ones too.
void addCardPanel(Scene& s, SceneObject* card, float height, float y) {
  SceneObject* fader = s.createObject("ScoreFader", &card->transform());
  fader->transform().setLocalPosition(Vector3(0, y, kFront / 2));
  fader->addComponent<PuzzleScoreFader>()->textFadeHeight = height;
}

SceneObject* buildVocabularyCard(Scene& s, const TemplatePtr& romajiCell) {
  SceneObject* root = s.createObject("PuzzleVocabularyContainerPrefab");
  addCardPanel(s, root, 3.4f, -0.05f);
  auto* collider = root->addComponent<BoxCollider>();
  collider->center = Vector3(0, 0, kFront);
  auto* card = root->addComponent<PuzzleVocabularyContainer>();
  card->boxCollider = collider;
  card->kana = addText(s, root, "Kana", Vector3(0, 0.8f, kFront), 0.6f);
  SceneObject* romaji = buildRomajiCell(s);
  romaji->transform().setParent(&root->transform(), false);
  romaji->transform().setLocalPosition(Vector3(0, 0, kFront));
  card->romaji = romaji->getComponent<TextFadeController>();
  card->romajiCellTemplate = romajiCell;
  card->translation = addText(s, root, "Translation", Vector3(0, -0.9f, kFront), 0.3f);
  return root;
}

SceneObject* buildReplayCard(Scene& s) {
  SceneObject* root = s.createObject("PuzzleReplayContainerPrefab");
  addCardPanel(s, root, 3.0f, 0);
  auto* card = root->addComponent<PuzzleReplayContainer>();
  card->textScore = addText(s, root, "Score", Vector3(0, 0.6f, kFront), 0.6f);
  card->textExplanation = addText(s, root, "Explanation", Vector3(0, -0.7f, kFront), 0.3f);
  return root;
}

// The closing sparkles gather along the edge the player should swipe from:
// they rise out of a band on that edge, drift a little way into the face and
// fade, so the edge glows for as long as the face stands.
enum class Edge { Left, Right, Top };

SceneObject* buildParticles(Scene& s, const char* name, Edge edge) {
  SceneObject* o = s.createObject(name);
  auto* p = o->addComponent<ParticleSystem>();
  const MaterialReference& colours = SharedLooks::Instance().materialReference;
  const bool replay = edge == Edge::Left;
  // A replay invites with silver, a win with gold.
  p->startColor = replay ? colours.silverColor : colours.goldColor;
  p->startColor2 = replay ? Color(0.93f, 0.95f, 1.0f, 1.0f) : Color(1.0f, 0.93f, 0.72f, 1.0f);
  p->looping = true;
  p->playOnAwake = true;
  p->rateOverTime = replay ? 22.0f : 36.0f;
  p->startLifetime = {1.6f, 3.2f};
  p->startSpeed = {0.25f, 1.1f};
  p->startSize = {0.06f, 0.17f};
  p->startRotation = {0.0f, 360.0f};
  p->angularVelocity = {-90.0f, 90.0f};
  p->shape = ParticleShape::Box;
  p->randomizeDirection = 0.35f;
  p->drag = 0.6f;
  p->driftStrength = 0.22f;
  p->driftFrequency = 0.4f;
  p->fadeIn = 0.15f;
  p->fadeOut = 0.6f;
  p->sizeOverLifetimeEnd = 0.35f;
  p->maxParticles = 400;
  const float height = FaceSize::boxHeight - 1.0f;
  switch (edge) {
    case Edge::Left:
      p->boxSize = {0.3f, height, 0};
      p->boxDirection = {1, 0, 0};
      break;
    case Edge::Right:
      p->boxSize = {0.3f, height, 0};
      p->boxDirection = {-1, 0, 0};
      break;
    case Edge::Top:
      p->boxSize = {FaceSize::Instance().boxWidth() - 0.6f, 0.3f, 0};
      p->boxDirection = {0, -1, 0};
      break;
  }
  p->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
  auto* pausing = o->addComponent<PuzzleWinParticles>();
  pausing->emitter = p;
  pausing->side = edge == Edge::Left ? "left" : edge == Edge::Right ? "right" : "top";
  pausing->openingBurst = replay ? 16 : 40;
  return o;
}

SceneObject* buildScoreIcon(Scene& s, const char* name) {
  SceneObject* root = s.createObject(name);
  auto* icon = root->addComponent<ScoreIcon>();
  // The visuals start hidden, so nothing shows until ScoreIcon::changeIcon switches on the one for
  // its status. The pointers below must match the statuses, as visualOf picks by them.
  const auto visual = [&](const char* visualName) {
    SceneObject* v = s.createObject(visualName, &root->transform());
    v->setActive(false);
    return v;
  };
  icon->overflowPreview = visual("OverflowPreview");
  icon->overflowPerfect = visual("OverflowPerfect");
  icon->allowedPreview = visual("AllowedPreview");
  icon->allowedPerfect = visual("AllowedPerfect");
  icon->allowedAdditional = visual("AllowedAdditional");
  return root;
}

}  // namespace

void registerPuzzleTemplates() {
  // The tutorial line stands above the board, under the score row, where
  // neither the ocean, its island and mountain, nor the lines down to the
  // ocean reach (the face places it); what follows a puzzle stands under the
  // card, above the island's peak.
  Resources::registerTemplate("Text/TutorialTextPrefab",
                              [](Scene& s) { return buildFaceText(s, "TutorialTextPrefab", 0); });
  Resources::registerTemplate("Text/TextFadeTutAfterPuzzlePrefab", [](Scene& s) {
    return buildFaceText(s, "TextFadeTutAfterPuzzlePrefab", kAfterPuzzleTextY);
  });
  const auto romajiCell = std::make_shared<const Template>("Text/RomajiCell", buildRomajiCell);
  Resources::registerTemplate("Text/PuzzleVocabularyContainerPrefab",
                              [romajiCell](Scene& s) { return buildVocabularyCard(s, romajiCell); });
  Resources::registerTemplate("Text/PuzzleReplayContainerPrefab", buildReplayCard);
  Resources::registerTemplate("Puzzle/ParticlesLeftPrefab",
                              [](Scene& s) { return buildParticles(s, "ParticlesLeftPrefab", Edge::Left); });
  Resources::registerTemplate("Puzzle/WinParticlesRightPrefab",
                              [](Scene& s) { return buildParticles(s, "WinParticlesRightPrefab", Edge::Right); });
  Resources::registerTemplate("Puzzle/WinParticlesTopPrefab",
                              [](Scene& s) { return buildParticles(s, "WinParticlesTopPrefab", Edge::Top); });
  Resources::registerTemplate("Puzzle/Black/ScoreIconPrefab",
                              [](Scene& s) { return buildScoreIcon(s, "ScoreIconPrefab"); });
  Resources::registerTemplate("Puzzle/Green/ScoreIconPrefab",
                              [](Scene& s) { return buildScoreIcon(s, "ScoreIconPrefab"); });
}

// The material is shared, not copied for this piece, so a change to it shows on everything drawn
// with it. The renderer is returned so that the caller can set it up further.
MeshRenderer* addMesh(Scene& s, SceneObject* parent, const char* name, const MeshPtr& mesh, const MaterialPtr& mat,
                      const Vector3& position) {
  SceneObject* o = s.createObject(name, &parent->transform());
  o->transform().setLocalPosition(position);
  auto* r = o->addComponent<MeshRenderer>();
  r->mesh = mesh;
  r->setSharedMaterial(mat);
  return r;
}

}  // namespace qt
