#pragma once
// The card after a perfected puzzle: the word in kana, its romaji syllable by
// syllable under the kana, the translation, and the spoken word on a tap.
//
// No particle system is bound here yet: the card keeps the emitter's shape
// scale and the size of each sparkle burst for the renderer to read.
#include <optional>
#include <string>
#include <vector>

#include "input/MonoMouseBehaviour.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace qt {

class BoxCollider;
class TextFadeController;

class PuzzleVocabularyContainer : public NonLoadingMonoMouseBehaviour {
 public:
  static constexpr float kanaSpacing = 0.8f;

  BoxCollider* boxCollider = nullptr;
  int kanaLength = 0;
  TextFadeController* kana = nullptr;
  TextFadeController* romaji = nullptr;  // the first romaji cell; further cells are copies
  TextFadeController* translation = nullptr;
  // Builds a further romaji cell like the first; without it a cell copies the first one's text settings.
  TemplatePtr romajiCellTemplate;
  float vocabularyVolume = 1.0f;
  std::optional<std::string> audioClip;  // resource path of the word's clip, if there is one

  // The sparkles: emitter shape scale, and every burst emitted so far.
  Vector3 particleShapeScale;
  std::vector<int> particleBursts;

  void setupKana(const std::string& kanaString);
  void createRomajiFromKana(const std::string& kanaText);
  void setupTranslation(const std::string& translationString);
  void audioSetup(const std::string& keyword);
  void audioPlayInvoke(float seconds);
  void OnMonoMouseUp() override { playWord(); }

  // The romaji cells in row order (the template's own cell only when it carries a syllable).
  const std::vector<TextFadeController*>& romajiCells() const { return romajiCells_; }

  // x of a syllable cell on an even grid, for a card whose kana line does
  // not show the word: kana 0.8 apart centred on 0; a pair sits between its two kana.
  static float cellX(int kanaPosition, int kanaCount, bool pair);
  // Centre x (card units) of each kana as the kana line draws `kanaText`;
  // empty when the line does not show that text on one line.
  std::vector<float> drawnKanaCentres(const std::string& kanaText, int kanaCount) const;

 private:
  void playWord();
  TextFadeController* newRomajiCell();
  std::vector<TextFadeController*> romajiCells_;
};

}  // namespace qt
