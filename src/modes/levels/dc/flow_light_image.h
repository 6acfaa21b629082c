// A band of light that sweeps across an image's sprite: it rests for a delay, crosses in
// `animTime` seconds, and starts again. The synchronised kind runs on one clock shared by all of
// its instances, each a little later than the one before, so the light passes over a row of
// coins in turn instead of flashing on all of them at once.
#pragma once
#include <cstdint>

#include "engine/scene/color.h"
#include "engine/scene/component.h"

namespace tessgrid {

class FlowLightImage : public scene::ComponentOf<FlowLightImage> {
 public:
  FlowLightImage() = default;
  FlowLightImage(const FlowLightImage& o) = default;

  // How the band looks; the renderer's sheen draws it.
  scene::Color color = scene::Color::Hex(0xffff00);
  float power = 0.55f;
  float animTime = 1.0f;
  float delayTime = 0;

  // 0 before the band starts and after it has crossed, then 0..1 while it crosses.
  float MoveTime() const { return _moveTime; }

  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void Update(float dt) override;

 protected:
  // Hands the band's place to the image; a sprite-less image shows no band.
  void Apply(float moveTime);
  void Rest();

  float _moveTime = -1;

 private:
  float _time = 0;
};

class SyncFlowLightImage final : public scene::ComponentOf<SyncFlowLightImage, FlowLightImage> {
 public:
  // Cells of a month that the light crosses before it starts again.
  static constexpr float CycleCells = 11;

  SyncFlowLightImage() = default;
  SyncFlowLightImage(const SyncFlowLightImage& o) : ComponentOf(o) {}

  // Starts the light `offset` sweeps after the shared clock's start of a cycle.
  void Play(float offset) { PlayFlowLight(offset, CycleCells); }
  // The same with a cycle of `count` sweeps.
  void PlayFlowLight(float offset, float count);
  void Stop();
  bool Running() const { return _isRun; }

  void OnEnabled() override {}
  void Update(float dt) override;

 private:
  static inline double _curTime = 0;
  // The frame whose time the shared clock has already counted.
  static inline std::int64_t _hasAddCurFrame = -1;
  bool _isRun = false;
  float _timeOffset = 0, _totalTime = 0;
};

}  // namespace tessgrid
