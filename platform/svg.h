#pragma once
// What the game checks in a sprite's SVG before anything draws it. The picture library
// (nanosvg, inside SDL_image) works without limits: a height of 400,000 px is a surface of
// gigabytes, a dash pattern a millionth of a pixel long never ends, and a megabyte of curves a
// million pixels across flattens into a hundred million points. So a picture is read here
// first, as text: its declared size, and an upper bound of the work its outlines and dash
// patterns will make at the largest size the front end rasterises it (kMaxRasterSide a side).
// The bound is crude on purpose (every transform scales at most by its largest stretch,
// curves and arcs are no longer than their control polygons) and still far above the game's
// own art, whose largest picture comes to a few per cent of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace platform {

/// Bytes in one SVG sprite file (the game's largest is about 200 KB).
constexpr std::uint64_t kMaxSvgBytes = 2u << 20;
/// Bytes in one PNG sprite file.
constexpr std::uint64_t kMaxPngBytes = 16u << 20;
/// The declared width or height of a picture, in px (the game's largest is 2400).
constexpr float kMaxSvgSide = 16384;
/// The largest side the front end rasterises a picture at; larger ones are drawn scaled up.
constexpr int kMaxRasterSide = 4096;
/// Points the outlines of one picture may flatten into at kMaxRasterSide.
constexpr double kMaxSvgPoints = 4e6;
/// Dashes the dash patterns of one picture may cut its outlines into.
constexpr double kMaxSvgDashes = 2e5;
/// Work of sorting the edges that cross each row, summed over the rows (edges a row squared):
/// nanosvg's cost when many long outlines overlap, ten thousand lines across a picture taking
/// seconds.
constexpr double kMaxSvgSorting = 2e10;

/// The width and height of the root <svg> element: plain numbers of px ("240" or "240px"),
/// finite and from 1 to kMaxSvgSide. Nothing, with problem set, otherwise.
std::optional<Vec2> parseSvgSize(std::string_view text, std::string* problem = nullptr);

/// What the picture's work bound says: "" when it may be drawn, else what is too much (a dash
/// pattern shorter than a pixel at the picture's own size, too many dashes, too many points)
/// or what nanosvg would read wrongly (a transform short of its numbers, which it fills with
/// whatever memory held).
std::string svgWorkProblem(std::string_view text, Vec2 size);

/// The estimates svgWorkProblem compares with its limits (tests, the bench).
struct SvgWork {
  double points = 0;
  double dashes = 0;
  double sorting = 0;       ///< edges crossing each row, squared, summed over the rows
  double finestDashPx = 0;  ///< the shortest dash pattern at the picture's own size; 0: none
  std::string malformed;    ///< something nanosvg reads wrongly (a transform short of numbers)
};
SvgWork estimateSvgWork(std::string_view text, Vec2 size);

/// The size at which to rasterise a picture of natural size `size` at width `width`: that
/// width and the height of the same shape, both cut to kMaxRasterSide (keeping the shape).
struct RasterSize {
  int width = 1, height = 1;
};
RasterSize rasterSize(Vec2 size, float width);

}  // namespace platform
