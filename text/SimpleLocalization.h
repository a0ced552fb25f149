#pragma once
#include <string>

#include "platform/Component.h"

namespace qt {

// Puts the current language's text of `key` into the text on its own object.
class SimpleLocalization : public Component {
 public:
  std::string key;

 protected:
  void onCreate() override;
};

}  // namespace qt
