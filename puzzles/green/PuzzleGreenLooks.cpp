/*
 * Builds the green puzzle's pieces in code, from vertices and materials up to finished objects,
 * and supplies their colours. Each build function creates a root, hangs meshes under it and stores
 * the parts its component will animate or switch in that component's fields.
 * registerGreenTemplates ties these functions to resource paths, which have to be registered
 * before a piece is requested by path. Meshes kept in function statics are made on first use and
 * shared by later pieces, so changing one changes them all. The palette, texture and circle colour
 * functions work apart from the builders.
 */
#include "puzzles/green/PuzzleGreenLooks.h"

#include <cmath>

#include "core/PuzzlePalettes.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "puzzles/common/PuzzleTemplates.h"
#include "puzzles/common/ScoreIcon.h"
#include "puzzles/green/KamiController.h"
#include "puzzles/green/PuzzleGreenEditor.h"
#include "puzzles/green/PuzzleGreenSpace.h"
#include "puzzles/green/PuzzleGreenTree.h"
#include "puzzles/green/TreeOverlapUpdater.h"

namespace qt {

namespace {

constexpr float kTau = 6.28318530718f;

// A disc whose vertex alpha runs from `centre` to `rim` with a brighter band
// just inside the rim: a soft circle with a visible edge.
MeshPtr softDisc(float centreAlpha, float rimAlpha, int segments) {
  // Vertex 0 is the centre and ring r starts at 1 + r * segments, so the vertex order here must
  // match the index sums below. With softDisc(0.32, 0.9, 72) alpha runs from 0.32 at the centre to
  // 0.384 at radius 0.8, 0.9 at 0.94 and 0.27 at the edge. A centre alpha of 0 leaves the middle
  // clear up to 0.8 and gives a ring.
  auto mesh = Mesh::create();
  std::vector<Vector3> v{{0, 0, 0}};
  std::vector<Vector2> uv{{0.5f, 0.5f}};
  std::vector<Color> c{Color(1, 1, 1, centreAlpha)};
  const float rings[] = {0.8f, 0.94f, 1.0f};
  const float alphas[] = {centreAlpha * 1.2f, rimAlpha, rimAlpha * 0.3f};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < segments; ++k) {
      const float th = kTau * static_cast<float>(k) / segments;
      v.emplace_back(std::cos(th) * rings[r], std::sin(th) * rings[r], 0);
      uv.emplace_back(0.5f + 0.5f * rings[r] * std::cos(th), 0.5f + 0.5f * rings[r] * std::sin(th));
      c.push_back(Color(1, 1, 1, alphas[r]));
    }
  std::vector<int> tri;
  for (int k = 0; k < segments; ++k) tri.insert(tri.end(), {0, 1 + (k + 1) % segments, 1 + k});
  for (int r = 0; r < 2; ++r) {
    const int a0 = 1 + r * segments, b0 = 1 + (r + 1) * segments;
    for (int k = 0; k < segments; ++k) {
      // The modulo joins the last segment to the first; without it the last quad would reach into
      // the next ring's vertices.
      const int k1 = (k + 1) % segments;
      tri.insert(tri.end(), {a0 + k, a0 + k1, b0 + k, b0 + k, a0 + k1, b0 + k1});
    }
  }
  mesh->setVertices(std::move(v));
  mesh->setUV(std::move(uv));
  mesh->setColors(std::move(c));
  mesh->setTriangles(std::move(tri));
  mesh->recalculateNormals();
  return mesh;
}

// The crown: overlapping round lobes around the centre, uv over the whole crown.
MeshPtr crownMesh() {
  std::vector<CombineInstance> parts;
  // The parts hold a raw pointer to this mesh, so it has to outlive the combine; being static, it
  // is also made just once.
  static const MeshPtr lobe = Mesh::disc(1.0f, 28);
  const float lobes[][3] = {{0, 0, 0.62f},        {0.42f, 0.18f, 0.42f},  {-0.38f, 0.26f, 0.44f}, {0.1f, -0.42f, 0.44f},
                            {-0.3f, -0.3f, 0.4f}, {0.34f, -0.26f, 0.38f}, {0.02f, 0.46f, 0.4f}};
  for (const auto& l : lobes)
    parts.push_back(
        {lobe.get(), Matrix4x4::trs(Vector3(l[0], l[1], 0), Quaternion::identity(), Vector3(l[2], l[2], 1))});
  MeshPtr mesh = Mesh::combine(parts);
  // Each lobe brings its own uv, which would repeat the texture on every lobe, so uv is worked out
  // again from position. The lobes stay within radius 1 and uv within 0 to 1: the left edge of the
  // third lobe, x = -0.82, gets u = 0.09.
  std::vector<Vector2> uv;
  for (const Vector3& p : mesh->vertices()) uv.emplace_back(0.5f + 0.5f * p.x, 0.5f + 0.5f * p.y);
  mesh->setUV(std::move(uv));
  return mesh;
}

// A lens half: from the lens centre (x = 0) to its tip (x = 0.5), 0.86 high
// at the chord so that the authored 0.581 height factor covers the lens.
MeshPtr ovalMesh() {
  auto mesh = Mesh::create();
  const int n = 18;
  std::vector<Vector3> v{{0, 0, 0}};
  for (int k = 0; k <= n; ++k) {
    // The angle runs from -90 to 90 degrees: k = 0 is the lower end of the chord, k = 9 the tip at
    // (0.5, 0) and k = 18 the upper end. That makes n + 1 rim points for n triangles. The height
    // 0.8606 times 0.581 is 0.5.
    const float th = -kPi / 2 + kPi * static_cast<float>(k) / n;
    v.emplace_back(0.5f * std::cos(th), 0.8606f * std::sin(th), 0);
  }
  std::vector<int> tri;
  for (int k = 0; k < n; ++k) tri.insert(tri.end(), {0, k + 1, k + 2});
  mesh->setVertices(std::move(v));
  mesh->setTriangles(std::move(tri));
  return mesh;
}

// Returns a new material on each call, so recolouring one piece leaves the others alone.
MaterialPtr flat(const Color& c, bool transparent) {
  auto m = Material::create(transparent ? "Unlit/Transparent Color" : "Unlit/Color");
  m->setColor("_Color", c);
  return m;
}

SceneObject* buildTree(Scene& s) {
  SceneObject* root = s.createObject("TreePrefab");
  auto* col = root->addComponent<SphereCollider>();
  // At the face's treeScaleFactor of 0.22 this comes to 2.6 * 0.22 = 0.572 of the circle's radius,
  // so the collider covers the middle of the circle and not its rim.
  col->radius = 2.6f;  // the tree object is scaled to a quarter of its circle
  auto* tree = root->addComponent<PuzzleGreenTree>();
  tree->treeCollider = col;
  static const MeshPtr trunk = [] {
    // Three roots meeting under the crown.
    std::vector<CombineInstance> parts;
    parts.reserve(3);
    static const MeshPtr bar = Mesh::quad(0.22f, 1.3f);
    for (int k = 0; k < 3; ++k)
      parts.push_back(
          {bar.get(), Matrix4x4::trs(Vector3(0, 0, 0), Quaternion::euler(0, 0, 120.0f * k), Vector3::one())});
    return Mesh::combine(parts);
  }();
  // Cloned because the library's material is shared: a change to one tree's trunk would otherwise
  // show on everything that uses it.
  auto trunkMat = MaterialLibrary::get("goldSmall")->clone();
  // The small depth step keeps trunk and crown out of the same plane, where they would flicker
  // against each other.
  tree->treeTrunkMeshRenderer = addMesh(s, root, "Trunk", trunk, trunkMat, Vector3(0, 0, GreenLooks::TREE_Z + 0.004f));
  static const MeshPtr crown = crownMesh();
  auto leafMat = Material::create("Unlit/Transparent");
  leafMat->setColor("_Color", Color(1, 1, 1, 0.92f));
  tree->leafRenderer = addMesh(s, root, "Leaves", crown, leafMat, Vector3(0, 0, GreenLooks::TREE_Z));
  return root;
}

SceneObject* buildTreeCircle(Scene& s) {
  SceneObject* root = s.createObject("TreeCirclePrefab");
  static const MeshPtr disc = softDisc(0.32f, 0.9f, 72);
  addMesh(s, root, "Circle", disc, flat(Color::white(), true), Vector3(0, 0, 0));
  root->transform().setLocalPosition(Vector3(0, 0, GreenLooks::CIRCLE_Z));
  return root;
}

SceneObject* buildBudan(Scene& s) {
  SceneObject* root = s.createObject("BudanPrefab");
  auto* space = root->addComponent<PuzzleGreenSpace>();
  static const MeshPtr body = Mesh::disc(0.5f, 48);
  static const MeshPtr halo = softDisc(0.35f, 0.25f, 48);
  auto* own = addMesh(s, root, "Space", body, flat(Color(0.97f, 0.96f, 0.92f, 1), false), Vector3(0, 0, 0.0f));
  addMesh(s, &own->gameObject(), "Halo", halo, flat(Color(1, 1, 1, 0.5f), true), Vector3(0, 0, 0.004f))
      ->transform()
      .setLocalScale(Vector3(0.85f, 0.85f, 1));
  space->ownRenderer = own;
  static const MeshPtr ring = softDisc(0.0f, 0.9f, 48);
  SceneObject* marker = s.createObject("DragMarker", &root->transform());
  addMesh(s, marker, "Ring", ring, flat(Color(1, 1, 1, 0.8f), true), Vector3::zero())
      ->transform()
      .setLocalScale(Vector3(0.5f, 0.5f, 1));
  space->dragMarker = marker;
  return root;
}

SceneObject* buildKami(Scene& s) {
  SceneObject* root = s.createObject("KamiPrefab");
  auto* kami = root->addComponent<KamiController>();
  const MaterialPtr white = flat(Color(0.98f, 0.98f, 0.96f, 1), false);
  static const MeshPtr head = Mesh::disc(0.55f, 20);
  static const MeshPtr limb = Mesh::quad(0.32f, 1.1f);
  static const MeshPtr leaf = Mesh::disc(0.5f, 16);
  SceneObject* torso = s.createObject("Torso", &root->transform());
  addMesh(s, torso, "Body", Mesh::quad(0.8f, 1.2f), white, Vector3(0, -0.7f, 0));
  addMesh(s, torso, "Head", head, white, Vector3(0, 0.35f, 0));
  // Each limb is an empty pivot at the joint with its mesh hung 0.5 below, so turning the pivot
  // swings the limb from shoulder or hip rather than around its own middle. The pivots are
  // children of the torso and lean with it.
  const auto limbAt = [&](const char* name, const Vector3& at) {
    SceneObject* o = s.createObject(name, &torso->transform());
    o->transform().setLocalPosition(at);
    addMesh(s, o, "Mesh", limb, white, Vector3(0, -0.5f, 0));
    return &o->transform();
  };
  kami->torso = &torso->transform();
  kami->leftArm = limbAt("LeftArm", Vector3(-0.45f, -0.3f, 0));
  kami->rightArm = limbAt("RightArm", Vector3(0.45f, -0.3f, 0));
  kami->leftLeg = limbAt("LeftLeg", Vector3(-0.2f, -1.2f, 0));
  kami->rightLeg = limbAt("RightLeg", Vector3(0.2f, -1.2f, 0));
  // Left and right ranges mirror each other, as in -50 to 10 against -10 to 50, so a change on one
  // side needs its opposite on the other.
  kami->torsoAngleRange = {-6, 6};
  kami->leftArmAngleRange = {-50, 10};
  kami->rightArmAngleRange = {-10, 50};
  kami->leftLegAngleRange = {-15, 5};
  kami->rightLegAngleRange = {-5, 15};
  // The rotary hangs from the root and not the torso, so the torso's sway doesn't tilt it.
  SceneObject* rotary = s.createObject("Rotary", &root->transform());
  rotary->transform().setLocalPosition(Vector3(0, 1.0f, -0.01f));
  const auto half = [&](const char* name, float side) {
    SceneObject* o = s.createObject(name, &rotary->transform());
    // The leaf is shifted off its pivot and stretched to a half length of 0.7, so it spans -0.15
    // to 1.25 on its side. The two halves overlap at the middle and show no gap as they turn.
    addMesh(s, o, "Leaf", leaf, white, Vector3(side * 0.55f, 0, 0))->transform().setLocalScale(Vector3(1.4f, 0.55f, 1));
    return &o->transform();
  };
  kami->rotary = &rotary->transform();
  kami->rotaryLeft = half("RotaryLeft", -1);
  kami->rotaryRight = half("RotaryRight", 1);
  kami->rotaryLeftAnimation = {-35, 10};
  kami->rotaryRightAnimation = {35, -10};
  return root;
}

SceneObject* buildOverlapUpdater(Scene& s) {
  SceneObject* root = s.createObject("TreeOverlapUpdaterPrefab");
  root->transform().setLocalPosition(Vector3(0, 0, GreenLooks::OVERLAP_Z));
  // The renderer gets a material but no mesh here; the updater receives both the renderer and the
  // half lens to work with.
  auto* r = root->addComponent<MeshRenderer>();
  auto m = Material::create("Unlit/Transparent Color");
  m->setColor("_Color", Color(1.0f, 0.93f, 0.7f, 0.75f));
  r->setSharedMaterial(m);
  auto* updater = root->addComponent<TreeOverlapUpdater>();
  updater->meshRenderer = r;
  updater->oval = ovalMesh();
  return root;
}

SceneObject* buildInwardParticles(Scene& s) {
  SceneObject* root = s.createObject("ParticlesInwardsPrefab");
  auto* p = root->addComponent<ParticleSystem>();
  p->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
  p->shape = ParticleShape::Circle;
  p->radius = 1.2f;
  p->emitFromEdge = true;
  // Negative speed sends particles from the edge inwards. They travel between 1.2 * 0.6 = 0.72 and
  // 1.6 * 0.8 = 1.28 against a radius of 1.2, so they end near the centre; a change to speed,
  // lifetime or radius needs the others adjusted.
  p->startSpeed = MinMax(-1.6f, -1.2f);  // towards the centre
  p->startLifetime = MinMax(0.6f, 0.8f);
  p->startSize = MinMax(0.05f, 0.1f);
  p->startColor = Color(1, 0.95f, 0.8f, 0.8f);
  p->startColor2 = Color(0.85f, 1, 0.85f, 0.8f);
  p->fadeIn = 0.2f;
  p->fadeOut = 0.4f;
  // Silent until PuzzleGreenFace raises the rate during a drag.
  p->rateOverTime = 0;
  return root;
}

SceneObject* buildScoreIcon(Scene& s) {
  SceneObject* root = s.createObject("ScoreIconPrefab");
  auto* icon = root->addComponent<ScoreIcon>();
  static const MeshPtr ringMesh = softDisc(0.0f, 1.0f, 40);
  static const MeshPtr disc = Mesh::disc(1.0f, 40);
  // Each look starts inactive, so a new icon shows nothing until one is switched on. Previews use
  // the hollow ring and the other looks the full disc.
  const auto visual = [&](const char* name, const MeshPtr& mesh, const MaterialPtr& mat) {
    SceneObject* v = s.createObject(name, &root->transform());
    addMesh(s, v, "Mesh", mesh, mat, Vector3(0, 0, -0.01f))->transform().setLocalScale(Vector3(0.16f, 0.16f, 1));
    v->setActive(false);
    return v;
  };
  icon->overflowPreview = visual("OverflowPreview", ringMesh, flat(Color(0.75f, 0.77f, 0.8f, 1), true));
  icon->overflowPerfect = visual("OverflowPerfect", disc, MaterialLibrary::get("silverSmall"));
  icon->allowedPreview = visual("AllowedPreview", ringMesh, flat(Color(0.97f, 0.96f, 0.92f, 1), true));
  icon->allowedPerfect = visual("AllowedPerfect", disc, flat(Color(0.97f, 0.96f, 0.92f, 1), false));
  icon->allowedAdditional = visual("AllowedAdditional", disc, MaterialLibrary::get("silverSmall"));
  return root;
}

}  // namespace

// A palette with fewer than two colours is replaced in the shared settings themselves, so other
// readers of those settings see the replacement too. getProceduralTexture relies on this: it
// divides by n - 1, which would be zero for a single colour. The result is a reference into the
// settings, not a copy.
const std::vector<Color>& GreenLooks::palette() {
  PuzzlePaletteSettings& settings = PuzzlePalettes::Instance().puzzleGreenSettings;
  if (settings.colorPalette.size() < 2) settings.colorPalette = defaultGreenPalette();
  return settings.colorPalette;
}

// Blends outwards from one palette colour to another around a random point, so two calls with the
// same index still differ. An index outside the palette, such as -1, picks a random base colour.
TexturePtr GreenLooks::getProceduralTexture(int scale, int baseColorIndex, float brightness) {
  const std::vector<Color>& pal = palette();
  const int n = static_cast<int>(pal.size());
  if (baseColorIndex < 0 || baseColorIndex >= n) baseColorIndex = Random::range(0, n);
  const Color a = pal[static_cast<size_t>(baseColorIndex)] * brightness;
  const Color b = pal[static_cast<size_t>((baseColorIndex + 1) % (n - 1))] * brightness;
  const float cx = Random::range(0.0f, static_cast<float>(scale - 1));
  const float cy = Random::range(0.0f, static_cast<float>(scale - 1));
  auto t = Texture2D::create(scale, scale);
  for (int y = 0; y < scale; ++y)
    for (int x = 0; x < scale; ++x) {
      // Distance is measured in texture widths and can pass 1: at scale 64 with the point in one
      // corner, the opposite corner is 89.1 / 64 = 1.39 away. The clamp holds such pixels at the
      // second colour, and alpha is set to 1 so brightness can't make the texture see-through.
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / static_cast<float>(scale);
      t->setPixel(x, y, Color::lerp(a.withAlpha(1), b.withAlpha(1), mathf::clamp01(d)));
    }
  t->apply();
  return t;
}

Color GreenLooks::circleColor(const Color& c, float highlight) {
  // Lighter than the lacquer so the circle reads, and a little stronger while hovered.
  const Color lit = Color::lerp(c, Color(0.85f, 0.95f, 0.8f, 1), 0.45f);
  // Alpha goes from 0.28 at rest to 0.5 at full highlight, with 0.39 halfway. The colour itself
  // doesn't change with the highlight: (0.2, 0.4, 0.1) becomes about (0.49, 0.65, 0.42) either
  // way.
  return lit.withAlpha(0.28f + 0.22f * highlight);
}

// The builders are local to this source file, so these paths are the way other code reaches them.
// A path changed here must change wherever it is requested; the particles' path sits outside the
// Green folder.
void registerGreenTemplates() {
  Resources::registerTemplate("Puzzle/Green/TreePrefab", buildTree);
  Resources::registerTemplate("Puzzle/Green/TreeCirclePrefab", buildTreeCircle);
  Resources::registerTemplate("Puzzle/Green/BudanPrefab", buildBudan);
  Resources::registerTemplate("Puzzle/Green/KamiPrefab", buildKami);
  Resources::registerTemplate("Puzzle/Green/TreeOverlapUpdaterPrefab", buildOverlapUpdater);
  Resources::registerTemplate("Puzzle/Green/ScoreIconPrefab", buildScoreIcon);
  Resources::registerTemplate("Puzzle/ParticlesInwardsPrefab", buildInwardParticles);
}

}  // namespace qt
