#pragma once
// The templates of the story pages: golden item, paragraph, paragraph icon,
// separator line and the tutorial text of a tutorial page.
namespace qt {
void registerNarrativeTemplates();
}  // namespace qt
