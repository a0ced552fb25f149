#include <gtest/gtest.h>

#include <string>

#include "platform/Resources.h"
#include "platform/render/TextureAssets.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Pictures read ahead on their own thread must load as the very pictures a
// plain load decodes, once, and a missing one must fail as it always did.
TEST(TextureAssets, PicturesReadAheadLoadAsIfDecodedOnTheSpot) {
  test::TestEnvironment env{"texture-assets", 100, 100};
  const std::vector<std::string> pictures = Resources::listFolder("Art/Instruments", ".png");
  ASSERT_GE(pictures.size(), 2u);
  TextureAssets::clear();
  std::vector<Texture2DPtr> plain;
  plain.reserve(pictures.size());
  for (const std::string& p : pictures) plain.push_back(TextureAssets::load(p));
  TextureAssets::clear();

  std::vector<std::string> ahead = pictures;
  ahead.push_back("Art/Instruments/NoSuchPicture");
  TextureAssets::prefetch(ahead);
  TextureAssets::prefetch(ahead);  // asked twice: read once
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Texture2DPtr t = TextureAssets::load(pictures[i]);
    ASSERT_TRUE(t && plain[i]) << pictures[i];
    EXPECT_EQ(t->width(), plain[i]->width()) << pictures[i];
    EXPECT_EQ(t->height(), plain[i]->height()) << pictures[i];
    EXPECT_TRUE(t->data() == plain[i]->data()) << pictures[i] << ": other pixels";
    EXPECT_EQ(TextureAssets::load(pictures[i]), t) << pictures[i] << ": decoded again";
  }
  EXPECT_EQ(TextureAssets::load("Art/Instruments/NoSuchPicture"), nullptr);
  TextureAssets::clear();
}

}  // namespace
}  // namespace qt
