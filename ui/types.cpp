/*
 * Converts font heights in pixels to points and back at 96 pixels per inch, clamped to the largest
 * drawable font, and fits a rectangle inside an area.
 */
#include "ui/types.h"

#include <algorithm>

namespace ui {

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  // Example: MulDiv(-12, 72, 96): p is -864, (-864 - 48) / 96 truncates to -9, so a height of -12
  // is 9 points.
  const long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  return static_cast<int>(q);
}
}  // namespace

int Font::Size() const { return -MulDiv(height, 72, kPixelsPerInch); }

void Font::SetSize(int points) {
  // Points are clamped first, so 1638 points gives -2184, the largest height.
  height = -MulDiv(std::clamp(points, -kMaxFontPoints, kMaxFontPoints), kPixelsPerInch, 72);
}

void Font::SetHeight(int pixels) { height = std::clamp(pixels, -kMaxFontHeight, kMaxFontHeight); }

Rect FitInside(Rect r, const Rect& area) {
  if (area.width <= 0 || area.height <= 0) return r;
  r.width = std::clamp(r.width, 1, area.width);
  r.height = std::clamp(r.height, 1, area.height);
  // The width was clamped first, so the upper bound never falls below area.left.
  r.left = std::clamp(r.left, area.left, area.left + area.width - r.width);
  r.top = std::clamp(r.top, area.top, area.top + area.height - r.height);
  return r;
}

}  // namespace ui
