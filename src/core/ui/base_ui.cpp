/*
 * Carries a screen through creation, showing, closing and destruction, calling the derived class's
 * hooks at fixed points. Subscriptions are collected while it shows and dropped on close, on
 * destruction and in the destructor; dropping them twice is harmless because the list is emptied.
 */
#include "core/ui/base_ui.h"

#include "engine/anim/tween_component.h"

namespace tessgrid {

BaseUI::~BaseUI() {
  DropSubscriptions();
}

void BaseUI::OnCreated() {
  // The layout's "in" and "out" tweens, on the screen's node and its active children.
  std::vector<anim::TweenComponent*> tweens;
  GetNode()->GetInSubtree(tweens);
  for (anim::TweenComponent* t : tweens) {
    if (t->Id() == "in") _inAnims.Add(t->Get());
    if (t->Id() == "out") _outAnims.Add(t->Get());
  }
  // Set before OnCreate, so a screen that plays its animations there still gets the finished
  // hooks.
  _inAnims.SetFinished([this] { OnInAnimationFinished(); });
  _outAnims.SetFinished([this] { OnOutAnimationFinished(); });
  OnCreate();
}

void BaseUI::OnDestroyed() {
  DropSubscriptions();
  OnClearUp();
}

void BaseUI::ProcessShow(bool reshow, std::any arg, UISourceType source, UIActiveType activeType) {
  _arg = std::move(arg);
  _source = source;
  _activeType = activeType;
  // The argument and source are stored first so that AddEvents and OnShow can read them; _isActive
  // is still false in both.
  AddEvents();
  OnShow(reshow);
  _isActive = true;
}

void BaseUI::ProcessClose() {
  OnClose();
  RemoveEvents();
  DropSubscriptions();
  _isActive = false;
}

scene::Node* BaseUI::GetExportUIView(ExportUI, const std::any&) {
  return nullptr;
}

scene::Node* BaseUI::FindWidget(std::string_view path) const {
  scene::Node* root = GetNode();
  if (!root) return nullptr;
  if (scene::Node* n = root->Find(path)) return n;
  // "Top/Score" also names the child Score of the first node named Top anywhere below.
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return root->FindDeep(path);
  scene::Node* first = root->FindDeep(path.substr(0, slash));
  return first ? first->Find(path.substr(slash + 1)) : nullptr;
}

scene::Node* BaseUI::BindNode(std::string_view path) const {
  scene::Node* node = FindWidget(path);
  if (!node) log::Error("layout {}: missing widget '{}'", _layoutName, path);
  return node;
}

void BaseUI::DropSubscriptions() {
  // Moved out first, so anything a disconnect sets off finds the list already empty.
  auto subscriptions = std::move(_subscriptions);
  _subscriptions.clear();
  for (auto& c : subscriptions) c.disconnect();
}

}  // namespace tessgrid
