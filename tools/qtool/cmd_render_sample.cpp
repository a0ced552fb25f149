// qtool render-sample: draws the game's materials and texts offscreen into a
// PNG, to look at them side by side.
//   qtool render-sample FILE.png [--size WxH]
// Three lacquers, paper with ink, gold and silver leaf with a halo, a burst of
// sparkles, a gold line, and text in Latin with accents, kana and Chinese.
// Needs OpenGL ES 3.0; without a display run it with SDL_VIDEODRIVER=offscreen.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/text/TextMesh.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

// The size goes into the transform's scale and leaves the quad mesh alone, so the texture would
// stretch with it. Callers therefore pass a texture scale in proportion to the size: the lacquers
// a tenth of each side, the paper a fifth.
SceneObject* tile(Scene& s, const std::string& name, const std::string& material, const Vector3& pos,
                  const Vector2& size, const Vector2& textureScale, const Vector2& textureOffset) {
  SceneObject* o = s.createObject(name);
  o->transform().setLocalPosition(pos);
  o->transform().setLocalScale({size.x, size.y, 1});
  auto* r = o->addComponent<MeshRenderer>();
  r->mesh = Mesh::quad();
  r->setSharedMaterial(MaterialLibrary::get(material));
  r->material()->setMainTextureScale(textureScale);
  r->material()->setMainTextureOffset(textureOffset);
  return o;
}

// The text box is twice the font size high, so size 0.34 gets a box of 0.68. The mesh is returned
// so that a caller can set more on it before the scene is rendered, as the Chinese line does.
TextMesh* label(Scene& s, const std::string& text, const Vector3& pos, float size, const Color& color,
                float width = 10.0f) {
  SceneObject* o = s.createObject("Text");
  o->transform().setLocalPosition(pos);
  auto* t = o->addComponent<TextMesh>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->rectSize = {width, size * 2.0f};
  t->alignment = TextAlignment::Center;
  return t;
}

// Needs the application set up and Random seeded first, since it fetches materials and draws
// random texture offsets. The rows run down from y 4.9 to -7.05, and a smaller z is nearer to the
// camera at z -14.
void buildSample(Scene& s) {
  SceneObject* camObject = s.createObject("Camera");
  camObject->setTag("MainCamera");
  camObject->transform().setLocalPosition({0, 0, -14});
  auto* cam = camObject->addComponent<Camera>();
  cam->backgroundColor = {0.03f, 0.027f, 0.033f, 1};

  const Color silver{0.72f, 0.74f, 0.78f, 1};
  const Color gold{0.86f, 0.68f, 0.32f, 1};

  // The three lacquers, as a face would show them (scale w/10, 16/10).
  const char* lacquers[3] = {"shikkiBlack", "shikkiGreen", "shikkiRed"};
  const char* names[3] = {"black  黒", "green  緑", "red  赤"};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -3.45, 0 and 3.45; with tiles 3.15 wide that leaves gaps of 0.3.
    const float x = (static_cast<float>(i) - 1.0f) * 3.45f;
    // The two random offsets sit in a braced list, which C++ evaluates from left to right, so the
    // same seed gives the same patch of texture.
    tile(s, lacquers[i], lacquers[i], {x, 4.9f, 0}, {3.15f, 4.2f}, {0.315f, 0.42f}, {Random::value(), Random::value()});
    label(s, names[i], {x, 2.35f, -0.01f}, 0.34f, silver, 3.2f);
  }

  // Paper with a line of ink.
  tile(s, "paper", "paperRed", {0, 0.35f, 0}, {10.2f, 2.6f}, {10.2f / 5, 2.6f / 5}, {0.3f, 0.6f});
  // Slightly nearer to the camera than the paper at z 0, so that text and paper do not share a
  // plane.
  label(s, "Œuvre, élan, façade — Grüße, ¿qué tal?", {0, 0.35f, -0.01f}, 0.5f, {0.16f, 0.13f, 0.12f, 1});

  // Gold and silver leaf with a soft halo, a burst and a line between them.
  SceneObject* halo = s.createObject("Halo");
  // Same x and y as the gold disc below, but at z 0.05, so the glow lies behind the metal.
  halo->transform().setLocalPosition({-2.7f, -2.9f, 0.05f});
  halo->transform().setLocalScale({4.4f, 4.4f, 1});
  auto* haloRenderer = halo->addComponent<MeshRenderer>();
  haloRenderer->mesh = Mesh::quad();
  haloRenderer->setSharedMaterial(MaterialLibrary::get("halo"));
  haloRenderer->material()->setColor("_Color", {1.0f, 0.82f, 0.5f, 0.38f});

  const std::pair<const char*, float> metals[2] = {{"goldBig", -2.7f}, {"silverBig", 2.7f}};
  for (const auto& [material, x] : metals) {
    SceneObject* disc = s.createObject(material);
    disc->transform().setLocalPosition({x, -2.9f, 0});
    auto* r = disc->addComponent<MeshRenderer>();
    // A medal: flat, but with normals that lean outwards like a low dome.
    MeshPtr medal = Mesh::disc(1.15f, 64);
    std::vector<Vector3> normals;
    // One normal for each vertex, in the mesh's own order. The centre gets (0, 0, -1), straight at
    // the camera; a rim point at x 1.15 gets (0.52, 0, -1) before normalizing, a lean of about 27
    // degrees. With equal normals the whole disc would catch the light alike.
    for (const Vector3& p : medal->vertices()) normals.push_back(Vector3{p.x * 0.45f, p.y * 0.45f, -1}.normalized());
    medal->setNormals(std::move(normals));
    r->mesh = medal;
    r->setSharedMaterial(MaterialLibrary::get(material));
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject* bar = s.createObject("bar");
    bar->transform().setLocalPosition({i == 0 ? -0.55f : 0.55f, -2.9f, 0});
    // Tilted and turned in mirror image, so that each bar shows more than its front face.
    bar->transform().setLocalEulerAngles({18, i == 0 ? 32.0f : -32.0f, 0});
    auto* r = bar->addComponent<MeshRenderer>();
    r->mesh = Mesh::box({0.62f, 1.5f, 0.62f});
    r->setSharedMaterial(MaterialLibrary::get(i == 0 ? "goldMedium" : "silverMedium"));
  }

  SceneObject* burstObject = s.createObject("Burst");
  burstObject->transform().setLocalPosition({0, -2.9f, -0.8f});
  auto* burst = burstObject->addComponent<ParticleSystem>();
  // Particles come only from the explicit emit below, which keeps their number and age fixed.
  burst->playOnAwake = false;
  burst->shape = ParticleShape::Sphere;
  burst->radius = 0.15f;
  burst->startSpeed = {1.2f, 4.2f};
  burst->startLifetime = {1.0f, 1.8f};
  burst->startSize = {0.06f, 0.22f};
  burst->startColor = {1.0f, 0.86f, 0.55f, 1};
  burst->startColor2 = {1.0f, 0.98f, 0.9f, 1};
  burst->drag = 1.6f;
  burst->fadeOut = 0.5f;
  burst->sizeOverLifetimeEnd = 0.4f;
  burst->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
  burst->emit(140);
  // 22 steps of 1/60 s age the burst by about 0.37 s. It has spread out by then, and as the
  // shortest lifetime is 1 s, no sparkle has expired yet. More than 60 steps would begin to lose
  // some.
  for (int i = 0; i < 22; ++i) burst->simulate(1.0f / 60.0f);

  SceneObject* lineObject = s.createObject("Line");
  auto* line = lineObject->addComponent<LineRenderer>();
  // The bound is inclusive: 49 points take t from exactly 0 to exactly 1, so the line spans x -4.6
  // to 4.6 and completes one sine wave between y -5.45 and -4.55.
  for (int i = 0; i <= 48; ++i) {
    const float t = static_cast<float>(i) / 48.0f;
    line->positions.push_back({-4.6f + 9.2f * t, -5.0f + 0.45f * std::sin(t * kPi * 2.0f), 0});
  }
  line->setWidth(0.03f, 0.09f);
  line->setColors(gold.withAlpha(0.1f), gold);

  // Kana and Chinese.
  label(s, "ひらがな と カタカナ ・ <color=#E0B45C>金箔</color>の ことば", {0, -6.0f, 0}, 0.5f,
        {0.95f, 0.94f, 0.92f, 1});
  TextMesh* zh = label(s, "下一个世界 · 简体中文，你好！", {0, -7.05f, 0}, 0.5f, silver);
  // Chinese and Japanese share code points for many Han characters, so the text alone cannot tell
  // which forms to draw; the style has to be set here.
  zh->hanStyle = HanStyle::Chinese;
}

// Returns 2 for bad arguments and 1 when the renderer cannot be created, the drawing fails or the
// PNG cannot be written.
int runRenderSample(const std::vector<std::string>& args) {
  std::string file;
  int width = 1000, height = 1500;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size" && i + 1 < args.size()) {
      // Stepping past the value keeps it from being taken as the file name. "800x1200" sets both
      // sides; a value without an x leaves the default 1000 by 1500.
      const std::string v = args[++i];
      const auto x = v.find('x');
      if (x != std::string::npos) {
        width = std::atoi(v.substr(0, x).c_str());
        height = std::atoi(v.substr(x + 1).c_str());
      }
    } else {
      file = args[i];
    }
  }
  // Also catches sizes that are not numbers, because atoi turns them into 0.
  if (file.empty() || width < 16 || height < 16) {
    std::cerr << "usage: qtool render-sample FILE.png [--size WxH]\n";
    return 2;
  }
  LaunchOptions options;
  options.width = width;
  options.height = height;
  options.assetsDir = tool::assetsFolder();
  Application::setupForTests(options);
  // A fixed seed, set before the scene is built, so that the lacquer offsets repeat from run to
  // run and two pictures can be compared.
  Random::seed(7);

  auto renderer = OffscreenRenderer::create(width, height, 4);
  if (!renderer) return 1;
  Scene scene;
  buildSample(scene);
  Image image;
  // The file is written only after a successful render.
  if (!renderer->render(scene, image) || !writePng(file, image)) return 1;
  // Read after render, so the counts describe the frame just drawn.
  const FramePlan& plan = renderer->lastPlan();
  std::cout << file << ": " << width << "x" << height << ", " << plan.renderers << " renderers in " << plan.drawCalls()
            << " draw calls (" << renderer->glRenderer() << ")\n";
  return 0;
}

// Initialised before main runs; the registration is the purpose, and the bool only gives the call
// a place at namespace scope.
const bool registered = tool::registerCommand("render-sample", "draw the materials and texts offscreen into a PNG",
                                              &runRenderSample, "FILE.png [--size WxH]");

}  // namespace
}  // namespace qt
