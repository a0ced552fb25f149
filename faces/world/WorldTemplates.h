#pragma once

namespace qt {

// The templates of the world map: icon, line, focus marker, name, bottom
// text, drifting particles, decoration moon and the word card.
void registerWorldTemplates();

}  // namespace qt
