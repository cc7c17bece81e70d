#pragma once
// Positions and sizes of bands and printables are in screen units: one unit is a pixel of
// a 96 dpi screen, as the layouts were drawn. A band of an A4 portrait page with 10 mm
// margins is 718 units wide; the same page in landscape, 1047.
namespace zavik::report {

inline constexpr double kMillimetresPerUnit = 25.4 / 96.0;
inline constexpr double kUnitsPerInch = 96.0;

constexpr double unitsToMillimetres(double units) { return units * kMillimetresPerUnit; }
constexpr double millimetresToUnits(double millimetres) { return millimetres / kMillimetresPerUnit; }

// Horizontal placement of a text inside its box, or of a printable aligned to its band.
enum class Alignment { Left, Right, Center };

}  // namespace zavik::report
