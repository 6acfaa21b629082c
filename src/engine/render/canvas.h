// The layout canvas is 1080 x 1920 units with y up. It matches the screen's width, or its height
// when the screen is wider than 9:16, so the canvas always covers the whole screen: on a taller
// screen there are more than 1920 units of height, on a wider one more than 1080 of width.
#pragma once

namespace tessgrid::render {

struct Point {
  float x = 0, y = 0;
};

struct CanvasTransform {
  static constexpr float WIDTH = 1080;
  static constexpr float HEIGHT = 1920;

  float scale = 1;                                   // screen pixels per layout unit
  float screenWidth = WIDTH, screenHeight = HEIGHT;  // pixels
  float layoutWidth = WIDTH, layoutHeight = HEIGHT;  // the whole screen in layout units

  static CanvasTransform For(float pixelWidth, float pixelHeight) {
    CanvasTransform t;
    t.screenWidth = pixelWidth;
    t.screenHeight = pixelHeight;
    bool wider = pixelWidth * HEIGHT > pixelHeight * WIDTH;
    t.scale = wider ? pixelHeight / HEIGHT : pixelWidth / WIDTH;
    if (t.scale <= 0) t.scale = 1;
    t.layoutWidth = pixelWidth / t.scale;
    t.layoutHeight = pixelHeight / t.scale;
    return t;
  }
  // Layout points have their origin at the bottom left of the screen; screen pixels at the top left.
  Point ToScreen(Point layout) const { return {layout.x * scale, screenHeight - layout.y * scale}; }
  Point ToLayout(Point screen) const { return {screen.x / scale, (screenHeight - screen.y) / scale}; }
};

}  // namespace tessgrid::render
