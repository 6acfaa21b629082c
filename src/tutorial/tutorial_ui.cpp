/*
 * Builds the tutorial overlay from prefabs loaded under the board screen or a parent the caller
 * gives, and takes it down again. Loading a mask or showing a finger first destroys the one held,
 * while the guide background and the bubble are loaded once, then parked far off screen and reused
 * until Clear destroys them. The skip button's connection lives beside the mask and is cut when
 * the mask is replaced or unloaded. A session cover is not kept here: the caller holds it and
 * gives it back through EndSessionMask.
 */
#include "tutorial/tutorial_ui.h"

#include <glm/geometric.hpp>

#include "core/ui/ui_canvas.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "core/widgets/rtl_adapter.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/animations.h"
#include "engine/anim/tween_component.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {
// A null id matches every tween below the node, and a null node gives an empty list, so callers
// can pass the result of Find unchecked.
std::vector<anim::TweenComponent*> TweensOf(scene::Node* node, const char* id) {
  std::vector<anim::TweenComponent*> all, out;
  if (!node) return out;
  node->GetInSubtree(all, true);
  for (auto* t : all)
    if (!id || t->Id() == id) out.push_back(t);
  return out;
}

widgets::Text* FirstText(scene::Node* node) {
  if (!node) return nullptr;
  std::vector<widgets::Text*> texts;
  node->GetInSubtree(texts, true);
  return texts.empty() ? nullptr : texts.front();
}
}  // namespace

// ---- the session cover

void SessionMask::OnCreated() {
  if (scene::Node* t = GetNode()->Find("Text")) _text = t->Get<widgets::Text>();
  // The cover starts hidden but blocking. Visibility is the node's alpha and blocking is the
  // hittable flag of "bg", so either can change without the other.
  GetNode()->SetAlpha(0);
  if (_text) _text->SetText("");
  SetBlockEventState(true);
}

void SessionMask::ShowText(const std::string& text) {
  GetNode()->SetAlpha(1);
  if (_text) _text->SetText(text);
}

void SessionMask::SetVisible(bool visible) {
  GetNode()->SetAlpha(visible ? 1.f : 0.f);
}

bool SessionMask::Visible() const {
  return GetNode()->Alpha() > 0;
}

void SessionMask::SetBlockEventState(bool block) {
  if (scene::Node* bg = GetNode()->Find("bg")) bg->SetHittable(block);
}

bool SessionMask::BlocksEvents() const {
  scene::Node* bg = GetNode()->Find("bg");
  return bg && bg->Hittable();
}

// ---- the overlay

TutorialUI& TutorialUI::Instance() {
  static TutorialUI instance;
  return instance;
}

// Null when there is no UI manager or no board screen; Load accepts that null parent and returns
// null in turn.
scene::Node* TutorialUI::BoardScreenNode() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->UICanvasNode()->Find(MaskParent) : nullptr;
}

scene::Node* TutorialUI::Load(const std::string& path, scene::Node* parent) {
  UIManager* ui = UIManager::Instance();
  if (!ui || !parent) return nullptr;
  scene::Node* node = ui->LoadView(path, parent);
  if (!node) log::Error("tutorial: the overlay resource {} is missing", path);
  return node;
}

// The path overload replaces the mask and cuts the old skip connection; this one then fills in the
// text, the skip button and the background. An empty onSkip hides the button, and withBg false
// keeps the background image but makes it fully transparent.
void TutorialUI::LoadMask(const std::string& content, std::function<void()> onSkip, bool withBg) {
  LoadMask(OldMaskPrefab, BoardScreenNode());
  scene::Node* mask = maskTra.Get();
  if (!mask) return;
  if (scene::Node* skip = mask->Find("skip")) {
    // Tested before onSkip is moved into the connection below, since a moved-from function can no
    // longer be relied on to tell whether there was a handler.
    skip->SetActive(static_cast<bool>(onSkip));
    if (auto* button = skip->Get<UIButton>(); button && onSkip)
      _skipClick = button->OnClickAsObservable().connect(std::move(onSkip));
  }
  if (scene::Node* bg = mask->Find("bg"))
    if (auto* image = bg->Get<widgets::Image>())
      image->SetColor(withBg ? scene::Color{0, 0, 0, BG_ALPHA} : scene::Color{0, 0, 0, 0});
  if (widgets::Text* text = FirstText(mask->Find("Description"))) text->SetText(content);
}

void TutorialUI::LoadMask(const std::string& path, scene::Node* parent) {
  // The old mask and its skip connection go before the new load, so a failed load leaves no mask
  // at all and Mask() returns null.
  if (scene::Node* old = maskTra.Get()) old->Destroy();
  maskTra.Reset();
  _skipClick.disconnect();
  _maskPrefab = path;
  scene::Node* mask = Load(path, parent);
  if (!mask) return;
  // GetText finds the mask by this name under the board screen, so the loaded node must carry it
  // whatever the prefab is called.
  mask->SetName(MASK_NAME);
  mask->SetAsLastSibling();
  maskTra = mask;
  if (!RTLManager::IsRtl()) return;
  // The lesson's words stand on the other side too, clear of the rotate button, which the
  // mirrored board keeps on its left.
  if (scene::Node* words = mask->Find("Description")) words->SetPosition({-words->Position().x, words->Position().y});
  // Written right to left, the skip button moves to the other corner and comes in from there.
  if (scene::Node* skip = mask->Find("skip")) {
    skip->SetAnchor({1, 1});
    // Mirrors the pivot across the button's width: 0 becomes 1, 0.25 becomes 0.75 and 0.5 stays.
    skip->SetPivot({1 - skip->Pivot().x, skip->Pivot().y});
    skip->SetPosition(RTL_SKIP_POSITION);
    for (auto* t : TweensOf(skip, "in")) {
      // The entry tweens are rebuilt only after anchor, pivot and position have changed, then run
      // again from the start.
      t->Rebuild();
      if (t->Get()) t->Get()->Restart();
    }
  }
}

widgets::Text* TutorialUI::GetText() const {
  scene::Node* board = BoardScreenNode();
  scene::Node* mask = board ? board->Find(MASK_NAME) : nullptr;
  return mask ? FirstText(mask->Find("Description")) : nullptr;
}

scene::Node* TutorialUI::GetMaskTitleObject() const {
  return maskTra ? maskTra->Find("Title") : nullptr;
}

// Both arguments are ignored. Mask, finger, guide background and bubble are destroyed rather than
// parked, so the next use loads them afresh; highlights are left to their own cancel calls.
void TutorialUI::Clear(bool, bool) {
  if (scene::Node* mask = maskTra.Get()) {
    if (scene::Node* d = mask->Find("Description")) d->SetActive(false);
    mask->Destroy();
  }
  maskTra.Reset();
  _skipClick.disconnect();
  HideFinger();
  if (scene::Node* y = yinDaoDi.Get()) y->Destroy();
  yinDaoDi.Reset();
  if (scene::Node* b = bubble.Get()) b->Destroy();
  bubble.Reset();
}

void TutorialUI::UnloadMask(bool immediately) {
  scene::Node* mask = maskTra.Get();
  if (!mask) return;
  // Cut first, so a tap on the button while it plays its way out no longer reaches the handler.
  _skipClick.disconnect();
  if (immediately) {
    mask->Destroy();
    maskTra.Reset();
    return;
  }
  if (scene::Node* d = mask->Find("Description")) d->SetActive(false);
  scene::Ref<scene::Node> gone(mask);
  // The mask is given up before its exit ends: Mask() is null at once, and a LoadMask in the
  // meantime does not destroy the one still leaving.
  maskTra.Reset();
  // The skip button leaves by its own tween; the mask goes with it.
  PlayOutAndDestroy(gone);
}

// Restarts the "out" tweens of the skip button and destroys the mask when the longest completes,
// so shorter ones are not cut off. With lengths 0.2, 0.5 and 0.3 the second decides; among equals
// the first does. Without such tweens the mask goes immediately.
void TutorialUI::PlayOutAndDestroy(scene::Ref<scene::Node> mask) {
  scene::Node* skip = mask ? mask->Find("skip") : nullptr;
  auto tweens = TweensOf(skip, "out");
  if (tweens.empty()) {
    if (mask) mask->Destroy();
    return;
  }
  anim::TweenComponent* longest = tweens.front();
  for (auto* t : tweens) {
    if (t->Length() > longest->Length()) longest = t;
    if (t->Get()) t->Get()->Restart();
  }
  if (longest->Get())
    longest->Get()->onComplete.connect([mask] {
      if (mask) mask->Destroy();
    });
}

// Shows one finger at a time, sliding from localPos to the given target. A sortOrder above 0 gives
// it a canvas with its own sorting; otherwise no canvas is added. If the prefab has no "Image",
// the root is still returned, without motion.
scene::Node* TutorialUI::ShowFinger(scene::Node* parent, glm::vec2 localPos, glm::vec2 to, float speed, bool showLight,
                                    int sortOrder) {
  HideFinger();
  scene::Node* root = Load(FingerPrefab, parent);
  if (!root) return nullptr;
  finger = root;
  root->SetPosition({0, 0});
  if (sortOrder > 0) {
    auto* canvas = root->GetOrAdd<UICanvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortOrder);
  }
  if (scene::Node* light = root->Find("Light")) {
    light->SetActive(showLight);
    light->SetPosition(to);
  }
  scene::Node* image = root->Find("Image");
  if (!image) return root;
  image->SetPosition(localPos);
  // Speed is distance per second: from (0, 0) to (300, 400) at 250 takes 500 / 250 = 2 seconds. A
  // speed of zero or less gives 0 and avoids the division.
  float duration = speed > 0 ? glm::distance(localPos, to) / speed : 0;
  for (auto* t : TweensOf(image, nullptr)) {
    anim::Property p = t->GetSettings().property;
    if (p == anim::Property::Position || p == anim::Property::AnchoredOffset) {
      t->SetFrom(glm::vec4(localPos, 0, 0));
      t->SetTo(glm::vec4(to, 0, 0));
    }
    // The running tween is killed before the duration test, so a finger with no real distance or
    // speed rests at localPos instead of moving on prefab settings.
    if (t->Get()) t->Get()->Kill();
    if (duration <= MIN_FINGER_TIME) continue;
    t->SetDuration(duration);
    t->Rebuild();
    if (t->Get()) t->Get()->Restart();
  }
  return root;
}

void TutorialUI::HideFinger() {
  if (scene::Node* f = finger.Get()) f->Destroy();
  finger.Reset();
}

// A node that already has a raiser is left alone, so it is listed once and keeps its first sorting
// value.
void TutorialUI::ShowHighLight(scene::Node* target, int canvasOrder) {
  if (!target || target->Get<CanvasSortingRaiser>()) return;
  auto raiser = std::make_unique<CanvasSortingRaiser>();
  raiser->raiseSortings = canvasOrder;
  target->AddComponent(std::move(raiser));
  _highlights.emplace_back(target);
}

void TutorialUI::ShowHighLight(const std::string& name, int canvasOrder) {
  UIManager* ui = UIManager::Instance();
  scene::Node* target = ui ? ui->UICanvasNode()->Find(name) : nullptr;
  if (!target) return;
  // Brings the mask to the front of its siblings even if the target is already raised.
  if (scene::Node* mask = maskTra.Get()) mask->SetAsLastSibling();
  if (target->Get<CanvasSortingRaiser>()) return;
  auto raiser = std::make_unique<CanvasSortingRaiser>();
  raiser->raiseSortings = canvasOrder;
  target->AddComponent(std::move(raiser));
}

void TutorialUI::CancelHighLight(scene::Node* go) {
  if (!go) return;
  if (auto* raiser = go->Get<CanvasSortingRaiser>()) go->RemoveComponent(raiser);
  // Also drops entries whose node has gone, so HighlightCount does not keep counting them after a
  // cancel.
  std::erase_if(_highlights, [go](const scene::Ref<scene::Node>& r) { return !r || r.Get() == go; });
}

void TutorialUI::CancelAllHighlight() {
  for (auto& ref : _highlights)
    if (scene::Node* n = ref.Get())
      if (auto* raiser = n->Get<CanvasSortingRaiser>()) n->RemoveComponent(raiser);
  _highlights.clear();
}

void TutorialUI::SetAllHighlightRaycaster(bool state) {
  for (auto& ref : _highlights)
    if (scene::Node* n = ref.Get())
      if (auto* r = n->Get<UIRaycaster>()) r->SetEnabled(state);
}

void TutorialUI::SetYinDaoDi(scene::Node* parent) {
  if (!parent) return;
  // One node serves all slots: it is loaded on first use, then moved to the new parent and placed
  // behind that parent's other children.
  if (!yinDaoDi) yinDaoDi = Load(YinDaoDiPrefab, parent);
  scene::Node* y = yinDaoDi.Get();
  if (!y) return;
  y->SetParent(parent);
  y->SetActive(true);
  y->SetAsFirstSibling();
  y->SetPosition({0, 0});
}

void TutorialUI::UnLoadYinDaoDi() {
  scene::Node* y = yinDaoDi.Get();
  if (!y) return;
  // Handed back to the board screen so that it no longer hangs under the slot it served.
  if (scene::Node* screen = BoardScreenNode()) y->SetParent(screen);
  y->SetPosition(FAR_AWAY);
  y->SetActive(false);
}

scene::Node* TutorialUI::ShowBubble(const std::string& path, scene::Node* parent, glm::vec2 localPos) {
  if (!parent) return nullptr;
  // The path counts only while no bubble is held; later calls move and show the existing one.
  if (!bubble) bubble = Load(path, parent);
  scene::Node* b = bubble.Get();
  if (!b) return nullptr;
  b->SetParent(parent);
  b->SetActive(true);
  b->SetPosition(localPos);
  return b;
}

void TutorialUI::HideBubble() {
  scene::Node* b = bubble.Get();
  if (!b) return;
  if (scene::Node* screen = BoardScreenNode()) b->SetParent(screen);
  b->SetPosition(BUBBLE_FAR_AWAY);
  b->SetActive(false);
}

SessionMask* TutorialUI::BeginSessionMask() {
  scene::Node* node = Load(SessionMaskPrefab, BoardScreenNode());
  if (!node) return nullptr;
  return node->GetOrAdd<SessionMask>();
}

// Takes the caller's pointer by reference and nulls it, so a second call does nothing.
void TutorialUI::EndSessionMask(SessionMask*& mask) {
  if (mask && mask->GetNode()) mask->GetNode()->Destroy();
  mask = nullptr;
}

bool TutorialUI::IsLongScreenPhone() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  glm::vec2 size = ui->UICanvasNode()->Size();
  // Width over height: 1080 x 2340 gives 0.46 and counts as long, 1080 x 1920 gives 0.56 and does
  // not. The height test guards the division.
  return size.y > 0 && size.x / size.y <= LONG_SCREEN_RATIO;
}

}  // namespace tessgrid
