#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "puzzles/black/PuzzleBlackWaves.h"
#include "tests/black_face/BlackFaceWorld.h"

namespace qt {
namespace {

using namespace test;

bool isBlackPiece(const SceneObject& o) {
  for (const auto& c : o.components()) {
    const Component* p = c.get();
    if (dynamic_cast<const PuzzleBlackMoon*>(p) || dynamic_cast<const PuzzleBlackDrop*>(p) ||
        dynamic_cast<const PuzzleBlackDropTransporter*>(p) || dynamic_cast<const PuzzleBlackDancer*>(p) ||
        dynamic_cast<const PuzzleBlackLine*>(p) || dynamic_cast<const PuzzleBlackTutorialLine*>(p) ||
        dynamic_cast<const PuzzleBlackWaves*>(p))
      return true;
  }
  return false;
}

struct Drawn {
  std::string name;
  float farthestZ;  // in face coordinates: the face's lacquer lies at 0, the viewer at negative z
};

// Every point a renderer of a black piece draws, taken into the face's frame.
void collect(const SceneObject& o, const Transform& face, bool inPiece, std::vector<Drawn>& out) {
  if (!o.activeInHierarchy()) return;
  inPiece = inPiece || isBlackPiece(o);
  const Transform& t = o.transform();
  for (const auto& c : o.components()) {
    std::vector<Vector3> points;
    if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
      if (!mr->mesh || mr->mesh->vertexCount() == 0) continue;
      const Vector3 lo = mr->mesh->bounds().min(), hi = mr->mesh->bounds().max();
      for (int k = 0; k < 8; ++k)
        points.push_back(t.transformPoint(Vector3(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z)));
    } else if (const auto* lr = dynamic_cast<const LineRenderer*>(c.get())) {
      for (const Vector3& p : lr->positions) points.push_back(lr->useWorldSpace ? p : t.transformPoint(p));
    }
    if (!inPiece || points.empty()) continue;
    float z = -1e9f;
    for (const Vector3& p : points) z = std::max(z, face.inverseTransformPoint(p).z);
    out.push_back({o.name(), z});
  }
  for (const auto& child : o.children()) collect(*child, face, inPiece, out);
}

// The face's lacquer writes depth at z = 0: anything of the puzzle drawn at or
// behind it disappears (halos, half the drops and the far waves once did).
void expectAllInFront(const char* moment) {
  const SceneObject* face = BoxController::Instance().newFace();
  ASSERT_NE(face, nullptr);
  std::vector<Drawn> drawn;
  collect(*face, face->transform(), false, drawn);
  EXPECT_GT(drawn.size(), 20u) << moment;
  for (const Drawn& d : drawn) EXPECT_LT(d.farthestZ, -0.001f) << moment << ": " << d.name;
}

TEST(BlackFaceLooks, EveryPieceDrawsInFrontOfTheLacquer) {
  // A board with a dancer, so its band and its drops' trails are drawn too.
  BlackFaceWorld w("black-looks-depth", 0, 3, 1);
  w.seconds(1.0f);
  expectAllInFront("at rest");
  // A permanent line with drops in flight on it.
  w.line(2, 0);
  w.seconds(0.8f);
  bool flying = false;
  for (const auto* tr : w.h.scene.findAll<PuzzleBlackDropTransporter>()) flying = flying || tr->started;
  EXPECT_TRUE(flying) << "the move should have drops in flight";
  expectAllInFront("drops in flight");
}

// The halo's tint and a popped body settle per second, not per frame: one
// second at 30, 60 or 120 frames a second ends in the same place.
TEST(BlackFaceLooks, MoonEasesTakeTheSameTimeAtAnyFrameRate) {
  struct Settled {
    float tint;
    float body;
  };
  auto settleAt = [](int fps) {
    BlackFaceWorld w("black-looks-ease-" + std::to_string(fps), 0, 0, 5);
    PuzzleBlackMoon* m = w.moon(0);
    EXPECT_FALSE(m->isOcean());
    Material* halo = m->scalePlaneRenderer->material();
    Color tint = halo->getColor("_TintColor");
    tint.a = 0;
    halo->setColor("_TintColor", tint);
    const Vector3 rest = m->bodyScale();
    m->setPosition(m->transform().localPosition());
    m->represention->transform().setLocalScale(rest * 2);
    stepFrames(w.h.scene, fps, 1.0f / static_cast<float>(fps));
    return Settled{m->haloTint().a, m->bodyScale().x / rest.x - 1};
  };
  const Settled at60 = settleAt(60);
  ASSERT_GT(at60.tint, 0.05f) << "the tint moved";
  ASSERT_GT(at60.body, 0.0f) << "the body has not settled yet";
  for (const int fps : {30, 120}) {
    const Settled s = settleAt(fps);
    EXPECT_NEAR(s.tint, at60.tint, 0.01f) << fps << " frames a second";
    EXPECT_NEAR(s.body, at60.body, 0.01f) << fps << " frames a second";
  }
}

}  // namespace
}  // namespace qt
