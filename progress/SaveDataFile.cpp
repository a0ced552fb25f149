// The record as the save file's text: writing it, and reading a file over it.
#include "platform/Json.h"
#include "progress/SaveData.h"

namespace qt {

Json SaveData::toJson() const {
  Json j = Json::object();
  progress.writeOpenedTo(j);
  settings.writeTo(j);
  progress.writeSlotsTo(j);
  return j;
}

// Every field toJson writes, and only those.
bool SaveData::sameSavedFields(const SaveData& o) const { return progress == o.progress && settings == o.settings; }

std::string SaveData::SaveToString() const { return json::pretty(toJson()); }

void SaveData::overwriteFromJson(const Json& j) {
  if (!j.is_object()) throw JsonTypeError("the save file is not a JSON object");
  progress.readOpenedFrom(j);
  settings.readFrom(j);
  progress.readSlotsFrom(j);
}

}  // namespace qt
