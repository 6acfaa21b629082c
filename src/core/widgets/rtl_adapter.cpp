#include "core/widgets/rtl_adapter.h"

#include <vector>

#include "engine/i18n/localization.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/markup.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace tessgrid {

bool RTLManager::IsRtl() {
  return i18n::Localization::Get().IsRightToLeft();
}

std::string RTLManager::GetRTLText(const std::string& text) {
  return text;
}

void RtlTag::Configure(const scene::Markup& m) {
  tag = m.attributes.String("tag", tag);
  turn = m.attributes.String("turn", turn);
}

void RtlAdapter::OnStart() {
  if (done_ || !RTLManager::IsRtl()) return;
  done_ = true;
  Rtl(*GetNode());
}

void RtlAdapter::Rtl(scene::Node& widget) {
  if (auto* tag = widget.Get<RtlTag>(); tag && tag->tag == RtlTags::Keep) return;
  for (std::size_t i = 0; i < widget.ChildCount(); ++i)
    if (scene::Node* child = widget.Child(i); !child->Get<RtlAdapter>()) Rtl(*child);
  RTLContent(widget);
  tasks_.Start(RTLTransform(&widget));
}

void RtlAdapter::RTLContent(scene::Node& widget) {
  if (auto* slider = widget.Get<widgets::Slider>()) slider->SetMirrored(true);
  // A bar drawn as a horizontally filled image grows from the other end.
  if (auto* image = widget.Get<widgets::Image>();
      image && image->GetType() == widgets::Image::Type::Filled && image->GetFill() == widgets::Image::Fill::Horizontal)
    image->SetFillOrigin(image->FillOrigin() == 1 ? 0 : 1);
  auto* text = widget.Get<widgets::Text>();
  if (!text) return;
  text::Align a = text->GetStyle().align;
  if (a == text::Align::Left)
    text->SetAlign(text::Align::Right);
  else if (a == text::Align::Right)
    text->SetAlign(text::Align::Left);
}

Task RtlAdapter::RTLTransform(scene::Ref<scene::Node> widget) {
  if (!widget || !widget->Parent()) co_return;
  // Layout groups have placed the widget by the end of the frame.
  co_await EndOfFrame();
  if (widget) MirrorPlace(*widget);
}

void RtlAdapter::MirrorPlace(scene::Node& w) {
  auto* tag = w.Get<RtlTag>();
  scene::Node* parent = w.Parent();
  if (!tag || !parent) return;
  glm::vec2 min = w.OffsetMin(), max = w.OffsetMax();
  float pw = parent->Size().x;
  const std::string& t = tag->tag;
  if (!tag->turn.empty()) {
    scene::Node* turned = tag->turn == "true" ? &w : w.Find(tag->turn);
    if (turned) turned->SetScale({-turned->Scale().x, turned->Scale().y});
  }
  if (t == RtlTags::Left) {
    w.SetOffsets({pw - max.x, min.y}, {pw - min.x, max.y});
    if (w.Name() == "Back" || w.Name() == "Face") w.SetScale({-w.Scale().x, w.Scale().y});
  } else if (t == RtlTags::Right) {
    // A widget whose pivot sits on its left edge has no mirrored place measured this way.
    if (w.Pivot().x <= 0) return;
    w.SetOffsets({-pw - max.x, min.y}, {-pw - min.x, max.y});
    if (w.Name() == "GetNext") w.SetScale({-w.Scale().x, w.Scale().y});
  } else if (t == RtlTags::Fill) {
    w.SetOffsets({-max.x, min.y}, {-min.x, max.y});
  } else if (t == RtlTags::Percentage) {
    // Only across: a right-to-left screen keeps what is above and below.
    glm::vec2 amin = w.AnchorMin(), amax = w.AnchorMax();
    w.SetAnchors({1 - amax.x, amin.y}, {1 - amin.x, amax.y});
    w.SetOffsets({-max.x, min.y}, {-min.x, max.y});
  }
}

void HorizonRTLAdapter::Reverse(scene::Node& row) {
  // The new pivot must not move the row: a centred row of buttons stays centred.
  const glm::vec2 was = row.Pivot(), now{0, 0.5f};
  const glm::vec2 span = row.Size() - row.SizeDelta();
  row.SetPosition(row.Position() + (now - was) * (row.Scale() * row.Size() - span));
  row.SetPivot(now);
  ReverseOrder(row);
}

void HorizonRTLAdapter::ReverseOrder(scene::Node& row) {
  std::vector<scene::Node*> children;
  for (std::size_t i = 0; i < row.ChildCount(); ++i) children.push_back(row.Child(i));
  int last = static_cast<int>(children.size()) - 1;
  for (int i = 0; i <= last; ++i) children[i]->SetSiblingIndex(last - i);
}

void HorizonRTLAdapter::OnStart() {
  if (!RTLManager::IsRtl()) return;
  // A grid keeps its children's order, which pages and tables index; its rows run from the right.
  if (auto* grid = GetNode()->Get<layout::GridLayout>()) {
    grid->rightToLeft = true;
    GetNode()->MarkLayoutDirty();
    return;
  }
  Reverse(*GetNode());
}

}  // namespace tessgrid
