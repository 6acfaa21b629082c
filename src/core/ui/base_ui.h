// The logic side of every screen. The screen manager attaches a class derived from BaseUI to
// the screen's node and drives it through ProcessShow, ProcessClose and ProcessBackClicked;
// a screen overrides the hooks it needs. Its widgets are bound by name into a passive holder:
//
//   void ToastLogic::OnCreate() { _ui.Text = Bind<widgets::Text>("Text"); }
//   void ToastLogic::AddEvents() { OnClick(_ui.Bg, [this] { PlayOutAnimation(); }); }
//
// Subscriptions made through OnClick and Subscribe end when the screen closes.
#pragma once
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/animation_group.h"
#include "core/ui/ui_type.h"
#include "engine/log.h"
#include "engine/scene/component.h"

namespace tessgrid {

class BaseUI : public scene::Component {
 public:
  BaseUI() = default;
  BaseUI(const BaseUI& o) : Component(o), _uiType(o._uiType), _layoutName(o._layoutName) {}
  ~BaseUI() override;

  // ---- Driven by the screen manager ----
  void ProcessShow(bool reshow, std::any arg, UISourceType source, UIActiveType activeType);
  void ProcessClose();
  bool ProcessBackClicked() { return OnBackClicked(); }
  // Set before the screen goes live: which screen it is and the layout it came from.
  void SetIdentity(UIType type, std::string layoutName) {
    _uiType = type;
    _layoutName = std::move(layoutName);
  }

  UIType Type() const { return _uiType; }
  const std::string& LayoutName() const { return _layoutName; }
  bool IsActive() const { return _isActive; }

  // The widget named by `ui`, for tutorials and effects; none by default.
  virtual scene::Node* GetExportUIView(ExportUI ui, const std::any& argument);

  void PlayInAnimation() { _inAnims.Play(); }
  void PlayOutAnimation() { _outAnims.Play(); }
  AnimationGroup& InAnimations() { return _inAnims; }
  AnimationGroup& OutAnimations() { return _outAnims; }
  bool IsPlayingInAnimation() const { return _inAnims.Playing(); }
  bool IsPlayingOutAnimation() const { return _outAnims.Playing(); }
  // Whether a shade of the screen's own takes every touch now (an effect that plays out before the
  // next step); the back key then waits as a tap does. None by default.
  virtual bool HoldsInput() const { return false; }

  void OnCreated() final;
  void OnDestroyed() final;

 protected:
  virtual void OnCreate() {}
  virtual void OnShow(bool /*reshow*/) {}
  virtual void OnClose() {}
  virtual void OnClearUp() {}
  // The screen decides what the back key does; the default only answers true.
  virtual bool OnBackClicked() { return true; }
  virtual void AddEvents() {}
  virtual void RemoveEvents() {}
  virtual void OnInAnimationFinished() {}
  virtual void OnOutAnimationFinished() {}

  // A widget of this screen by path ("Panel/Close") or, failing that, by name anywhere below.
  // A missing one is an error that names the layout.
  template <class T>
  T* Bind(std::string_view path) const {
    scene::Node* node = FindWidget(path);
    T* widget = node ? node->Get<T>() : nullptr;
    if (!widget) log::Error("layout {}: missing widget '{}'", _layoutName, path);
    return widget;
  }
  scene::Node* BindNode(std::string_view path) const;

  // Keeps a subscription until the screen closes.
  void Subscribe(sigc::connection connection) { _subscriptions.push_back(connection); }
  template <class Button, class F>
  void OnClick(const Button& button, F&& action) {
    // A layout may leave a button out: an empty handle is no button, and is never dereferenced.
    if (!button) return;
    Subscribe((*button).OnClickAsObservable().connect(std::forward<F>(action)));
  }

  std::any _arg;
  bool _isActive = false;
  UISourceType _source = UISourceType::Unknown;
  UIActiveType _activeType = UIActiveType::Unknown;

 private:
  scene::Node* FindWidget(std::string_view path) const;
  void DropSubscriptions();

  UIType _uiType = UIType::Toast;
  std::string _layoutName;
  AnimationGroup _inAnims, _outAnims;
  std::vector<sigc::connection> _subscriptions;
};

}  // namespace tessgrid
