#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReadAhead.h"
#include "platform/Resources.h"
#include "platform/render/TextureAssets.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// The pictures are asked for once the first frame is up (after the first
// step, which comes before it is drawn), and only once.
TEST(ReadAhead, StartsOnceTheFirstFrameIsUp) {
  test::TestEnvironment env{"read-ahead", 100, 100};
  TextureAssets::clear();
  const std::vector<std::string> pictures = Resources::listFolder("Art/Instruments", ".png");
  ASSERT_GE(pictures.size(), 2u);
  Scene scene;
  scene.createObject("Main")->addComponent<ReadAhead>()->pictures = pictures;
  test::stepFrames(scene, 1);
  EXPECT_EQ(TextureAssets::readingAhead(), 0u) << "asked before the first frame";
  test::stepFrames(scene, 1);
  EXPECT_EQ(TextureAssets::readingAhead(), pictures.size());
  ASSERT_TRUE(TextureAssets::load(pictures[0]));
  test::stepFrames(scene, 3);
  EXPECT_EQ(TextureAssets::readingAhead(), pictures.size() - 1) << "asked again";
  TextureAssets::clear();
}

}  // namespace
}  // namespace qt
