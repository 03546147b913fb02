// What a rib set is cut from, as the command line gives it: the panel, how many ribs, how a
// rib between root and tip is shaped, and what is cut from each rib (the sheeting, the spars'
// notches) and added to it (the cutter's kerf).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/length.h"
#include "wing/panel.h"

namespace ribs {

// How a rib between root and tip gets its shape.
enum class Blend {
  // Root and tip points of the same station joined by straight lines, in millimetres: what
  // sanding blocks and a hot wire make of a panel.
  kRuled,
  // Camber, its position and thickness interpolated between two four-digit sections, and the
  // exact section of those built at the rib's chord.
  kParametric,
};

struct BlendName {
  Blend blend;
  std::string_view name;
};

// --blend's values.
inline constexpr std::array kBlendNames{BlendName{Blend::kRuled, "ruled"},
                                        BlendName{Blend::kParametric, "parametric"}};

enum class SparSide { kTop, kBottom };

// --spar F,W,D[,top|bottom]: a rectangular notch for a spar, centred at F of each rib's chord
// from its leading edge, W wide, D deep from the sheeted outline on its centre line.
struct Spar {
  std::string text;  // as typed, for messages
  double position = 0.0;
  units::Length width;
  units::Length depth;
  SparSide side = SparSide::kTop;
};

struct RibSetRequest {
  wing::PanelRequest panel;
  int ribs = 0;  // --ribs N: rib 1 at the root, rib N at the tip
  Blend blend = Blend::kRuled;
  units::Length sheeting;  // 0: none
  std::vector<Spar> spars;
  units::Length kerf;         // 0: none
  std::optional<int> points;  // --points N: at least N points a surface
};

// Reads a --spar value: a number, two lengths (a bare number is millimetres) and optionally
// "top" or "bottom", apart by commas. Returns false with message ("--spar 0.3,6mm: expected
// F,W,D[,top|bottom]") for anything else; where the notch may go is for the rib set to say.
bool parseSpar(std::string_view text, Spar& spar, std::string& message);

}  // namespace ribs
