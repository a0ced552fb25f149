// Readers of outside files facing hostile input: nesting that would overflow
// the stack, numbers that would exhaust memory, images that break the decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/SoundSetup.h"
#include "narrative/NarrativePage.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Image.h"
#include "platform/text/Font.h"
#include "progress/ContentLoader.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/red/rules/RedLevel.h"
#include "tests/support/TestScene.h"
#include "text/StringTables.h"

namespace qt {
namespace {

// Hands damaged JSON, XML, PNG bytes and font descriptions straight to the readers and checks that
// they refuse through a return value, an empty result or a log line. Accepted neighbours stand
// beside the refused input, so a reader that turned everything away would fail too. A LogCapture
// has to exist before the call whose message is looked for. The bracket builder here serves the
// depth tests, while the image tests take an encoded PNG apart and rebuild it chunk by chunk to
// choose which part is wrong. The world test swaps the global assets root and must put it back.
std::string nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings) {
  // Objects and arrays share one count: {"a": {"b": [1]}} reaches 3 and fails a limit of 2. The
  // count must not drop below zero either: with "]]]]" ahead of three openers, a plain counter
  // would fall to -4, climb back to -1 and pass a limit of 2, although three levels really open.
  const struct {
    std::string text;
    int limit;
    bool within;
  } cases[] = {
      {"{}", 1, true},
      {"[[1]]", 1, false},
      {"{\"a\": [1]}", 2, true},
      {"{\"a\": {\"b\": [1]}}", 2, false},
      {"[\"[[[[[\"]", 1, true},
      {"[\"\\\"[[[\"]", 1, true},      // an escaped quote does not end the string
      {"]]]]" + nested(3), 2, false},  // stray closers give no credit
      {nested(64), 64, true},
      {nested(65), 64, false},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonDepthWithin(c.text, c.limit), c.within) << c.text;
}

// Every reader refuses a value nested 100,000 deep (it would overflow the
// stack while being copied or printed) and still reads the shipped depth.
TEST(JsonDepth, EveryJsonReaderRefusesADeepValue) {
  const std::string deep = nested(100000);
  LogCapture log;
  // The object around the value is a level of its own, so this text is 100,001 deep; the accepted
  // text at the end of the test is 21 deep by the same count.
  EXPECT_FALSE(json::parse("{\"a\": " + deep + "}").has_value());
  EXPECT_TRUE(log.contains("[Json] The text nests deeper than 64 levels"));
  EXPECT_FALSE(readSoundSetup("tap", "{\"clips\": " + deep + "}").has_value());
  EXPECT_FALSE(parseBlackLevel("{\"idealPuzzleScore\": 1, \"moons\": " + deep + "}").ok);
  EXPECT_FALSE(parseBlackSolution("{\"lines\": " + deep + "}").ok);
  Font font;
  EXPECT_FALSE(font.loadMetrics("{\"glyphs\": " + deep + "}"));
  // The readers of the later puzzle kinds and the story pages.
  EXPECT_FALSE(parseGreenLevel("{\"idealPuzzleScore\": 1, \"trees\": " + deep + "}").problems.empty());
  EXPECT_FALSE(parseGreenSolution("{\"score\": 1, \"cells\": " + deep + "}").ok);
  EXPECT_TRUE(parseTriangleSetupContainer("{\"triangles\": " + deep + "}", "deep").triangles.empty());
  RedSolution red;
  EXPECT_FALSE(parseRedSolution("{\"path\": " + deep + "}", red));
  EXPECT_FALSE(parseNarrativePage("{\"touchTexts\": " + deep + "}"));
  EXPECT_TRUE(json::parse("{\"a\": " + nested(20) + "}").has_value());
}

TEST(JsonDepth, ATooDeepWorldIsLoggedAndKeptEmptyInItsPlace) {
  test::TestEnvironment env("deep-world");
  const std::string assets = test::makeTempFolder("deep-world-assets");
  std::filesystem::create_directories(assets + "/Content");
  // The unnamed stream closes at the end of its statement, so the file is complete on disk before
  // the loader opens it.
  std::ofstream(assets + "/Content/universes.json")
      << R"({"universes": [{"worlds": ["Content/deep", "Content/fine"], "sky": "Content/fine"}]})";
  // Every bracket is matched, so the world is refused for its depth and not for its syntax.
  std::ofstream(assets + "/Content/deep.json") << "{\"type\": 0, \"elements\": " << nested(100000, "") << "}";
  std::ofstream(assets + "/Content/fine.json") << R"({"type": 0, "nameKey": "world_fine", "elements": []})";
  Resources::setAssetsRoot(assets);
  LogCapture log;
  Scene scene;
  const std::vector<Universe> universes = ContentLoader::load(scene);
  // Restored ahead of the first ASSERT, which leaves the test on failure and would otherwise let
  // later tests read the temporary folder.
  Resources::setAssetsRoot(QT_ASSETS_DIR);
  EXPECT_TRUE(log.contains("Content/deep is missing or not JSON; the world stays empty in its place"));
  ASSERT_EQ(universes.size(), 1u);
  ASSERT_EQ(universes[0].worlds.size(), 2u);
  EXPECT_EQ(universes[0].worlds[0]->elementCount(), 0);
}

TEST(XmlDepth, ATableNestingTooDeepIsRefusedAndAShallowOneRead) {
  std::string deep = "<strings><string label=\"x\" id=\"1\">x<translation language=\"German\">";
  for (int i = 0; i < 60000; ++i) deep += "<b>";
  deep += "y";
  // As many closers as openers keep the table well-formed, which leaves the nesting as the reason
  // to refuse it.
  for (int i = 0; i < 60000; ++i) deep += "</b>";
  deep += "</translation></string></strings>";
  std::string error;
  EXPECT_FALSE(StringTables::parseTable(deep, error, "deep.xml").has_value());
  EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;

  const auto fine = StringTables::parseTable(
      "<strings><string label=\"x\" id=\"1\">Hello<translation language=\"German\"><b><i>Hallo</i></b>"
      "</translation></string></strings>",
      error, "fine.xml");
  ASSERT_TRUE(fine.has_value());
  ASSERT_EQ(fine->size(), 1u);
  // Inline tags are dropped and the text inside them is kept.
  EXPECT_EQ((*fine)[0].getTranslation("German"), "Hallo");
}

TEST(BlackLevelBounds, AnIdealScoreBeyondTheBoardIsABrokenLevel) {
  const std::string moons = R"("moons": [{"position": [0, 1]}, {"position": [1, 1]}, {"position": [2, 1]}])";
  // Three moons are listed, so 3 is the last score accepted and 4 the first refused. 2147483647
  // still fits a 32-bit int, so its refusal has to come from the bound and not from a failed
  // conversion.
  const struct {
    const char* ideal;
    bool ok;
  } cases[] = {{"1", true}, {"3", true}, {"4", false}, {"1000000", false}, {"2147483647", false}};
  for (const auto& c : cases) {
    // A fresh capture for each case, so a rejection logged for an earlier score cannot satisfy a
    // later check.
    LogCapture log;
    const BlackLevelResult r = parseBlackLevel(std::string("{\"idealPuzzleScore\": ") + c.ideal + ", " + moons + "}");
    EXPECT_EQ(r.ok, c.ok) << c.ideal;
    if (!c.ok) {
      EXPECT_TRUE(log.contains("[PuzzleBlackEditor] Level rejected: idealPuzzleScore")) << c.ideal;
    }
  }
}

// ---- images

std::string pngChunk(const std::string& type, const std::string& data) {
  // CRC-32 over type and data, as the format asks.
  uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : type + data) {
    // Without the cast, a signed char of 0x80 or more would be sign-extended and flip the upper 24
    // bits of the checksum as well.
    crc ^= static_cast<uint8_t>(ch);
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied just when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  // PNG stores its integers with the highest byte first, whatever the byte order of the machine.
  const auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  // The length counts the data alone, while the checksum also covers the type; an empty chunk
  // therefore still takes 12 bytes.
  return be(static_cast<uint32_t>(data.size())) + type + data + be(crc);
}

// A 2x2 grey image; `zeroIdatFirst` puts an empty image-data chunk before the real one.
std::string tinyPng(bool zeroIdatFirst, uint32_t width = 2, uint32_t height = 2) {
  // The pixels stay 2x2 whatever width and height are passed; those two reach the header only.
  Image image;
  image.width = 2;
  image.height = 2;
  image.channels = 1;
  image.pixels = {10, 20, 30, 40};
  std::string encoded;
  EXPECT_TRUE(encodePng(image, encoded));
  // Split the encoder's file into its chunks and rebuild it with our changes.
  std::string out = encoded.substr(0, 8);
  // Starts behind the 8-byte signature. A chunk takes at least 12 bytes (length, type, checksum),
  // so a shorter rest ends the loop.
  for (size_t at = 8; at + 12 <= encoded.size();) {
    const uint32_t len = (static_cast<uint32_t>(static_cast<uint8_t>(encoded[at])) << 24) |
                         (static_cast<uint32_t>(static_cast<uint8_t>(encoded[at + 1])) << 16) |
                         (static_cast<uint32_t>(static_cast<uint8_t>(encoded[at + 2])) << 8) |
                         static_cast<uint8_t>(encoded[at + 3]);
    const std::string type = encoded.substr(at + 4, 4);
    std::string data = encoded.substr(at + 8, len);
    if (type == "IHDR") {
      // The header chunk begins with four bytes of width and four of height. A width of 100000 is
      // written as 00 01 86 A0.
      for (int i = 0; i < 4; ++i) {
        data[static_cast<size_t>(i)] = static_cast<char>(width >> (24 - 8 * i));
        data[static_cast<size_t>(4 + i)] = static_cast<char>(height >> (24 - 8 * i));
      }
    }
    if (type == "IDAT" && zeroIdatFirst) out += pngChunk("IDAT", "");
    // The checksum is computed anew, so a changed header still carries a matching one and can be
    // refused only for what it says.
    out += pngChunk(type, data);
    at += 12 + len;
  }
  return out;
}

TEST(ImageDecoding, AZeroLengthChunkDecodesCleanlyAndBrokenImagesAreRefused) {
  Image image;
  ASSERT_TRUE(decodePng(tinyPng(true), 1, image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{10, 20, 30, 40}));

  std::string damagedData = tinyPng(false);
  // The last 16 bytes are the data's checksum (4) and the end chunk (12), so 20 from the end is
  // the fourth-last byte of the data. The chunk's checksum is left as it was.
  damagedData[damagedData.size() - 20] ^= 0x55;  // inside the image data
  // Intact pixels under a wrong checksum: a decoder that skips the checksums
  // would read whatever a damaged chunk says.
  std::string badChecksum = tinyPng(false);
  badChecksum[badChecksum.size() - 13] ^= 0x55;  // the image data's checksum, before the end chunk
  // The cut at 40 bytes falls behind the signature (8) and the whole header chunk (25), 7 bytes
  // into the next chunk.
  const struct {
    const char* what;
    std::string bytes;
  } broken[] = {
      {"empty", ""},
      {"signature only", tinyPng(false).substr(0, 8)},
      {"cut in the middle", tinyPng(false).substr(0, 40)},
      {"damaged image data", damagedData},
      {"a chunk whose checksum does not match", badChecksum},
      {"a header far larger than any texture", tinyPng(false, 100000, 100000)},
  };
  for (const auto& b : broken) EXPECT_FALSE(decodePng(b.bytes, 1, image)) << b.what;
}

// Numbers a description cannot mean are refused, not converted (a float
// beyond int's range converted to int is undefined behaviour).
TEST(FontAtlas, ADescriptionWithImpossibleNumbersIsRefused) {
  const std::string box = "[0, 0, 0, 0, 20, 20, 1, 25, 22]";
  const auto description = [&](const std::string& width, const std::string& glyph) {
    return R"({"size": 32, "width": )" + width +
           R"(, "height": 64, "ascender": 30, "descender": -8, "lineHeight": 38, "glyphs": [)" + box + ", " + glyph +
           "]}";
  };
  // Each case spoils one number of the description accepted at the end. 4294967296 is 2^32 and
  // would wrap to codepoint 0 in 32 bits; 1e300 fits a double but not a float.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a width far beyond int", description("1.08333e+88", "[65, 0, 20, 0, 18, 24, 2, 24, 16]")},
      {"a fractional width", description("64.5", "[65, 0, 20, 0, 18, 24, 2, 24, 16]")},
      {"a negative codepoint", description("64", "[-65, 0, 20, 0, 18, 24, 2, 24, 16]")},
      {"a codepoint beyond Unicode", description("64", "[4294967296, 0, 20, 0, 18, 24, 2, 24, 16]")},
      {"an advance beyond float", description("64", "[65, 0, 20, 0, 18, 24, 2, 24, 1e300]")},
  };
  for (const auto& c : cases) {
    Font font;
    EXPECT_FALSE(font.loadMetrics(c.text)) << c.what;
  }
  Font font;
  EXPECT_TRUE(font.loadMetrics(description("64", "[65, 0, 20, 0, 18, 24, 2, 24, 16]")));
}

// Without its image the atlas keeps its glyphs: texts lay out as with it.
TEST(FontAtlas, ABrokenImageKeepsTheGlyphMetrics) {
  test::TestEnvironment env("font");
  const std::string folder = test::makeTempFolder("font");
  // The first eight bytes are the genuine PNG signature, so a check of the signature alone would
  // not notice the damage.
  std::ofstream(folder + "/atlas.png") << "\x89PNG\r\n\x1a\n broken";
  Font font;
  ASSERT_TRUE(font.loadMetrics(R"({"size": 32, "width": 64, "height": 64, "ascender": 30, "descender": -8,
      "lineHeight": 38, "glyphs": [[0, 0, 0, 0, 20, 20, 1, 25, 22], [65, 0, 20, 0, 18, 24, 2, 24, 16]]})"));
  font.setImagePath(folder + "/atlas.png");
  // Created after the path is set, so the message has to come from the texture() call below, which
  // must still return a texture.
  LogCapture log;
  ASSERT_TRUE(font.texture());
  EXPECT_TRUE(log.contains("[Font] Cannot read the glyph atlas image"));
  const Glyph* a = font.find('A', false);
  ASSERT_NE(a, nullptr) << "the metrics were thrown away";
  // Advances are kept relative to the font size: 16 / 32 = 0.5.
  EXPECT_FLOAT_EQ(a->advance, 0.5f);
  // Two glyphs are described but one is counted: the entry for codepoint 0 is left out.
  EXPECT_EQ(font.glyphCount(), 1u);
}

}  // namespace
}  // namespace qt
