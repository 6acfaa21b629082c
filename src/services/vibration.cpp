/*
 * Vibration holds the on/off switch and creates the Android side on first use; AndroidVibration
 * picks a pattern by whether the device can control amplitude and sends it over the native bridge.
 * Repeated patterns run as a task in the caller's group, so the caller decides when they stop.
 */
#include "services/vibration.h"

#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid {

using native::Bridge;

AndroidVibration::AndroidVibration() {
  Bridge::Get().CallWith(native::VIBRATOR, "newInstance");
}

bool AndroidVibration::HasAmplitudeControl() {
  return Bridge::Get().CallWith(native::VIBRATOR, "hasAmplitudeControl").Bool();
}

void AndroidVibration::Vibrate() {
  bool strong = HasAmplitudeControl();
  Bridge::Get().CallWith(native::VIBRATOR, "oneVibrate", std::int64_t{strong ? 20 : 5}, strong ? 35 : 1);
}

void AndroidVibration::Vibrate2Times() {
  bool strong = HasAmplitudeControl();
  Json timings = Json::Array(), amplitudes = Json::Array();
  const int strongTimings[] = {0, 30, 110, 20}, strongAmplitudes[] = {0, 150, 0, 70};
  const int weakTimings[] = {0, 20, 100, 10}, weakAmplitudes[] = {0, 50, 0, 50};
  // Timings and amplitudes pair up by index. The strong pattern is a pulse of 30 at 150, a gap of
  // 110 at 0, then a pulse of 20 at 70.
  for (int i = 0; i < 4; ++i) {
    timings.Append().SetInt(strong ? strongTimings[i] : weakTimings[i]);
    amplitudes.Append().SetInt(strong ? strongAmplitudes[i] : weakAmplitudes[i]);
  }
  Bridge::Get().CallWith(native::VIBRATOR, "waveformVibrate", JsonView(timings), JsonView(amplitudes), -1);
}

Vibration& Vibration::Instance() {
  static Vibration vibration;
  return vibration;
}

void Vibration::Init() {
  if (_isInit) return;
  _vibration = std::make_unique<AndroidVibration>();
  _isInit = true;
}

void Vibration::Vibrate() {
  // Tested before Init, so nothing is created on the native side while vibration is off.
  if (!canVibrate) return;
  Init();
  _vibration->Vibrate();
}

void Vibration::Vibrate2Times() {
  if (!canVibrate) return;
  Init();
  _vibration->Vibrate2Times();
}

void Vibration::Vibrate(int times, double waiting, TaskGroup& host) {
  host.Start(RunLoop(times, waiting));
}

Task Vibration::RunLoop(int times, double wait) {
  // The wait also follows the last pattern: 3 times with 0.5 seconds takes 1.5 seconds of waiting.
  // A count of 0 ends at once.
  for (int t = 0; t != times; ++t) {
    Vibrate2Times();  // checks the switch each time
    WaitAwaiter pause = RealSeconds(wait);
    co_await pause;
  }
}

// Also turns the switch off, so later calls do nothing until canVibrate is set again; the next one
// then creates a new AndroidVibration.
void Vibration::Reset() {
  _vibration.reset();
  _isInit = false;
  canVibrate = false;
}

}  // namespace tessgrid
