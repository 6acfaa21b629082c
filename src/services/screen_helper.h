// The render resolution, fixed at start-up (1080 wide, 576 on low-end phones), and the
// conversions between render pixels and device pixels. The notch adaptation is here too; on
// this platform it finds nothing to adapt.
#pragma once
#include <memory>

namespace tessgrid {

class ScreenHelper {
 public:
  static constexpr int HighResWidth = 1080, LowResWidth = 576;
  static void SetResolution();
  // The rule itself, for a screen of w x h pixels.
  static void SetResolution(int w, int h, bool lowEnd);
  static float ConvertGameToScreen(float value) { return value / ScaleRate; }
  static float ConvertScreenToGame(float value) { return value * ScaleRate; }

  static inline int DeviceWidth = 1080, DeviceHeight = 1920;
  static inline int RenderWidth = 1080, RenderHeight = 1920;
  static inline float ScaleRate = 1;
};

class IScreenAdapter {
 public:
  virtual ~IScreenAdapter() = default;
  virtual bool IsNeedScreenAdapter() = 0;
  virtual float GetNotchHeight() = 0;
};

class AndroidScreenAdapter : public IScreenAdapter {
 public:
  bool IsNeedScreenAdapter() override { return false; }
  float GetNotchHeight() override { return 0; }
};

class NotchScreenAdapterManager {
 public:
  static NotchScreenAdapterManager& Instance();
  bool IsNeedScreenAdapter() { return _screenAdapter->IsNeedScreenAdapter(); }
  float GetNotchHeight() { return _screenAdapter->GetNotchHeight(); }

 private:
  std::unique_ptr<IScreenAdapter> _screenAdapter = std::make_unique<AndroidScreenAdapter>();
};

}  // namespace tessgrid
