#include "puzzles/green/rules/GreenArrangement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

namespace qt {
namespace {

struct Circle {
  double x, y, r;
};

std::vector<Circle> circlesOf(const std::vector<GreenTreeState>& trees) {
  std::vector<Circle> c;
  for (const GreenTreeState& t : trees) c.push_back({t.position.x, t.position.y, GreenBoard::coverRadius(t.radius)});
  return c;
}

double rimDistance(const Circle& c, double x, double y) { return std::fabs(std::hypot(x - c.x, y - c.y) - c.r); }

bool sameRim(const Circle& a, const Circle& b) { return a.x == b.x && a.y == b.y && a.r == b.r; }

// Distance from (x, y) to the nearest rim other than those of circles `skipA`
// and `skipB`. A duplicated tree shares its rim: stepping over it changes both
// trees at once, so it bounds no cell of its own.
double otherRimDistance(const std::vector<Circle>& cs, double x, double y, size_t skipA, size_t skipB) {
  double best = 1e9;
  const auto skipped = [&](size_t k) {
    return k == skipA || k == skipB || (skipA < cs.size() && sameRim(cs[k], cs[skipA])) ||
           (skipB < cs.size() && sameRim(cs[k], cs[skipB]));
  };
  for (size_t k = 0; k < cs.size(); ++k)
    if (!skipped(k) && cs[k].r > 0) best = std::min(best, rimDistance(cs[k], x, y));
  return best;
}

class CellCollector {
 public:
  CellCollector(const std::vector<GreenTreeState>& trees, int minTrees) : trees_(trees), minTrees_(minTrees) {}

  void offer(double x, double y) {
    const Vector2 p(static_cast<float>(x), static_cast<float>(y));
    const uint32_t mask = GreenArrangement::coverMask(trees_, p);
    if (std::popcount(mask) < minTrees_) return;
    const float c = GreenArrangement::clearance(trees_, p);
    auto it = cells_.find(mask);
    if (it == cells_.end() || it->second.clearance < c) cells_[mask] = {mask, p, c};
  }

  std::vector<GreenCell> finish() {
    std::vector<GreenCell> out;
    for (auto& [mask, cell] : cells_) out.push_back(deepen(cell));
    return out;
  }

 private:
  // Walks the point away from the rims while it stays in its cell: a pattern
  // search on the clearance with a halving step.
  GreenCell deepen(GreenCell cell) const {
    float step = std::max(cell.clearance, 0.05f);
    static const Vector2 dirs[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                    {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    for (int round = 0; round < 200 && step > 1e-4f; ++round) {
      bool moved = false;
      for (const Vector2& d : dirs) {
        const Vector2 p = cell.point + d * step;
        if (GreenArrangement::coverMask(trees_, p) != cell.trees) continue;
        const float c = GreenArrangement::clearance(trees_, p);
        if (c > cell.clearance) {
          cell.point = p;
          cell.clearance = c;
          moved = true;
        }
      }
      if (!moved) step *= 0.5f;
    }
    return cell;
  }

  const std::vector<GreenTreeState>& trees_;
  int minTrees_;
  std::map<uint32_t, GreenCell> cells_;
};

}  // namespace

uint32_t GreenArrangement::coverMask(const std::vector<GreenTreeState>& trees, const Vector2& point) {
  uint32_t mask = 0;
  const Vector3 space(point.x, point.y, GreenBoard::SPACE_DEPTH);
  for (size_t i = 0; i < trees.size(); ++i)
    if (GreenBoard::TreeIsCloseToBudan(space, trees[i])) mask |= 1u << i;
  return mask;
}

float GreenArrangement::clearance(const std::vector<GreenTreeState>& trees, const Vector2& point) {
  const std::vector<Circle> cs = circlesOf(trees);
  return static_cast<float>(otherRimDistance(cs, point.x, point.y, cs.size(), cs.size()));
}

std::vector<GreenCell> GreenArrangement::cells(const std::vector<GreenTreeState>& trees, int minTrees) {
  const std::vector<Circle> cs = circlesOf(trees);
  CellCollector collector(trees, minTrees);
  const size_t n = cs.size();
  // Every cell with a corner touches a crossing of two rims and fills one of
  // the four sectors around it; step into each sector along the direction
  // that leaves one rim as fast as the other.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const Circle& a = cs[i];
      const Circle& b = cs[j];
      if (a.r <= 0 || b.r <= 0) continue;
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double d = std::hypot(dx, dy);
      if (d <= 0 || d >= a.r + b.r || d <= std::fabs(a.r - b.r)) continue;
      const double e = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
      const double h = std::sqrt(std::max(0.0, a.r * a.r - e * e));
      const double mx = a.x + e * dx / d, my = a.y + e * dy / d;
      for (int side = -1; side <= 1; side += 2) {
        const double vx = mx - side * h * dy / d, vy = my + side * h * dx / d;
        // Outward normals of both rims at the crossing and their dual basis.
        const double nax = (vx - a.x) / a.r, nay = (vy - a.y) / a.r;
        const double nbx = (vx - b.x) / b.r, nby = (vy - b.y) / b.r;
        const double det = nax * nby - nay * nbx;
        if (std::fabs(det) < 1e-9) continue;
        const double ux = nby / det, uy = -nbx / det;  // u.na = 1, u.nb = 0
        const double wx = -nay / det, wy = nax / det;  // w.na = 0, w.nb = 1
        const double room = otherRimDistance(cs, vx, vy, i, j);
        for (int si = -1; si <= 1; si += 2)
          for (int sj = -1; sj <= 1; sj += 2) {
            double px = si * ux + sj * wx, py = si * uy + sj * wy;
            const double len = std::hypot(px, py);
            px /= len;
            py /= len;
            // Along this direction each rim is left at rate |d . n|; the
            // curvature turns back after 2 r |d . n|, so stay well short of it.
            const double rate = std::min(std::fabs(px * nax + py * nay) * a.r, std::fabs(px * nbx + py * nby) * b.r);
            const double eps = std::min({0.5 * rate, 0.5 * room, 0.05 * std::min(a.r, b.r)});
            if (eps <= 1e-6) continue;
            collector.offer(vx + px * eps, vy + py * eps);
          }
      }
    }
  // A cell without corners is bounded by whole rims that cross nothing: the
  // thin bands just inside and just outside each rim reach all of them.
  for (size_t k = 0; k < n; ++k) {
    const Circle& c = cs[k];
    if (c.r <= 0) continue;
    for (int q = 0; q < 4; ++q) {
      const double th = 0.3 + q * 1.5707963;
      const double rx = c.x + std::cos(th) * c.r, ry = c.y + std::sin(th) * c.r;
      const double room = otherRimDistance(cs, rx, ry, k, k);
      const double eps = std::min(0.5 * room, 0.05 * c.r);
      if (eps <= 1e-6) continue;
      collector.offer(c.x + std::cos(th) * (c.r - eps), c.y + std::sin(th) * (c.r - eps));
      collector.offer(c.x + std::cos(th) * (c.r + eps), c.y + std::sin(th) * (c.r + eps));
    }
  }
  return collector.finish();
}

}  // namespace qt
