#include "ribs/rib_set.h"

#include <algorithm>
#include <cmath>

#include "ribs/outline_offset.h"
#include "ribs/spar_notch.h"
#include "wing/placed_section.h"
#include "wing/request_checks.h"
#include "wing/section_designation.h"

namespace ribs {
namespace {

// The outline's starting pieces a surface, unless --points asks for more.
constexpr int kStartingPieces = 32;
// Stations a rib's thickness is looked for at, before it is found exactly between them.
constexpr int kThicknessSamples = 200;
constexpr int kThicknessSteps = 60;
// Half the length of the tick at the twist axis (millimetres).
constexpr double kTickHalf = 2.0;

// "25.5 mm": a computed length to 0.01 mm.
std::string millimetres(double value) {
  return units::formatLength({std::round(100.0 * value) / 100.0, units::Unit::kMillimetre});
}

// The largest distance between the two surfaces' points of one station.
double thicknessOf(const wing::PlacedSection& rib) {
  const auto across = [&](double f) {
    const geometry::StationPoints p = wing::placedStation(rib, f);
    return std::hypot(p.upper.x - p.lower.x, p.upper.y - p.lower.y);
  };
  int best = 0;
  double most = 0.0;
  for (int i = 0; i <= kThicknessSamples; ++i) {
    const double value = across(static_cast<double>(i) / kThicknessSamples);
    if (value > most) {
      most = value;
      best = i;
    }
  }
  // Golden section between the best sample's neighbours.
  double from = std::max(best - 1, 0) / static_cast<double>(kThicknessSamples);
  double to = std::min(best + 1, kThicknessSamples) / static_cast<double>(kThicknessSamples);
  constexpr double kGolden = 0.6180339887498949;
  for (int step = 0; step < kThicknessSteps; ++step) {
    const double a = to - kGolden * (to - from);
    const double b = from + kGolden * (to - from);
    if (across(a) > across(b)) {
      to = b;
    } else {
      from = a;
    }
  }
  return std::max(most, across(0.5 * (from + to)));
}

// A rib's own section for the parametric blend: the four-digit parameters interpolated, the
// position of a symmetric section taken from the other.
geometry::ExactShape parametricShape(const geometry::ExactShape& root,
                                     const geometry::ExactShape& tip, double s) {
  geometry::ExactShape shape = root;
  shape.maxCamber = (1.0 - s) * root.maxCamber + s * tip.maxCamber;
  const double rootPosition = root.maxCamber == 0.0 ? tip.camberPosition : root.camberPosition;
  const double tipPosition = tip.maxCamber == 0.0 ? root.camberPosition : tip.camberPosition;
  shape.camberPosition = (1.0 - s) * rootPosition + s * tipPosition;
  shape.thickness = (1.0 - s) * root.thickness + s * tip.thickness;
  return shape;
}

// The title block's lines: the sections and the blend; the panel; what is cut.
void titleOf(const RibSetRequest& request, const wing::Panel& panel, RibSet& set) {
  set.name = panel.root.name + " to " + panel.tip.name + " ribs";
  set.titleLines.clear();
  set.titleLines.push_back(
      "Ribs: " + panel.root.name + " " + wing::lengthText(request.panel.rootChord) + " to " +
      panel.tip.name + " " + wing::lengthText(request.panel.tipChord) + ", " +
      std::string(kBlendNames[static_cast<std::size_t>(request.blend)].name) + " blend");
  std::string line = "span " + wing::lengthText(request.panel.span) + ", " +
                     std::to_string(request.ribs) + " ribs" +
                     wing::sweepAndWashout(request.panel, panel);
  set.titleLines.push_back(line);
  line.clear();
  const auto add = [&line](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
  if (units::inMillimetres(request.sheeting) > 0.0) {
    add("sheeting " + wing::lengthText(request.sheeting));
  }
  for (const Spar& spar : request.spars) add("spar " + spar.text);
  if (units::inMillimetres(request.kerf) > 0.0) add("kerf " + wing::lengthText(request.kerf));
  if (!line.empty()) set.titleLines.push_back(line);
}

struct PlacedNotch {
  const Spar* spar = nullptr;
  NotchPlace place;
};

}  // namespace

bool buildRibSet(const RibSetRequest& request, RibSet& set, std::string& message) {
  if (request.ribs < 2 || request.ribs > kMaxRibs) {
    message = "--ribs " + std::to_string(request.ribs) + ": a panel needs from 2 to " +
              std::to_string(kMaxRibs) + " ribs";
    return false;
  }
  if (!wing::checkPoints(request.points, message)) return false;
  double sheeting = 0.0;
  double kerf = 0.0;
  if (!wing::readNonNegative(request.sheeting, "--sheeting", sheeting, message) ||
      !wing::readNonNegative(request.kerf, "--kerf", kerf, message)) {
    return false;
  }
  wing::Panel panel;
  if (!wing::resolvePanel(request.panel, panel, message)) return false;
  const bool parametric = request.blend == Blend::kParametric;
  if (parametric) {
    for (const auto& [source, option] :
         {std::pair{&panel.root, "--root"}, std::pair{&panel.tip, "--tip"}}) {
      if (source->kind != wing::SectionKind::kExact ||
          !wing::hasFourDigitParameters(source->shape)) {
        message = "--blend parametric: interpolates two four-digit sections, and " +
                  std::string(option) + " " + source->name + " is not one";
        return false;
      }
    }
  }
  for (const Spar& spar : request.spars) {
    if (!(spar.position > 0.0 && spar.position < 1.0)) {
      message = "--spar " + spar.text + ": the spar lies outside the chord (F from 0 to 1)";
      return false;
    }
    if (units::inMillimetres(spar.width) <= kerf) {
      message = "--spar " + spar.text + ": the notch is no wider than the kerf";
      return false;
    }
  }

  // Every rib's section, and the thinnest rib against the sheeting.
  const int count = request.ribs;
  std::vector<wing::SectionSource> ownSections(static_cast<std::size_t>(count));
  std::vector<wing::PlacedSection> ribs;
  std::vector<double> chords;
  for (int i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / (count - 1);
    wing::PanelStation station = wing::panelStation(panel, s);
    station.leadingEdge = 0.0;  // each rib in its own frame
    chords.push_back(station.chord);
    if (parametric) {
      wing::SectionSource& own = ownSections[static_cast<std::size_t>(i)];
      own.shape = parametricShape(panel.root.shape, panel.tip.shape, s);
      ribs.push_back(wing::placeSection(panel, station, &own, station.chord, nullptr, 0.0));
    } else {
      ribs.push_back(wing::placeSection(panel, station, &panel.root, (1.0 - s) * panel.rootChord,
                                        &panel.tip, s * panel.tipChord));
    }
  }
  if (sheeting > 0.0) {
    double thinnest = 0.0;
    int thinnestRib = 0;
    for (int i = 0; i < count; ++i) {
      const double thickness = thicknessOf(ribs[static_cast<std::size_t>(i)]);
      if (i == 0 || thickness < thinnest) {
        thinnest = thickness;
        thinnestRib = i + 1;
      }
    }
    if (2.0 * sheeting >= thinnest) {
      message = "--sheeting " + wing::lengthText(request.sheeting) +
                ": thicker than half the thinnest rib (rib " + std::to_string(thinnestRib) +
                " is " + millimetres(thinnest) + " thick)";
      return false;
    }
  }

  const int pieces =
      request.points ? std::max(kStartingPieces, *request.points - 1) : kStartingPieces;
  titleOf(request, panel, set);
  set.unit = units::drawingUnitOf(request.panel.rootChord);
  set.parts.clear();
  // Rib i's outer outline, sheeted; false where the sheeting leaves it in pieces.
  const auto outerOutline = [&](int i, geometry::Loop& outline) {
    const wing::PlacedSection& rib = ribs[static_cast<std::size_t>(i)];
    if (sheeting > 0.0) {
      return insetOutline(rib, sheeting, wing::kCutTolerance, 2 * pieces, outline);
    }
    sectionOutline(rib, wing::kCutTolerance, 2 * pieces, outline);
    return true;
  };
  for (int i = 0; i < count; ++i) {
    const wing::PlacedSection& rib = ribs[static_cast<std::size_t>(i)];
    const std::string ribName = "rib " + std::to_string(i + 1);
    geometry::Loop outline;
    if (!outerOutline(i, outline)) {
      message = "--sheeting " + wing::lengthText(request.sheeting) + ": leaves " + ribName +
                " in more than one piece";
      return false;
    }

    std::vector<PlacedNotch> notches;
    std::vector<geometry::Loop> loops{outline};
    for (const Spar& spar : request.spars) {
      const double centre = wing::placedChordPoint(rib, spar.position).x;
      PlacedNotch notch{&spar, {}};
      double deepest = 0.0;
      const double depth = units::inMillimetres(spar.depth);
      switch (placeNotch(outline, centre, units::inMillimetres(spar.width), depth, spar.side,
                         notch.place, deepest)) {
        case NotchFault::kNone:
          break;
        case NotchFault::kPastLeadingEdge:
          message = "--spar " + spar.text + ": the notch runs past the leading edge of " + ribName;
          return false;
        case NotchFault::kPastTrailingEdge:
          message = "--spar " + spar.text + ": the notch runs past the trailing edge of " + ribName;
          return false;
        case NotchFault::kTooDeep: {
          // The rib that takes the least depth is named, so that the depth said is one that
          // every rib takes: the ribs before this one took the notch, those after may take less.
          int tightest = i;
          for (int j = i + 1; j < count; ++j) {
            geometry::Loop later;
            if (!outerOutline(j, later)) break;
            const double laterCentre =
                wing::placedChordPoint(ribs[static_cast<std::size_t>(j)], spar.position).x;
            NotchPlace place;
            double most = 0.0;
            if (placeNotch(later, laterCentre, units::inMillimetres(spar.width), depth, spar.side,
                           place, most) == NotchFault::kTooDeep &&
                most < deepest) {
              deepest = most;
              tightest = j;
            }
          }
          message = "--spar " + spar.text + ": the notch is deeper than rib " +
                    std::to_string(tightest + 1) + " there (at most " +
                    millimetres(std::max(deepest, 0.0)) + ")";
          return false;
        }
      }
      for (const PlacedNotch& other : notches) {
        const bool overlap =
            notch.place.left < other.place.right && other.place.left < notch.place.right;
        const NotchPlace& top = notch.place.side == SparSide::kTop ? notch.place : other.place;
        const NotchPlace& bottom = notch.place.side == SparSide::kTop ? other.place : notch.place;
        if (overlap && top.side != bottom.side && top.floor <= bottom.floor) {
          message =
              "--spar " + other.spar->text + " and --spar " + spar.text + " meet inside " + ribName;
          return false;
        }
      }
      loops.push_back(notchRectangle(notch.place, outline));
      notches.push_back(notch);
    }
    geometry::Loop cut = outline;
    if (!notches.empty()) {
      std::vector<std::vector<geometry::FillVertex>> filled;
      const bool valid = geometry::fillPositive(loops, filled);
      std::erase_if(filled, [](const std::vector<geometry::FillVertex>& loop) {
        geometry::Loop corners;
        for (const geometry::FillVertex& vertex : loop) corners.push_back(vertex.point);
        return std::abs(0.5 * geometry::doubleArea(corners)) < geometry::kScrapArea;
      });
      if (!valid || filled.size() != 1) {
        message = "--spar: the notches cut " + ribName + " apart";
        return false;
      }
      cut.clear();
      for (const geometry::FillVertex& vertex : filled.front()) cut.push_back(vertex.point);
    }
    if (kerf > 0.0) {
      geometry::Loop outset;
      if (!outsetLoop(cut, 0.5 * kerf, wing::kCutTolerance, outset)) {
        message = "--kerf " + wing::lengthText(request.kerf) + ": closes up " + ribName;
        return false;
      }
      cut = std::move(outset);
    }

    RibPart part;
    part.label = "RIB " + std::to_string(i + 1);
    const auto [least, most] = std::minmax_element(
        cut.begin(), cut.end(),
        [](const geometry::ExactPoint& a, const geometry::ExactPoint& b) { return a.x < b.x; });
    part.marks.push_back({{least->x, 0.0}, {most->x, 0.0}});
    const geometry::ExactPoint& pivot = rib.pivot;
    part.marks.push_back({{pivot.x, pivot.y - kTickHalf}, {pivot.x, pivot.y + kTickHalf}});
    part.cuts.push_back(std::move(cut));
    set.parts.push_back(std::move(part));
  }
  return true;
}

}  // namespace ribs
