/*
 * Keeps a child node hidden until a tip is asked for, then switches it on, sets its line and notes
 * the real time, from which the time it has been up is worked out.
 */
#include "core/widgets/slogan_info.h"

#include "data/text_string.h"
#include "engine/context.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void SloganInfo::Configure(const scene::Markup& markup) {
  duration = markup.attributes.Float("duration", DEFAULT_DURATION);
  sloganPath_ = markup.attributes.String("slogan", SLOGAN_NODE);
}

void SloganInfo::OnStart() {
  // A slogan asked for before the first frame stays up.
  if (!showing) HideTip();
}

// Looks the node up afresh on each call and gives null when it is absent, which both callers
// check.
scene::Node* SloganInfo::SloganNode() const {
  scene::Node* node = GetNode();
  return node ? node->Find(sloganPath_) : nullptr;
}

void SloganInfo::ShowTip() {
  // The flag and the time are set even without a slogan node, so waiting on the elapsed time still
  // works.
  showing = true;
  sloganShowTime = static_cast<float>(Context::Get().clock.realTime);
  scene::Node* slogan = SloganNode();
  if (!slogan) return;
  slogan->SetActive(true);
  if (auto* text = slogan->Get<widgets::Text>()) text->SetText(TextString::slogan_challenge_mind());
}

void SloganInfo::HideTip() {
  if (scene::Node* slogan = SloganNode()) slogan->SetActive(false);
}

float SloganInfo::GetSloganShowTime() const {
  return static_cast<float>(Context::Get().clock.realTime) - sloganShowTime;
}

}  // namespace tessgrid
