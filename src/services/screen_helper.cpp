/*
 * Picks the render width by device class and derives the height and scale from the real screen,
 * keeping its proportions.
 */
#include "services/screen_helper.h"

#include "platform/platform_tools.h"

namespace tessgrid {

void ScreenHelper::SetResolution() {
  SetResolution(AndroidNativeBridge::ScreenWidth(), AndroidNativeBridge::ScreenHeight(),
                PlatformTools::Instance().IsLowEndDevice());
}

void ScreenHelper::SetResolution(int w, int h, bool lowEnd) {
  DeviceWidth = w;
  DeviceHeight = h;
  int width = lowEnd ? LowResWidth : HighResWidth;
  // A low-end 720 x 1440 screen renders at 576 x 1152, with ScaleRate 0.8. The width w must not be
  // zero.
  float height = static_cast<float>(h) / static_cast<float>(w) * static_cast<float>(width);
  RenderWidth = width;
  RenderHeight = static_cast<int>(height);
  ScaleRate = static_cast<float>(RenderHeight) / static_cast<float>(DeviceHeight);
}

NotchScreenAdapterManager& NotchScreenAdapterManager::Instance() {
  static NotchScreenAdapterManager manager;
  return manager;
}

}  // namespace tessgrid
