// The GL backend drawing known scenes: colours, blending, draw order, render
// textures, batches, lines and particles, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/render/OffscreenSupport.h"

namespace qt {
namespace {

using test::Rgb;

class RenderPixels : public test::OffscreenTest {
 protected:
  // A context of its own, to draw a scene as another renderer's first sight of it.
  static OffscreenRenderer* second() {
    static OffscreenRenderer* r = OffscreenRenderer::create(kWidth, kHeight).release();
    return r;
  }
};

TEST_F(RenderPixels, OpaqueQuadTransparentQuadAndBackground) {
  quad({0, 0, 0}, {4, 4}, colored("Unlit/Color", Color::red()));
  // Half-transparent blue in front, over the red quad's right half and beyond.
  quad({2.5f, 0, -1}, {4, 4}, colored("Unlit/Transparent Color", {0, 0, 1, 0.5f}));
  draw();
  const Rgb bg{26, 51, 77};
  expectColor(at({-1.5f, 0, 0}), {255, 0, 0}, "red alone");
  expectColor(at({1.0f, 0.5f, -1}), {128, 0, 128}, "blue over red");
  expectColor(at({4.0f, 0, -1}), {13, 26, 166}, "blue over the background");
  expectColor(pixel(0, 0), bg, "top-left corner");
  expectColor(pixel(kWidth - 1, kHeight - 1), bg, "bottom-right corner");
  expectColor(at({-1.5f, 3, 0}), bg, "above the quads");
}

TEST_F(RenderPixels, LayersAndSortingOrderDecideWhatLiesOnTop) {
  // Coplanar opaque quads: the default layer covers the lower one whatever
  // the order they were made in.
  quad({-3, 0, 0}, {2, 2}, colored("Unlit/Color", Color{0, 1, 0, 1}));
  quad({-3, 0, 0}, {2, 2}, colored("Unlit/Color", Color{1, 1, 0, 1}), "lower");
  // Transparent at the same depth: the higher sorting order draws last.
  MeshRenderer* top = quad({3, 0, 0}, {2, 2}, colored("Unlit/Transparent Color", {1, 0, 0, 1}));
  top->sortingOrder = 1;
  quad({3, 0, 0}, {2, 2}, colored("Unlit/Transparent Color", {1, 1, 1, 1}));
  // Transparent ones far to near: the near white half-covers the far black.
  quad({0, 3, 1}, {3, 3}, colored("Unlit/Transparent Color", {0, 0, 0, 1}));
  quad({0, 3, -1}, {2, 1}, colored("Unlit/Transparent Color", {1, 1, 1, 0.5f}));
  draw();
  expectColor(at({-3, 0, 0}), {0, 255, 0}, "default over lower");
  expectColor(at({3, 0, 0}), {255, 0, 0}, "higher sorting order on top");
  expectColor(at({0, 3, -1}), {128, 128, 128}, "near over far");
}

TEST_F(RenderPixels, ACameraDrawsIntoATextureAnotherShows) {
  SceneObject* eye = scene.createObject("Mirror");
  eye->transform().setLocalPosition({100, 0, -5});
  auto* mirror = eye->addComponent<Camera>();
  mirror->targetTexture = RenderTexture::create(64, 64);
  mirror->backgroundColor = {0, 0, 0, 1};
  quad({100, 0, 0}, {30, 30}, colored("Unlit/Color", {0.2f, 0.8f, 0.4f, 1}));  // fills the mirror's view
  auto screen = Material::create("Unlit/Texture");
  screen->setMainTexture(mirror->targetTexture);
  quad({0, 0, 0}, {4, 4}, screen);
  draw();
  expectColor(at({0, 0, 0}), {51, 204, 102}, "the mirror's picture on the quad");
  EXPECT_EQ(renderer()->lastPlan().passes.size(), 2u);
}

TEST_F(RenderPixels, TexturesWrittenPixelByPixelShowAsWritten) {
  auto t = Texture2D::create(2, 2);
  t->filterMode = FilterMode::Point;
  t->setPixel(0, 0, Color::red());
  t->setPixel(1, 0, Color{0, 1, 0, 1});
  t->setPixel(0, 1, Color{0, 0, 1, 1});
  t->setPixel(1, 1, Color::white());
  t->apply();
  auto m = Material::create("Unlit/Texture");
  m->setMainTexture(t);
  quad({0, 0, 0}, {4, 4}, m);
  draw();
  // Pixel (0, 0) is the texture's bottom-left, where uv is (0, 0).
  expectColor(at({-1, -1, 0}), {255, 0, 0}, "bottom-left texel");
  expectColor(at({1, -1, 0}), {0, 255, 0}, "bottom-right texel");
  expectColor(at({-1, 1, 0}), {0, 0, 255}, "top-left texel");
  // Written again: the next frame shows the change.
  t->setPixel(0, 0, Color::black());
  t->apply();
  draw();
  expectColor(at({-1, -1, 0}), {0, 0, 0}, "rewritten texel");
}

// Drawn far smaller than its texels, a mipmapped texture shows their mean: a
// missing or short mip chain samples black, a wrong filter another colour.
TEST_F(RenderPixels, AMinifiedMipmappedTextureShowsTheMeanOfItsTexels) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{64, 64}, Case{63, 37}, Case{1, 40}}) {
    auto t = Texture2D::create(c.width, c.height);
    t->mipmaps = true;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) t->setPixel(x, y, (x + y) % 2 ? Color::red() : Color{0, 0, 1, 1});
    t->apply();
    auto m = Material::create("Unlit/Texture");
    m->setMainTexture(t);
    MeshRenderer* r = quad({0, 0, 0}, {0.4f, 0.4f}, m);
    draw();
    // A one-texel-wide strip has no checker across, only along: still half and half.
    expectColor(at({0, 0, 0}), {128, 0, 128}, (std::to_string(c.width) + "x" + std::to_string(c.height)).c_str(), 24);
    scene.destroy(&r->gameObject());
  }
}

TEST_F(RenderPixels, HundredsOfObjectsInOneBatchAllShow) {
  const MaterialPtr m = colored("Unlit/Color", Color::white());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      quad({-6.65f + 0.7f * static_cast<float>(x), -3.15f + 0.7f * static_cast<float>(y), 0}, {0.4f, 0.4f}, m);
  draw();
  EXPECT_EQ(renderer()->lastPlan().drawCalls(), 1);
  expectColor(at({-6.65f, -3.15f, 0}), {255, 255, 255}, "first square");
  expectColor(at({6.65f, 3.15f, 0}), {255, 255, 255}, "last square");
  expectColor(at({-6.3f, -3.15f, 0}), {26, 51, 77}, "gap between squares");
}

TEST_F(RenderPixels, LinesAndParticlesDraw) {
  auto* line = scene.createObject("line")->addComponent<LineRenderer>();
  line->positions = {{-5, 2, 0}, {5, 2, 0}};
  line->setWidth(1.0f, 1.0f);
  line->setSharedMaterial(colored("Unlit/Color", Color::white()));
  auto* ps = scene.createObject("sparks")->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = 0.0f;
  ps->startSize = 1.0f;
  ps->startColor = Color::white();
  ps->transform().setLocalPosition({0, -2, 0});
  ps->emit(1);
  draw();
  expectColor(at({0, 2, 0}), {255, 255, 255}, "on the line");
  expectColor(at({0, 2.8f, 0}), {26, 51, 77}, "beside the line");
  // A soft round spot, brightest in its middle and gone at its rim.
  const Rgb middle = at({0, -2, 0});
  const Rgb rim = at({0.49f, -2.49f, 0});
  EXPECT_GT(middle.r, 150);
  expectColor(rim, {26, 51, 77}, "the spot's corner", 6);
}

TEST_F(RenderPixels, TheLacquersKeepTheirWorldsColours) {
  struct Case {
    const char* material;
    int dominant;  // 0 red, 1 green, -1 dark
  };
  const Case cases[] = {{"shikkiBlack", -1}, {"shikkiGreen", 1}, {"shikkiRed", 0}, {"paperRed", 3}};
  float x = -6;
  for (const Case& c : cases) {
    quad({x, 0, 0}, {3, 5}, MaterialLibrary::get(c.material));
    x += 4;
  }
  draw();
  x = -6;
  for (const Case& c : cases) {
    const Rgb p = at({x, 0, 0});
    x += 4;
    if (c.dominant == -1) {
      EXPECT_LT(std::max({p.r, p.g, p.b}), 40) << c.material;
    } else if (c.dominant == 0) {
      EXPECT_GT(p.r, 2 * std::max(p.g, p.b)) << c.material;
    } else if (c.dominant == 1) {
      EXPECT_GT(p.g, p.r + 10) << c.material;
      EXPECT_GT(p.g, p.b) << c.material;
    } else {
      EXPECT_GT(std::min({p.r, p.g, p.b}), 190) << c.material;  // pale paper
    }
  }
}

// Paper and lacquer draw their grain once into a texture per material: it
// must vary across the surface and move with the material's offset (a pattern
// never drawn samples flat; one kept for another offset shows the old grain).
TEST_F(RenderPixels, PatternedSurfacesShowTheirOwnGrainAndFollowTheirOffset) {
  struct Case {
    const char* material;
    float x;
    Material* drawn = nullptr;
  };
  Case cases[] = {{"paperRed", -3.2f}, {"shikkiGreen", 3.2f}};
  for (Case& c : cases) c.drawn = quad({c.x, 0, 0}, {6, 8}, MaterialLibrary::get(c.material))->material();
  auto rows = [&] {
    draw();
    std::vector<std::vector<Rgb>> out;
    for (const Case& c : cases) {
      out.emplace_back();
      for (float x = c.x - 2.5f; x <= c.x + 2.5f; x += 0.05f) out.back().push_back(at({x, 1, 0}));
    }
    return out;
  };
  const auto before = rows();
  for (Case& c : cases) c.drawn->setMainTextureOffset({0.37f, 0.61f});
  const auto after = rows();
  for (size_t k = 0; k < std::size(cases); ++k) {
    int lowest = 3 * 255, highest = 0, moved = 0;
    for (size_t i = 0; i < before[k].size(); ++i) {
      const Rgb a = before[k][i], b = after[k][i];
      lowest = std::min(lowest, a.r + a.g + a.b);
      highest = std::max(highest, a.r + a.g + a.b);
      moved += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    EXPECT_GE(highest - lowest, 6) << cases[k].material << ": the surface shows no grain";
    EXPECT_GT(moved, static_cast<int>(before[k].size())) << cases[k].material << ": the grain did not move";
  }
}

// A surface sliding into view has its pattern drawn piece by piece, as far as
// it is seen, and looks at every step as it does with its pattern drawn whole
// (by a second context that saw all of it first). A surface that closes a
// solid and turns its back draws none of it.
TEST_F(RenderPixels, APatternIsDrawnAsFarAsItIsSeenAndLooksAsOneDrawnWhole) {
  OffscreenRenderer* whole = second();
  ASSERT_NE(whole, nullptr);
  struct Case {
    const char* name;
    bool backHidden;
    Vector2 offset;  // its own pattern, not one an earlier test drew
  };
  const Case cases[] = {{"open surface", false, {0.137f, 0.291f}}, {"closed solid", true, {0.613f, 0.847f}}};
  const float slide[] = {9.5f, 8.0f, 5.5f, 2.0f, 0.0f};  // from a sliver at the right edge to all in view
  int64_t all = 0;                                       // the whole pattern, of the same size for every case
  for (const Case& c : cases) {
    MaterialPtr m = MaterialLibrary::get("shikkiGreen")->clone();
    m->backHidden = c.backHidden;
    m->setMainTextureOffset(c.offset);
    MeshRenderer* surface = quad({slide[std::size(slide) - 1], 0, 0}, {6, 8}, m);
    Image reference;
    const int64_t wholeBefore = whole->patternTexelsDrawn();
    ASSERT_TRUE(whole->render(scene, reference));
    all = whole->patternTexelsDrawn() - wholeBefore;
    ASSERT_GT(all, 0) << c.name;
    const int64_t before = renderer()->patternTexelsDrawn();
    for (size_t step = 0; step < std::size(slide); ++step) {
      surface->transform().setLocalPosition({slide[step], 0, 0});
      draw();
      ASSERT_TRUE(whole->render(scene, reference));
      const int64_t drawn = renderer()->patternTexelsDrawn() - before;
      if (step == 0) EXPECT_LT(drawn, all / 3) << c.name << ": the sliver drew most of the pattern";
      size_t differ = 0;
      for (size_t i = 0; i < image.pixels.size(); ++i) differ += image.pixels[i] != reference.pixels[i];
      EXPECT_EQ(differ, 0u) << c.name << " at x " << slide[step] << ": not as with the pattern drawn whole";
    }
    EXPECT_EQ(renderer()->patternTexelsDrawn() - before, all) << c.name << ": a texel drawn twice or left out";
    surface->gameObject().setActive(false);
  }
  // Turned away: a closed solid's back is never seen, an open surface's is;
  // either is drawn whole over the frames that follow, a band a frame.
  for (const Case& c : cases) {
    MaterialPtr m = MaterialLibrary::get("shikkiGreen")->clone();
    m->backHidden = c.backHidden;
    m->setMainTextureOffset({c.offset.y, c.offset.x});
    MeshRenderer* back = quad({0, 0, 0}, {6, 8}, m);
    back->transform().setLocalRotation(Quaternion::euler(0, 180, 0));
    const int64_t before = renderer()->patternTexelsDrawn();
    draw();
    const int64_t drawn = renderer()->patternTexelsDrawn() - before;
    EXPECT_EQ(drawn, c.backHidden ? 0 : all) << c.name;
    int frames = 0;
    while (renderer()->patternTexelsDrawn() - before < all && frames < 40) {
      draw();
      ++frames;
    }
    EXPECT_EQ(renderer()->patternTexelsDrawn() - before, all) << c.name;
    if (c.backHidden) {
      EXPECT_LE(frames, 16) << c.name << ": drawn too slowly";
      EXPECT_GE(frames, 8) << c.name << ": drawn at once, not a band a frame";
    }
    back->gameObject().setActive(false);
  }
}

// The warm-up readies every shader's programs ahead of the frames that show
// them, and leaves nothing behind that a frame would show.
TEST_F(RenderPixels, AWarmedUpRendererHasEveryProgramReadyAndDrawsAsOneThatWasNot) {
  ASSERT_NE(second(), nullptr);
  const size_t shaders = Shader::all().size();
  size_t steps = 0;
  while (renderer()->warmUpNext()) ASSERT_LE(++steps, shaders) << "the warm-up does not end";
  const int ready = renderer()->programsCompiled();
  EXPECT_GE(ready, static_cast<int>(shaders));
  MaterialPtr paper = MaterialLibrary::get("paperRed")->clone();
  paper->setMainTextureOffset({0.71f, 0.19f});
  quad({-3, 0, 1}, {5, 7}, paper);
  quad({2, 1, 0}, {4, 4}, colored("Unlit/Color", {0.2f, 0.7f, 0.3f, 1}));
  quad({1, -1, -1}, {5, 3}, colored("Unlit/Transparent Color", {0.9f, 0.3f, 0.1f, 0.5f}));
  draw();
  EXPECT_EQ(renderer()->programsCompiled(), ready) << "a frame still linked a program";
  Image cold;
  ASSERT_TRUE(second()->render(scene, cold));
  size_t differ = 0;
  for (size_t i = 0; i < image.pixels.size(); ++i) differ += image.pixels[i] != cold.pixels[i];
  EXPECT_EQ(differ, 0u) << "the warm-up changed what a frame shows";
}

// The sky's clouds are drawn once into a texture over longitude and latitude:
// along the horizon only they (and a few stars) change the colour, and they
// turn with "_Rotation" (a pattern never drawn, or looked up at the wrong
// place, shows the horizon flat or standing still).
TEST_F(RenderPixels, TheSkysCloudsLieAlongTheHorizonAndTurnWithIt) {
  auto sky = Material::create("Quarterturn/Sky");
  quad({0, 0, 0}, {40, 40}, sky);
  auto horizon = [&] {
    draw();
    std::vector<Rgb> row;
    for (int x = 0; x < kWidth; x += 2) row.push_back(pixel(x, kHeight / 2));
    return row;
  };
  const auto before = horizon();
  sky->setFloat("_Rotation", 300.0f);
  const auto after = horizon();
  // Stars only brighten a few points: the darkest fifth against the brightest but one fifth is the clouds.
  std::vector<int> sums;
  int moved = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const Rgb a = before[i], b = after[i];
    sums.push_back(a.r + a.g + a.b);
    moved += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  std::sort(sums.begin(), sums.end());
  const int dark = sums[sums.size() / 5], bright = sums[sums.size() * 3 / 5];
  EXPECT_GE(bright - dark, 15) << "no clouds along the horizon";
  EXPECT_GT(moved, 3 * static_cast<int>(before.size())) << "the clouds did not turn";
}

// The red tiles' clouding is drawn once over the world, not over a tile: a
// tile shows it varying, and a tile moved shows at a world point what the
// first showed there.
TEST_F(RenderPixels, RedTilesTakeTheirCloudingFromWhereTheyLie) {
  auto tile = Material::create("Quarterturn/Red Tile");
  tile->setFloat("_Clouding", 0.5f);
  MeshRenderer* r = quad({0, 0, 0}, {5, 5}, tile);
  auto row = [&] {
    draw();
    std::vector<Rgb> out;
    for (float x = -1.5f; x <= 1.5f; x += 0.05f) out.push_back(at({x, 0.5f, 0}));
    return out;
  };
  const auto before = row();
  r->transform().setLocalPosition({0.8f, -0.6f, 0});
  const auto after = row();
  int lowest = 255, highest = 0, largest = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    lowest = std::min(lowest, before[i].r);
    highest = std::max(highest, before[i].r);
    largest = std::max({largest, std::abs(before[i].r - after[i].r), std::abs(before[i].g - after[i].g)});
  }
  EXPECT_GE(highest - lowest, 12) << "the tile shows no clouding";
  EXPECT_LE(largest, 3) << "the clouding moved with the tile";
}

// The pass over the finished frame, worked out here from the plain frame: a
// pixel whose four neighbours' luma spans a contrast is blended towards the
// one across the edge. A frame of noise makes nearly every pixel an edge, so
// a neighbour taken from the wrong side (the pass may share reads within
// pixel quads) shows.
TEST_F(RenderPixels, EdgeSmoothingBlendsEachPixelWithTheNeighbourAcrossItsEdge) {
  auto noise = Texture2D::create(kWidth, kHeight);
  noise->filterMode = FilterMode::Point;
  uint32_t x = 88172645u;
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px) {
      float c[3];
      for (float& v : c) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = static_cast<float>(x >> 24) / 255.0f;
      }
      noise->setPixel(px, py, Color{c[0], c[1], c[2], 1});
    }
  noise->apply();
  auto m = Material::create("Unlit/Texture");
  m->setMainTexture(noise);
  // About one texel per pixel, over the whole view.
  const float height = 2.0f * 10.0f * std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
  quad({0, 0, 0}, {1.1f * height * kWidth / kHeight, 1.1f * height}, m);
  draw();
  const Image plain = image;
  renderer()->setEdgeSmoothing(true);
  draw();
  renderer()->setEdgeSmoothing(false);
  // Rows top first; y grows downwards here.
  auto texel = [&](int px, int py) {
    const uint8_t* p = plain.at(std::clamp(px, 0, kWidth - 1), std::clamp(py, 0, kHeight - 1));
    return std::array<float, 3>{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  };
  auto luma = [](const std::array<float, 3>& c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; };
  int wrong = 0, blended = 0;
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px) {
      const auto c = texel(px, py), n = texel(px, py - 1), s = texel(px, py + 1), e = texel(px + 1, py),
                 w = texel(px - 1, py);
      const float lm = luma(c), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
      const float lo = std::min({lm, ln, ls, le, lw}), hi = std::max({lm, ln, ls, le, lw});
      std::array<float, 3> want = c;
      // Where a choice is a tie to float rounding, the driver may take either side.
      bool tie = std::abs(hi - lo - std::max(0.0625f, hi * 0.166f)) < 1e-3f;
      if (hi - lo >= std::max(0.0625f, hi * 0.166f)) {
        const bool horizontal = std::abs(ln + ls - 2 * lm) >= std::abs(le + lw - 2 * lm);
        const float la = horizontal ? ln : le, lb = horizontal ? ls : lw;
        tie |= std::abs(std::abs(ln + ls - 2 * lm) - std::abs(le + lw - 2 * lm)) < 1e-3f ||
               std::abs(std::abs(la - lm) - std::abs(lb - lm)) < 1e-3f;
        const auto& across = std::abs(la - lm) >= std::abs(lb - lm) ? (horizontal ? n : e) : (horizontal ? s : w);
        const float stand = std::clamp(std::abs(0.25f * (ln + ls + le + lw) - lm) / (hi - lo), 0.0f, 1.0f);
        const float amount = stand * stand * (3 - 2 * stand);
        for (int k = 0; k < 3; ++k) want[k] += (across[k] - want[k]) * 0.5f * amount * amount;
      }
      const uint8_t* got = image.at(px, py);
      bool differs = false, moved = false;
      for (int k = 0; k < 3; ++k) {
        differs |= std::abs(got[k] - want[k] * 255.0f) > 1.5f;
        moved |= got[k] != plain.at(px, py)[k];
      }
      wrong += differs && !tie;
      blended += moved;
    }
  EXPECT_EQ(wrong, 0) << "pixels unlike the pass's rule";
  EXPECT_GT(blended, kWidth * kHeight / 4) << "the frame was hardly smoothed";
}

}  // namespace
}  // namespace qt
