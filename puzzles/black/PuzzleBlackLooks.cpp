#include "puzzles/black/PuzzleBlackLooks.h"

#include <cmath>

#include "core/Main.h"
#include "core/SharedLooks.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/black/PuzzleBlackWaves.h"
#include "puzzles/black/SolutionButtonBlack.h"
#include "puzzles/common/PuzzleTemplates.h"
#include "puzzles/common/ScoreIcon.h"

namespace qt {

namespace {

constexpr float kTau = 6.28318530718f;

// A soft gaussian across v, constant along u: strokes glow at their centre line.
TexturePtr strokeTexture() {
  static TexturePtr tex = [] {
    auto t = Texture2D::create(4, 64);
    for (int y = 0; y < 64; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) / 64.0f - 0.5f;
      const float core = std::exp(-v * v / 0.011f);
      const float glow = std::exp(-v * v / 0.06f) * 0.5f;
      const float a = std::fmin(1.0f, core + glow) * (1.0f - mathf::smoothstep(0.42f, 0.5f, std::fabs(v)));
      for (int x = 0; x < 4; ++x) t->setPixel(x, y, Color(1, 1, 1, a));
    }
    t->wrapMode = WrapMode::Clamp;
    t->apply();
    return TexturePtr(t);
  }();
  return tex;
}

// The dancers' band: a soft beam across v, repeated ten times because the
// band draws a tenth of the texture's height; along u a slow swell of light.
TexturePtr bandTexture() {
  static TexturePtr tex = [] {
    const int w = 64, period = 16, h = period * 10;
    auto t = Texture2D::create(w, h);
    for (int y = 0; y < h; ++y) {
      const float v = (static_cast<float>(y % period) + 0.5f) / period - 0.5f;
      const float across = std::exp(-v * v / 0.055f) * (1.0f - mathf::smoothstep(0.36f, 0.5f, std::fabs(v)));
      for (int x = 0; x < w; ++x) {
        const float u = static_cast<float>(x) / w * kTau;
        const float along = 0.8f + 0.12f * std::sin(u) + 0.08f * std::sin(3 * u + 1.3f);
        t->setPixel(x, y, Color(1, 1, 1, across * along));
      }
    }
    t->apply();
    return TexturePtr(t);
  }();
  return tex;
}

// Tileable soft clouds: sums of periodic waves, so the halo's texture can slide.
TexturePtr cloudTexture() {
  static TexturePtr tex = [] {
    const int n = 64;
    auto t = Texture2D::create(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float u = static_cast<float>(x) / n * kTau;
        const float v = static_cast<float>(y) / n * kTau;
        float c = 0.85f + 0.15f * std::sin(u + 2 * std::cos(v)) + 0.14f * std::sin(2 * v + std::sin(3 * u)) +
                  0.08f * std::cos(3 * u - 2 * v);
        c = mathf::clamp01(c);
        t->setPixel(x, y, Color(c, c, c, 1));
      }
    t->apply();
    return TexturePtr(t);
  }();
  return tex;
}

// One band of waves: a wandering crest at `crest` (a fraction of the height)
// with the water below it, darkening with depth, a gold rim on the crest and
// two fainter lines following it down. Whole periods only, so it tiles along u.
struct WaveLook {
  float phase;
  float crest;      // height of the mean crest, 0..1
  float amplitude;  // crest swing, in fractions of the height
  Color water, deep, rim;
  float rimWidth;  // in fractions of the height
  float echo;      // strength of the lines that follow the crest
};

TexturePtr waveTexture(const WaveLook& look) {
  const int w = 256, h = 96;
  auto t = Texture2D::create(w, h);
  const float ph = look.phase;
  for (int x = 0; x < w; ++x) {
    const float u = static_cast<float>(x) / w * kTau;
    const float swing =
        0.55f * std::sin(2 * u + ph) + 0.28f * std::sin(5 * u + 1.7f * ph) + 0.17f * std::sin(11 * u + 3 * ph);
    const float crest = look.crest + look.amplitude * swing;
    for (int y = 0; y < h; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) / h;
      const float below = crest - v;
      // A soft edge of about one texel above the crest.
      const float edge = mathf::clamp01(below * h + 0.5f);
      if (edge <= 0) {
        t->setPixel(x, y, Color(look.rim.r, look.rim.g, look.rim.b, 0));
        continue;
      }
      const float r2 = look.rimWidth * look.rimWidth;
      const float rim = std::exp(-below * below / r2);
      const float e1 = below - 5 * look.rimWidth, e2 = below - 9.5f * look.rimWidth;
      const float echo =
          (std::exp(-e1 * e1 / (0.4f * r2)) * 0.38f + std::exp(-e2 * e2 / (0.3f * r2)) * 0.18f) * look.echo;
      Color c = Color::lerp(look.water, look.deep, mathf::smoothstep(0.0f, 0.7f, below));
      c = Color::lerp(c, look.rim, std::fmin(1.0f, rim + echo));
      t->setPixel(x, y, c.withAlpha(edge * (0.94f + 0.06f * rim)));
    }
  }
  t->apply();
  return t;
}

MaterialPtr haloMaterial() {
  auto m = Material::create("Particles/Additive");
  m->setTexture("_MainTex", cloudTexture());
  m->setColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.14f));
  return m;
}

MaterialPtr glowMaterial(const Color& c, float falloff) {
  auto m = Material::create("Quarterturn/Halo");
  m->setColor("_Color", c);
  m->setFloat("_Falloff", falloff);
  return m;
}

SceneObject* buildMoon(Scene& s) {
  SceneObject* root = s.createObject("MoonPrefab");
  root->addComponent<SphereCollider>()->radius = 0.3f;
  static const MeshPtr body = BlackLooks::moonBody(0.0f, 8, 56);
  static const MeshPtr disc = Mesh::disc(1.0f, 56);
  static const MeshPtr halo = BlackLooks::haloDisc(2.8f, 12, 48);
  static const MeshPtr startRing = BlackLooks::moonBody(0.62f, 3, 56);
  auto* moon = root->addComponent<PuzzleBlackMoon>();
  // The body first: the ocean drops the first mesh renderer it finds.
  // Leaf squares larger than the body: no seam crosses a moon.
  auto bodyMat = MaterialLibrary::get("goldMedium")->clone();
  bodyMat->setFloat("_LeafScale", 0.35f);
  moon->representionRenderer = addMesh(s, root, "Represention", body, bodyMat, Vector3(0, 0, BlackLooks::BODY_Z));
  moon->represention = &moon->representionRenderer->gameObject();
  auto outlineMat = Material::create("Unlit/Transparent Color");
  moon->outline = addMesh(s, root, "Outline", disc, outlineMat, Vector3(0, 0, BlackLooks::OUTLINE_Z));
  moon->outline->gameObject().setActive(false);
  moon->scalePlaneRenderer = addMesh(s, root, "ScalePlane", halo, haloMaterial(), Vector3(0, 0, BlackLooks::HALO_Z));
  moon->scalePlane = &moon->scalePlaneRenderer->gameObject();
  moon->circleStartMoon = startRing;
  // A light numeral on a dark badge beside the body, in front of the drops
  // circling it (the moon places the badge off its body).
  static const MeshPtr badge = Mesh::disc(0.2f, 32);
  SceneObject* count = s.createObject("Count", &root->transform());
  count->transform().setLocalPosition(Vector3(0, 0, BlackLooks::COUNT_Z));
  auto badgeMat = Material::create("Unlit/Transparent Color");
  badgeMat->setColor("_Color", {0.04f, 0.04f, 0.06f, 0.82f});
  addMesh(s, count, "Badge", badge, badgeMat, Vector3::zero())->sortingOrder = 4;
  SceneObject* digits = s.createObject("Numeral", &count->transform());
  digits->transform().setLocalPosition(Vector3(0, 0, -0.005f));
  auto* numeral = digits->addComponent<TextMesh>();
  numeral->alignment = TextAlignment::Center;
  numeral->wordWrapping = false;
  numeral->fontSize = 0.3f;
  numeral->color = Color(0.98f, 0.96f, 0.9f, 1);
  numeral->sortingOrder = 5;
  count->setActive(false);
  moon->countText = numeral;
  return root;
}

SceneObject* buildDrop(Scene& s) {
  SceneObject* root = s.createObject("DropPrefab");
  // A wide soft glow with a small hot core on top: both quads map the whole
  // falloff, so the core adds a bright centre without a second renderer.
  static const MeshPtr glow = Mesh::quad(2.6f, 1.4f);
  static const MeshPtr core = Mesh::quad(0.95f, 0.5f);
  static const MeshPtr quad =
      Mesh::combine({{glow.get(), Matrix4x4::identity()},
                     {core.get(), Matrix4x4::trs(Vector3(0, 0, -0.001f), Quaternion::identity(), Vector3::one())}});
  SceneObject* representation = s.createObject("Representation", &root->transform());
  representation->transform().setLocalPosition(Vector3(0, 0, BlackLooks::DROP_Z));
  MeshRenderer* r = addMesh(s, representation, "Quad", quad, glowMaterial(Color::white(), 4.5f), Vector3::zero());
  SceneObject* trail = s.createObject("Trail", &root->transform());
  auto* line = trail->addComponent<LineRenderer>();
  line->setSharedMaterial(BlackLooks::lineMaterial());
  line->setWidth(0.0f, 0.1f);
  line->setColors(Color(1, 1, 1, 0), Color(1, 0.95f, 0.85f, 0.55f));
  auto* drop = root->addComponent<PuzzleBlackDrop>();
  drop->dropRepresentation = representation;
  drop->quadTransform = &r->transform();
  drop->dancerTrail = line;
  return root;
}

SceneObject* buildLine(Scene& s) {
  SceneObject* root = s.createObject("LinePrefab");
  auto* line = root->addComponent<LineRenderer>();
  line->setSharedMaterial(BlackLooks::lineMaterial());
  root->addComponent<PuzzleBlackLine>()->line = line;
  return root;
}

SceneObject* buildDancer(Scene& s) {
  SceneObject* root = s.createObject("DancerPrefab");
  root->addComponent<PuzzleBlackDancer>()->lineMaterial = BlackLooks::bandMaterial();
  return root;
}

MeshPtr middleMountain(float lean) {
  // A soft peak of the same family as the island, a little taller.
  std::vector<Vector2> pts;
  const int n = 24;
  for (int i = 0; i <= n; ++i) {
    const float x = static_cast<float>(i) / n;
    const float peak = 0.5f + lean;
    const float d = x < peak ? x / peak : (1 - x) / (1 - peak);
    const float y = (i == 0 || i == n) ? 0 : 0.62f * std::pow(d, 1.35f) * (1 + 0.04f * std::sin(x * 40));
    pts.emplace_back(x, y);
  }
  MeshPtr mesh = MountainGenerator::getMesh(pts);
  BlackLooks::reliefNormals(*mesh);
  return mesh;
}

// The sea lies in front of the sky's lacquer and of the lines and drops that
// reach it, so they sink into it; from far to near: mountain, back band,
// island, front band.
SceneObject* buildWaves(Scene& s) {
  SceneObject* root = s.createObject("WavesPrefab");
  const auto bandMat = [](const WaveLook& look) {
    auto m = Material::create("Unlit/Transparent");
    m->setTexture("_MainTex", waveTexture(look));
    return m;
  };
  const Color gold(0.93f, 0.77f, 0.45f, 1);
  // The back band: paler and bluer, as the far sea is under the night sky.
  static const MeshPtr backBand = Mesh::quad(9.0f, 1.6f);
  const WaveLook backLook{0.0f,
                          0.78f,
                          0.1f,
                          {0.16f, 0.2f, 0.3f, 1},
                          {0.1f, 0.12f, 0.19f, 1},
                          Color::lerp(gold, Color(0.75f, 0.8f, 0.9f, 1), 0.35f),
                          0.02f,
                          0.55f};
  MeshRenderer* back = addMesh(s, root, "WaveBack", backBand, bandMat(backLook), Vector3(0, -6.35f, -0.045f));
  SceneObject* mountainObj = s.createObject("MountainMiddle", &root->transform());
  mountainObj->transform().setLocalPosition(Vector3(1.3f, -6.1f, -0.04f));
  // A duller gold than the island's: the mountain stands further off.
  auto mountainMat = MaterialLibrary::get("goldBig")->clone();
  BlackLooks::tintMetal(*mountainMat, Color(0.6f, 0.46f, 0.22f, 1));
  auto* mountainRenderer = addMesh(s, mountainObj, "Mesh", middleMountain(0.05f), mountainMat, Vector3::zero());
  mountainRenderer->transform().setLocalScale(Vector3(2.6f, 2.3f, 1));
  // The front band reaches below the face even when risen.
  static const MeshPtr frontBand = Mesh::quad(9.0f, 2.6f);
  const WaveLook frontLook{2.1f, 0.8f,   0.075f, {0.09f, 0.11f, 0.19f, 1}, {0.035f, 0.04f, 0.075f, 1},
                           gold, 0.012f, 1.0f};
  MeshRenderer* front = addMesh(s, root, "WaveFront", frontBand, bandMat(frontLook), Vector3(0, -7.18f, -0.055f));
  auto islandMat = MaterialLibrary::get("goldBig")->clone();
  // The island starts in the gold it later leaves for silver.
  if (Main::HasContent()) BlackLooks::tintMetal(*islandMat, SharedLooks::Instance().materialReference.goldColor_Mesh);
  MeshRenderer* island = addMesh(s, &front->gameObject(), "Island", nullptr, islandMat, Vector3(-1.9f, 0.45f, 0.005f));
  island->transform().setLocalScale(Vector3(3.2f, 2.4f, 1));
  auto* waves = root->addComponent<PuzzleBlackWaves>();
  waves->waveBackObject = &back->gameObject();
  waves->wavesFrontObject = &front->gameObject();
  waves->mountainMiddle = mountainObj;
  waves->mountainMeshes = {middleMountain(0.05f), middleMountain(-0.08f), middleMountain(0.12f)};
  waves->mountainMeshRenderer = island;
  return root;
}

SceneObject* buildSolutionButton(Scene& s) {
  SceneObject* root = s.createObject("SolutionButton");
  auto* col = root->addComponent<SphereCollider>();
  col->radius = 0.45f;
  SceneObject* vis = s.createObject("Visualization", &root->transform());
  vis->transform().setLocalScale(Vector3::zero());
  // A light bulb with rays, not a ring and dot like the score icons beside
  // it: the sign people know for "an idea, a hint". Units of the bulb's
  // height, scaled down with the button.
  const MaterialPtr gold = MaterialLibrary::get("goldSmall");
  static const MeshPtr glass = BlackLooks::ring(0.74f, 40);
  static const MeshPtr glow = Mesh::quad(1.6f, 1.6f);
  static const MeshPtr neck = Mesh::quad(0.5f, 0.13f);
  static const MeshPtr foot = Mesh::quad(0.34f, 0.11f);
  static const MeshPtr ray = Mesh::quad(0.09f, 0.3f);
  addMesh(s, vis, "Glass", glass, gold, Vector3(0, 0.18f, -0.01f))->transform().setLocalScale(Vector3(0.62f, 0.62f, 1));
  addMesh(s, vis, "Glow", glow, glowMaterial({1.0f, 0.86f, 0.5f, 0.3f}, 2.0f), Vector3(0, 0.18f, -0.005f));
  addMesh(s, vis, "Neck", neck, gold, Vector3(0, -0.5f, -0.01f));
  addMesh(s, vis, "Foot", foot, gold, Vector3(0, -0.68f, -0.01f));
  for (const float angle : {-64.0f, -32.0f, 0.0f, 32.0f, 64.0f}) {
    const float a = angle * kDeg2Rad;
    const Vector3 at(std::sin(a) * 0.98f, 0.18f + std::cos(a) * 0.98f, -0.01f);
    MeshRenderer* r = addMesh(s, vis, "Ray", ray, gold, at);
    r->transform().setLocalEulerAngles({0, 0, -angle});
  }
  // The focus sparks around the hinted start moon (moved onto the face at set-up).
  SceneObject* sparks = s.createObject("FocusParticles", &root->transform());
  auto* p = sparks->addComponent<ParticleSystem>();
  p->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
  p->sortingOrder = 3;
  p->playOnAwake = false;
  p->rateOverTime = 0;
  p->shape = ParticleShape::Circle;
  p->emitFromEdge = true;
  p->radius = 0.5f;
  p->startLifetime = MinMax(0.7f, 1.4f);
  p->startSpeed = MinMax(0.05f, 0.3f);
  p->startSize = MinMax(0.06f, 0.16f);
  p->startColor = {1.0f, 0.84f, 0.45f, 0.95f};
  p->startColor2 = {1.0f, 0.96f, 0.8f, 0.85f};
  p->drag = 0.8f;
  p->driftStrength = 0.06f;
  p->fadeIn = 0.15f;
  p->fadeOut = 0.5f;
  p->sizeOverLifetimeEnd = 0.3f;
  p->maxParticles = 120;
  auto* button = root->addComponent<SolutionButtonBlack>();
  button->visualization = vis;
  button->col = col;
  button->focusParticles = p;
  col->setEnabled(false);
  return root;
}

SceneObject* buildScoreIcon(Scene& s) {
  SceneObject* root = s.createObject("ScoreIconPrefab");
  auto* icon = root->addComponent<ScoreIcon>();
  static const MeshPtr ringMesh = BlackLooks::ring(0.7f, 40);
  static const MeshPtr disc = Mesh::disc(1.0f, 40);
  const auto visual = [&](const char* name, const MeshPtr& mesh, const MaterialPtr& mat) {
    SceneObject* v = s.createObject(name, &root->transform());
    addMesh(s, v, "Mesh", mesh, mat, Vector3(0, 0, -0.01f))->transform().setLocalScale(Vector3(0.16f, 0.16f, 1));
    v->setActive(false);
    return v;
  };
  auto red = Material::create("Unlit/Color");
  red->setColor("_Color", Main::HasContent() ? SharedLooks::Instance().materialReference.forbiddenColor
                                             : Color(0.85f, 0.18f, 0.16f, 1));
  icon->overflowPreview = visual("OverflowPreview", ringMesh, MaterialLibrary::get("silverSmall"));
  icon->overflowPerfect = visual("OverflowPerfect", disc, MaterialLibrary::get("silverSmall"));
  icon->allowedPreview = visual("AllowedPreview", ringMesh, MaterialLibrary::get("goldSmall"));
  icon->allowedPerfect = visual("AllowedPerfect", disc, MaterialLibrary::get("goldSmall"));
  icon->allowedAdditional = visual("AllowedAdditional", disc, red);
  return root;
}

}  // namespace

MaterialPtr BlackLooks::lineMaterial() {
  static MaterialPtr m = [] {
    auto mat = Material::create("Particles/Alpha Blended");
    mat->setTexture("_MainTex", strokeTexture());
    // A little over the neutral grey: a white line (0.8 after its colour
    // setting) draws white, and the core a touch stronger.
    mat->setColor("_TintColor", Color(0.62f, 0.62f, 0.62f, 0.6f));
    return mat;
  }();
  return m;
}

MaterialPtr BlackLooks::bandMaterial() {
  static MaterialPtr m = [] {
    auto mat = Material::create("Particles/Additive");
    mat->setTexture("_MainTex", bandTexture());
    mat->setColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.42f));
    return mat;
  }();
  return m;
}

MeshPtr BlackLooks::haloDisc(float radius, int rings, int segments) {
  auto mesh = Mesh::create();
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<Color> c;
  std::vector<int> tri;
  v.emplace_back(0, 0, 0);
  uv.emplace_back(0.5f, 0.5f);
  c.push_back(Color::white());
  for (int r = 1; r <= rings; ++r) {
    const float f = static_cast<float>(r) / rings;
    const float a = std::exp(-f * f * 3.2f) * (1 - f * f);
    for (int k = 0; k < segments; ++k) {
      const float th = kTau * static_cast<float>(k) / segments;
      v.emplace_back(std::cos(th) * f * radius, std::sin(th) * f * radius, 0);
      uv.emplace_back(0.5f + 0.5f * f * std::cos(th), 0.5f + 0.5f * f * std::sin(th));
      c.push_back(Color(1, 1, 1, a));
    }
  }
  for (int k = 0; k < segments; ++k) tri.insert(tri.end(), {0, 1 + (k + 1) % segments, 1 + k});
  for (int r = 1; r < rings; ++r) {
    const int a0 = 1 + (r - 1) * segments, b0 = 1 + r * segments;
    for (int k = 0; k < segments; ++k) {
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

void BlackLooks::reliefNormals(Mesh& m) {
  // Layout: the first point, a top and a bottom vertex per inner point, the last point.
  const std::vector<Vector3>& v = m.vertices();
  const int count = m.vertexCount();
  if (count < 4) return;
  std::vector<Vector2> outline;
  outline.emplace_back(v[0].x, v[0].y);
  for (int i = 1; i + 1 < count; i += 2) outline.emplace_back(v[static_cast<size_t>(i)].x, v[static_cast<size_t>(i)].y);
  outline.emplace_back(v[static_cast<size_t>(count - 1)].x, v[static_cast<size_t>(count - 1)].y);
  const int p = static_cast<int>(outline.size());
  std::vector<Vector3> pointNormals;
  for (int k = 0; k < p; ++k) {
    // The slope over a few neighbours, so the roughness does not flicker the light.
    const Vector2& a = outline[static_cast<size_t>(std::max(k - 2, 0))];
    const Vector2& b = outline[static_cast<size_t>(std::min(k + 2, p - 1))];
    const float dx = std::max(b.x - a.x, 1e-4f);
    const float slope = mathf::clamp((b.y - a.y) / dx, -2.5f, 2.5f);
    pointNormals.push_back(Vector3(-0.45f * slope, 0.18f, -1).normalized());
  }
  std::vector<Vector3> n(static_cast<size_t>(count));
  n[0] = pointNormals.front();
  for (int k = 1; k + 1 < p; ++k) {
    n[static_cast<size_t>(2 * k - 1)] = pointNormals[static_cast<size_t>(k)];
    n[static_cast<size_t>(2 * k)] = pointNormals[static_cast<size_t>(k)];
  }
  n[static_cast<size_t>(count - 1)] = pointNormals.back();
  m.setNormals(std::move(n));
}

void BlackLooks::tintMetal(Material& m, const Color& c) {
  m.setColor("_Color", c);
  m.setColor("_ShadowColor", Color(c.r * 0.5f, c.g * 0.47f, c.b * 0.42f, c.a));
  m.setColor("_HighlightColor", Color::lerp(c, Color::white(), 0.5f));
}

MeshPtr BlackLooks::moonBody(float inner, int rings, int segments) {
  auto mesh = Mesh::create();
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  // The normal leans out to 40 degrees at the rim: round, yet lit to the edge.
  const auto normal = [](float r, float cs, float sn) {
    const float q = 0.65f * r;
    return Vector3(q * cs, q * sn, -std::sqrt(1 - q * q));
  };
  const bool hole = inner > 0;
  if (!hole) {
    v.emplace_back(0, 0, 0);
    n.emplace_back(0, 0, -1);
    uv.emplace_back(0.5f, 0.5f);
  }
  const int first = hole ? 0 : 1;
  for (int k = 0; k <= rings; ++k) {
    if (!hole && k == 0) continue;
    const float r = inner + (1 - inner) * static_cast<float>(k) / rings;
    for (int j = 0; j < segments; ++j) {
      const float th = kTau * static_cast<float>(j) / segments;
      const float cs = std::cos(th), sn = std::sin(th);
      v.emplace_back(cs * r, sn * r, 0);
      n.push_back(normal(r, cs, sn));
      uv.emplace_back(0.5f + 0.5f * cs * r, 0.5f + 0.5f * sn * r);
    }
  }
  const auto at = [&](int ringIndex, int j) { return first + (ringIndex - (hole ? 0 : 1)) * segments + j % segments; };
  if (!hole)
    for (int j = 0; j < segments; ++j) tri.insert(tri.end(), {0, at(1, j + 1), at(1, j)});
  for (int k = hole ? 0 : 1; k < rings; ++k)
    for (int j = 0; j < segments; ++j)
      tri.insert(tri.end(), {at(k, j), at(k, j + 1), at(k + 1, j), at(k + 1, j), at(k, j + 1), at(k + 1, j + 1)});
  mesh->setVertices(std::move(v));
  mesh->setNormals(std::move(n));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(tri));
  return mesh;
}

MeshPtr BlackLooks::ring(float inner, int segments) {
  auto mesh = Mesh::create();
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  for (int k = 0; k < segments; ++k) {
    const float th = kTau * static_cast<float>(k) / segments;
    const float cs = std::cos(th), sn = std::sin(th);
    v.emplace_back(cs, sn, 0);
    v.emplace_back(cs * inner, sn * inner, 0);
    uv.emplace_back(0.5f + 0.5f * cs, 0.5f + 0.5f * sn);
    uv.emplace_back(0.5f + 0.5f * cs * inner, 0.5f + 0.5f * sn * inner);
  }
  for (int k = 0; k < segments; ++k) {
    const int a = 2 * k, b = 2 * ((k + 1) % segments);
    tri.insert(tri.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  mesh->setVertices(std::move(v));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(tri));
  std::vector<Vector3> n(mesh->vertices().size(), Vector3(0, 0, -1));
  mesh->setNormals(std::move(n));
  return mesh;
}

void registerBlackTemplates() {
  Resources::registerTemplate("Puzzle/Black/MoonPrefab", buildMoon);
  Resources::registerTemplate("Puzzle/Black/DropPrefab", buildDrop);
  Resources::registerTemplate("Puzzle/Black/LinePrefab", buildLine);
  Resources::registerTemplate("Puzzle/Black/DropTransporterPrefab", [](Scene& s) {
    SceneObject* o = s.createObject("DropTransporterPrefab");
    o->addComponent<PuzzleBlackDropTransporter>();
    return o;
  });
  Resources::registerTemplate("Puzzle/Black/DancerPrefab", buildDancer);
  Resources::registerTemplate("Puzzle/Black/WavesPrefab", buildWaves);
  Resources::registerTemplate("Puzzle/Black/ScoreIconPrefab", buildScoreIcon);
  Resources::registerTemplate("Puzzle/SolutionButton", buildSolutionButton);
}

}  // namespace qt
