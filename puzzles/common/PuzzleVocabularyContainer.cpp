/*
 * Fills the vocabulary card and speaks its word. The kana line has to be set first, because
 * createRomajiFromKana measures the drawn text to place its cells and falls back to an even grid
 * when that text differs. The same call stores kanaLength, which audioSetup turns into the tap
 * area and sparkle shape, so audioSetup comes after it. A tap and the delayed audioPlayInvoke both
 * end in playWord, which needs the clip path audioSetup found.
 */
#include "puzzles/common/PuzzleVocabularyContainer.h"

#include "audio/SoundBank.h"
#include "audio/SoundManager.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "core/SharedLooks.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/text/TextMesh.h"
#include "text/RomajiConverter.h"
#include "text/TextFadeController.h"
#include "text/Utf.h"

namespace qt {

namespace {
// The card's gold, paler on a red puzzle's lacquer so it still reads.
Color cardGold() {
  Main& main = Main::Instance();
  const bool red = main.getWorldEditor().puzzleTypeOf(main.getElement()) == WorldEditor::WorldType::Red;
  return SharedLooks::Instance().materialReference.goldOn(red);
}
}  // namespace

void PuzzleVocabularyContainer::setupKana(const std::string& kanaString) {
  if (!kana) return;
  kana->setupManually(kanaString, {.autoWidth = true});
  kana->setColor(cardGold());
}

void PuzzleVocabularyContainer::setupTranslation(const std::string& translationString) {
  if (translation) translation->setupManually(translationString, {.autoWidth = true});
}

// The grid is centred by taking off half its full width: three kana stand at -0.8, 0 and 0.8. A
// pair is given by the position of its second kana, so a pair at 1 moves back half a step to -0.4,
// midway between kana 0 and 1.
float PuzzleVocabularyContainer::cellX(int kanaPosition, int kanaCount, bool pair) {
  const float x = static_cast<float>(kanaPosition) * kanaSpacing - static_cast<float>(kanaCount - 1) * kanaSpacing / 2;
  return pair ? x - kanaSpacing / 2 : x;
}

std::vector<float> PuzzleVocabularyContainer::drawnKanaCentres(const std::string& kanaText, int kanaCount) const {
  // The kana line lays its characters out with the font's own advances
  // (about 0.6 apart at its size, not the 0.8 of an even grid): read them,
  // so each cell stands under the kana it spells.
  if (!kana) return {};
  TextMesh* mesh = kana->textMesh();
  if (!mesh || mesh->text != kanaText) return {};
  const TextLayoutResult& layout = mesh->layout();
  // xOf indexes the centres by kana position, so there has to be one span per UTF-16 unit. Any
  // mismatch gives an empty list and with it the even grid.
  if (static_cast<int>(layout.spans.size()) != kanaCount || layout.lineCount != 1) return {};
  const Vector3 origin = kana->transform().localPosition();
  const float scale = kana->transform().localScale().x;
  std::vector<float> centres;
  centres.reserve(layout.spans.size());
  // A span holds the left and right edge in the text's own units; its midpoint is scaled and
  // shifted into card units. With origin 0.1, scale 2 and a span from 0.2 to 0.8 the centre is 0.1
  // + 0.5 * 2 = 1.1.
  for (const Vector2& span : layout.spans) centres.push_back(origin.x + (span.x + span.y) * 0.5f * scale);
  return centres;
}

void PuzzleVocabularyContainer::createRomajiFromKana(const std::string& kanaText) {
  const std::u16string units = utf8ToUtf16(kanaText);
  // Counted in UTF-16 units, not bytes, and stored before the romaji check because audioSetup
  // needs it even on a card without a romaji line.
  kanaLength = static_cast<int>(units.size());
  romajiCells_.clear();
  if (!romaji) return;
  const float y = romaji->transform().localPosition().y;
  // Every cell stands at the card texts' depth, in front of the card's panel.
  const float z = romaji->transform().localPosition().z;
  const std::vector<float> centres = drawnKanaCentres(kanaText, kanaLength);
  const auto xOf = [&](int position, bool pair) {
    if (centres.empty()) return cellX(position, kanaLength, pair);
    const auto at = static_cast<size_t>(position);
    return pair && at > 0 ? (centres[at - 1] + centres[at]) * 0.5f : centres[at];
  };
  const Color gold = cardGold();
  for (const RomajiConverter::Syllable& syllable : RomajiConverter::splitSyllables(units)) {
    TextFadeController* cell = romaji;
    // The template's own cell carries the first kana only; a pair starting there goes to a copy.
    if (syllable.kanaPosition != 0) {
      cell = newRomajiCell();
      // Without a cell the row ends here: the syllables already placed stay, the rest are left
      // out.
      if (!cell) break;
    }
    cell->transform().setLocalPosition(Vector3(xOf(syllable.kanaPosition, syllable.pair), y, z));
    cell->transform().setLocalRotation(Quaternion::identity());
    cell->setupManually(syllable.romaji, {});
    cell->setColor(gold);
    romajiCells_.push_back(cell);
  }
}

TextFadeController* PuzzleVocabularyContainer::newRomajiCell() {
  if (romajiCellTemplate) {
    SceneObject* copy = scene().instantiate(romajiCellTemplate, &transform());
    if (auto* cell = copy ? copy->getComponentInChildren<TextFadeController>(true) : nullptr) return cell;
    Log::error("[PuzzleVocabularyContainer] The romaji cell template has no fading text.");
    return nullptr;
  }
  // No template to copy, so a bare text object takes over the first cell's settings by hand. A new
  // setting on the first cell has to be added to this list to reach the copies. Text, place and
  // final colour come from the caller.
  SceneObject* copy = scene().createObject(romaji->gameObject().name(), &transform());
  auto* cell = copy->addComponent<TextFadeController>();
  cell->offset = romaji->offset;
  cell->fadeSeconds = romaji->fadeSeconds;
  cell->startDelay = romaji->startDelay;
  cell->autoWidthToBoxSize = romaji->autoWidthToBoxSize;
  cell->fontSize = romaji->fontSize;
  cell->rectSize = romaji->rectSize;
  cell->color = romaji->color;
  return cell;
}

void PuzzleVocabularyContainer::audioSetup(const std::string& keyword) {
  if (!boxCollider) boxCollider = getComponent<BoxCollider>();
  const float length = static_cast<float>(kanaLength);
  // One unit of width per kana: a three-kana word gets a box 3 wide and a sparkle shape 2.25 wide.
  if (boxCollider) boxCollider->size = Vector3(length, 2, 1);
  particleShapeScale = Vector3(length * 0.75f, 1.25f, 0);
  const std::string path = VocabularyClip::getPath(keyword);
  // A missing clip clears the previous word's path, so playWord stays silent instead of speaking
  // the wrong word.
  if (Resources::locate(path, {".wav", ".ogg"}))
    audioClip = path;
  else
    audioClip.reset();
}

// The clip and the turning box are checked when the delay runs out, not when the call is
// scheduled.
void PuzzleVocabularyContainer::audioPlayInvoke(float seconds) {
  invoke(
      "playWord", [this] { playWord(); }, seconds);
}

void PuzzleVocabularyContainer::playWord() {
  if (!audioClip || BoxEvents::Instance().faceChanging()) return;
  SoundManager::Instance().playInPool(vocabularyVolume, *audioClip);
  particleBursts.push_back(Random::range(40, 80));
}

}  // namespace qt
