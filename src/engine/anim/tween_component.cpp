/*
 * Builds one property tween from settings and keeps the two in step. Markup fills only the
 * settings; the tween is made in OnCreated, or in Rebuild when there is a node, so what Configure
 * reads reaches a tween only when the next one is built. The duration and end setters write both
 * the settings and the live tween, so a rebuild keeps their changes.
 */
#include "engine/anim/tween_component.h"

#include "engine/anim/markup_values.h"
#include "engine/anim/node_tweens.h"
#include "engine/log.h"
#include "engine/scene/markup.h"

namespace tessgrid::anim {

TweenComponent::~TweenComponent() {
  if (tween_) tween_->Kill();
}

// Works on a copy that is stored only at the end: an unusable property returns early and leaves
// the old settings whole, while a bad from, to or ease is logged and keeps its earlier value.
void TweenComponent::Configure(const scene::Markup& m) {
  const scene::Attributes& a = m.attributes;
  Settings s = settings_;
  s.id = a.String("id", s.id);
  if (a.Has("property")) {
    auto p = ParseProperty(a.Get("property"));
    if (!p || IsStepped(*p)) {
      log::Error("Tween on line {}: '{}' is not a property a tween can move", m.line, a.Get("property"));
      return;
    }
    s.property = *p;
  }
  // Worked out after the property is read, since the component count decides how from and to are
  // parsed.
  int components = ComponentsOf(s.property);
  auto value = [&](std::string_view key) -> std::optional<glm::vec4> {
    if (!a.Has(key)) return std::nullopt;
    auto v = ParseValue(a.Get(key), components);
    if (!v)
      log::Error("Tween on line {}: {}=\"{}\" is not a value for {}", m.line, key, a.Get(key),
                 PropertyName(s.property));
    return v;
  };
  if (auto from = value("from")) s.from = from;
  if (auto to = value("to")) {
    s.to = *to;
  } else if (!a.Has("to")) {
    // A 'to' that is present but unreadable was already logged by the lambda, so only a missing
    // one is reported here.
    log::Error("Tween on line {}: it needs a 'to' value", m.line);
  }
  s.relative = a.Bool("relative", s.relative);
  s.duration = std::max(0.0f, a.Float("duration", s.duration));
  s.delay = std::max(0.0f, a.Float("delay", s.delay));
  if (a.Has("ease")) {
    if (auto e = ParseEase(a.Get("ease")))
      s.ease = *e;
    else
      log::Error("Tween on line {}: no ease is called '{}'", m.line, a.Get("ease"));
  }
  s.loops = a.Int("loops", s.loops);
  std::string_view loop = a.Get("loop", "restart");
  if (loop == "yoyo")
    s.loopType = LoopType::Yoyo;
  else if (loop == "incremental")
    s.loopType = LoopType::Incremental;
  else if (loop == "restart")
    s.loopType = LoopType::Restart;
  else
    log::Error("Tween on line {}: loop=\"{}\" is not restart, yoyo or incremental", m.line, loop);
  s.time = a.Get("time", "game") == "real" ? TimeSource::Real : TimeSource::Game;
  s.autoplay = a.Bool("autoplay", s.autoplay);
  settings_ = std::move(s);
}

void TweenComponent::SetFrom(std::optional<glm::vec4> from) {
  settings_.from = from;
  if (tween_ && from) tween_->From(*from);
}

void TweenComponent::SetTo(glm::vec4 to) {
  settings_.to = to;
  if (tween_) tween_->To(to);
}

void TweenComponent::SetDuration(float seconds) {
  settings_.duration = std::max(0.0f, seconds);
  if (tween_) tween_->SetDuration(settings_.duration);
}

void TweenComponent::Rebuild() {
  if (tween_) tween_->Kill();
  tween_.reset();
  // Without a node the tween stays null, which the setters and OnEnabled check for.
  if (GetNode()) Build();
}

void TweenComponent::OnCreated() {
  Build();
}

void TweenComponent::Build() {
  scene::Node* node = GetNode();
  tween_ = PropertyTo(*node, settings_.property, settings_.to, settings_.duration);
  // Holds the tween still until autoplay or other code plays it.
  tween_->Pause();
  if (settings_.from) tween_->From(*settings_.from);
  tween_->Relative(settings_.relative);
  tween_->SetDelay(settings_.delay)
      .SetEase(settings_.ease)
      .SetLoops(settings_.loops, settings_.loopType)
      .SetTimeSource(settings_.time);
}

void TweenComponent::OnEnabled() {
  // Restart rather than Play, so a node enabled again runs the tween from its beginning, delay
  // included.
  if (settings_.autoplay && tween_) tween_->Restart();
}

void TweenComponent::OnDestroyed() {
  if (tween_) tween_->Kill();
}

}  // namespace tessgrid::anim
