// The undecoded glyph atlas beside the PNG: loaded first when it matches its
// description, passed over (for the PNG, with one log line) when it does not.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/render/Image.h"
#include "platform/text/Font.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Width 4 times height 2 gives eight pixels at one byte each, so a raw file that fits this
// description carries exactly eight bytes after its header.
const char* kDescription = R"({"size": 32, "width": 4, "height": 2, "ascender": 30, "descender": -8,
    "lineHeight": 38, "glyphs": [[0, 0, 0, 0, 2, 2, 0, 2, 2], [65, 0, 2, 0, 2, 2, 0, 2, 2]]})";

// Builds a raw atlas file in memory: four magic bytes, then width and height as 32-bit
// little-endian numbers, then the pixels as given. A width of 4 becomes the bytes 04 00 00 00. The
// pixel count is not checked against the dimensions, so a case can make the two disagree on
// purpose. The magic must have at least four characters, because four are read from it.
std::string raw(uint32_t width, uint32_t height, const std::string& pixels, const char* magic = "QTA8") {
  std::string out(magic, 4);
  for (uint32_t v : {width, height})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return out + pixels;
}

TEST(RawAtlas, LoadsOnlyWhatMatchesItsDescription) {
  test::TestEnvironment env("raw-atlas");
  const std::string pixels("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  };
  // Each bad case breaks one thing. 2 x 4 still multiplies to eight, so comparing byte counts
  // alone would let it through. 0x10000 x 0x10000 is 2^32, which wraps to 0 in 32-bit arithmetic.
  // The header-only string needs its explicit length because it contains a zero byte.
  const Case cases[] = {{"the atlas", raw(4, 2, pixels), true},
                        {"a wrong magic", raw(4, 2, pixels, "PNG!"), false},
                        {"other dimensions", raw(2, 4, pixels), false},
                        {"a short file", raw(4, 2, pixels.substr(0, 7)), false},
                        {"a long file", raw(4, 2, pixels + "x"), false},
                        {"a header only", std::string("QTA8\x04\x00", 6), false},
                        {"dimensions whose product overflows", raw(0x10000, 0x10000, pixels), false}};
  for (const Case& c : cases) {
    Font font;
    ASSERT_TRUE(font.loadMetrics(kDescription));
    EXPECT_EQ(font.loadRawImage(c.bytes), c.ok) << c.what;
    if (c.ok) {
      ASSERT_TRUE(font.texture());
      EXPECT_EQ(font.texture()->width(), 4);
      // Index 7 is the last pixel of the second row, 1 * 4 + 3.
      EXPECT_EQ(font.texture()->data()[7], 8) << "the rows are kept in order";
    }
  }
}

TEST(RawAtlas, IsPreferredToThePngAndABadOneFallsBackToIt) {
  test::TestEnvironment env("raw-atlas-file");
  const std::string folder = test::makeTempFolder("raw-atlas-file");
  Image png;
  png.width = 4;
  png.height = 2;
  png.channels = 1;
  // The PNG is filled with 200 and the raw files with 7, so a single pixel tells which one was
  // read.
  png.pixels.assign(8, 200);
  ASSERT_TRUE(writePng(folder + "/atlas.png", png));
  {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // font looks for them.
    std::ofstream(folder + "/atlas.a8", std::ios::binary) << raw(4, 2, std::string(8, '\x07'));
    Font font;
    ASSERT_TRUE(font.loadMetrics(kDescription));
    font.setImagePath(folder + "/atlas.png");
    ASSERT_TRUE(font.texture());
    EXPECT_EQ(font.texture()->data()[0], 7) << "the undecoded copy is read";
  }
  {
    // This file agrees with itself, 8 x 8 and 64 bytes, and is wrong only against the 4 x 2
    // description.
    std::ofstream(folder + "/atlas.a8", std::ios::binary) << raw(8, 8, std::string(64, '\x07'));
    Font font;
    ASSERT_TRUE(font.loadMetrics(kDescription));
    font.setImagePath(folder + "/atlas.png");
    LogCapture log;
    ASSERT_TRUE(font.texture());
    EXPECT_TRUE(log.contains("[Font] The undecoded atlas"));
    EXPECT_EQ(font.texture()->data()[0], 200) << "the PNG is read instead";
  }
}

}  // namespace
}  // namespace qt
