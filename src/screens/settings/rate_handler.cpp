/*
 * Decides when the player is asked for a rating, and runs the rate-us dialog and its row of stars.
 * Init loads the saved schedule and, unless the player has rated or the country is excluded,
 * starts counting open screens and arms once the popup day has come. While armed, a classic record
 * sets _consumable; outside the first-day case the next new game spends it, and may show the
 * dialog and move the day on. Reaching the store from the dialog sets the completed flag, which
 * IsApply reads.
 */
#include "screens/settings/rate_handler.h"

#include <algorithm>
#include <cctype>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/events/message_broker.h"
#include "core/statistics/game_statistics.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "experiments/ab_test_settings.h"
#include "experiments/game_ab_test.h"
#include "platform/platform_tools.h"
#include "screens/screens_hooks.h"

namespace tessgrid {

// ---- RateHandler

RateHandler& RateHandler::Instance() {
  static RateHandler instance;
  return instance;
}

void RateHandler::Create() {
  Instance().Init();
}

void RateHandler::Init() {
  // Earlier connections go first, so a second Init does not count a screen or a record twice.
  StopScreenCounter();
  RemoveEvents();
  std::string country = ABTest::ABTestNativeUtils::GetCountry();
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
  if (country.empty()) country = "EN";
  _isAvoidCountry = std::find(_avoidCountryCode.begin(), _avoidCountryCode.end(), country) != _avoidCountryCode.end();
  _popupDay = PrefsTool::GetKey(POPUP_DAY_KEY, 1);
  _isCompleted = PrefsTool::GetKey(COMPLETE_KEY, 0) == 1;
  _isCompletedNewTime = PrefsTool::GetKey(COMPLETE_NEW_TIME_KEY, 0) == 1;
  firstDayGameCount = PrefsTool::GetKey(GAME_COUNT_KEY, 0);
  _eventAdded = false;
  _consumable = false;
  _aboveUi = 0;
  if (_isCompleted || _isAvoidCountry) return;

  // Keeps the number of counted screens opened less those closed since Init; the board and the
  // settings are left out, and OnNewGameListener stays quiet from two upwards.
  _screenCounter.push_back(MessageBroker::Receive<UIManager::UIEvent>([this](const UIManager::UIEvent& e) {
    if (!IsConsiderUi(e.UIType)) return;
    _aboveUi += e.EvtType == UIManager::UIEvent::EventType::Open ? 1 : -1;
  }));
  EventBus::Register(this, GameEventDef::DayChanged, [this](const std::any&) { FreshState(); });
  FreshState();
}

void RateHandler::FreshState() {
  if (IsApply() && Env::DaysSinceFirstLaunch() >= _popupDay && !_eventAdded) AddEvents();
}

void RateHandler::AddEvents() {
  if (!RateCanShowFirstDayTime())
    _arming.push_back(BlockManager::Instance().OnNewGameBegin.connect([this] { OnNewGameListener(); }));
  // A best broken in a classic game; the other board modes keep records of their own.
  _arming.push_back(GameStatistics::Instance().DataEvent.connect([this](GameStatistics::DataKind kind, int) {
    if (kind == GameStatistics::DataKind::RECORD && ScreensHooks::CurrentMode() == EGameMode::Tradition)
      _consumable = true;
  }));
  _eventAdded = true;
}

void RateHandler::RemoveEvents() {
  for (auto& c : _arming) c.disconnect();
  _arming.clear();
  _eventAdded = false;
  EventBus::Unregister(this);
}

void RateHandler::OnNewGameListener() {
  if (!_consumable) return;
  // The record is spent before the screen count is tested, so a new game begun under two or more
  // screens uses it up and a further record is needed.
  _consumable = false;
  if (_aboveUi >= 2) return;
  if (!IsApply()) {
    LocalService::ToAppReview();
  } else {
    AnalyticsDlgShow::ShowDlg("rateus_dlg", "main_scr", "auto");
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Rate, RateDialogArgs{});
  }
  GetNextPopupDay(true);
  // This also drops the day listener, so nothing arms again until the next Init.
  RemoveEvents();
}

int RateHandler::GetNextPopupDay(bool update) {
  if (!update) return _popupDay;
  // The tests run from the latest step to the earliest so that one call moves one step: 1 becomes
  // 7 and stops there. In the opposite order 1 would run through 7, 15 and 30 to 60. The step
  // starts from the stored day, not today's: a player first asked on day 40 has 7 stored next, and
  // the next Init arms at once.
  if (_popupDay % DAY_STEP == 0) _popupDay += DAY_STEP;
  if (_popupDay == 15) _popupDay = 30;
  if (_popupDay == 7) _popupDay = 15;
  if (_popupDay == 1) _popupDay = 7;
  PrefsTool::SetKey(POPUP_DAY_KEY, _popupDay);
  return _popupDay;
}

void RateHandler::StopScreenCounter() {
  for (auto& c : _screenCounter) c.disconnect();
  _screenCounter.clear();
}

void RateHandler::RateComplete() {
  _isCompleted = true;
  PrefsTool::SetKey(COMPLETE_KEY, 1);
  StopScreenCounter();
}

bool RateHandler::RateIsComplete(bool isIOS) const {
  if (_isCompleted) return true;
  return isIOS ? false : _isAvoidCountry;
}

void RateHandler::AddGameCount(int n) {
  firstDayGameCount += n;
  PrefsTool::SetKey(GAME_COUNT_KEY, firstDayGameCount);
}

bool RateHandler::RateCanShowFirstDayTime() const {
  return GameABTest::IsShowRateUsDlgNewTime() && Env::GetLivingDays() == 0 &&
         Env::FirstLaunchVersion() == Const::APP_VERSION;
}

bool RateHandler::CanShowRateUsDlg() const {
  // The count must be exactly 2; at 3 the answer is no again.
  return !_isCompletedNewTime && !_isAvoidCountry && firstDayGameCount == FIRST_DAY_GAME_COUNT;
}

void RateHandler::RateCompleteNewTime() {
  _isCompletedNewTime = true;
  PrefsTool::SetKey(COMPLETE_NEW_TIME_KEY, 1);
  StopScreenCounter();
}

bool RateHandler::RateIsCompleteNewTime(bool isIOS) const {
  if (_isCompletedNewTime) return true;
  return isIOS ? false : _isAvoidCountry;
}

int RateHandler::GetCurrentDay() {
  return Env::PlayDayCount();
}

// ---- RateStar and RateStars

void RateStar::OnCreated() {
  if (scene::Node* sel = GetNode()->Find("Selected")) _selected = sel->Get<widgets::Image>();
  if (_selected) _selected->GetNode()->SetAlpha(0);
}

void RateStar::SetSelected(bool selected) {
  scene::Node* highlight = _selected ? _selected->GetNode() : nullptr;
  // Until the first call _known is false, so that call fades even when the state equals the
  // default; later repeats set the alpha outright and start no fade.
  if (_known && selected == _isSelected) {
    if (highlight) highlight->SetAlpha(selected ? 1.0f : 0.0f);
    return;
  }
  _known = true;
  _isSelected = selected;
  if (highlight) anim::FadeTo(*highlight, selected ? 1.0f : 0.0f, FADE);
}

void RateStars::OnCreated() {
  rateStars.clear();
  scene::Node* node = GetNode();
  for (std::size_t i = 0; i < node->ChildCount(); ++i)
    if (RateStar* star = node->Child(i)->Get<RateStar>()) rateStars.emplace_back(star);
}

void RateStars::OnStart() {
  if (playing) ShowStars();
}

void RateStars::Update(float dt) {
  if (!playing) return;
  _untilStep -= dt;
  if (_untilStep > 0) return;
  // Adding the step keeps the overshoot: with 0.1 s left, a frame of 0.15 s leaves -0.05, and the
  // next wait is 0.45 s.
  _untilStep += STEP;
  ShowStars();
  // With five stars index runs from 0 to 5, none lit to all lit, before it wraps.
  if (++index > static_cast<int>(rateStars.size())) index = 0;
}

void RateStars::ShowStars() {
  for (std::size_t i = 0; i < rateStars.size(); ++i)
    if (rateStars[i]) rateStars[i]->SetSelected(static_cast<int>(i) < index);
}

void RateStars::SetIndex(int i) {
  playing = false;
  // The argument counts from 0 and index is the number lit, so 2 lights three stars; nothing sets
  // playing again, so the row stays still.
  index = i + 1;
  ShowStars();
}

void RateStars::OnFeedbackStarClick(int i) {
  if (i != FIFTH_STAR) return;
  if (closeEvent) closeEvent();
  LocalService::ToAppReview();
}

// ---- RateLogic

namespace {
constexpr const char* CONTENT_TERM = "ui_rate_content";
}

void RateLogic::OnCreateDialog() {
  closeBtn = Bind<UIButton>("Later");
  contentText = Bind<widgets::Text>("Content");
  auto label = [](UIButton* button) -> widgets::Text* {
    scene::Node* node = button ? button->GetNode()->Find("Face/Label") : nullptr;
    return node ? node->Get<widgets::Text>() : nullptr;
  };
  okText = label(MainButton());
  closeText = label(closeBtn.Get());
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_rate_title");
  if (contentText) contentText->SetText(i18n::Localization::Get().Translate(CONTENT_TERM));
}

void RateLogic::OnShown() {
  // The pointer form gives null, not an exception, when the argument is empty or of another type;
  // a callback from an earlier show is then cleared.
  const RateDialogArgs* args = std::any_cast<RateDialogArgs>(&_arg);
  onRateClose = args ? args->RateCloseCallback : nullptr;
}

void RateLogic::OnMain() {
  AnalyticsBtnClick::ClickBtn("yes_btn", "rateus_dlg");
  // A player who never reached the store has not rated: the prompt may come again.
  if (LocalService::ToAppReview()) RateHandler::Instance().RateComplete();
  Dismiss();
}

// The later button and the close button both say no.
void RateLogic::OnCloseClicked() {
  AnalyticsBtnClick::ClickBtn("no_btn", "rateus_dlg");
  Dismiss();
}

void RateLogic::AddDialogEvents() {
  OnClick(closeBtn, [this] { OnCloseClicked(); });
}

void RateLogic::OnClearUp() {
  // Moved to a local, the callback stays alive while it runs; an empty one is skipped.
  if (auto done = std::move(onRateClose)) done();
}

}  // namespace tessgrid
