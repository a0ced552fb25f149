#include "tests/oracle_black/BlackOracle.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace oracle_black {

namespace {

constexpr double COLLISION = 0.25;
constexpr double STRIP_TOP = -4.5;
constexpr double STRIP_HALF = 1.75;
// Doubles only approximate the exact boundaries of a level drawn on a grid
// (rim points are irrational): anything this close to a boundary lies on it.
constexpr double EPS = 1e-9;

struct P2 {
  double x = 0, y = 0;
};

P2 sub(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
double dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double len(P2 a) { return std::sqrt(dot(a, a)); }
// A zero vector has no direction and stays zero (a line aimed at its own
// start point leaves from the centre).
P2 unit(P2 a) {
  const double l = len(a);
  return l > 1e-9 ? P2{a.x / l, a.y / l} : P2{0, 0};
}

bool inStrip(double x, double y) { return y < STRIP_TOP && -STRIP_HALF < x && x < STRIP_HALF; }

double clampTo(double v, double half) { return std::max(-half, std::min(half, v)); }

double segmentDistance(P2 a, P2 b, P2 p) {
  const P2 ab = sub(b, a);
  const double l2 = dot(ab, ab);
  if (l2 == 0) return len(sub(p, a));
  const double t = dot(sub(p, a), ab) / l2;
  P2 c = t < 0 ? a : t > 1 ? b : P2{a.x + t * ab.x, a.y + t * ab.y};
  return len(sub(p, c));
}

// Keeps the part of a convex polygon where n . p <= c (a corner on the line
// stays, so a cell that only touches the line keeps that point or edge).
std::vector<P2> clip(const std::vector<P2>& poly, P2 n, double c) {
  std::vector<P2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const P2 a = poly[i];
    const P2 b = poly[(i + 1) % poly.size()];
    const double da = dot(n, a) - c;
    const double db = dot(n, b) - c;
    if (da <= EPS) out.push_back(a);
    if ((da < -EPS && db > EPS) || (da > EPS && db < -EPS)) {
      const double t = da / (da - db);
      out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
  }
  return out;
}

P2 nearestOnSegment(P2 a, P2 b, P2 p) {
  const P2 ab = sub(b, a);
  const double l2 = dot(ab, ab);
  const double t = l2 == 0 ? 0 : std::clamp(dot(sub(p, a), ab) / l2, 0.0, 1.0);
  return {a.x + t * ab.x, a.y + t * ab.y};
}

// The point of a non-empty convex polygon (counter-clockwise) nearest to p.
P2 nearestInPolygon(const std::vector<P2>& poly, P2 p) {
  double area = 0;  // a part squeezed onto a line has none and no inside
  for (size_t i = 0; i < poly.size(); ++i) {
    const P2 a = poly[i];
    const P2 b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - a.y * b.x;
  }
  bool inside = poly.size() >= 3 && std::abs(area) > 1e-12;
  for (size_t i = 0; i < poly.size() && inside; ++i) {
    const P2 a = poly[i];
    const P2 e = sub(poly[(i + 1) % poly.size()], a);
    if (e.x * (p.y - a.y) - e.y * (p.x - a.x) < 0) inside = false;
  }
  if (inside) return p;
  P2 best = poly[0];
  for (size_t i = 0; i < poly.size(); ++i) {
    const P2 c = nearestOnSegment(poly[i], poly[(i + 1) % poly.size()], p);
    if (len(sub(c, p)) < len(sub(best, p))) best = c;
  }
  return best;
}

int moonsWithDrops(const State& s) {
  int n = 0;
  for (int i = 0; i < s.ocean(); ++i) n += s.count[i] > 0 ? 1 : 0;
  return n;
}

Line segmentFor(const State& s, const Board& board, int from, int to) {
  const Placed& a = s.moons[from];
  const Placed& b = s.moons[to];
  // Aimed at the target's rim point facing the start, not at its centre: with
  // the two bodies overlapping that point lies behind the start's centre and
  // the line leaves from the far side.
  const P2 toStart = unit(sub({a.x, a.y}, {b.x, b.y}));
  const P2 aim{b.x + toStart.x * (b.radius - 0.05), b.y + toStart.y * (b.radius - 0.05)};
  const P2 dir = unit(sub(aim, {a.x, a.y}));
  const double rim = a.radius - 0.05;
  Line l;
  l.from = from;
  l.to = to;
  l.sx = clampTo(a.x + dir.x * rim, board.boxWidth / 2);
  l.sy = clampTo(a.y + dir.y * rim, board.boxHeight / 2);
  l.ex = clampTo(b.x, board.boxWidth / 2);
  l.ey = clampTo(b.y, board.boxHeight / 2);
  return l;
}

}  // namespace

bool segmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  // Parametric: a + t (b - a) = c + u (d - c), both t and u in [0, 1].
  const double rx = bx - ax, ry = by - ay;
  const double qx = dx - cx, qy = dy - cy;
  const double den = rx * qy - ry * qx;
  // Parallel or collinear: never a crossing.
  if (std::abs(den) <= EPS * std::hypot(rx, ry) * std::hypot(qx, qy)) return false;
  const double t = ((cx - ax) * qy - (cy - ay) * qx) / den;
  const double u = ((cx - ax) * ry - (cy - ay) * rx) / den;
  return t >= -EPS && t <= 1 + EPS && u >= -EPS && u <= 1 + EPS;
}

std::vector<Placed> place(const Level& level, const Board& board) {
  double widest = 0;
  for (const Moon& m : level.moons) widest = std::max(widest, std::abs(m.x));
  const bool narrow = (widest + 0.8) / (board.boxWidth * 0.5) > 1;
  const double scale = std::clamp(board.boxWidth / 9, 0.5, 1.0);
  std::vector<Placed> out;
  for (const Moon& m : level.moons) out.push_back({narrow ? m.x * scale : m.x, m.y, m.drops / 30.0 + 0.2});
  out.push_back({0, -(board.boxHeight * 0.5 - 1), 0});
  return out;
}

State start(const Level& level, const Board& board) {
  State s;
  s.board = board;
  s.moons = place(level, board);
  const size_t n = s.moons.size();
  s.count.assign(n, 0);
  for (size_t i = 0; i + 1 < n; ++i) s.count[i] = level.moons[i].drops;
  s.in.assign(n, false);
  s.out.assign(n, false);
  for (const Dancer& d : level.dancers) {
    s.dancers.push_back({d.a, d.b, d.drops, true, true});
    s.count[d.a] += d.drops;
  }
  s.out[n - 1] = moonsWithDrops(s) > 1;
  return s;
}

std::optional<int> pickAt(const State& s, const Board& board, int from, double x, double y) {
  const int ocean = s.ocean();
  int found = -1;
  if (inStrip(x, y)) {
    found = ocean;
  } else {
    double best = board.snapRadius - EPS;
    for (int i = 0; i <= ocean; ++i) {
      const double d = std::hypot(x - s.moons[i].x, y - s.moons[i].y);
      if (d < best - (found < 0 ? 0 : EPS)) {
        best = d;
        found = i;
      }
    }
  }
  if (found < 0 || found == from) return std::nullopt;
  return found;
}

bool reachable(const State& s, const Board& board, int from, int to) {
  const int ocean = s.ocean();
  if (to == from) return false;
  if (to == ocean) return true;  // anywhere in the strip
  const P2 t{s.moons[to].x, s.moons[to].y};
  std::vector<P2> cell{{-1e3, -1e3}, {1e3, -1e3}, {1e3, 1e3}, {-1e3, 1e3}};
  for (int i = 0; i <= ocean && !cell.empty(); ++i) {
    if (i == to) continue;
    const P2 m{s.moons[i].x, s.moons[i].y};
    if (m.x == t.x && m.y == t.y) {
      if (i < to) return false;  // the earlier twin wins every tie
      continue;
    }
    // |p - t|^2 <= |p - m|^2  <=>  2 p.(m - t) <= |m|^2 - |t|^2
    cell = clip(cell, {2 * (m.x - t.x), 2 * (m.y - t.y)}, dot(m, m) - dot(t, t));
  }
  // Outside the strip: y >= -4.5, or x >= 1.75, or x <= -1.75.
  const std::vector<std::pair<P2, double>> outside{
      {{0, -1}, -STRIP_TOP}, {{-1, 0}, -STRIP_HALF}, {{1, 0}, -STRIP_HALF}};
  for (const auto& [n, c] : outside) {
    const std::vector<P2> part = clip(cell, n, c);
    if (part.empty()) continue;
    // The closed cell may touch the strip's edge or a tie line in a single
    // point that is not the target's; step a little into the part instead.
    P2 mid{0, 0};
    for (const P2& q : part) mid = {mid.x + q.x / part.size(), mid.y + q.y / part.size()};
    const P2 near = nearestInPolygon(part, t);
    for (double step : {0.0, 1e-6, 1e-3}) {
      P2 q{near.x + step * (mid.x - near.x), near.y + step * (mid.y - near.y)};
      // Rounding must not carry a point on the strip's edge into the strip.
      if (std::abs(q.y - STRIP_TOP) < EPS) q.y = STRIP_TOP;
      if (std::abs(std::abs(q.x) - STRIP_HALF) < EPS) q.x = std::copysign(STRIP_HALF, q.x);
      if (pickAt(s, board, from, q.x, q.y) == std::optional<int>(to)) return true;
    }
  }
  return false;
}

Verdict judge(const State& s, int from, int to) {
  const int ocean = s.ocean();
  if (s.won || from < 0 || from >= ocean || s.out[from]) return Verdict::NotPressable;
  if (to == from) return Verdict::SameMoon;
  const Line l = segmentFor(s, s.board, from, to);
  for (const Line& other : s.lines) {
    if (other.to == from) continue;
    const P2 st{other.sx, other.sy};
    const P2 e{other.ex, other.ey};
    const P2 back = unit(sub(st, e));
    const P2 e2{e.x + back.x * COLLISION, e.y + back.y * COLLISION};
    if (segmentsCross(l.sx, l.sy, l.ex, l.ey, st.x, st.y, e2.x, e2.y)) return Verdict::Crosses;
  }
  for (int m = 0; m < ocean; ++m) {
    if (m == from || m == to) continue;
    if (segmentDistance({l.sx, l.sy}, {l.ex, l.ey}, {s.moons[m].x, s.moons[m].y}) < COLLISION - EPS)
      return Verdict::PassesMoon;
  }
  if (s.out[to]) return Verdict::TargetClosed;
  if (to != ocean && s.count[to] < s.count[from]) return Verdict::TooFewDrops;
  return Verdict::Made;
}

Verdict play(State& s, int from, int to) {
  const Verdict v = judge(s, from, to);
  if (v != Verdict::Made) return v;
  const int ocean = s.ocean();
  s.linesDrawn += 1;
  s.lines.push_back(segmentFor(s, s.board, from, to));
  s.out[from] = true;
  s.in[to] = true;
  s.count[to] += s.count[from];
  s.count[from] = 0;
  for (DancerState& d : s.dancers) {
    if (d.alive && (d.a == from || d.b == from || d.drops == 0)) d.alive = false;
  }
  const int withDrops = moonsWithDrops(s);
  if (withDrops <= 1) s.out[ocean] = false;
  if (to == ocean && withDrops == 0) {
    int starts = 0;
    for (int i = 0; i < ocean; ++i) starts += (s.count[i] == 0 && !s.in[i]) ? 1 : 0;
    s.won = true;
    s.finalScore = starts;
    return Verdict::Won;
  }
  for (DancerState& d : s.dancers) {
    if (!d.alive) continue;
    const int cur = d.atA ? d.a : d.b;
    const int other = d.atA ? d.b : d.a;
    s.count[cur] -= d.drops;
    s.count[other] += d.drops;
    d.atA = !d.atA;
  }
  return Verdict::Made;
}

bool solved(const State& s) { return s.won; }
bool perfected(const State& s, int ideal) { return s.won && s.finalScore <= ideal; }

namespace {

struct Solver {
  std::vector<std::vector<bool>> canPick;
  std::unordered_map<std::string, int> failedUpTo;  // state -> a bound known to be out of reach

  static std::string key(const State& s) {
    std::string k(s.count.size() * 3 + s.dancers.size(), ' ');
    for (size_t i = 0; i < s.count.size(); ++i) {
      k[3 * i] = static_cast<char>(s.count[i]);
      k[3 * i + 1] = static_cast<char>((s.in[i] ? 1 : 0) | (s.out[i] ? 2 : 0));
      k[3 * i + 2] = -1;
    }
    for (const Line& l : s.lines) k[3 * static_cast<size_t>(l.from) + 2] = static_cast<char>(l.to);
    for (size_t d = 0; d < s.dancers.size(); ++d)
      k[3 * s.count.size() + d] = s.dancers[d].alive ? (s.dancers[d].atA ? 'A' : 'B') : 'x';
    return k;
  }

  // A moon that sent its drops without a line into it can never get one.
  static int settledStarts(const State& s) {
    int n = 0;
    for (int i = 0; i < s.ocean(); ++i) n += (s.out[i] && !s.in[i]) ? 1 : 0;
    return n;
  }

  // Whether some sequence wins with a score of at most `bound`; the moves go to `path`.
  bool within(const State& s, int bound, std::vector<std::pair<int, int>>& path) {
    if (s.won) return s.finalScore <= bound;
    if (settledStarts(s) > bound) return false;
    const std::string k = key(s);
    auto it = failedUpTo.find(k);
    if (it != failedUpTo.end() && it->second >= bound) return false;
    const int n = static_cast<int>(s.moons.size());
    for (int from = 0; from + 1 < n; ++from) {
      if (s.out[from]) continue;
      for (int to = 0; to < n; ++to) {
        if (!canPick[from][to]) continue;
        if (!accepted(judge(s, from, to))) continue;
        State next = s;
        play(next, from, to);
        path.push_back({from, to});
        if (within(next, bound, path)) return true;
        path.pop_back();
      }
    }
    failedUpTo[k] = std::max(bound, it == failedUpTo.end() ? -1 : it->second);
    return false;
  }

  static bool accepted(Verdict v) { return v == Verdict::Made || v == Verdict::Won; }
};

}  // namespace

SolveResult solve(const Level& level, const Board& board) {
  const State s = start(level, board);
  Solver solver;
  const int n = static_cast<int>(s.moons.size());
  solver.canPick.assign(n, std::vector<bool>(n, false));
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) solver.canPick[a][b] = reachable(s, board, a, b);
  SolveResult r;
  for (int bound = 0; bound < n; ++bound) {
    if (solver.within(s, bound, r.moves)) {
      r.minimum = bound;
      break;
    }
  }
  return r;
}

namespace {

nlohmann::json parseFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

}  // namespace

Level readLevel(const std::string& path) {
  const nlohmann::json j = parseFile(path);
  Level level;
  level.ideal = j.value("idealPuzzleScore", 0);
  for (const auto& m : j.at("moons")) {
    const auto& pos = m.at("position");
    level.moons.push_back({pos.at(0).get<double>(), pos.at(1).get<double>(), m.value("dropCount", 1)});
  }
  if (j.contains("dancers")) {
    for (const auto& d : j.at("dancers")) {
      level.dancers.push_back({d.at("startMoon").get<int>(), d.at("endMoon").get<int>(), d.value("dropCount", 1)});
    }
  }
  return level;
}

Solution readSolution(const std::string& path) {
  const nlohmann::json j = parseFile(path);
  Solution s;
  s.score = j.value("score", 0);
  for (const auto& d : j.at("datas")) s.moves.push_back({d.at("from").get<int>(), d.at("to").get<int>()});
  return s;
}

}  // namespace oracle_black
