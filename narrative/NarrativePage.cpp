/*
 * Parses a page's JSON into a NarrativePage, or into an error text that names the faulty entry.
 * The small readers throw JsonTypeError at the first bad value, and parseNarrativePage catches it,
 * so callers get a result with either a page or an error. Defaults are set before reading, and a
 * key left out keeps them.
 */
#include "narrative/NarrativePage.h"

#include "platform/Json.h"

namespace qt {

namespace {

// Items lie just in front of the artwork; the file gives only x and y.
constexpr float kItemZ = -0.05f;

Vector2 readPoint(const Json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw JsonTypeError(what + ": expected [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

// Only x and y come from the file; z is always taken from the fallback. With a fallback z of
// -0.05, [1, 2] becomes (1, 2, -0.05). A missing key returns the fallback whole.
Vector3 readPosition(const Json& object, const char* key, const Vector3& fallback, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  const Vector2 p = readPoint(*it, where + key);
  return {p.x, p.y, fallback.z};
}

ShapeMesh readShape(const Json& setup, const std::string& where) {
  std::string name = "Circle";
  json::readField(setup, "shape", name);
  if (name == "Circle") return ShapeMesh::Circle;
  if (name == "Quad") return ShapeMesh::Quad;
  if (name == "Custom") return ShapeMesh::Custom;
  throw JsonTypeError(where + "shape is Circle, Quad or Custom, not " + name);
}

CustomCapsuleCollider readCapsule(const Json& j, const std::string& where) {
  if (!j.is_object()) throw JsonTypeError(where + "capsules: expected objects");
  CustomCapsuleCollider c;
  // Must be set before readPosition, which carries this z over into the result.
  c.position.z = kItemZ;
  c.position = readPosition(j, "position", c.position, where + "capsule ");
  json::readField(j, "rotation", c.rotation);
  json::readField(j, "width", c.width);
  json::readField(j, "height", c.height);
  // Width is the radius and must be above zero; a height of 0 is accepted, a negative one is not.
  if (c.width <= 0 || c.height < 0) throw JsonTypeError(where + "a capsule needs a positive width");
  return c;
}

TouchTextSetup readSetup(const Json& j, size_t index) {
  const std::string where = "touchTexts[" + std::to_string(index) + "]: ";
  if (!j.is_object()) throw JsonTypeError(where + "expected an object");
  TouchTextSetup s;
  s.position.z = kItemZ;
  try {
    json::readField(j, "useChildTransformation", s.useChildTransformation);
    s.position = readPosition(j, "position", s.position, where);
    json::readField(j, "size", s.size);
    s.shapeMesh = readShape(j, where);
    json::readField(j, "angle", s.shapeAngle);
    json::readField(j, "useMeshCollider", s.useMeshCollider);
    json::readField(j, "keyword", s.keyword);
  } catch (const JsonTypeError& e) {
    const std::string what = e.what();
    // Some messages already begin with the item's prefix, such as "touchTexts[2]: " from
    // readShape, and others lack it. Testing for it at the very start adds it exactly once.
    throw JsonTypeError(what.rfind(where, 0) == 0 ? what : where + what);
  }
  if (s.size <= 0) throw JsonTypeError(where + "size must be positive");
  if (const auto it = j.find("outline"); it != j.end()) {
    if (!it->is_array()) throw JsonTypeError(where + "outline: expected an array of [x, y]");
    for (const Json& p : *it) s.customOutline.push_back(readPoint(p, where + "outline"));
  }
  // Fewer than three points enclose no area. An outline on a Circle or Quad is still read and
  // kept, but its length is not checked.
  if (s.shapeMesh == ShapeMesh::Custom && s.customOutline.size() < 3)
    throw JsonTypeError(where + "a Custom shape needs an outline of at least three points");
  if (const auto it = j.find("capsules"); it != j.end()) {
    if (!it->is_array()) throw JsonTypeError(where + "capsules: expected an array");
    for (const Json& c : *it) s.customCapsuleColliders.push_back(readCapsule(c, where));
  }
  return s;
}

}  // namespace

NarrativePageResult parseNarrativePage(const std::string& text) {
  NarrativePageResult result;
  const auto parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  const Json& j = *parsed;
  try {
    // Filled as a local and moved into the result only at the end, so an error halfway leaves
    // result.page empty and the result tests false.
    NarrativePage page;
    json::readField(j, "artwork", page.artwork);
    if (const auto it = j.find("artworkSize"); it != j.end()) page.artworkSize = readPoint(*it, "artworkSize");
    page.artworkPosition = readPosition(j, "artworkPosition", page.artworkPosition, "");
    json::readField(j, "disableShrinking", page.disableShrinking);
    if (const auto it = j.find("reference"); it != j.end()) {
      if (!it->is_object()) throw JsonTypeError("reference: expected an object");
      PageReference r;
      r.position = readPosition(*it, "position", r.position, "reference ");
      json::readField(*it, "angle", r.angle);
      json::readField(*it, "scale", r.scale);
      page.reference = r;
    }
    if (const auto it = j.find("touchTexts"); it != j.end()) {
      if (!it->is_array()) throw JsonTypeError("touchTexts: expected an array");
      for (size_t i = 0; i < it->size(); ++i) page.touchTextSetups.push_back(readSetup((*it)[i], i));
    }
    // Checked after the whole object is read, so it does not matter whether the file lists the
    // reference before or after the items.
    for (const TouchTextSetup& s : page.touchTextSetups)
      if (s.useChildTransformation && !page.reference)
        throw JsonTypeError("an item placed by the first child needs a \"reference\"");
    result.page = std::move(page);
  } catch (const JsonTypeError& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace qt
