#pragma once
#include <string>

#include "text/LocalizationHandler.h"

namespace qt {

// Shorthand for the current language's text of a key ("" for the empty key).
struct Localization {
  static std::string returnContent(const std::string& label) {
    return label.empty() ? std::string() : LocalizationHandler::Instance().returnContent(label);
  }
};

}  // namespace qt
