/*
 * Turns clip markup into a ClipDefinition and plays it on a scene node. ParseClip collects states,
 * parameters and transitions, logging bad entries, and Build makes an independent Animator from
 * the result. ClipComponent owns that animator and serves as its PoseSink, mapping slot numbers to
 * nodes and properties. The component's enabling, disabling and destruction decide when the
 * animator is bound and when it runs. Bind and slots_ go together: slot numbers held by the
 * animator index that vector.
 */
#include "engine/anim/clip_component.h"

#include <cctype>

#include "engine/anim/markup_values.h"
#include "engine/anim/node_property.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"

namespace tessgrid::anim {
namespace {

// Returns a view into the caller's text, so it lives no longer than that text. The casts are
// needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitSpaces(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Reads space-separated keys of the form time:value, each with an optional ~ease. One bad key
// rejects the whole track, since a track with a gap would move differently from what was written.
// The keys may come in any order, as AddState sorts them through Finish.
bool ParseKeys(const scene::Markup& m, Track& track, Ease defaultEase) {
  int components = std::max(1, ComponentsOf(track.property));
  for (std::string_view token : SplitSpaces(m.Get("keys"))) {
    auto colon = token.find(':');
    auto time = colon == std::string_view::npos ? std::nullopt : scene::ParseFloat(token.substr(0, colon));
    if (!time) {
      log::Error("Clip track on line {}: key '{}' is not time:value", m.line, token);
      return false;
    }
    // Only the first colon separates, so a sprite name may contain more: 0:a:b is sprite a:b at
    // time 0.
    std::string_view rest = token.substr(colon + 1);
    Keyframe key;
    key.time = *time;
    key.ease = defaultEase;
    // The ease is cut off before the value is parsed, so that the value parser does not see it. It
    // overrides the track's default for this key alone.
    if (auto tilde = rest.find('~'); tilde != std::string_view::npos) {
      auto e = ParseEase(rest.substr(tilde + 1));
      if (!e) {
        log::Error("Clip track on line {}: no ease is called '{}'", m.line, rest.substr(tilde + 1));
        return false;
      }
      key.ease = *e;
      rest = rest.substr(0, tilde);
    }
    if (track.property == Property::Sprite) {
      key.sprite = std::string(rest);
    } else {
      auto v = ParseValue(rest, components);
      if (!v) {
        log::Error("Clip track on line {}: '{}' is not a value for {}", m.line, rest, PropertyName(track.property));
        return false;
      }
      key.value = *v;
    }
    track.keys.push_back(std::move(key));
  }
  if (track.keys.empty()) {
    log::Error("Clip track on line {}: it has no keys", m.line);
    return false;
  }
  return true;
}

// Reads one condition: !Open tests for zero, Open for non-zero, and Count>2 becomes parameter
// Count, Greater, 2. An empty text, a missing name or an unreadable number gives false.
bool ParseCondition(std::string_view text, Animator::Condition& out) {
  text = Trim(text);
  if (text.empty()) return false;
  if (text.front() == '!') {
    out = {std::string(Trim(text.substr(1))), Animator::Op::False, 0};
    return !out.param.empty();
  }
  struct OpName {
    std::string_view text;
    Animator::Op op;
  };
  for (OpName o : {OpName{"==", Animator::Op::Equal}, OpName{"!=", Animator::Op::NotEqual},
                   OpName{">", Animator::Op::Greater}, OpName{"<", Animator::Op::Less}}) {
    auto at = text.find(o.text);
    if (at == std::string_view::npos) continue;
    auto value = scene::ParseFloat(text.substr(at + o.text.size()));
    if (!value) return false;
    out = {std::string(Trim(text.substr(0, at))), o.op, *value};
    return !out.param.empty();
  }
  out = {std::string(text), Animator::Op::True, 0};
  return true;
}

void ParseState(const scene::Markup& m, ClipDefinition& def) {
  Animator::State state;
  state.name = m.attributes.String("name");
  if (state.name.empty()) {
    log::Error("Clip state on line {}: it needs a name", m.line);
    return;
  }
  state.clip.name = state.name;
  state.clip.length = std::max(0.0f, m.attributes.Float("length", 0));
  state.clip.loop = m.attributes.Bool("loop", false);
  // Time must not run backwards, because Step fires events from an earlier to a later time. A
  // negative speed becomes 0, which holds the clip still.
  state.speed = std::max(0.0f, m.attributes.Float("speed", 1));
  for (const scene::Markup& child : m.children) {
    if (child.tag == "Track") {
      Track track;
      track.target = child.attributes.String("target");
      auto p = ParseProperty(child.Get("property"));
      if (!p) {
        log::Error("Clip track on line {}: '{}' is not a property", child.line, child.Get("property"));
        continue;
      }
      track.property = *p;
      Ease ease = Ease::Linear;
      if (child.attributes.Has("ease")) {
        auto e = ParseEase(child.Get("ease"));
        if (!e) log::Error("Clip track on line {}: no ease is called '{}'", child.line, child.Get("ease"));
        // A bad default ease is logged and replaced by Linear, whereas a bad ease on a single key
        // drops the track.
        ease = e.value_or(Ease::Linear);
      }
      // A rejected track is left out, but the state itself stays, so transitions to it still work.
      if (ParseKeys(child, track, ease)) state.clip.tracks.push_back(std::move(track));
    } else if (child.tag == "Event") {
      std::string name = child.attributes.String("name");
      if (name.empty()) {
        log::Error("Clip event on line {}: it needs a name", child.line);
        continue;
      }
      // The time may exceed the given length: Finish stretches the clip, so a length of 1 with an
      // event at 1.5 becomes 1.5.
      state.clip.events.push_back({std::max(0.0f, child.attributes.Float("time", 0)), std::move(name)});
    } else {
      log::Error("Clip state on line {}: <{}> is not a Track or an Event", child.line, child.tag);
    }
  }
  def.states.push_back(std::move(state));
}

}  // namespace

// Bad entries are logged and skipped, and a definition is still returned, so one mistake does not
// cost the rest of the clip.
ClipDefinition ParseClip(const scene::Markup& m) {
  ClipDefinition def;
  def.defaultState = m.attributes.String("default");
  // Anything other than "real" means game time, which stands still while the game is paused.
  def.time = m.Get("time", "game") == "real" ? TimeSource::Real : TimeSource::Game;
  for (const scene::Markup& child : m.children) {
    if (child.tag == "State") {
      ParseState(child, def);
    } else if (child.tag == "Param") {
      std::string name = child.attributes.String("name");
      std::string_view type = child.Get("type", "bool");
      Animator::ParamType t;
      if (type == "bool")
        t = Animator::ParamType::Bool;
      else if (type == "int")
        t = Animator::ParamType::Int;
      else if (type == "float")
        t = Animator::ParamType::Float;
      else if (type == "trigger")
        t = Animator::ParamType::Trigger;
      else {
        log::Error("Clip parameter on line {}: '{}' is not bool, int, float or trigger", child.line, type);
        continue;
      }
      if (name.empty()) {
        log::Error("Clip parameter on line {}: it needs a name", child.line);
        continue;
      }
      float value = t == Animator::ParamType::Bool ? (child.attributes.Bool("value", false) ? 1.0f : 0.0f)
                                                   : child.attributes.Float("value", 0);
      def.params.push_back({std::move(name), t, value});
    } else if (child.tag == "Transition") {
      Animator::Transition tr;
      tr.from = child.attributes.String("from");
      // The animator knows "any state" only as an empty name, so the star is turned into that
      // here.
      if (tr.from == "*") tr.from.clear();
      tr.to = child.attributes.String("to");
      tr.exitTime = child.attributes.Float("exit", -1);
      tr.fade = std::max(0.0f, child.attributes.Float("fade", 0));
      std::string_view when = child.Get("when");
      bool ok = !tr.to.empty();
      // Each pass takes the text up to the next && as one condition. "Open && Count>2" gives two
      // conditions, both of which must pass. One that cannot be read drops the whole transition,
      // because leaving out just that part would let it fire too easily.
      while (ok && !Trim(when).empty()) {
        auto amp = when.find("&&");
        Animator::Condition c;
        ok = ParseCondition(when.substr(0, amp), c);
        if (ok) tr.conditions.push_back(std::move(c));
        when = amp == std::string_view::npos ? std::string_view{} : when.substr(amp + 2);
      }
      if (!ok) {
        log::Error("Clip transition on line {}: it needs a 'to' state and conditions like \"Open && Count > 2\"",
                   child.line);
        continue;
      }
      def.transitions.push_back(std::move(tr));
    } else {
      log::Error("Clip on line {}: <{}> is not a State, Param or Transition", child.line, child.tag);
    }
  }
  // Names used by transitions must exist, so that a typo shows up when the layout loads.
  for (const auto& tr : def.transitions) {
    // These checks only log; the transition stays in the definition. At run time a missing target
    // is logged when the transition would fire, and a missing parameter reads as 0.
    auto known = [&](std::string_view state) {
      for (const auto& s : def.states)
        if (s.name == state) return true;
      return false;
    };
    if (!known(tr.to) || (!tr.from.empty() && !known(tr.from)))
      log::Error("Clip on line {}: a transition names a state it does not have", m.line);
    for (const auto& c : tr.conditions) {
      bool found = false;
      for (const auto& p : def.params) found = found || p.name == c.param;
      if (!found) log::Error("Clip on line {}: a transition reads a parameter '{}' it does not have", m.line, c.param);
    }
  }
  return def;
}

// The animator gets its own copies of the states and transitions, so one definition can serve many
// animators and none of them can change it.
std::shared_ptr<Animator> ClipDefinition::Build() const {
  auto animator = Animator::Create();
  for (const auto& p : params) animator->AddParameter(p.name, p.type, p.value);
  for (const auto& s : states) animator->AddState(s);
  for (const auto& t : transitions) animator->AddTransition(t);
  if (!defaultState.empty()) animator->SetDefaultState(defaultState);
  animator->SetTimeSource(time);
  return animator;
}

// Animators wait for their node: nothing plays or fires on a node that was never enabled.
ClipComponent::ClipComponent() : animator_(definition_.Build()) {
  // Adding states has already woken the animator. Pausing makes its next tick do nothing and put
  // it back to sleep.
  animator_->SetPaused(true);
}

ClipComponent::ClipComponent(ClipDefinition definition)
    : definition_(std::move(definition)), animator_(definition_.Build()) {
  animator_->SetPaused(true);
}

// The copy builds a fresh animator from the definition: the state being played, parameter values
// and event subscriptions of the other one are not carried over.
ClipComponent::ClipComponent(const ClipComponent& other)
    : ComponentOf(other), definition_(other.definition_), animator_(definition_.Build()) {
  animator_->SetPaused(true);
}

ClipComponent::~ClipComponent() {
  // Someone may still hold the animator; it must not write into a gone component.
  animator_->Bind(nullptr);
  animator_->SetPaused(true);
}

void ClipComponent::Configure(const scene::Markup& m) {
  // The old animator may be held elsewhere, so it is detached before being replaced. Handlers
  // connected to it do not move to the new one, which stays paused and unbound until OnEnabled.
  animator_->Bind(nullptr);
  definition_ = ParseClip(m);
  animator_ = definition_.Build();
  animator_->SetPaused(true);
  slots_.clear();
}

void ClipComponent::OnEnabled() {
  // Bind makes the animator resolve its tracks again, so numbering can restart from 0. Clearing
  // the slots without a new Bind would leave it holding indices into an empty vector.
  slots_.clear();
  animator_->Bind(this);
  animator_->SetPaused(false);
}

void ClipComponent::OnDisabled() {
  // The binding and the clip time are kept, so enabling the node again goes on from the same
  // point.
  animator_->SetPaused(true);
}

void ClipComponent::OnDestroyed() {
  animator_->Bind(nullptr);
  animator_->SetPaused(true);
}

int ClipComponent::Resolve(const std::string& target, Property property) {
  scene::Node* node = GetNode() ? GetNode()->Find(target) : nullptr;
  if (!node) {
    log::Error("Clip on '{}': no child '{}' to animate", GetNode() ? GetNode()->Path() : std::string(), target);
    return -1;
  }
  // Slots are only appended between clears, so a number already given out stays valid while more
  // are added.
  slots_.push_back({scene::Ref<scene::Node>(node), property});
  return static_cast<int>(slots_.size()) - 1;
}

glm::vec4 ClipComponent::Read(int slot) {
  const Slot& s = slots_[static_cast<std::size_t>(slot)];
  // Asked for at each access instead of keeping a raw pointer, since the node may be gone by now.
  // Reading then gives zero and writing does nothing.
  scene::Node* node = s.node.Get();
  return node ? ReadProperty(*node, s.property) : glm::vec4(0);
}

void ClipComponent::Write(int slot, const glm::vec4& value) {
  const Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (scene::Node* node = s.node.Get()) WriteProperty(*node, s.property, value);
}

void ClipComponent::WriteSprite(int slot, const std::string& sprite) {
  const Slot& s = slots_[static_cast<std::size_t>(slot)];
  // The qualifier is needed: inside this class a plain WriteSprite would find the member, not the
  // free function that takes a node.
  if (scene::Node* node = s.node.Get()) anim::WriteSprite(*node, sprite);
}

}  // namespace tessgrid::anim
