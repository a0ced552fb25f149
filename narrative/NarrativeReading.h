#pragma once
// The reading of one story page: which golden items have been touched, how
// many paragraphs are revealed, which one is shown, and what each paragraph
// icon shows. Paragraphs are revealed in authored order whichever item is
// touched; an item only decides when. Plain state that the face asks.
#include <vector>

namespace qt {

class NarrativeReading {
 public:
  enum class IconState { Disabled = 0, Enabled = 1, Active = 2 };

  struct Touch {
    int paragraph = -1;  // the paragraph the item reveals
    bool last = false;   // it is the page's last paragraph
  };

  explicit NarrativeReading(int paragraphCount = 0);

  int paragraphCount() const { return static_cast<int>(itemIds_.size()); }
  // touchTextIndices: the number of paragraphs revealed so far.
  int revealed() const { return revealed_; }
  bool finished() const { return paragraphCount() > 0 && revealed_ == paragraphCount(); }

  // The item's first touch gives it the next paragraph and shows it; a
  // touched item (or an index outside the page) answers paragraph -1.
  Touch touchItem(int item);
  bool itemTouched(int item) const;
  // The paragraph an item revealed, -1 before its touch.
  int itemParagraph(int item) const;

  // Shows a revealed paragraph again (an icon was chosen); false if it is not revealed yet.
  bool show(int paragraph);
  int shownParagraph() const { return shown_; }
  IconState iconState(int paragraph) const;

 private:
  int retrieveNewIndex(bool& last);

  std::vector<int> itemIds_;  // per item: the paragraph it revealed, -1 before
  int revealed_ = 0;
  int shown_ = -1;
};

}  // namespace qt
