#pragma once
// A story page as authored: its artwork and one touch-text setup per golden
// item and paragraph, in reading order. Plain records, read from the page
// files under "Narratives/" (see assets/Narratives/README.md).
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

enum class ShapeMesh { Circle = 0, Quad = 1, Custom = 2 };

// An extra touch area: a capsule in the page's plane.
struct CustomCapsuleCollider {
  Vector3 position;    // local to the page's root
  float rotation = 0;  // degrees about the view axis
  float width = 1;     // the capsule's radius
  float height = 2;    // its full height, caps included
};

struct TouchTextSetup {
  bool useChildTransformation = false;
  Vector3 position;
  float size = 1;
  ShapeMesh shapeMesh = ShapeMesh::Circle;
  // The shape when shapeMesh is Custom: a simple polygon in page units.
  std::vector<Vector2> customOutline;
  float shapeAngle = 0;
  bool useMeshCollider = true;
  std::vector<CustomCapsuleCollider> customCapsuleColliders;
  std::string keyword;
  // The placement of the page's first child, when useChildTransformation.
  std::optional<Vector3> referencePosition;
  float referenceScale = 1;

  Vector3 getPosition() const { return useChildTransformation && referencePosition ? *referencePosition : position; }
  float getScale() const { return useChildTransformation && referencePosition ? referenceScale : size; }
  // Stores the reference only if none is stored yet.
  void setupReferenceTransform(const Vector3& localPosition, float localScaleX) {
    if (referencePosition) return;
    referencePosition = localPosition;
    referenceScale = localScaleX;
  }
  void resetReferenceTransform() { referencePosition.reset(); }
};

// The page's first child, placed where an item with useChildTransformation sits.
struct PageReference {
  Vector3 position;
  float angle = 0;
  float scale = 1;
};

struct NarrativePage {
  std::string artwork;              // texture resource, e.g. "Art/Narratives/00_00_06"
  Vector2 artworkSize{8.6f, 8.6f};  // page units
  Vector3 artworkPosition{0, 1.6f, 0};
  bool disableShrinking = false;
  std::optional<PageReference> reference;
  std::vector<TouchTextSetup> touchTextSetups;
};

struct NarrativePageResult {
  std::optional<NarrativePage> page;
  std::string error;  // why the page could not be read
  explicit operator bool() const { return page.has_value(); }
};

// Reads a page file's JSON text; unknown keys are ignored, wrong types and
// impossible values (a custom shape without outline, a negative size) fail.
NarrativePageResult parseNarrativePage(const std::string& text);

}  // namespace qt
