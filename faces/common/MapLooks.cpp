/*
 * Builds flat meshes in the xy plane and hangs coloured shapes and fading labels on scene objects
 * for the faces. The mesh builders collect corners and triangle indices and pass them to flatMesh,
 * which gives the whole mesh one normal. Triangles wind clockwise as seen with x to the right and
 * y up; a new shape must keep that order to face the same way as the others.
 */
#include "faces/common/MapLooks.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "text/TextFadeController.h"

namespace qt::maplooks {

namespace {
// A mesh in the face plane, facing the camera.
MeshPtr flatMesh(std::vector<Vector3> v, std::vector<int> tri) {
  auto m = Mesh::create();
  // Counted before the move, after which the size of `v` can't be relied on; there has to be one
  // normal per vertex.
  const size_t n = v.size();
  m->setVertices(std::move(v));
  m->setNormals(std::vector<Vector3>(n, Vector3::back()));
  m->setTriangles(std::move(tri));
  return m;
}
}  // namespace

MeshPtr polygon(int sides, float outer, float inner, float startDegrees) {
  // Fewer than three corners enclose no area.
  sides = std::max(sides, 3);
  std::vector<Vector3> v;
  std::vector<int> tri;
  const auto corner = [&](int i, float r) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
    return Vector3(std::cos(a) * r, std::sin(a) * r, 0);
  };
  // Filled: a fan around vertex 0, so corner i is vertex i + 1. The modulo closes the fan: with 4
  // sides, i = 3 gives the triangle 0, 1, 4.
  if (inner <= 0) {
    v.push_back({0, 0, 0});
    for (int i = 0; i < sides; ++i) v.push_back(corner(i, outer));
    for (int i = 0; i < sides; ++i) tri.insert(tri.end(), {0, (i + 1) % sides + 1, i + 1});
  } else {
    for (int i = 0; i < sides; ++i) {
      v.push_back(corner(i, outer));
      v.push_back(corner(i, inner));
    }
    // Corner i owns vertices 2i (outer) and 2i + 1 (inner). With 4 sides, i = 3 joins 6 and 7 back
    // to 0 and 1.
    for (int i = 0; i < sides; ++i) {
      const int oc = 2 * i, ic = 2 * i + 1, on = 2 * ((i + 1) % sides), in = on + 1;
      tri.insert(tri.end(), {ic, on, oc, ic, in, on});
    }
  }
  return flatMesh(std::move(v), std::move(tri));
}

MeshPtr padlock() {
  std::vector<Vector3> v;
  std::vector<int> tri;
  const float lift = 0.08f;  // centres the whole lock on the origin
  const auto quad = [&](float x0, float y0, float x1, float y1) {
    const int b = static_cast<int>(v.size());
    v.insert(v.end(), {{x0, y0 + lift, 0}, {x1, y0 + lift, 0}, {x1, y1 + lift, 0}, {x0, y1 + lift, 0}});
    tri.insert(tri.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
  };
  quad(-0.4f, -0.5f, 0.4f, 0.05f);  // body
  // The shackle: a half ring standing on two short legs.
  constexpr float outer = 0.3f, inner = 0.17f, legTop = 0.12f;
  quad(-outer, 0.05f, -inner, legTop);
  quad(inner, 0.05f, outer, legTop);
  constexpr int steps = 16;
  // Sixteen segments of 11.25 degrees run from the right leg over to the left one. `quad` adds
  // `lift` itself, but these vertices are written directly and must add it here, or the arc would
  // come off its legs.
  for (int i = 0; i < steps; ++i) {
    const float a0 = kPi * static_cast<float>(i) / steps, a1 = kPi * static_cast<float>(i + 1) / steps;
    const int b = static_cast<int>(v.size());
    v.insert(v.end(), {{std::cos(a0) * outer, legTop + lift + std::sin(a0) * outer, 0},
                       {std::cos(a0) * inner, legTop + lift + std::sin(a0) * inner, 0},
                       {std::cos(a1) * inner, legTop + lift + std::sin(a1) * inner, 0},
                       {std::cos(a1) * outer, legTop + lift + std::sin(a1) * outer, 0}});
    tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  return flatMesh(std::move(v), std::move(tri));
}

MeshRenderer* addShape(Scene& s, SceneObject* parent, const char* name, MeshPtr mesh, const Color& color,
                       const Vector3& at, bool transparent) {
  SceneObject* o = s.createObject(name, parent ? &parent->transform() : nullptr);
  o->transform().setLocalPosition(at);
  auto* r = o->addComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  // A material for each shape, so recolouring one leaves the others alone.
  auto material = Material::create(transparent ? "Unlit/Transparent Color" : "Unlit/Color");
  material->name = name;
  material->setColor("_Color", color);
  r->setSharedMaterial(material);
  return r;
}

TextFadeController* addLabel(Scene& s, SceneObject* parent, const char* name, const std::string& key, const Vector3& at,
                             float fontSize, const Color& color, float width, float fadeDelay) {
  SceneObject* o = s.createObject(name, parent ? &parent->transform() : nullptr);
  o->transform().setLocalPosition(at);
  auto* mesh = o->addComponent<TextMesh>();
  mesh->alignment = TextAlignment::Center;
  auto* text = o->addComponent<TextFadeController>();
  text->keyword = key;
  // An empty key turns self-setup off, leaving the text to the caller.
  text->selfSetup = !key.empty();
  text->useCustomPosition = true;
  text->offset = at;
  text->showFadeIn = true;
  text->startDelay = fadeDelay;
  text->fadeSeconds = 0.8f;
  text->autoWidthToBoxSize = false;
  text->fontSize = fontSize;
  text->rectSize = {width, fontSize * 2.4f};
  text->color = color;
  return text;
}

}  // namespace qt::maplooks
