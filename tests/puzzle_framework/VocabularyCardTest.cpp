/*
 * Checks the card that presents a word after a perfected puzzle: its kana, the romaji cells
 * beneath, the translation, the tap area and the spoken clip. Some tests put the card on the face
 * themselves through Card and call its setup methods one by one; the others win a test puzzle and
 * find the card the face made. Order matters on the card: romaji cells follow the drawn kana line
 * only if that line was set up before them, and a clip must be set up before it can be played.
 * Particle bursts serve as the sign that the word was spoken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/text/TextMesh.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "tests/puzzle_framework/PuzzleTestWorld.h"
#include "tests/support/FaceChange.h"
#include "text/LocalizationHandler.h"
#include "text/StringTables.h"
#include "text/TextFadeController.h"

namespace qt {
namespace {

using namespace test;

// The world must be built before the card, which is created on the face the box rests on.
struct Card {
  PuzzleTestWorld w;
  PuzzleVocabularyContainer* card = nullptr;
  explicit Card(const std::string& name) : w(name, {chain(3), chain(2)}) {
    card = BoxController::Instance().returnComponentOfNewPrefab<PuzzleVocabularyContainer>(
        Prefabs::Instance().puzzleVocabularyContainer, Vector3::zero(), true);
  }
};

struct RomajiCase {
  // Names the game world and also becomes the test's suffix, where GoogleTest accepts only
  // letters, digits and underscores, and each name just once per suite.
  const char* name;
  const char* kana;
  std::vector<std::string> romaji;
  // Expected centres on an even grid of 0.8 per character, centred on x = 0. Four characters stand
  // at -1.2, -0.4, 0.4 and 1.2; a cell spelling two of them takes the middle, so "kko" in がっこう
  // lands at 0.
  std::vector<float> xs;
  // Whether the first cell is the card's own romaji object. In the cases below it is when the
  // first cell spells a single kana, and not when it spells a pair.
  bool templateCellUsed;
};

// The fixture stays empty because each test builds its own world, named after its parameter.
class VocabularyRomaji : public ::testing::TestWithParam<RomajiCase> {};

TEST_P(VocabularyRomaji, OneCellPerSyllableCentredUnderItsKana) {
  const RomajiCase& c = GetParam();
  Card k(c.name);
  ASSERT_NE(k.card, nullptr);
  // The kana line is not set up here, so the cells fall on the even grid.
  k.card->createRomajiFromKana(c.kana);
  const auto& cells = k.card->romajiCells();
  ASSERT_EQ(cells.size(), c.romaji.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->content(), c.romaji[i]) << "cell " << i;
    EXPECT_NEAR(cells[i]->transform().localPosition().x, c.xs[i], 1e-4f) << "cell " << i;
    EXPECT_EQ(cells[i]->color, SharedLooks::Instance().materialReference.goldColor);
    // Cells made on the fly must match the card's own one: same colour, and a direct child of the
    // card, so that local positions compare.
    EXPECT_EQ(&cells[i]->transform().parent()->gameObject(), &k.card->gameObject());
  }
  // A case without cells has no first one to look at.
  if (!cells.empty()) {
    EXPECT_EQ(cells[0] == k.card->romaji, c.templateCellUsed);
  }
}

// Where the reading stops early, the characters left over still count for the grid: う月み gives one
// cell, yet it stands at -0.8 as the first of three.
INSTANTIATE_TEST_SUITE_P(
    Cases, VocabularyRomaji,
    ::testing::Values(
        RomajiCase{"threeKana", "つきよ", {"tsu", "ki", "yo"}, {-0.8f, 0, 0.8f}, true},
        RomajiCase{"pairFirst", "きゃく", {"kya", "ku"}, {-0.4f, 0.8f}, false},
        RomajiCase{"pairLater", "ときょ", {"to", "kyo"}, {-0.8f, 0.4f}, true},
        RomajiCase{"katakanaPair", "リョカ", {"ryo", "ka"}, {-0.4f, 0.8f}, false},
        RomajiCase{"smallTsuBeforePo", "いっぽ", {"i", "ppo"}, {-0.8f, 0.4f}, true},
        RomajiCase{"smallTsuHoldsTheNextConsonant", "がっこう", {"ga", "kko", "u"}, {-1.2f, 0, 1.2f}, true},
        RomajiCase{"smallTsuBeforeAContraction", "まっちゃ", {"ma", "t", "cha"}, {-1.2f, -0.4f, 0.8f}, true},
        RomajiCase{"smallTsuWithNothingToHoldEndsTheRow", "いっあ", {"i"}, {-0.8f}, true},
        RomajiCase{"kanjiEndsTheRow", "う月み", {"u"}, {-0.8f}, true}, RomajiCase{"empty", "", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// On the card as the face builds it the kana line is drawn first: each
// romaji cell then stands under the kana it spells as that line draws them
// (closer than the even 0.8 grid), a pair under the border of its two kana.
struct DrawnRomajiCase {
  const char* name;
  const char* kana;
  // Indices count characters from 0, so しゃ in でんしゃえき is {2, 3} and the え after it is 4.
  std::vector<std::vector<int>> kanaOfCell;  // the kana each cell spells
};

class VocabularyDrawnRomaji : public ::testing::TestWithParam<DrawnRomajiCase> {};

TEST_P(VocabularyDrawnRomaji, EachCellUnderTheKanaAsDrawn) {
  const DrawnRomajiCase& c = GetParam();
  Card k(c.name);
  ASSERT_NE(k.card, nullptr);
  // Must come before the romaji, which take their places from this line once it is laid out.
  k.card->setupKana(c.kana);
  k.card->createRomajiFromKana(c.kana);
  TextMesh* line = k.card->kana->textMesh();
  ASSERT_NE(line, nullptr);
  const std::vector<Vector2>& spans = line->layout().spans;
  // The spans are measured within the line, so its own offset on the card is added to compare with
  // cell positions.
  const float lineX = k.card->kana->transform().localPosition().x;
  const auto& cells = k.card->romajiCells();
  ASSERT_EQ(cells.size(), c.kanaOfCell.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    // Averages the centres of the kana a cell spells. Two kana spanning 0 to 1 and 1 to 2 have
    // centres 0.5 and 1.5, which gives 1, their shared border.
    float sum = 0;
    for (int kana : c.kanaOfCell[i])
      sum += (spans[static_cast<size_t>(kana)].x + spans[static_cast<size_t>(kana)].y) / 2;
    const float expected = lineX + sum / static_cast<float>(c.kanaOfCell[i].size());
    EXPECT_NEAR(cells[i]->transform().localPosition().x, expected, 1e-3f) << "cell " << i;
  }
  // The outermost cells stand within the drawn line, not beside it.
  const float left = lineX + spans.front().x, right = lineX + spans.back().y;
  EXPECT_GT(cells.front()->transform().localPosition().x, left);
  EXPECT_LT(cells.back()->transform().localPosition().x, right);
}

INSTANTIATE_TEST_SUITE_P(Cases, VocabularyDrawnRomaji,
                         ::testing::Values(DrawnRomajiCase{"fiveKana", "ながれぼし", {{0}, {1}, {2}, {3}, {4}}},
                                           DrawnRomajiCase{"pairInside", "でんしゃえき", {{0}, {1}, {2, 3}, {4}, {5}}},
                                           DrawnRomajiCase{"pairFirst", "きょうと", {{0, 1}, {2}, {3}}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LanguageCase {
  const char* name;
  int language;
  const char* translation;
};

class VocabularyTranslation : public ::testing::TestWithParam<LanguageCase> {};

// Goes the whole way through the face: one move against an ideal of 1 perfects the puzzle, and the
// victory brings the card after the face's wait of 1 s, hence the 1.1 s step.
TEST_P(VocabularyTranslation, ThePerfectedPuzzleShowsKanaRomajiAndTheMeaning) {
  const LanguageCase& c = GetParam();
  PuzzleTestWorld w(c.name, {chain(3), chain(2)});
  SaveData::runtime.settings.language = c.language;
  // Has to be set before the victory, because the card's word is looked up from this element's
  // keyword.
  w.g.world(0).elements[0].contentKeyword = "voc_tsuki";
  TestPuzzleFace* face = w.enter(1);
  face->move();
  face->puzzleVictory();
  w.seconds(1.1f);
  auto* card = w.onFace<PuzzleVocabularyContainer>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->kana->content(), "つき");
  EXPECT_EQ(card->kana->color, SharedLooks::Instance().materialReference.goldColor);
  EXPECT_EQ(card->translation->content(), c.translation);
  ASSERT_EQ(card->romajiCells().size(), 2u);
  EXPECT_EQ(card->romajiCells()[0]->content(), "tsu");
  EXPECT_EQ(card->romajiCells()[1]->content(), "ki");
  // Length counts characters, not bytes: つき takes six bytes in UTF-8. The tap area's width below
  // has the same value.
  EXPECT_EQ(card->kanaLength, 2);
  EXPECT_EQ(card->boxCollider->size, Vector3(2, 2, 1)) << "the tap area spans the word";
}

INSTANTIATE_TEST_SUITE_P(Languages, VocabularyTranslation,
                         ::testing::Values(LanguageCase{"german", Language::German, "Mond"},
                                           LanguageCase{"english", Language::English, "moon"},
                                           LanguageCase{"japaneseReadsEnglish", Language::Japanese, "moon"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VocabularyCard, AMissingKeywordLogsAndShowsAnEmptyCard) {
  for (const char* keyword : {"-", ""}) {
    PuzzleTestWorld w(std::string("missing") + (keyword[0] ? "dash" : "empty"), {chain(3), chain(2)});
    w.g.world(0).elements[0].contentKeyword = keyword;
    TestPuzzleFace* face = w.enter(1);
    face->move();
    // Opened before the victory so that the message logged on the way to the card is caught.
    LogCapture log;
    face->puzzleVictory();
    w.seconds(1.1f);
    EXPECT_TRUE(log.contains(std::string("[PuzzleFace] Vocabulary key is (") + keyword + ")"));
    auto* card = w.onFace<PuzzleVocabularyContainer>();
    ASSERT_NE(card, nullptr) << "the card is still shown";
    EXPECT_EQ(card->kana->content(), "");
    EXPECT_EQ(card->translation->content(), "");
    EXPECT_TRUE(card->romajiCells().empty());
    // With no kana the tap area has no width.
    EXPECT_FLOAT_EQ(card->boxCollider->size.x, 0);
    EXPECT_FALSE(card->audioClip);
  }
}

// A spoken clip for a word no table knows, present only for one test.
struct ScopedClip {
  std::filesystem::path file;
  explicit ScopedClip(const std::string& keyword)
      : file(std::filesystem::path(Resources::assetsRoot()) / "Sound" / "Vocabulary" / (keyword + ".wav")) {
    // Opening a file for writing does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    // A valid, silent 16-bit mono wave of 100 samples.
    const uint32_t dataBytes = 200;
    // Local to the constructor, so the file is flushed and closed before a test asks for the clip.
    std::ofstream out(file, std::ios::binary);
    // Each helper writes exactly as many bytes as the field is wide, since a WAV header is read by
    // fixed offsets.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts everything after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header and the 200 bytes of samples, 236 in all.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Uncompressed PCM, then one channel.
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second, which must agree with the rest: 44100 samples of 2 bytes each.
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(std::string(dataBytes, '\0').data(), dataBytes);
  }
  ~ScopedClip() {
    // The overload with an error code reports failure without throwing, as a destructor must not
    // throw.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
};

TEST(VocabularyCard, TheWordIsSpokenAfterItAppearsAndOnATapButNotWhileTheBoxTurns) {
  Card k("clip");
  // The file must exist before audioSetup looks for it, and it is removed again when the test
  // ends.
  const ScopedClip clip("voc_puzzle_framework_test");
  k.card->setupKana("つき");
  k.card->createRomajiFromKana("つき");
  k.card->audioSetup("voc_puzzle_framework_test");
  ASSERT_TRUE(k.card->audioClip);
  // The clip is kept as a path below the assets folder, without its extension.
  EXPECT_EQ(*k.card->audioClip, "Sound/Vocabulary/voc_puzzle_framework_test");
  EXPECT_EQ(k.card->particleShapeScale, Vector3(1.5f, 1.25f, 0));
  k.card->audioPlayInvoke(0.7f);
  // Still 0.1 s short of the delay; the next step passes it.
  k.w.seconds(0.6f);
  EXPECT_TRUE(k.card->particleBursts.empty());
  k.w.seconds(0.2f);
  ASSERT_EQ(k.card->particleBursts.size(), 1u);
  // The size of a burst is not fixed, so the whole range from 40 to 79 is accepted.
  EXPECT_GE(k.card->particleBursts[0], 40);
  EXPECT_LE(k.card->particleBursts[0], 79);

  k.card->OnMonoMouseUp();
  EXPECT_EQ(k.card->particleBursts.size(), 2u) << "a tap speaks again";
  // A turn has to block the tap even though the clip is loaded and has just played.
  test::announceFaceChange();
  k.card->OnMonoMouseUp();
  EXPECT_EQ(k.card->particleBursts.size(), 2u) << "not while the box turns";
  test::cancelFaceChange();
}

TEST(VocabularyCard, AWordWithoutClipStaysSilent) {
  Card k("no-clip");
  k.card->createRomajiFromKana("つき");
  k.card->audioSetup("voc_has_no_clip");
  EXPECT_FALSE(k.card->audioClip);
  // Both ways of speaking are tried, the delayed one and the tap, and neither may leave a burst
  // when no clip was found.
  k.card->audioPlayInvoke(0.7f);
  k.w.seconds(1.0f);
  k.card->OnMonoMouseUp();
  EXPECT_TRUE(k.card->particleBursts.empty());
}

}  // namespace
}  // namespace qt
