// The player's vibration: one short pulse, a double-pulse pattern, and the pattern repeated.
// Nothing reaches the device while vibration is off.
#pragma once
#include <memory>

#include "engine/task.h"

namespace tessgrid {

class IVibration {
 public:
  virtual ~IVibration() = default;
  virtual void Vibrate() = 0;
  virtual void Vibrate2Times() = 0;
};

class AndroidVibration : public IVibration {
 public:
  AndroidVibration();
  void Vibrate() override;
  void Vibrate2Times() override;
  bool HasAmplitudeControl();
};

class Vibration {
 public:
  static constexpr double wfs = 0.05;  // the wait between repeated patterns
  static Vibration& Instance();

  bool canVibrate = false;
  void SetVibrateState(bool flag) { canVibrate = flag; }
  void Vibrate();
  void Vibrate2Times();
  // The pattern `times` times on `host`, whose tasks end with it.
  void Vibrate(int times, TaskGroup& host) { Vibrate(times, wfs, host); }
  void Vibrate(int times, double waiting, TaskGroup& host);
  void Reset();

 private:
  Task RunLoop(int times, double wait);
  void Init();
  std::unique_ptr<IVibration> _vibration;
  bool _isInit = false;
};

}  // namespace tessgrid
