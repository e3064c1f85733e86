// The mapping between world coordinates of the model and pixels of the drawing area.
#pragma once

#include <cstdint>

namespace kova {

class Platform;

struct WorldView {
  // Drawing area in screen pixels.
  int left = 0, right = 0, top = 0, bottom = 0;
  double pixelAspect = 1.0;  // Xasp / Yasp
  double viewAspect = 1.0;   // (right - left) / (bottom - top) x pixelAspect
  double viewXMin = 0, viewXMax = 1, viewYMin = 0, viewYMax = 1;
  // The output program's variant: AspectFit replaces only an exactly zero width or height by
  // 0.01, and WorldToScreen does not limit its results.
  bool outputVariant = false;

  // Sets the drawing area and the aspect values from it.
  void setArea(int left, int top, int right, int bottom, double pixelAspect);
  void AspectFit(double x1, double y1, double x2, double y2);
  // Positions are relative to the drawing area's top left corner.
  void WorldToScreen(double x, double y, std::int32_t& sx, std::int32_t& sy) const;
  void ScreenToWorld(std::int16_t sx, std::int16_t sy, double& x, double& y) const;
  // Drawing in world coordinates, in the current colour and viewport.
  void WorldLine(Platform& platform, double x1, double y1, double x2, double y2) const;
  void WorldMoveTo(Platform& platform, double x, double y) const;
  void WorldLineTo(Platform& platform, double x, double y) const;
};

std::int16_t Min(std::int16_t a, std::int16_t b);
std::int16_t Max(std::int16_t a, std::int16_t b);

}  // namespace kova
