/*
 * Builds the template objects of a story page in code: golden item, paragraph, paragraph icon,
 * dividing line and tutorial hint. Each builder creates a fresh object in the scene it is given,
 * adds the components with their fixed looks and returns the root; what differs from page to page
 * is left open. The registration at the end only hands the builders over by name, so it has to run
 * before one of those names is asked for.
 */
#include "narrative/NarrativeTemplates.h"

#include <cmath>

#include "narrative/NarrativeShapes.h"
#include "narrative/NarrativeText.h"
#include "narrative/TouchTextRuntime.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {

// A flat ring between two radii, facing the camera.
MeshPtr ringMesh(float inner, float outer, int segments) {
  auto mesh = Mesh::create();
  std::vector<Vector3> v;
  std::vector<int> t;
  // Runs one step past the last segment, so the first pair of points is repeated at the full turn:
  // 32 segments give 33 pairs, 66 vertices. The last segment can then use the next pair like the
  // others, without wrapping round.
  for (int i = 0; i <= segments; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
    v.emplace_back(std::cos(a) * inner, std::sin(a) * inner, 0.0f);
    v.emplace_back(std::cos(a) * outer, std::sin(a) * outer, 0.0f);
  }
  for (int i = 0; i < segments; ++i) {
    const int b = 2 * i;
    // Even indices lie on the inner circle, odd ones on the outer. Segment 0 gives the triangles
    // 0, 2, 1 and 1, 2, 3, both with the same winding; swapping two indices would turn that
    // triangle's normal round.
    t.insert(t.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
  }
  mesh->setVertices(std::move(v));
  mesh->setTriangles(std::move(t));
  mesh->recalculateNormals();
  return mesh;
}

// The identity matrices keep each part where it was modelled, so parts centred on the origin end
// up concentric.
MeshPtr combined(const std::vector<MeshPtr>& parts) {
  std::vector<CombineInstance> instances;
  for (const MeshPtr& p : parts) instances.push_back({p.get(), Matrix4x4::identity()});
  return Mesh::combine(instances);
}

SceneObject* buildTouchTextRuntime(Scene& s) {
  SceneObject* root = s.createObject("TouchTextRuntimePrefab");
  SceneObject* gold = s.createObject("Gold", &root->transform());
  auto* leaf = gold->addComponent<MeshRenderer>();
  leaf->setSharedMaterial(MaterialLibrary::get("goldMedium"));
  leaf->sortingOrder = 1;
  SceneObject* sparkles = s.createObject("Sparkles", &root->transform());
  // Slightly in front of the gold and with a higher sorting order, so the sparkles are drawn over
  // the leaf.
  sparkles->transform().setLocalPosition({0, 0, -0.02f});
  auto* p = sparkles->addComponent<ParticleSystem>();
  p->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
  p->sortingOrder = 2;
  p->playOnAwake = false;
  // Sparkles already in the air stay where they were emitted when the item moves.
  p->simulationSpace = SimulationSpace::World;
  p->startLifetime = MinMax(0.8f, 2.2f);
  // At most 0.25 units per second over 2.2 seconds, so the start speed alone carries a sparkle no
  // further than 0.55 units, and drag shortens that.
  p->startSpeed = MinMax(0.02f, 0.25f);
  p->startSize = MinMax(0.04f, 0.14f);
  p->startColor = {1.0f, 0.86f, 0.52f, 0.9f};
  p->startColor2 = {1.0f, 0.97f, 0.84f, 0.8f};
  p->randomizeDirection = 1.0f;
  p->drag = 0.6f;
  p->driftStrength = 0.08f;
  p->fadeIn = 0.2f;
  p->fadeOut = 0.5f;
  p->sizeOverLifetimeEnd = 0.3f;
  p->maxParticles = 400;
  root->addComponent<TouchTextRuntime>();
  return root;
}

SceneObject* buildParagraph(Scene& s) {
  SceneObject* o = s.createObject("NarrativeTextProPrefab");
  auto* mesh = o->addComponent<TextMesh>();
  mesh->alignment = TextAlignment::Center;
  mesh->wordWrapping = true;
  mesh->lineSpacing = 1.15f;
  o->addComponent<NarrativeTextFader>();
  return o;
}

SceneObject* buildTextIcon(Scene& s) {
  SceneObject* o = s.createObject("TextIconPrefab");
  // The tap area is wider than the largest drawing, whose ring ends at 0.23.
  o->addComponent<SphereCollider>()->radius = 0.3f;
  auto* r = o->addComponent<MeshRenderer>();
  r->setSharedMaterial(MaterialLibrary::get("goldSmall"));
  auto* icon = o->addComponent<NarrativeTextIcon>();
  // Hidden: a thin silver ring; revealed: a gold dot; shown: the dot in a ring.
  static const MeshPtr disabled = ringMesh(0.1f, 0.14f, 32);
  static const MeshPtr enabled = Mesh::disc(0.13f, 32);
  // The dot ends at 0.13 and the ring starts at 0.19, which leaves a visible gap of 0.06. The
  // three meshes are static: made at the first call, then shared by all icons.
  static const MeshPtr active = combined({Mesh::disc(0.13f, 32), ringMesh(0.19f, 0.23f, 40)});
  icon->meshDisabled = disabled;
  icon->meshEnabled = enabled;
  icon->meshActive = active;
  return o;
}

SceneObject* buildTextLine(Scene& s) {
  SceneObject* o = s.createObject("NarrativeTextLinePrefab");
  auto* r = o->addComponent<MeshRenderer>();
  // A quad of one by one, so the object's scale is directly the line's width and height.
  r->mesh = Mesh::quad(1, 1);
  r->setSharedMaterial(MaterialLibrary::get("goldBig"));
  o->addComponent<NarrativeTextLine>();
  return o;
}

SceneObject* buildTutorialText(Scene& s) {
  SceneObject* o = s.createObject("TextFadeTutNarrativePrefab");
  auto* mesh = o->addComponent<TextMesh>();
  mesh->alignment = TextAlignment::Center;
  auto* text = o->addComponent<TextFadeController>();
  // Uses the paragraph's own height, so the hint stands where the first paragraph will appear;
  // NarrativeFace hides it when a paragraph is shown.
  text->offset = Vector3(0, NarrativeTextFader::posY, -0.1f);
  text->useCustomPosition = true;
  // It places itself in the paragraph's box (the page only gives it its text),
  // with the paragraph's margins.
  text->selfSetup = true;
  text->widthMargin = 0.5f;
  text->fontSize = 0.3f;
  text->color = NarrativeTextFader::hintInkColor;
  text->showFadeIn = true;
  text->startDelay = 1.0f;
  return o;
}

}  // namespace

void registerNarrativeTemplates() {
  Resources::registerTemplate("Narrative/TouchTextRuntimePrefab", buildTouchTextRuntime);
  Resources::registerTemplate("Narrative/TextIconPrefab", buildTextIcon);
  Resources::registerTemplate("Narrative/NarrativeTextLinePrefab", buildTextLine);
  Resources::registerTemplate("Text/NarrativeTextProPrefab", buildParagraph);
  Resources::registerTemplate("Text/TextFadeTutNarrativePrefab", buildTutorialText);
}

}  // namespace qt
