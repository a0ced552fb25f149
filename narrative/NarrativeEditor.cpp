/*
 * Turns a page file into scene objects: the registered loader reads and parses the text, then
 * build adds the child objects and a NarrativeEditor component. The component keeps only the
 * setups, the artwork name and the shrinking flag; the placement of the reference and the artwork
 * lives on in their child objects.
 */
#include "narrative/NarrativeEditor.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureAssets.h"
#include "progress/ContentLoader.h"

namespace qt {

namespace {
// The drawing lies just in front of the paper, the items in front of it.
constexpr float kArtworkZ = -0.02f;
}  // namespace

void NarrativeEditor::setPage(const NarrativePage& page) {
  disableShrinking = page.disableShrinking;
  touchTextSetups = page.touchTextSetups;
  artwork = page.artwork;
}

NarrativeEditor* NarrativeEditor::build(SceneObject& object, const NarrativePage& page) {
  Scene& scene = object.scene();
  // Created before the artwork so that it comes first among the children made here, which is the
  // child an item with useChildTransformation is placed by.
  if (page.reference) {
    SceneObject* reference = scene.createObject("Reference", &object.transform());
    reference->transform().setLocalPosition(page.reference->position);
    reference->transform().setLocalEulerAngles({0, 0, page.reference->angle});
    reference->transform().setLocalScale(Vector3::one() * page.reference->scale);
  }
  if (!page.artwork.empty()) {
    SceneObject* art = scene.createObject("Artwork", &object.transform());
    art->transform().setLocalPosition({page.artworkPosition.x, page.artworkPosition.y, kArtworkZ});
    auto* renderer = art->addComponent<MeshRenderer>();
    renderer->mesh = Mesh::quad(page.artworkSize.x, page.artworkSize.y);
    auto material = Material::create("Unlit/Transparent");
    material->name = "narrativeArtwork";
    // If the texture does not load, the quad stays in place with an untextured material.
    if (Texture2DPtr texture = TextureAssets::load(page.artwork)) material->setMainTexture(texture);
    renderer->setSharedMaterial(material);
  }
  auto* editor = object.addComponent<NarrativeEditor>();
  editor->setPage(page);
  return editor;
}

void NarrativeEditor::registerDefinitionKind() {
  // Returns false after logging the reason. Objects are made only once parsing has succeeded, so a
  // broken file never leaves half a page behind.
  ContentLoader::registerDefinitionKind("Narratives/", [](SceneObject& object, const std::string& definition) {
    const auto text = Resources::loadText(definition);
    if (!text) {
      Log::error("[NarrativeEditor] " + definition + " is missing.");
      return false;
    }
    const NarrativePageResult parsed = parseNarrativePage(*text);
    if (!parsed) {
      Log::error("[NarrativeEditor] " + definition + ": " + parsed.error);
      return false;
    }
    build(object, *parsed.page);
    return true;
  });
}

}  // namespace qt
