#pragma once

namespace qt {

// The overview's content (universe and sky buttons, boat, water line) and the
// shop face's content.
void registerOverviewTemplates();

}  // namespace qt
