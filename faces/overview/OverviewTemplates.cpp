/*
 * Builds the overview's prefabs in code and registers the builders with Resources by name.
 * buildOverview hangs three universe buttons, three sky buttons, the boat and the water line
 * manager on one root. The buttons are built in their open look, and OverviewFaceManager later
 * closes those that are not available. The water line and the shop face are prefabs of their own.
 */
#include "faces/overview/OverviewTemplates.h"

#include <cmath>

#include "core/SharedLooks.h"
#include "faces/common/MapLooks.h"
#include "faces/overview/OverviewFaceManager.h"
#include "faces/shop/ShopContent.h"
#include "input/SwipeController.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {

// OverviewButton::updateProgress repeats this width as 1.6 when it places the fill, so the two
// must change together.
constexpr float kBarWidth = 1.6f;
// Universe 0 at the foot, the later ones above it, as the player climbs.
constexpr float kUniverseY[] = {-3.4f, 0.4f, 4.2f};
// One title per entry of kUniverseY; both are indexed by universe without a check, so u must be 0,
// 1 or 2.
const char* const kUniverseTitles[] = {"shop_kuro_title", "shop_midori_title", "shop_aka_title"};

OverviewButton* buildUniverseButton(Scene& s, SceneObject* root, int u) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* o = s.createObject("UniverseButton" + std::to_string(u), &root->transform());
  o->transform().setLocalPosition({0, kUniverseY[u], 0});
  o->addComponent<SphereCollider>()->radius = 1.1f;
  auto* button = o->addComponent<OverviewButton>();
  button->targetUniverse = u;
  button->representation =
      maplooks::addShape(s, o, "Button", maplooks::polygon(64, 0.75f, 0.6f), m.goldColor, {0, 0, -0.05f});
  maplooks::addShape(s, o, "Core", Mesh::disc(0.32f, 40), m.goldColor, {0, 0, -0.05f});
  button->title = maplooks::addLabel(s, o, "Title", kUniverseTitles[u], {0, -1.05f, -0.1f}, 0.36f, m.goldColor, 4.0f);
  // Back and fill hang under one object, so deactivate can hide both at once.
  // OverviewButton::setup finds the back by its name, BarBack, to leave its colour alone.
  SceneObject* bar = s.createObject("Bar", &o->transform());
  button->bar = bar;
  maplooks::addShape(s, bar, "BarBack", Mesh::quad(kBarWidth, 0.07f), m.silverColor.withAlpha(0.45f),
                     {0, -1.55f, -0.05f}, true);
  button->loadRend =
      maplooks::addShape(s, bar, "BarFill", Mesh::quad(kBarWidth, 0.07f), m.goldColor, {0, -1.55f, -0.07f});
  // Where the bar would be, a closed universe says it is still to come.
  button->coming = maplooks::addLabel(s, o, "Coming", "shop_coming", {0, -1.55f, -0.1f}, 0.26f, m.silverColor, 4.0f);
  button->coming->gameObject().setActive(false);
  return button;
}

OverviewSkyButton* buildSkyButton(Scene& s, SceneObject* root, int u) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* o = s.createObject("SkyButton" + std::to_string(u), &root->transform());
  o->transform().setLocalPosition({2.3f, kUniverseY[u] + 0.9f, 0});
  // This sphere stays clear of the same universe's button: the centres are about 2.47 units apart
  // and the radii add up to 1.7.
  o->addComponent<SphereCollider>()->radius = 0.6f;
  auto* sky = o->addComponent<OverviewSkyButton>();
  sky->targetUniverse = u;
  sky->iconMeshRenderers = {
      maplooks::addShape(s, o, "Star", maplooks::polygon(4, 0.3f, 0, 90), m.goldColor, {0, 0, -0.05f}),
      maplooks::addShape(s, o, "Ring", maplooks::polygon(40, 0.42f, 0.37f), m.goldColor, {0, 0, -0.05f})};
  for (int i = 0; i < 4; ++i) {
    SceneObject* ray = s.createObject("Ray" + std::to_string(i), &o->transform());
    ray->transform().setLocalPosition({0, 0, -0.04f});
    ray->transform().setLocalRotation(Quaternion::angleAxis(45.0f * static_cast<float>(i), Vector3::forward()));
    // Height 0 hides the ray until the popup stretches y to 50, which makes the 0.03 beam 1.5
    // units long. The star sits at its middle, so four rays at 45 degree steps show as eight arms.
    ray->transform().setLocalScale({1, 0, 1});
    maplooks::addShape(s, ray, "Beam", Mesh::quad(0.025f, 0.03f), m.goldColor.withAlpha(0.7f), {0, 0, 0}, true);
    sky->popupLines.push_back(&ray->transform());
  }
  return sky;
}

SceneObject* buildBoat(Scene& s, SceneObject* root) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* o = s.createObject("ShopButton", &root->transform());
  o->addComponent<SphereCollider>()->radius = 0.7f;
  auto* shop = o->addComponent<OverviewShopButton>();
  // The boat is a child of its own because onUpdate rocks it; the tap sphere stays still on the
  // parent, which the manager places.
  SceneObject* boat = s.createObject("Boat", &o->transform());
  shop->boat = &boat->transform();
  auto hull = Mesh::create();
  hull->setVertices({{-0.45f, 0, 0}, {0.45f, 0, 0}, {0.3f, -0.16f, 0}, {-0.3f, -0.16f, 0}});
  // The triangles of hull and sail run clockwise as seen with x to the right and y up; keep that
  // order when changing the shape.
  hull->setTriangles({0, 1, 2, 0, 2, 3});
  maplooks::addShape(s, boat, "Hull", hull, m.goldColor, {0, 0, -0.05f});
  auto sail = Mesh::create();
  sail->setVertices({{0, 0.05f, 0}, {0, 0.55f, 0}, {0.32f, 0.05f, 0}});
  sail->setTriangles({0, 1, 2});
  maplooks::addShape(s, boat, "Sail", sail, m.silverColor, {0, 0, -0.05f});
  return o;
}

SceneObject* buildOverview(Scene& s) {
  SceneObject* root = s.createObject("OverviewManagerPrefab");
  auto* manager = root->addComponent<OverviewFaceManager>();
  // Pushing in order of u makes the list index the universe number, on which disableButtons
  // relies.
  for (int u = 0; u < 3; ++u) {
    manager->worldButtons.push_back(buildUniverseButton(s, root, u));
    manager->skyButtons.push_back(buildSkyButton(s, root, u));
  }
  manager->shopButton = buildBoat(s, root);
  manager->shopPositions = {{-2.4f, 6.2f}, {2.3f, 6.3f}, {-2.2f, -6.3f}};
  root->addComponent<OverviewLineManager>();
  return root;
}

SceneObject* buildWaterLine(Scene& s) {
  SceneObject* root = s.createObject("WaterLinePrefab");
  // A unit quad, so the scale set in WaterLineData::update is the line's length and thickness
  // directly.
  maplooks::addShape(s, root, "Line", Mesh::quad(1, 1), {0.62f, 0.72f, 0.86f, 0.35f}, {0, 0, -0.02f}, true);
  return root;
}

ShopStatus* buildShopEntry(Scene& s, SceneObject* root, int u, const char* name, float y) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* o = s.createObject(std::string("Shop_") + name, &root->transform());
  o->transform().setLocalPosition({0, y, 0});
  auto* col = o->addComponent<BoxCollider>();
  // The entries stand 4.2 apart and are 3 high, which leaves a gap of 1.2 between their tap areas.
  col->size = {5.6f, 3.0f, 0.2f};
  auto* entry = o->addComponent<ShopStatus>();
  entry->targetUniverse = u;
  entry->universeName = name;
  entry->icon = maplooks::addShape(s, o, "Icon", maplooks::polygon(64, 0.5f, 0.38f), m.silverColor, {0, 0.9f, -0.05f});
  entry->title = maplooks::addLabel(s, o, "Title", "", {0, 0.05f, -0.1f}, 0.36f, Color::white(), 5.6f);
  // The name also forms the text key: kuro gives shop_kuro_description.
  entry->description = maplooks::addLabel(s, o, "Description", std::string("shop_") + name + "_description",
                                          {0, -0.8f, -0.1f}, 0.24f, Color::white(), 5.4f, 0.5f);
  entry->description->rectSize = {5.4f, 1.2f};
  return entry;
}

SceneObject* buildShopFace(Scene& s) {
  SceneObject* root = s.createObject("ShopFacePrefab");
  root->addComponent<SpecialShop>();
  auto* late = root->addComponent<LateSwipeConditions>();
  late->leftSwipe = {Swipe::Commands::Overview, true};
  buildShopEntry(s, root, 0, "kuro", 4.2f);
  buildShopEntry(s, root, 1, "midori", 0.0f);
  buildShopEntry(s, root, 2, "aka", -4.2f);
  return root;
}

}  // namespace

void registerOverviewTemplates() {
  // These names are lookup keys, so whatever loads one of the prefabs has to use the same string.
  Resources::registerTemplate("Overview/OverviewManagerPrefab", buildOverview);
  Resources::registerTemplate("Overview/WaterLinePrefab", buildWaterLine);
  Resources::registerTemplate("Text/ShopFacePrefab", buildShopFace);
}

}  // namespace qt
