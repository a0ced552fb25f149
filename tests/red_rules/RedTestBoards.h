#pragma once
// Small red boards in design units for the rule tests.
#include <string>
#include <vector>

#include "puzzles/red/rules/RedBoard.h"

namespace qt::test {

inline TriangleSetup tri(const std::string& type, float x1, float y1, float x2, float y2, float x3, float y3) {
  TriangleSetup t;
  t.type = type;
  t.p1x = x1;
  t.p1y = y1;
  t.p2x = x2;
  t.p2y = y2;
  t.p3x = x3;
  t.p3y = y3;
  return t;
}

// A strip of triangles, each sharing an edge with the next, typed by the
// letters of `types`: the path 0, 1, 2, ... is always possible.
inline std::vector<TriangleSetup> stripSetups(const std::string& types) {
  std::vector<TriangleSetup> out;
  for (size_t i = 0; i < types.size(); ++i) {
    const float k = static_cast<float>(i / 2) * 40.0f;
    const std::string letter(1, types[i]);
    if (i % 2 == 0)
      out.push_back(tri(letter, k, 0, k + 40, 0, k + 20, 40));
    else
      out.push_back(tri(letter, k + 40, 0, k + 60, 40, k + 20, 40));
  }
  return out;
}

inline RedBoard strip(const std::string& types) { return RedBoard::fromSetups(stripSetups(types)); }

inline std::vector<int> upTo(int n) {
  std::vector<int> p;
  for (int i = 0; i < n; ++i) p.push_back(i);
  return p;
}

}  // namespace qt::test
