/*
 * Animates two wave bands, a mountain and an island whose outline is built at random. The waves
 * and the mountain each keep their authored position as the end and a lowered copy as the start,
 * and the height animation blends between the two. Setup runs once, on the first frame or at the
 * first animation request, whichever comes first; it lowers these parts, fits the waves to the box
 * width and builds the island's mesh. The update then advances two progress values, hands them to
 * the parts and scrolls the wave textures.
 */
#include "puzzles/black/PuzzleBlackWaves.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/FaceSize.h"
#include "core/SharedLooks.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "puzzles/black/PuzzleBlackLooks.h"

namespace qt {

namespace {
// Easing twice flattens both ends further: 0.25 becomes about 0.156, then about 0.066.
float twiceSmooth(float t) { return mathf::smoothstep(0, 1, mathf::smoothstep(0, 1, t)); }
}  // namespace

// ---- Wave

Wave::Wave(SceneObject* object, float offset, float scale) : waveObject(object), textureScale(scale) {
  if (!object) return;
  localEndPos = object->transform().localPosition();
  localStartPos = localEndPos - Vector3(0, offset, 0);
}

void Wave::setup() {
  if (!waveObject) return;
  waveObject->transform().setLocalPosition(localStartPos);
  meshRenderer = waveObject->getComponentInChildren<MeshRenderer>(true);
  currentOffsetSpeed = minimumOffsetSpeed;
}

// The renderer passed in is the one animateSpeed() tints; the one setup() finds is the band's own,
// whose texture scrolls.
void Wave::setup(MeshRenderer* renderer) {
  setup();
  mr = renderer;
}

void Wave::animateHeight(float h) {
  if (waveObject) waveObject->transform().setLocalPosition(Vector3::lerp(localStartPos, localEndPos, twiceSmooth(h)));
}

void Wave::animateSpeed(float s) {
  currentOffsetSpeed = mathf::lerp(minimumOffsetSpeed, maximumOffsetSpeed, twiceSmooth(s));
  if (mr) {
    // The colour follows the plain progress s, while the scroll speed uses the eased value.
    const MaterialReference& ref = SharedLooks::Instance().materialReference;
    BlackLooks::tintMetal(*mr->material(), Color::lerp(ref.goldColor_Mesh, ref.silverColor_Mesh, s));
  }
}

// Needs setup() first, which finds the renderer, and must run once per band because it multiplies
// the current scale: at box width 6 an x scale of 9 becomes 6, and a second call would make it 4.
void Wave::scale() {
  if (!waveObject) return;
  const float w = FaceSize::Instance().boxWidth();
  Vector3 s = waveObject->transform().localScale();
  s.x = s.x / 9 * w;
  waveObject->transform().setLocalScale(s);
  if (meshRenderer) meshRenderer->material()->setTextureScale("_MainTex", Vector2(textureScale * w, 0.995f));
}

void Wave::offset() {
  currentOffset.x -= currentOffsetSpeed;
  if (meshRenderer) meshRenderer->material()->setTextureOffset("_MainTex", currentOffset);
}

// ---- Mountain

Mountain::Mountain(SceneObject* object, float offset) : obj(object) {
  if (!object) return;
  localEndPos = object->transform().localPosition();
  localStartPos = localEndPos - Vector3(0, offset, 0);
}

void Mountain::setup() {
  if (obj) obj->transform().setLocalPosition(localStartPos);
}

void Mountain::setup(const MeshPtr& mountainMesh) {
  if (!obj) return;
  if (auto* r = obj->getComponentInChildren<MeshRenderer>(true)) r->mesh = mountainMesh;
  const float f = Random::range(1.0f, 1.25f);
  // A negative x scale mirrors the mesh, so the same mesh can show two outlines.
  const bool flip = Random::range(0, 100) > 50;
  obj->transform().setLocalScale(Vector3(flip ? -f : f, f, f));
  setup();
}

void Mountain::animateHeight(float h) {
  if (obj) obj->transform().setLocalPosition(Vector3::lerp(localStartPos, localEndPos, twiceSmooth(h)));
}

// ---- MountainGenerator

std::vector<Vector2> MountainGenerator::getPoints(int n, float /*height*/, float amplitude, float smoothness,
                                                  float noise) {
  // Gives n + 1 points from x = 0 to x = 1 under a tent that peaks in the middle. The factor k
  // moves only part of the way to each new random value, so neighbouring heights stay related.
  // With amplitude 0.6 and smoothness 0.3, the first k lies between 0.82 and 1.18.
  std::vector<Vector2> points;
  if (n < 0) return points;
  if (n == 0) return {Vector2(0, 0)};
  const float a = 1.0f / static_cast<float>(n);
  float k = 1;
  for (int i = 0; i <= n; ++i) {
    float x = a * static_cast<float>(i);
    float y = 0;
    if (i > 0 && i < n) {
      // The shift is a fraction of the point spacing; a noise below 0.5 keeps the points in x
      // order, which the strip built from them needs.
      const float j = Random::range(-a * noise, a * noise);
      const float r = Random::range(1 - amplitude, 1 + amplitude);
      k = mathf::lerp(k, r, smoothness);
      y = k * (0.5f - std::fabs(x - 0.5f));
      x += j;
    }
    points.emplace_back(x, y);
  }
  return points;
}

// Fills the outline down to y = 0. The two end points give one vertex each and every inner point a
// top and a bottom one, so p points make 2p - 2 vertices. Fewer than two points give an empty
// mesh.
MeshPtr MountainGenerator::getMesh(const std::vector<Vector2>& points) {
  auto mesh = Mesh::create();
  const int p = static_cast<int>(points.size());
  if (p < 2) return mesh;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  vertices.emplace_back(points[0].x - 0.5f, points[0].y, 0);
  uv.emplace_back(points[0].x, points[0].y);
  for (int k = 1; k <= p - 2; ++k) {
    const Vector2& q = points[static_cast<size_t>(k)];
    vertices.emplace_back(q.x - 0.5f, q.y, 0);
    uv.emplace_back(q.x, q.y);
    vertices.emplace_back(q.x - 0.5f, 0, 0);
    uv.emplace_back(q.x, 0);
  }
  const Vector2& last = points.back();
  vertices.emplace_back(last.x - 0.5f, last.y, 0);
  uv.emplace_back(last.x, last.y);
  std::vector<int> triangles;
  // Each of the p - 2 steps adds two triangles. For 31 points that is 174 indices; the last step
  // starts at c = 56 and ends on vertex 59, the last one.
  const int count = 6 * p - 12;
  for (int c = 0; static_cast<int>(triangles.size()) < count; c += 2) {
    triangles.insert(triangles.end(), {c, c + 1, c + 2, c + 2, c + 1, c + 3});
  }
  mesh->setVertices(std::move(vertices));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateBounds();
  mesh->recalculateNormals();
  return mesh;
}

MeshPtr MountainGenerator::getMesh() { return getMesh(getPoints(30, 0, 0.6f, 0.3f, 0.4f)); }

// ---- PuzzleBlackWaves

void PuzzleBlackWaves::setUp() {
  // A second run would scale the waves again and take their already lowered positions as the new
  // ends.
  if (setUp_) return;
  setUp_ = true;
  waveBack = Wave(waveBackObject, 0.6f, 0.15f);
  waveFront = Wave(wavesFrontObject, 1.0f, 0.075f);
  mountain = Mountain(mountainMiddle, 2.1f);
  waveBack.setup();
  // The front band gets the island's renderer, so the speed animation recolours the island.
  waveFront.setup(mountainMeshRenderer);
  if (mountainMeshes.empty())
    mountain.setup();
  else
    mountain.setup(mountainMeshes[static_cast<size_t>(Random::range(0, static_cast<int>(mountainMeshes.size())))]);
  waveBack.scale();
  waveFront.scale();
  if (mountainMeshRenderer) {
    mountainMeshRenderer->mesh = MountainGenerator::getMesh();
    BlackLooks::reliefNormals(*mountainMeshRenderer->mesh);
  }
}

void PuzzleBlackWaves::onFirstFrame() { setUp(); }

void PuzzleBlackWaves::startHeightAnimation() {
  // The flag stays set after the rise ends, so a later call neither restarts it nor replays the
  // sound.
  if (heightGotCalled) return;
  setUp();
  heightGotCalled = true;
  heightAnimating = true;
  SoundManager::Instance().play("IslandRising");
}

void PuzzleBlackWaves::startSpeedAnimation() {
  if (speedGotCalled) return;
  setUp();
  speedGotCalled = true;
  speedAnimating = true;
  SoundManager::Instance().play("DropsReachingOcean");
}

void PuzzleBlackWaves::onUpdate() {
  const float dt = Time::deltaTime();
  if (speedAnimating) {
    speedLerp += dt / speedTimeScale;
    waveBack.animateSpeed(speedLerp);
    waveFront.animateSpeed(speedLerp);
    if (speedLerp > 1) speedAnimating = false;
  }
  if (heightAnimating) {
    // Progress is time divided by the time scale, so a scale of 3 takes three seconds.
    heightLerp += dt / heightTimeScale;
    waveBack.animateHeight(heightLerp);
    waveFront.animateHeight(heightLerp);
    mountain.animateHeight(heightLerp);
    if (heightLerp > 1) heightAnimating = false;
  }
  // Scrolling goes on without any animation, and comes last so that a speed changed above counts
  // in this frame.
  waveBack.offset();
  waveFront.offset();
}

}  // namespace qt
