/*
 * Drives the three dialogs around the tracking question. Each reads its input from the untyped
 * _arg, and a missing or mistyped argument leaves it without parameters instead of failing. The
 * settings guide also runs a small frame animation from Update and reports the button choice
 * through its parameter's callbacks. The short guide hands over to the tracker once its out
 * animation ends.
 */
#include "services/screens/att_dialogs.h"

#include "analytics/analytics_senders.h"
#include "core/ui/ui_manager.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {
constexpr float SCREEN_HEIGHT = 1920;  // layout units
constexpr float HAND_GAP = 60, TEXT_GAP = 10;
}  // namespace

// The pre-prompt.

void ATTDialogLogic::OnCreate() {
  _content = Bind<widgets::Text>("Content");
  _hand = BindNode("Hand");
}

void ATTDialogLogic::OnShow(bool) {
  const ATTDialogParam* p = std::any_cast<ATTDialogParam>(&_arg);
  if (_content) _content->SetText(p ? p->Content : "");
  if (!_hand) return;
  // Hidden first, so that a show without parameters does not leave the hand from an earlier one.
  _hand->SetActive(false);
  if (!p) return;
  const AttRect& r = p->NativeDialogRect;
  _hand->SetActive(true);
  // Both positions are measured from the centre of the system dialog. With y 100 and height 400
  // the hand goes to 100 - (200 + 60) = -160, and the text to 100 + 1160 + 10 = 1270. Half a
  // screen is part of the text offset, so a centred text node one screen high ends TEXT_GAP beyond
  // the dialog's edge.
  _hand->SetPosition({r.x, r.y - (r.height * 0.5f + HAND_GAP)});
  if (scene::Node* text = _content ? _content->GetNode() : nullptr)
    text->SetPosition({0, r.y + (r.height + SCREEN_HEIGHT) * 0.5f + TEXT_GAP});
}

// The settings guide.

void ATTSettingLogic::OnCreate() {
  _sure = Bind<widgets::Button>("SureBtn");
  // Its two buttons are the ways on; the dialog's own close button stays hidden.
  if (scene::Node* close = BindNode("Close")) close->SetActive(false);
  _reject = Bind<widgets::Button>("RejectBtn");
  _appGuide = BindNode("AppGuide");
  _hint = BindNode("Hint");
  // Child order in the layout is the playing order, and a hint belongs to the frame with the same
  // index.
  if (scene::Node* frames = BindNode("AniFrames"))
    for (std::size_t i = 0; i < frames->ChildCount(); ++i) _frames.push_back(frames->Child(i));
  if (_hint)
    for (std::size_t i = 0; i < _hint->ChildCount(); ++i) _hints.push_back(_hint->Child(i));
}

void ATTSettingLogic::OnShow(bool) {
  // Cleared first, so a wrong argument cannot leave the previous texts and callbacks in use.
  _param.reset();
  if (auto* p = std::any_cast<ATTSettingDialogParam>(&_arg)) _param = *p;
  _frameIndex = 0;
  _duration = FIRST_FRAME;
  auto set = [&](const char* path, const std::string& text) {
    if (auto* t = Bind<widgets::Text>(path)) t->SetText(text);
  };
  if (_param) {
    set("Title", _param->Title);
    set("Content", _param->Content);
    set("SureText", _param->SureText);
    set("RejectText", _param->RejectText);
    std::string source = _param->SourceType == 4 ? "home_scr" : _param->SourceType == 5 ? "main_scr" : "";
    AnalyticsATT::DlgShow(_param->IsAppSetting ? "att_guide_setting_scr_show" : "att_tracking_switch_scr_show",
                          _param->IsAppSetting ? "att_guide_setting_scr" : "att_tracking_switch_scr", source);
  }
  Refresh();
  PlayInAnimation();
}

// Shows either the animated steps or the static app guide; without a parameter it is the app
// guide. Frames and hints share one index, so at most one of each is visible.
void ATTSettingLogic::Refresh() {
  bool phone = _param && !_param->IsAppSetting;
  if (_hint) _hint->SetActive(phone);
  for (std::size_t i = 0; i < _hints.size(); ++i) _hints[i]->SetActive(phone && static_cast<int>(i) == _frameIndex);
  if (_appGuide) _appGuide->SetActive(!phone);
  for (std::size_t i = 0; i < _frames.size(); ++i) _frames[i]->SetActive(phone && static_cast<int>(i) == _frameIndex);
}

// With four frames the first pass holds them for 0.5, 1, 1 and 1.5 seconds; later passes give the
// first frame 1 second, as FIRST_FRAME is set only in OnShow. The time is set anew and not carried
// over, so a long dt advances one frame at most. The check for empty frames also keeps the modulo
// from dividing by zero.
void ATTSettingLogic::Update(float dt) {
  if (!_isActive || !_param || _param->IsAppSetting || _frames.empty()) return;
  _duration -= dt;
  if (_duration > 0) return;
  _frameIndex = (_frameIndex + 1) % static_cast<int>(_frames.size());
  _duration = _frameIndex == static_cast<int>(_frames.size()) - 1 ? LAST_FRAME : FRAME;
  Refresh();
}

void ATTSettingLogic::AddEvents() {
  auto close = [] {
    if (auto* ui = UIManager::Instance()) ui->Close(UIType::ATTSettingDialog);
    // Cleared only while it still names this dialog, so a different one recorded by the callback
    // is kept.
    if (AdTrackerManager::OpenDialog() == IOSAdTracker::ATTSettingDialog) AdTrackerManager::SetOpenDialog(0);
  };
  if (_sure)
    Subscribe(_sure->onClick.connect([this, close] {
      // The callback runs before the dialog closes, while its parameter is still in place.
      if (_param) _param->OnSureClicked();
      close();
    }));
  if (_reject)
    Subscribe(_reject->onClick.connect([this, close] {
      if (_param) _param->OnRejectClicked();
      close();
    }));
}

// The guide before the question.

void ATTGuideLogic::OnCreate() {
  _btn = Bind<widgets::Button>("Btn");
}

void ATTGuideLogic::OnShow(bool) {
  // A click hides the button, so each show has to turn it back on.
  for (const char* name : {"Background", "Contents", "Btn"})
    if (scene::Node* n = BindNode(name)) n->SetActive(true);
  PlayInAnimation();
}

void ATTGuideLogic::AddEvents() {
  if (_btn)
    Subscribe(_btn->onClick.connect([this] {
      // Hidden at once, so a second tap cannot restart the out animation.
      _btn->GetNode()->SetActive(false);
      PlayOutAnimation();
    }));
}

void ATTGuideLogic::OnOutAnimationFinished() {
  // _arg holds a pointer, so the cast yields a pointer to a pointer and both levels are checked.
  // Without a tracker the guide just closes and no question follows.
  auto* tracker = std::any_cast<IOSAdTracker*>(&_arg);
  if (tracker && *tracker) (*tracker)->ShowATTWithMask();
  if (auto* ui = UIManager::Instance()) ui->Close(UIType::ATTGuide);
}

void RegisterTrackingScreens(scene::ComponentRegistry& registry) {
  registry.Register<ATTDialogLogic>("ATTDialogLogic");
  registry.Register<ATTSettingLogic>("ATTSettingLogic");
  registry.Register<ATTGuideLogic>("ATTGuideLogic");
}

}  // namespace tessgrid
