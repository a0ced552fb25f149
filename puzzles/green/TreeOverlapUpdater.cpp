/*
 * Builds a lens for each pair of crossing circles and lights those whose two trees both have the
 * pointer inside. setup has to run first: it records the pairs and merges their lenses into one
 * mesh, and a record's index also addresses its vertex start and its light. After that
 * updateOverlaps finds the trees in range and decides whether the overlap is active, onUpdate
 * raises or clears the strength, and the next updateOverlaps writes it to the material and the
 * vertex alphas.
 */
#include "puzzles/green/TreeOverlapUpdater.h"

#include <algorithm>
#include <cmath>

#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "puzzles/green/PuzzleGreenTree.h"

namespace qt {

namespace {
Vector2 flat(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// Gives the length of the chord through the two points where the circles cross. With radii 5 and 5
// and centres 6 apart, e is 3 and the height 2 * sqrt(25 - 9) = 8. Separate, nested and concentric
// circles return false; circles that just touch pass with height 0.
bool TreeOverlapUpdater::GetOverlapHeight(const PuzzleGreenTree& t1, const PuzzleGreenTree& t2, float& height) {
  const Vector2 a = flat(t1.treePosition), b = flat(t2.treePosition);
  const float ra = t1.getCircleSize(), rb = t2.getCircleSize();
  const float d = Vector2::distance(a, b);
  height = 0;
  if (d > ra + rb || d < std::fabs(ra - rb) || (d == 0 && ra == rb) || d == 0) return false;
  const float e = (d * d + ra * ra - rb * rb) / (2 * d);
  height = 2 * std::sqrt(std::max(0.0f, ra * ra - e * e));
  return true;
}

// Measures from t1's centre to the common chord along the line of centres, so the order of the
// arguments matters. The result is negative when the chord lies behind t1: radii 2 and 5 at
// distance 4 give -0.625.
float TreeOverlapUpdater::GetOverlapWidth(const PuzzleGreenTree& t1, const PuzzleGreenTree& t2) {
  const float d = Vector2::distance(flat(t1.treePosition), flat(t2.treePosition));
  const float r1 = t1.getCircleSize(), r2 = t2.getCircleSize();
  return d > 0 ? (d * d + r1 * r1 - r2 * r2) / (2 * d) : 0;
}

// tipA is the point of t1's rim towards t2, and tipB the reverse. With centres at x 0 and 6 and
// both radii 5 they lie at x 5 and x 1, the two ends of the lens across its width.
void TreeOverlapUpdater::GetOverlapEdges(const PuzzleGreenTree& t1, const PuzzleGreenTree& t2, Vector3& tipA,
                                         Vector3& tipB) {
  const Vector3 a = t1.treePosition, b = t2.treePosition;
  const float d = Vector2::distance(flat(a), flat(b));
  if (d <= 0) {
    tipA = a;
    tipB = b;
    return;
  }
  tipA = a + (b - a) * (t1.getCircleSize() / d);
  tipB = b + (a - b) * (t2.getCircleSize() / d);
}

float TreeOverlapUpdater::treeLight(int id) const {
  float light = 0;
  for (size_t k = 0; k < overlapDatas.size(); ++k)
    if (overlapDatas[k].treeA == id || overlapDatas[k].treeB == id) light = std::max(light, lensLight(k));
  return light;
}

void TreeOverlapUpdater::setup(const std::vector<PuzzleGreenTree*>& treeList) {
  createOverlapDatas(treeList);
  setOverlapCombinedMesh();
}

void TreeOverlapUpdater::createOverlapDatas(const std::vector<PuzzleGreenTree*>& treeList) {
  overlapDatas.clear();
  for (size_t i = 0; i < treeList.size(); ++i)
    for (size_t j = i + 1; j < treeList.size(); ++j) {
      const PuzzleGreenTree& a = *treeList[i];
      const PuzzleGreenTree& b = *treeList[j];
      float height = 0;
      if (!GetOverlapHeight(a, b, height)) continue;
      const float d = Vector2::distance(flat(a.treePosition), flat(b.treePosition));
      // The trees are swapped so that l runs from b, from which p, the middle of the chord, is
      // then reached. d is above 0 here because GetOverlapHeight has turned concentric pairs away.
      const float l = GetOverlapWidth(b, a);
      const Vector3 p = b.treePosition + (a.treePosition - b.treePosition) * (l / d);
      const float angle =
          std::atan2(b.treePosition.y - a.treePosition.y, b.treePosition.x - a.treePosition.x) * kRad2Deg;
      Vector3 tipA, tipB;
      GetOverlapEdges(a, b, tipA, tipB);
      // Each half gets its own width, twice the way from the chord to its tip, since unequal
      // circles bulge unequally.
      OverlapData data(p, height * 0.581f, 2 * Vector3::distance(tipB, p), 2 * Vector3::distance(tipA, p), angle);
      data.treeA = a.ID;
      data.treeB = b.ID;
      overlapDatas.push_back(data);
    }
}

void TreeOverlapUpdater::setOverlapCombinedMesh() {
  combined_ = Mesh::create();
  lensVertexStart_.clear();
  // No strength equals -1, so the first lightLenses call writes every lens; until then lensLight
  // reports 0.
  lensLight_.assign(overlapDatas.size(), -1);
  if (!oval) return;
  ovalVertices_ = oval->vertexCount();
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  const auto half = [&](const Vector3& pos, float width, float height, float rot) {
    const int base = static_cast<int>(v.size());
    const float a = rot * 2 * kPi, c = std::cos(a), s = std::sin(a);
    for (const Vector3& o : oval->vertices()) {
      const float x = o.x * width, y = o.y * height;
      const Vector3 p(x * c - y * s + pos.x, x * s + y * c + pos.y, o.z + pos.z);
      v.push_back(p);
      uv.emplace_back(p.x, p.y);
    }
    for (int t : oval->triangles()) tri.push_back(base + t);
  };
  for (const OverlapData& d : overlapDatas) {
    lensVertexStart_.push_back(static_cast<int>(v.size()));
    half(d.pos, d.width_first, d.height, d.rot);
    half(d.pos, d.width_second, d.height, d.rot + 0.5f);
  }
  combined_->setVertices(std::move(v));
  combined_->setUV(std::move(uv));
  combined_->setColors(std::vector<Color>(combined_->vertices().size(), Color(1, 1, 1, 0)));
  combined_->setTriangles(std::move(tri));
  combined_->recalculateNormals();
  if (meshRenderer) meshRenderer->mesh = combined_;
}

void TreeOverlapUpdater::lightLenses(const std::vector<PuzzleGreenTree*>& inRange, float strength) {
  if (!combined_ || lensVertexStart_.empty()) return;
  const auto has = [&](int id) {
    return std::any_of(inRange.begin(), inRange.end(), [id](const PuzzleGreenTree* t) { return t->ID == id; });
  };
  bool changed = false;
  std::vector<Color> colors;
  for (size_t k = 0; k < overlapDatas.size(); ++k) {
    const float light = (has(overlapDatas[k].treeA) && has(overlapDatas[k].treeB)) ? strength : 0.0f;
    if (light == lensLight_[k]) continue;
    // The colours are copied at the first change and uploaded once at the end, so a call with
    // steady lights leaves the mesh alone.
    if (!changed) colors = combined_->colors();
    changed = true;
    lensLight_[k] = light;
    const size_t begin = static_cast<size_t>(lensVertexStart_[k]);
    for (size_t i = begin; i < begin + 2 * static_cast<size_t>(ovalVertices_) && i < colors.size(); ++i)
      colors[i].a = light;
  }
  if (changed) combined_->setColors(std::move(colors));
}

void TreeOverlapUpdater::updateOverlaps(const std::vector<PuzzleGreenTree*>& trees, const std::vector<bool>& holdsKami,
                                        const Vector3& mousePosition, bool isDraggingAndAllowed) {
  if (trees.empty() || static_cast<int>(trees.size()) > MAX_TREES) {
    // The shader takes eight trees: the board plays on, its overlaps stay dark.
    Log::error("[TreeOverlapUpdater] Too little or too many trees published into the Shader.");
    return;
  }
  std::vector<PuzzleGreenTree*> inRange;
  std::vector<Vector4> shaderTrees;
  for (size_t i = 0; i < trees.size(); ++i) {
    const PuzzleGreenTree* t = trees[i];
    const bool in = Vector2::distance(flat(t->treePosition), flat(mousePosition)) < t->treeRadius;
    if (in) inRange.push_back(trees[i]);
    const bool holds = i < holdsKami.size() && holdsKami[i];
    // x and y are the centre, z flags the pointer inside, and w is the radius, or 0 once the tree
    // has no kami.
    shaderTrees.emplace_back(t->treePosition.x, t->treePosition.y, in ? 1.0f : 0.0f, holds ? t->treeRadius : 0.0f);
  }
  // A change of the trees in range restarts the light; only a later call with the same set can
  // make the overlap active.
  if (inRange != lastTrees) {
    lastTrees = inRange;
    overlapLerp = 0;
    isInActiveOverlap = false;
  } else if (!isDraggingAndAllowed || inRange.size() < 2 || !CrossInput::IsTap() ||
             BoxEvents::Instance().faceChanging()) {
    isInActiveOverlap = false;
    overlapLerp = 0;
  } else {
    isInActiveOverlap = true;
  }
  if (meshRenderer) {
    Material* m = meshRenderer->material();
    m->setFloat("_TreesInRangeCount", static_cast<float>(inRange.size()));
    m->setFloat("_TreeCount", static_cast<float>(trees.size()));
    m->setVectorArray("_Trees", std::move(shaderTrees));
    m->setFloat("_Cutoff", overlapLerp * overlapLerp);
  }
  lightLenses(inRange, overlapLerp * overlapLerp);
}

void TreeOverlapUpdater::onUpdate() {
  // The lower bound makes the light start at 0.6, squared to 0.36 for display, and it needs
  // another 0.8 seconds to reach 1.
  if (isInActiveOverlap)
    overlapLerp = mathf::clamp(overlapLerp + Time::deltaTime() * overlapLerpSpeed, 0.6f, 1.0f);
  else
    overlapLerp = 0;
}

}  // namespace qt
