#include "geometry/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace geometry {
namespace {

struct Edge {
  int loop = 0;
  int index = 0;  // within its loop
  ExactPoint a;
  ExactPoint b;
};

// A point where the outline may change course: a loop's vertex, or a crossing on an edge.
struct Node {
  ExactPoint point;
  int edge = 0;  // global edge index
  double along = 0.0;
  int partner = -1;  // the same crossing on the other edge; -1 for a vertex
  int delta = 0;     // how the winding number right of the loop changes here
};

struct Crossing {
  int edge = 0;
  double along = 0.0;
  int partner = 0;  // index into the crossings
  int delta = 0;
  ExactPoint point;
};

double side(const ExactPoint& a, const ExactPoint& b, const ExactPoint& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A point exactly on a line counts as left of it: the same small push for every test, so a
// loop through another loop's vertex crosses it once or not at all, never half.
int sideSign(double value) { return value >= 0.0 ? 1 : -1; }

// How edge (a, b) winds round p, by a ray from p towards +x.
int windingOf(const ExactPoint& a, const ExactPoint& b, const ExactPoint& p) {
  if (a.y <= p.y && p.y < b.y && side(a, b, p) > 0.0) return 1;
  if (b.y <= p.y && p.y < a.y && side(a, b, p) < 0.0) return -1;
  return 0;
}

bool neighbours(const Edge& e, const Edge& f, const std::vector<int>& loopSizes) {
  if (e.loop != f.loop) return false;
  const int n = loopSizes[static_cast<std::size_t>(e.loop)];
  const int gap = std::abs(e.index - f.index);
  return gap == 1 || gap == n - 1;
}

void findCrossings(const std::vector<Edge>& edges, const std::vector<int>& loopSizes,
                   std::vector<Crossing>& crossings) {
  // A sweep along x: each edge meets only the edges whose x ranges overlap its own.
  std::vector<int> order(edges.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const auto minX = [&](int i) {
    const Edge& e = edges[static_cast<std::size_t>(i)];
    return std::min(e.a.x, e.b.x);
  };
  std::sort(order.begin(), order.end(), [&](int i, int j) { return minX(i) < minX(j); });
  std::vector<int> active;
  for (const int i : order) {
    const Edge& e = edges[static_cast<std::size_t>(i)];
    const double left = minX(i);
    std::erase_if(active, [&](int j) {
      const Edge& f = edges[static_cast<std::size_t>(j)];
      return std::max(f.a.x, f.b.x) < left;
    });
    for (const int j : active) {
      const Edge& f = edges[static_cast<std::size_t>(j)];
      if (std::max(e.a.y, e.b.y) < std::min(f.a.y, f.b.y) ||
          std::max(f.a.y, f.b.y) < std::min(e.a.y, e.b.y) || neighbours(e, f, loopSizes)) {
        continue;
      }
      const double c = side(e.a, e.b, f.a);
      const double d = side(e.a, e.b, f.b);
      if (sideSign(c) == sideSign(d)) continue;
      const double a = side(f.a, f.b, e.a);
      const double b = side(f.a, f.b, e.b);
      if (sideSign(a) == sideSign(b)) continue;
      const double alongE = std::clamp(a / (a - b), 0.0, 1.0);
      const double alongF = std::clamp(c / (c - d), 0.0, 1.0);
      const ExactPoint point{e.a.x + alongE * (e.b.x - e.a.x), e.a.y + alongE * (e.b.y - e.a.y)};
      // f running from e's right to its left lowers the winding right of e by one after
      // the crossing, and raises it right of f.
      const int s = sideSign(d);
      const int first = static_cast<int>(crossings.size());
      crossings.push_back({i, alongE, first + 1, -s, point});
      crossings.push_back({j, alongF, first, s, point});
    }
    active.push_back(i);
  }
}

}  // namespace

double doubleArea(std::span<const ExactPoint> loop) {
  double sum = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const ExactPoint& a = loop[i];
    const ExactPoint& b = loop[(i + 1) % loop.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool fillPositive(std::span<const Loop> loops, std::vector<std::vector<FillVertex>>& filled) {
  filled.clear();
  // The edges, without repeated consecutive points (whose edges have no direction).
  std::vector<Loop> clean;
  std::vector<std::vector<int>> kept;  // each clean vertex's index in its input loop
  for (const Loop& loop : loops) {
    Loop points;
    std::vector<int> indices;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      if (!points.empty() && points.back().x == loop[i].x && points.back().y == loop[i].y) {
        continue;
      }
      points.push_back(loop[i]);
      indices.push_back(static_cast<int>(i));
    }
    while (points.size() > 1 && points.back().x == points.front().x &&
           points.back().y == points.front().y) {
      points.pop_back();
      indices.pop_back();
    }
    clean.push_back(std::move(points));
    kept.push_back(std::move(indices));
  }
  std::vector<Edge> edges;
  std::vector<int> loopSizes;
  std::vector<int> firstEdge;
  for (std::size_t l = 0; l < clean.size(); ++l) {
    const Loop& loop = clean[l];
    firstEdge.push_back(static_cast<int>(edges.size()));
    loopSizes.push_back(static_cast<int>(loop.size()));
    if (loop.size() < 3) continue;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      edges.push_back(
          {static_cast<int>(l), static_cast<int>(i), loop[i], loop[(i + 1) % loop.size()]});
    }
  }
  std::vector<Crossing> crossings;
  findCrossings(edges, loopSizes, crossings);

  // The nodes of each loop in order: each edge's start, then its crossings along it.
  std::vector<std::vector<int>> onEdge(edges.size());
  for (std::size_t c = 0; c < crossings.size(); ++c) {
    onEdge[static_cast<std::size_t>(crossings[c].edge)].push_back(static_cast<int>(c));
  }
  std::vector<Node> nodes;
  std::vector<int> nodeOfCrossing(crossings.size(), -1);
  std::vector<int> loopFirst;
  std::vector<int> loopEnd;
  for (std::size_t l = 0; l < clean.size(); ++l) {
    loopFirst.push_back(static_cast<int>(nodes.size()));
    if (clean[l].size() >= 3) {
      for (int k = 0; k < loopSizes[l]; ++k) {
        const auto e = static_cast<std::size_t>(firstEdge[l] + k);
        nodes.push_back({edges[e].a, static_cast<int>(e), 0.0, -1, 0});
        std::vector<int>& list = onEdge[e];
        std::sort(list.begin(), list.end(), [&](int a, int b) {
          return crossings[static_cast<std::size_t>(a)].along <
                 crossings[static_cast<std::size_t>(b)].along;
        });
        for (const int c : list) {
          const Crossing& crossing = crossings[static_cast<std::size_t>(c)];
          nodeOfCrossing[static_cast<std::size_t>(c)] = static_cast<int>(nodes.size());
          nodes.push_back(
              {crossing.point, static_cast<int>(e), crossing.along, -1, crossing.delta});
        }
      }
    }
    loopEnd.push_back(static_cast<int>(nodes.size()));
  }
  for (std::size_t c = 0; c < crossings.size(); ++c) {
    nodes[static_cast<std::size_t>(nodeOfCrossing[c])].partner =
        nodeOfCrossing[static_cast<std::size_t>(crossings[c].partner)];
  }
  std::vector<int> loopOfNode(nodes.size());
  for (std::size_t l = 0; l < clean.size(); ++l) {
    for (int k = loopFirst[l]; k < loopEnd[l]; ++k)
      loopOfNode[static_cast<std::size_t>(k)] = static_cast<int>(l);
  }
  const auto next = [&](int k) {
    const auto l = static_cast<std::size_t>(loopOfNode[static_cast<std::size_t>(k)]);
    return k + 1 == loopEnd[l] ? loopFirst[l] : k + 1;
  };

  // The winding number right of every piece (node to next node): known at one piece of each
  // loop, then changed at each crossing. Left of the leftmost vertex of all there is nothing,
  // which settles the piece leaving it; any other loop casts a ray from the middle of its
  // steepest edge's first piece.
  int leftmost = -1;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const Node& node = nodes[k];
    if (node.partner >= 0) continue;
    if (leftmost < 0 || node.point.x < nodes[static_cast<std::size_t>(leftmost)].point.x) {
      leftmost = static_cast<int>(k);
    }
  }
  std::vector<int> winding(nodes.size(), 0);
  for (std::size_t l = 0; l < clean.size(); ++l) {
    if (loopFirst[l] == loopEnd[l]) continue;
    int start = loopFirst[l];
    int around = 0;
    if (leftmost >= loopFirst[l] && leftmost < loopEnd[l]) {
      // The two edges at the leftmost vertex both run to the right of it: the nothing left of
      // it is on the leaving piece's right when the leaving edge runs below the arriving one.
      const Node& vertex = nodes[static_cast<std::size_t>(leftmost)];
      const Edge& leaving = edges[static_cast<std::size_t>(vertex.edge)];
      const Edge& arriving = edges[static_cast<std::size_t>(
          vertex.edge == firstEdge[l] ? firstEdge[l] + loopSizes[l] - 1 : vertex.edge - 1)];
      const double out = std::atan2(leaving.b.y - leaving.a.y, leaving.b.x - leaving.a.x);
      const double back = std::atan2(arriving.a.y - arriving.b.y, arriving.a.x - arriving.b.x);
      start = leftmost;
      around = out < back ? 0 : -1;
    } else {
      double steepest = -1.0;
      for (int k = loopFirst[l]; k < loopEnd[l]; ++k) {
        const Node& node = nodes[static_cast<std::size_t>(k)];
        if (node.partner >= 0) continue;
        const Edge& e = edges[static_cast<std::size_t>(node.edge)];
        const double rise =
            std::abs(e.b.y - e.a.y) / (std::abs(e.b.x - e.a.x) + std::abs(e.b.y - e.a.y));
        if (rise > steepest) {
          steepest = rise;
          start = k;
        }
      }
      const Node& first = nodes[static_cast<std::size_t>(start)];
      const Node& second = nodes[static_cast<std::size_t>(next(start))];
      const Edge& own = edges[static_cast<std::size_t>(first.edge)];
      const ExactPoint middle{0.5 * (first.point.x + second.point.x),
                              0.5 * (first.point.y + second.point.y)};
      for (std::size_t e = 0; e < edges.size(); ++e) {
        if (static_cast<int>(e) != first.edge) around += windingOf(edges[e].a, edges[e].b, middle);
      }
      // Just right of an edge going up, its own ray does not meet it; going down, it does.
      if (own.b.y < own.a.y) --around;
    }
    int k = start;
    int w = around;
    do {
      winding[static_cast<std::size_t>(k)] = w;
      k = next(k);
      w += nodes[static_cast<std::size_t>(k)].delta;
    } while (k != start);
    if (w != around) return false;
  }

  // The outline: the pieces with the region on their left and nothing on their right.
  const auto successor = [&](int k) {
    const int end = next(k);
    const Node& node = nodes[static_cast<std::size_t>(end)];
    return node.partner >= 0 ? node.partner : end;
  };
  std::vector<bool> visited(nodes.size(), false);
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    if (winding[start] != 0 || visited[start]) continue;
    std::vector<FillVertex> outline;
    auto k = static_cast<int>(start);
    do {
      const auto index = static_cast<std::size_t>(k);
      if (visited[index] || winding[index] != 0) return false;
      visited[index] = true;
      const Node& node = nodes[index];
      const Edge& edge = edges[static_cast<std::size_t>(node.edge)];
      const auto l = static_cast<std::size_t>(edge.loop);
      FillVertex vertex{node.point, edge.loop, kept[l][static_cast<std::size_t>(edge.index)],
                        node.along};
      if (node.partner >= 0) {
        const Node& other = nodes[static_cast<std::size_t>(node.partner)];
        const Edge& otherEdge = edges[static_cast<std::size_t>(other.edge)];
        vertex.otherLoop = otherEdge.loop;
        vertex.otherEdge = kept[static_cast<std::size_t>(otherEdge.loop)]
                               [static_cast<std::size_t>(otherEdge.index)];
        vertex.otherAlong = other.along;
      }
      if (outline.empty() || outline.back().point.x != vertex.point.x ||
          outline.back().point.y != vertex.point.y) {
        outline.push_back(vertex);
      }
      k = successor(k);
    } while (k != static_cast<int>(start));
    if (outline.size() >= 3) filled.push_back(std::move(outline));
  }
  return true;
}

}  // namespace geometry
