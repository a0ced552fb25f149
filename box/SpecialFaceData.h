#pragma once
#include "core/Direction.h"
#include "platform/Template.h"

namespace qt {

// A one-off face: its content template and the direction of the turn that shows it.
struct SpecialFaceData {
  TemplatePtr go;
  Direction direction = Direction::right;
  SpecialFaceData() = default;
  SpecialFaceData(TemplatePtr g, Direction d) : go(std::move(g)), direction(d) {}
};

}  // namespace qt
