// The components that drive what is drawn: the fading text's text mesh, the
// start emblem's breath and gong, the glow gradients, the tap ring and sparkles.
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/Main.h"
#include "core/SharedLooks.h"
#include "core/SpecialScaler.h"
#include "input/GenericTouchEffects.h"
#include "input/SwipeController.h"
#include "platform/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "progress/SaveData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestScene.h"
#include "text/TextFadeController.h"

namespace qt {
namespace {

using test::stepFrames;

// SaveData::runtime outlives a single test, so it is put back to its defaults here; otherwise
// progress left by an earlier test would reach this one. The environment is declared before the
// scene, so it is built first and torn down last.
struct Looks : ::testing::Test {
  test::TestEnvironment env{"looks"};
  Scene scene;
  Looks() { SaveData::runtime = SaveData(); }
};

// The controller is added while its object has no child, so it can find the mesh only later. Setup
// must then hand over text, size, colour and mask values without a frame in between, while the
// mesh stays hidden.
TEST_F(Looks, FadingTextWritesIntoTheTextMeshOfAChild) {
  SceneObject* o = scene.createObject("Hint");
  auto* text = o->addComponent<TextFadeController>();
  // The mesh comes after the controller, on a child, as some faces build it.
  TextMesh* mesh = scene.createObject("Glyphs", &o->transform())->addComponent<TextMesh>();
  // Size, colour and fade time are set before setupManually, because the checks straight after it
  // expect them in the mesh already.
  text->fontSize = 0.35f;
  text->color = {0.9f, 0.7f, 0.3f, 1};
  text->fadeSeconds = 0.5f;
  text->setupManually("Hello", {});
  EXPECT_EQ(mesh->text, "Hello");
  EXPECT_FLOAT_EQ(mesh->fontSize, 0.35f);
  EXPECT_EQ(mesh->color, text->color);
  EXPECT_FALSE(mesh->enabled()) << "hidden until the fade begins";
  Material* m = mesh->material();
  EXPECT_FLOAT_EQ(m->getFloat("_MaskWipeControl"), 1.0f);
  EXPECT_FLOAT_EQ(m->getFloat("_MaskOffsetX"), text->maskOffsetX());
  EXPECT_FLOAT_EQ(m->getFloat("_MaskOffsetY"), text->maskOffsetY());
  EXPECT_FLOAT_EQ(m->getFloat("_OutlineSoftness"), text->outlineSoftness());
  EXPECT_EQ(m->getVector("_ClipRect"), text->clipRect());

  // Eighteen frames of 1/60 s make 0.3 s of a 0.5 s fade. An even fade would stand near 0.6, so
  // 0.2 leaves room for another curve or a late start.
  stepFrames(scene, 18);
  EXPECT_TRUE(mesh->enabled());
  EXPECT_GT(text->lerp, 0.2f);
  // Compared with the controller's own value, not a fixed number: the material has to follow the
  // wipe whatever its curve.
  EXPECT_FLOAT_EQ(m->getFloat("_MaskWipeControl"), text->maskWipeControl()) << "the wipe follows every frame";

  text->resetOverride("World");
  EXPECT_EQ(mesh->text, "World");
  EXPECT_FLOAT_EQ(m->getFloat("_MaskOffsetX"), text->maskOffsetX()) << "a new text gets a new pattern";
  text->setColor({1, 1, 1, 0.5f});
  stepFrames(scene, 1);
  EXPECT_EQ(mesh->color, Color(1, 1, 1, 0.5f)) << "a colour set between frames arrives in the next";
}

// The lerp runs against the size: 1 is the smallest emblem, 0 the largest. The table fits 3.8 -
// 0.8 * lerp³, so 0.5 gives 3.8 - 0.1 = 3.7, where a straight line would give 3.4.
TEST_F(Looks, EmblemBreathesBetweenThreeAndThreePointEightAndStrikesTheGongNearItsSmallest) {
  const std::pair<float, float> scales[] = {{1.0f, 3.0f}, {0.0f, 3.8f}, {0.5f, 3.7f}, {0.94f, 3.135f}};
  for (const auto& [lerp, scale] : scales) EXPECT_NEAR(SpecialScaler::scaleFor(lerp), scale, 2e-3) << lerp;

  scene.createObject("Main")->addComponent<Main>();  // the emblem asks the game's mode
  SceneObject* o = scene.createObject("Emblem");
  o->addComponent<MeshRenderer>()->mesh = Mesh::quad(1, 1);
  auto* emblem = o->addComponent<SpecialScaler>();
  emblem->startDelay = 0.5f;
  PooledSoundOutput* out = SoundManager::Instance().output();
  ASSERT_NE(out, nullptr);
  // Strokes are counted from here, so sounds played earlier do not matter.
  const int before = out->playCount();

  // Thirty frames of 1/60 s are just the 0.5 s of the start delay, so neither breath nor gong may
  // have begun.
  stepFrames(scene, 30);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 3.0f) << "still during the start delay";
  EXPECT_EQ(out->playCount(), before);

  stepFrames(scene, 3);
  EXPECT_EQ(out->playCount(), before + 1) << "the first stroke comes right after the delay";
  stepFrames(scene, 120);  // two seconds shrink the lerp to 0: the largest size
  EXPECT_NEAR(o->transform().localScale().x, 3.8f, 0.01f);
  const Material* m = o->getComponent<MeshRenderer>()->material();
  // The texture scale is the emblem's size over 5, here 0.76, and the offset is minus half of
  // that, -0.38. Moving both together keeps the picture centred while it swells; the random offset
  // is added on top.
  EXPECT_NEAR(m->mainTextureScale().x, 3.8f / 5, 0.01f);
  EXPECT_NEAR(m->mainTextureOffset().x, -0.38f + emblem->scaleRandomOffset.x, 0.01f);
  EXPECT_EQ(out->playCount(), before + 1);
  stepFrames(scene, 120);  // and back to the smallest, striking once more
  EXPECT_EQ(out->playCount(), before + 2);
  EXPECT_NEAR(o->transform().localScale().x, 3.0f, 0.02f);
}

TEST_F(Looks, TapSparklesBurstAndTakeTheirObjectAlongWhenDone) {
  SceneObject* o = scene.createObject("Sparkles");
  auto* particles = o->addComponent<ParticleSystem>();
  particles->rateOverTime = 4;
  particles->startLifetime = 0.3f;
  auto* effects = o->addComponent<GenericTouchEffects>();
  stepFrames(scene, 1);
  EXPECT_EQ(effects->casualEmitting, 4) << "taken from the emission rate";
  // The first frame may already have emitted sparkles, so the burst is measured as 24 more than
  // those alive.
  const int alive = particles->particleCount();
  effects->burst();
  EXPECT_EQ(particles->particleCount(), alive + 24);
  // Emission has to stop with the burst: at 4 a second new sparkles would keep following the old
  // ones.
  EXPECT_FALSE(particles->isEmitting());
  // The object removes itself, so it is watched through a Ref, which turns false; the raw pointer
  // would dangle.
  const Ref<SceneObject> ref(o);
  // Forty frames are about 0.67 s, over twice the 0.3 s a sparkle lives.
  stepFrames(scene, 40);
  EXPECT_FALSE(ref) << "a spent burst is removed";
}

TEST(LookTemplates, GlowGradientsRingAndSparklesOfTheGame) {
  test::GameHarness g("look-templates");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  SwipeController& swipes = g.swipes();
  // Gives null for a missing fade, a missing renderer or a main texture of another kind, so the
  // one assertion below covers all three.
  const auto texture = [](SceneObject* fade) -> std::shared_ptr<Texture2D> {
    auto* r = fade ? fade->getComponentInChildren<MeshRenderer>(true) : nullptr;
    return r ? std::dynamic_pointer_cast<Texture2D>(r->material()->mainTexture()) : nullptr;
  };
  const auto left = texture(swipes.leftSwipe().swipeFade);
  const auto right = texture(swipes.rightSwipe().swipeFade);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->width(), SwipeController::fadeResolution);
  EXPECT_EQ(left->height(), 1);
  // With a repeating texture, filtering at the border would mix the strong end of the glow into
  // its clear end.
  EXPECT_EQ(left->wrapMode, WrapMode::Clamp);
  const Color strongLeft = left->getPixel(0, 0), strongRight = right->getPixel(0, 0);
  EXPECT_NEAR(strongLeft.r, SharedLooks::Instance().materialReference.redColor.r, 0.01f) << "the left glow is red";
  EXPECT_NEAR(strongRight.g, SharedLooks::Instance().materialReference.goldColor.g, 0.01f) << "the right glow is gold";
  // The glow runs along x only: a quarter opaque at column 0, as good as clear by column 127.
  EXPECT_NEAR(strongRight.a, 0.25f, 0.01f);
  EXPECT_LT(right->getPixel(127, 0).a, 0.01f);

  // The tap ring fades as it spreads and is gone at size 32.
  SceneObject* ring = g.scene.instantiate(Resources::loadTemplate("TouchFeedbackPrefab"));
  ASSERT_NE(ring, nullptr);
  auto* ringRenderer = ring->getComponentInChildren<MeshRenderer>();
  ASSERT_NE(ringRenderer, nullptr);
  // Read before the first step, while the ring still has its starting alpha.
  const float startAlpha = ringRenderer->material()->color().a;
  g.step(15);
  EXPECT_LT(ringRenderer->material()->color().a, startAlpha);
  // The ring must still exist after the first 15 steps, since its renderer has just been read; the
  // next 15 have to remove it.
  const Ref<SceneObject> ringRef(ring);
  g.step(15);
  EXPECT_FALSE(ringRef);

  SceneObject* tap = g.scene.instantiate(Resources::loadTemplate("AnyTapParticlesPrefab"));
  ASSERT_NE(tap, nullptr);
  g.step(2);
  auto* sparkles = tap->getComponentInChildren<ParticleSystem>();
  ASSERT_NE(sparkles, nullptr);
  // A steady trickle could not give ten sparkles within two steps, so this tells a burst from
  // ordinary emission.
  EXPECT_GE(sparkles->particleCount(), 10) << "a burst at once";
  ASSERT_NE(tap->getComponentInChildren<GenericTouchEffects>(), nullptr);
  const Ref<SceneObject> tapRef(tap);
  g.step(90);
  EXPECT_FALSE(tapRef) << "gone with its last sparkle";
}

}  // namespace
}  // namespace qt
