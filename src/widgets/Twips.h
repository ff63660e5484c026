#pragma once
// Form sizes are given in twips: 15 twips are one pixel at 96 dpi.
namespace Twips {
constexpr int ToPx(int twips) { return twips / 15; }
}
