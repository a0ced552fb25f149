#pragma once
// Reads the largest pictures a face build decodes (the story pages' drawings,
// the sky's instruments) ahead on a thread of their own, starting once the
// first frame is up: no turn can ask for one before, and the reader's
// decoding and fresh memory slow the way to the first frame by a twentieth.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace qt {

class ReadAhead : public Component {
 public:
  std::vector<std::string> pictures;

 protected:
  void onUpdate() override;

 private:
  int updates_ = 0;
};

}  // namespace qt
