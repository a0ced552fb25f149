/*
 * Draws a panel as a grid of cells that grow at random moments of a fade. onFirstFrame sizes it,
 * dresses it in a darkened copy of the face's material and gives each cell a threshold; onUpdate
 * then advances lerp and rebuilds the mesh whenever the eased cutoff has moved. onShow puts lerp
 * back to 0, so the panel dissolves in again with the thresholds it already has.
 */
#include "puzzles/common/PuzzleScoreFader.h"

#include "box/BoxVisuals.h"
#include "core/FaceSize.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace qt {

namespace {
// A cell grows from its centre over this much of the fade after its threshold.
constexpr float kCellGrowth = 0.12f;
}  // namespace

void PuzzleScoreFader::onCreate() {
  // An assigned renderer wins, then one already on the object, and only then is a new one added.
  if (!fadeRenderer) fadeRenderer = getComponent<MeshRenderer>();
  if (!fadeRenderer) fadeRenderer = gameObject().addComponent<MeshRenderer>();
  fadeRenderer->mesh = Mesh::create();
}

void PuzzleScoreFader::onFirstFrame() {
  const float boxWidth = FaceSize::Instance().boxWidth();
  const Vector2 size(boxWidth - 2 * textFadeWidthPadding, textFadeHeight);
  transform().setLocalScale(Vector3(size.x, size.y, 1));
  const float y = transform().localPosition().y;
  // Must come before the material is read below: the texture scale and offset taken from it are
  // those copied from the face.
  dressFromFace();
  Material* m = fadeRenderer->material();
  // The panel continues the face's texture: the same texture units per face
  // unit, shifted by where the panel sits on the face.
  const float perUnit = m->mainTextureScale().x > 0 ? m->mainTextureScale().x / boxWidth : 0.1f;
  // The shift is the panel's lower left corner measured from the face's. On a face 6 wide with
  // padding 0.5 the panel is 5 wide and starts 0.5 in, so half a unit of texture is added.
  mainTexOffset = m->mainTextureOffset() + Vector2((boxWidth - size.x) / 2 * perUnit,
                                                   (FaceSize::boxHeight / 2 - (textFadeHeight / 2 - y)) * perUnit);
  alphaTexOffset = Vector2(Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f));
  textureScale = size * perUnit;
  m->setMainTextureOffset(mainTexOffset);
  m->setMainTextureScale(textureScale);
  thresholds_.resize(static_cast<size_t>(kColumns) * static_cast<size_t>(kRows));
  // Thresholds stop at 0.88, so even the last cell has the 0.12 it needs to reach full size when
  // the cutoff arrives at 1.
  for (float& t : thresholds_) t = Random::range(0.0f, 1.0f - kCellGrowth);
  cutoff = mathf::smoothstep(0, 1, lerp);
  rebuildCells();
}

void PuzzleScoreFader::dressFromFace() {
  const BoxMaterialSelector* selector = BoxMaterialSelector::Latest;
  const MeshRenderer* face = selector ? selector->faceRenderer : nullptr;
  const MaterialPtr faceMaterial = face ? face->sharedMaterial() : nullptr;
  if (!faceMaterial) {
    Log::warning("[PuzzleScoreFader] The face has no background to match; the card's panel is plain.");
    auto plain = MaterialLibrary::get("unlit")->clone();
    plain->setColor("_Color", Color(0.03f, 0.03f, 0.035f, 1));
    fadeRenderer->setSharedMaterial(plain);
    return;
  }
  // Darkening works on a clone, so the face keeps its own colours. Alpha is left as it is, and a
  // colour the material lacks is skipped.
  auto panel = faceMaterial->clone();
  for (const char* name : {"_Color", "_DeepColor"})
    if (panel->hasProperty(name)) {
      const Color c = panel->getColor(name);
      panel->setColor(name, Color(c.r * shade, c.g * shade, c.b * shade, c.a));
    }
  fadeRenderer->setSharedMaterial(panel);
}

void PuzzleScoreFader::onUpdate() {
  // The lower bound keeps the division below from meeting zero.
  fadeSeconds = mathf::clamp(fadeSeconds, 0.001f, 10.0f);
  lerp = mathf::clamp01(lerp + Time::deltaTime() / fadeSeconds);
  cutoff = mathf::smoothstep(0, 1, lerp);
  // At the end of the fade the cutoff stays at 1, so the mesh is no longer rebuilt each frame.
  if (cutoff != builtFor_) rebuildCells();
}

// A cell counts as soon as it starts to grow, so the result can be 1 while some cells are still
// small. Before the first frame there are no thresholds and the answer is 0.
float PuzzleScoreFader::drawnFraction() const {
  if (thresholds_.empty()) return 0;
  int drawn = 0;
  for (const float t : thresholds_)
    if (cutoff > t) ++drawn;
  return static_cast<float>(drawn) / static_cast<float>(thresholds_.size());
}

void PuzzleScoreFader::rebuildCells() {
  builtFor_ = cutoff;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  std::vector<int> triangles;
  const float cw = 1.0f / kColumns, ch = 1.0f / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const float t = thresholds_[static_cast<size_t>(row) * kColumns + static_cast<size_t>(col)];
      // With threshold 0.4, a cutoff of 0.46 gives 0.06 / 0.12, a cell at half its size.
      const float grown = mathf::clamp01((cutoff - t) / kCellGrowth);
      if (grown <= 0) continue;
      // Cells overlap a hair when grown, so no seams show between them.
      const float hw = cw * 0.5f * grown * 1.02f, hh = ch * 0.5f * grown * 1.02f;
      const float cx = (col + 0.5f) * cw, cy = (row + 0.5f) * ch;
      // Cells not yet begun add no vertices, so the quad's first index comes from the vertex count
      // and not from the grid position.
      const int base = static_cast<int>(vertices.size());
      for (const auto& [dx, dy] : {std::pair{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}}) {
        // Positions span a unit square centred on the object, which the local scale stretches to
        // the panel's size; texture coordinates run from 0 to 1 across it.
        vertices.emplace_back(cx + dx - 0.5f, cy + dy - 0.5f, 0.0f);
        uv.emplace_back(cx + dx, cy + dy);
        normals.push_back(Vector3::back());
      }
      int quad[6];
      Mesh::writeQuadTriangles(quad, base);
      triangles.insert(triangles.end(), quad, quad + 6);
    }
  Mesh& mesh = *fadeRenderer->mesh;
  mesh.clear();
  mesh.setVertices(std::move(vertices));
  mesh.setUV(std::move(uv));
  mesh.setNormals(std::move(normals));
  mesh.setTriangles(std::move(triangles));
  mesh.recalculateTangents();
}

}  // namespace qt
