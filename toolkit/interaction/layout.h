// The fixed screen layout of both graphical programs: a 640 x 480 design scaled to the screen.
#pragma once

namespace kova {

struct Layout {
  double sx = 1.0;  // getmaxx / 639
  double sy = 1.0;  // getmaxy / 479
  int maxX = 639;
  int maxY = 479;
  int headerY = 0;
  int titleY = 20;      // round(20 sy)
  int promptY = 40;     // round(40 sy)
  int message1Y = 280;  // round(280 sy)
  int message2Y = 300;  // round(300 sy)
  int lineStep = 20;    // round(20 sy): menu labels, status lines, legend rows
  int menuLabelY = 70;  // trunc(70 sy): first menu label
  // Frames (single-pixel rectangles), corners inclusive.
  int menuFrameLeft = 0, menuFrameTop = 59, menuFrameRight = 106, menuFrameBottom = 479;
  int drawFrameLeft = 110, drawFrameTop = 59, drawFrameRight = 530, drawFrameBottom = 479;
  int statusFrameLeft = 534, statusFrameTop = 59, statusFrameRight = 639, statusFrameBottom = 186;
  int lowerFrameLeft = 534, lowerFrameTop = 190, lowerFrameRight = 639, lowerFrameBottom = 479;
  // The drawing area: the clipping viewport of the model.
  int drawLeft = 111, drawRight = 529, drawTop = 60, drawBottom = 478;
  int statusX = 540;      // trunc(540 sx): status texts and legend column
  int statusY = 70;       // trunc(70 sy): first status line
  int legendY = 200;      // round(200 sy): first legend row
  int headerNameX = 180;  // trunc(180 sx): "VELMORA"
  int headerDateX = 480;  // trunc(480 sx): date and time
};

// The layout for a screen of getmaxx = maxX, getmaxy = maxY.
Layout ComputeLayout(int maxX, int maxY);

}  // namespace kova
