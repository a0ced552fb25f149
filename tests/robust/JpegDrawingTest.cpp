// Drawings shipped as JPEG (the browser build's story pages): they decode to
// the pixels they were made from, a broken one is refused with one log line,
// and the PNG readers (the glyph atlas) do not take one for a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/TextureAssets.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// A soft gradient with a hard edge, the kind of picture a story page has.
Image drawing(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.channels = 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool ink = x > width / 2 && y > height / 2;
      image.pixels.insert(image.pixels.end(),
                          {static_cast<uint8_t>(ink ? 20 : 4 * x), static_cast<uint8_t>(ink ? 20 : 4 * y),
                           static_cast<uint8_t>(ink ? 30 : 180), 255});
    }
  return image;
}

// Mean difference per channel: a hard edge blurs a little in any JPEG.
double meanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size());
}

TEST(JpegDrawing, DecodesCloseToItsSourceAndBrokenOnesAreRefused) {
  const Image source = drawing(48, 40);
  std::string jpeg;
  ASSERT_TRUE(encodeJpeg(source, 90, jpeg));
  Image decoded;
  ASSERT_TRUE(decodeImage(jpeg, 4, decoded));
  EXPECT_EQ(decoded.width, 48);
  EXPECT_EQ(decoded.height, 40);
  ASSERT_EQ(decoded.pixels.size(), source.pixels.size());
  EXPECT_LE(meanDifference(decoded, source), 3.0) << "a JPEG of quality 90 stays near its source";
  EXPECT_NEAR(decoded.at(40, 35)[2], 30, 6) << "the ink stays ink";
  EXPECT_NEAR(decoded.at(5, 5)[2], 180, 6) << "the sky stays sky";
  EXPECT_EQ(decoded.pixels[3], 255) << "opaque";
  Image grey;
  ASSERT_TRUE(decodeImage(jpeg, 1, grey));
  EXPECT_EQ(grey.pixels.size(), 48u * 40u);

  // The header's size, big-endian, in the start-of-frame segment.
  std::string huge = jpeg;
  const size_t frame = huge.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  huge[frame + 5] = huge[frame + 6] = huge[frame + 7] = huge[frame + 8] = '\x7F';
  // A Huffman table claiming more than 256 codes (the decoder's arrays hold 256).
  std::string overfull = jpeg;
  const size_t table = overfull.find("\xFF\xC4");
  ASSERT_NE(table, std::string::npos);
  for (size_t i = 0; i < 16; ++i) overfull[table + 5 + i] = '\x40';
  const struct {
    const char* what;
    std::string bytes;
  } broken[] = {
      {"empty", ""},
      {"the start marker only", jpeg.substr(0, 3)},
      {"cut after the header", jpeg.substr(0, 200)},
      {"a frame far larger than any texture", huge},
      {"a Huffman table of more than 256 codes", overfull},
  };
  for (const auto& b : broken) EXPECT_FALSE(decodeImage(b.bytes, 4, decoded)) << b.what;
  EXPECT_FALSE(decodePng(jpeg, 1, decoded)) << "the glyph atlas reads PNG only";

  const struct {
    int channels, quality;
    bool encodes;
  } encodings[] = {{1, 80, true}, {3, 80, true}, {4, 1, true}, {4, 100, true}, {2, 80, false}};
  for (const auto& e : encodings) {
    Image image = drawing(8, 8);
    image.channels = e.channels;
    image.pixels.resize(64u * static_cast<size_t>(e.channels));
    EXPECT_EQ(encodeJpeg(image, e.quality, jpeg), e.encodes) << e.channels << " channels";
  }
}

// A drawing is found as .png or .jpg; a damaged one draws nothing and says so once.
TEST(JpegDrawing, ATextureLoadsFromAJpegAndABrokenOneIsLoggedOnce) {
  const std::string folder = test::makeTempFolder("jpeg-drawing");
  std::filesystem::create_directories(folder + "/Art");
  std::string jpeg;
  ASSERT_TRUE(encodeJpeg(drawing(16, 16), 85, jpeg));
  ASSERT_TRUE(FileSystem::writeFileAtomic(folder + "/Art/Page.jpg", jpeg));
  ASSERT_TRUE(FileSystem::writeFileAtomic(folder + "/Art/Broken.jpg", jpeg.substr(0, 100)));
  const std::string before = Resources::assetsRoot();
  Resources::setAssetsRoot(folder);
  TextureAssets::clear();
  const Texture2DPtr page = TextureAssets::load("Art/Page");
  Log::clearRecent();
  const Texture2DPtr broken = TextureAssets::load("Art/Broken");
  TextureAssets::load("Art/Broken");
  const auto log = Log::recent(10);
  Resources::setAssetsRoot(before);
  TextureAssets::clear();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width(), 16);
  EXPECT_FALSE(broken);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("[TextureAssets] Art/Broken is missing or not a PNG or JPEG"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace qt
