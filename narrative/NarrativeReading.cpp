/*
 * Keeps items and paragraphs as two numberings, which touchItem links through itemIds_.
 */
#include "narrative/NarrativeReading.h"

#include <cstddef>

namespace qt {

NarrativeReading::NarrativeReading(int paragraphCount)
    : itemIds_(static_cast<size_t>(paragraphCount > 0 ? paragraphCount : 0), -1) {}

int NarrativeReading::retrieveNewIndex(bool& last) {
  // Hands out the old count: of 3 paragraphs the third call returns 2 and sets last, since 2 + 1
  // == 3.
  const int index = revealed_++;
  last = index + 1 == paragraphCount();
  return index;
}

NarrativeReading::Touch NarrativeReading::touchItem(int item) {
  Touch touch;
  // Refusing a second touch also keeps revealed_ from passing paragraphCount().
  if (item < 0 || item >= paragraphCount() || itemTouched(item)) return touch;
  int& id = itemIds_[static_cast<size_t>(item)];
  id = retrieveNewIndex(touch.last);
  touch.paragraph = id;
  shown_ = id;
  return touch;
}

bool NarrativeReading::itemTouched(int item) const { return itemParagraph(item) >= 0; }

int NarrativeReading::itemParagraph(int item) const {
  if (item < 0 || item >= paragraphCount()) return -1;
  return itemIds_[static_cast<size_t>(item)];
}

bool NarrativeReading::show(int paragraph) {
  if (paragraph < 0 || paragraph >= revealed_) return false;
  shown_ = paragraph;
  return true;
}

NarrativeReading::IconState NarrativeReading::iconState(int paragraph) const {
  // Before the first touch shown_ is -1, so the second test keeps an index of -1 from counting as
  // active.
  if (paragraph == shown_ && paragraph >= 0) return IconState::Active;
  return paragraph >= 0 && paragraph < revealed_ ? IconState::Enabled : IconState::Disabled;
}

}  // namespace qt
