/*
 * Sweeps a sheen across the image on the same node by feeding the effect a position from 0 to 1.
 * FlowLightImage times itself, while SyncFlowLightImage derives its position from a shared clock,
 * so several lights can run in sequence.
 */
#include "modes/levels/dc/flow_light_image.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/render/draw_list.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid {

void FlowLightImage::Configure(const scene::Markup& m) {
  color = m.attributes.ColorValue("color", color);
  power = m.attributes.Float("power", power);
  // The floor keeps the division by animTime in Update away from zero.
  animTime = std::max(0.01f, m.attributes.Float("anim-time", animTime));
  delayTime = std::max(0.0f, m.attributes.Float("delay", delayTime));
}

void FlowLightImage::OnEnabled() {
  _time = 0;
  Apply(0);
}

void FlowLightImage::Apply(float moveTime) {
  _moveTime = moveTime;
  auto* image = GetNode()->Get<widgets::Image>();
  if (!image || image->SpriteName().empty()) return;
  image->SetEffect(render::Effect::Sheen, moveTime);
}

// Removes the effect entirely, whereas Apply(0) keeps the sheen at its start.
void FlowLightImage::Rest() {
  _moveTime = 0;
  if (auto* image = GetNode()->Get<widgets::Image>()) image->SetEffect(render::Effect::None);
}

void FlowLightImage::Update(float dt) {
  _time += dt;
  // While resting the image is left alone; from the end of the delay it follows every frame.
  if (_time < delayTime) return;
  if (_time > delayTime + animTime) {
    _time = 0;
    Apply(0);
    return;
  }
  Apply((_time - delayTime) / animTime);
}

// Both arguments are measured in sweeps. With animTime 0.5, offset 1 and count 4, the light sweeps
// from 0.5 to 1.0 of every 2 seconds; at clock 2.75, t is 0.75 and the position 0.5.
void SyncFlowLightImage::PlayFlowLight(float offset, float count) {
  _isRun = true;
  _timeOffset = animTime * offset;
  _totalTime = animTime * count;
}

void SyncFlowLightImage::Stop() {
  _isRun = false;
  Rest();
}

void SyncFlowLightImage::Update(float dt) {
  if (!_isRun) return;
  // The first light updated in a frame moves the clock that all of them share.
  if (std::int64_t frame = Context::Get().clock.frame; frame != _hasAddCurFrame) {
    _hasAddCurFrame = frame;
    _curTime += dt;
  }
  float t = _totalTime > 0 ? static_cast<float>(std::fmod(_curTime, static_cast<double>(_totalTime))) : 0.0f;
  Apply(t < _timeOffset || t > _timeOffset + animTime ? 0.0f : (t - _timeOffset) / animTime);
}

}  // namespace tessgrid
