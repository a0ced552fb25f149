/*
 * Reports where things appear on screen, in face units. visibleTexts lists the texts that can be
 * seen and drawnRectangle places a single mesh; both send corners through the object's transform
 * and ScreenMapping and keep the smallest upright rectangle around them. If a corner is not
 * visible, the text is left out or the mesh gives null. The state snapshot and the red goal check
 * both use the results, so "min" and "max" are a shared format.
 */
#include "app/VisibleTexts.h"

#include <algorithm>
#include <limits>

#include "core/AspectScaler.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"

namespace qt {

namespace {

// The first few characters of a text without a key, whole UTF-8 sequences only.
std::string opening(const std::string& text) {
  constexpr size_t kChars = 24;
  size_t i = 0, chars = 0;
  while (i < text.size() && chars < kChars) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The first byte tells how long the sequence is, so the cut never falls inside a valid
    // character: "né" is two characters in three bytes.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return text.substr(0, std::min(i, text.size()));
}

// Puts each parent's name in front, giving for example "Scene/SaveNotice". redGoalProblems
// searches these paths.
std::string pathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

Json visibleTexts(const Scene& scene, const Camera& camera) {
  Json out = Json::array();
  const Vector3 cameraForward = camera.transform().transformDirection(Vector3::forward());
  for (TextRenderer* text : scene.findAll<TextRenderer>()) {
    const SceneObject& o = text->gameObject();
    if (!o.activeInHierarchy() || !text->enabled() || text->text.empty()) continue;
    if (!camera.drawsLayer(o.layer())) continue;
    const Material* material = text->sharedMaterial().get();
    // The wipe goes from 0, fully shown, to 1, fully hidden; a text without a material counts as
    // shown.
    const float wipe = material ? material->getFloat("_MaskWipeControl") : 0.0f;
    if (wipe >= 1.0f) continue;
    // A text turned away from the camera (on a side face of the box) is not seen.
    const Vector3 normal = o.transform().transformDirection(Vector3::forward());
    // A text facing the same way as the camera gives 1 and one at right angles gives 0; the limit
    // of 0.5 lies at 60 degrees.
    if (Vector3::dot(normal, cameraForward) < 0.5f) continue;
    const TextLayoutResult& layout = text->layout();
    if (layout.quads.empty()) continue;
    // Starts inside out, so the first glyph sets both corners. The check for empty quads above
    // keeps these limits from being used as a size.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const GlyphQuad& q : layout.quads) {
      lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
      hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
    }
    bool clipped = false;
    Vector4 clip;
    if (material) {
      clip = material->getVector("_ClipRect");
      constexpr float slack = 0.01f;
      // A rectangle without width counts as no clipping. With a right edge at 3, glyphs reaching
      // 3.005 pass and those reaching 3.02 are clipped.
      if (clip.z > clip.x)
        clipped = lo.x < clip.x - slack || lo.y < clip.y - slack || hi.x > clip.z + slack || hi.y > clip.w + slack;
    }
    // The four corners through the camera into face units.
    Vector2 faceMin{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 faceMax{-faceMin.x, -faceMin.y};
    bool seen = true;
    // Two opposite corners would not do: on a tilted text the other two can reach further out.
    for (const Vector2& corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}}) {
      bool visible = false;
      const Vector2 face =
          ScreenMapping::FaceUnitsOnScreen(o.transform().transformPoint({corner.x, corner.y, 0}), &visible);
      seen = seen && visible;
      faceMin = {std::min(faceMin.x, face.x), std::min(faceMin.y, face.y)};
      faceMax = {std::max(faceMax.x, face.x), std::max(faceMax.y, face.y)};
    }
    if (!seen) continue;
    Json entry = Json::object();
    entry["key"] = text->labelKey.empty() ? opening(text->text) : text->labelKey;
    entry["text"] = text->text;
    entry["min"] = {faceMin.x, faceMin.y};
    entry["max"] = {faceMax.x, faceMax.y};
    entry["reveal"] = 1.0f - wipe;
    entry["color"] = {text->color.r, text->color.g, text->color.b, text->color.a};
    entry["clipped"] = clipped;
    // Where it runs past, in the text's own units: its glyphs and the clip.
    if (clipped) entry["clip"] = {{"glyphs", {lo.x, lo.y, hi.x, hi.y}}, {"rect", {clip.x, clip.y, clip.z, clip.w}}};
    entry["object"] = pathOf(o);
    out.push_back(entry);
  }
  return out;
}

// Null means not drawn: inactive, disabled, without a mesh, or with a corner out of view. Callers
// must test for it before reading "min" and "max".
Json drawnRectangle(const MeshRenderer& renderer) {
  const SceneObject& o = renderer.gameObject();
  if (!o.activeInHierarchy() || !renderer.enabled() || !renderer.mesh) return nullptr;
  const Bounds& b = renderer.mesh->bounds();
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the corner number choose max or min for x, y and z: 5 is binary 101, so
    // max x, min y, max z. Counting from 0 to 7 covers the whole bounding box.
    const Vector3 local{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                        corner & 4 ? b.max().z : b.min().z};
    bool visible = false;
    const Vector2 face = ScreenMapping::FaceUnitsOnScreen(o.transform().transformPoint(local), &visible);
    if (!visible) return nullptr;
    lo = {std::min(lo.x, face.x), std::min(lo.y, face.y)};
    hi = {std::max(hi.x, face.x), std::max(hi.y, face.y)};
  }
  return {{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}};
}

}  // namespace qt
