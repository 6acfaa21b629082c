/*
 * Offers a rotate reward for a watched ad to a player who has no rotate items left.
 * OfferNoRotateReward is the way in: it asks the handler whether a card may show, then the ad
 * manager whether an ad is ready, and only then opens the popup. The popup counts its own showing
 * and leaves on a close tap, a time-out, a paid reward or the end of the board. The manager
 * changes its counters in memory and marks them dirty; they reach the preferences only through
 * SaveStorage.
 */
#include "progression/no_rotate/no_rotate_reward.h"

#include "analytics/analytics_senders.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/visual_helpers.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_manager.h"
#include "screens/screens_hooks.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {

namespace {
constexpr const char* DIALOG_NAME = "norotater_dlg";
constexpr const char* AD_POSITION = "no_rotater_rv";
constexpr const char* AD_PLACEMENT = "freeRotateVideo_new";
// From the rotate button to the card's top corner, in layout units.
constexpr glm::vec2 OFFER_OFFSET = {0, -70};
constexpr float CARD_MARGIN = 24;  // screen pixels

std::unique_ptr<NoRotateRewardHandler>& Slot() {
  static std::unique_ptr<NoRotateRewardHandler> instance;
  return instance;
}

// The last showing and the cooldown test both read this clock, so their difference is meaningful.
double RealNow() {
  return Context::Get().clock.realTime;
}

std::string ScreenSource() {
  switch (ScreensHooks::CurrentMode()) {
    case EGameMode::Dc: return "dc_main_scr";
    case EGameMode::Iq: return "iq_main_scr";
    // A daily challenge can be running while the mode is neither Dc nor Iq; it is still reported
    // as the challenge screen.
    default: return ScreensHooks::PlayingDailyChallenge() ? "dc_main_scr" : "main_scr";
  }
}
}  // namespace

// ---- NoRotateRewardManager

void NoRotateRewardManager::Init(NoRotateRewardStorage storage) {
  _noRotateRewardStorage = storage;
  // The time of the last showing is not stored. Starting one full cooldown in the past lets the
  // first card of a run show at once: were the cooldown 60, a test at time 5 would see 65 elapsed.
  _lastShowPopupTime = -NoRotateRewardDefine::ShowingCD;
  // Despite its name, LastLaunchTime holds a number of living days. Any difference from today's
  // number, not just a higher one, resets the daily values.
  if (Env::GetLivingDays() != _noRotateRewardStorage.LastLaunchTime) InitStorageDaily();
}

void NoRotateRewardManager::InitStorageDaily() {
  _noRotateRewardStorage.LastLaunchTime = Env::GetLivingDays();
  _noRotateRewardStorage.PopupShowCountToday = 0;
  _noRotateRewardStorage.HasClickedCloseBtnToday = false;
  _isDataDirty = true;
}

// Call it once per showing: it uses up one of the day's cards and starts the cooldown.
void NoRotateRewardManager::RecordShowPopupTime() {
  ++_noRotateRewardStorage.PopupShowCountToday;
  _lastShowPopupTime = RealNow();
  _isDataDirty = true;
}

void NoRotateRewardManager::SetCloseBtnClicked() {
  _noRotateRewardStorage.HasClickedCloseBtnToday = true;
  _isDataDirty = true;
}

// ---- NoRotateRewardHandler

NoRotateRewardHandler& NoRotateRewardHandler::Instance() {
  if (!Slot()) Create();
  return *Slot();
}

// A repeated call drops the old handler with any unsaved changes and reads the preferences again.
void NoRotateRewardHandler::Create() {
  Slot() = std::make_unique<NoRotateRewardHandler>();
  Slot()->_noRotateRewardManager.Init(LoadStorage());
}

NoRotateRewardStorage NoRotateRewardHandler::LoadStorage() {
  NoRotateRewardStorage storage;
  const std::string text = PrefsTool::GetKey(NoRotateRewardDefine::StorageKey, "");
  if (text.empty()) return storage;
  std::string error;
  auto json = Json::Parse(text, &error);
  // Text that does not parse, or parses to something other than an object, is logged and gives
  // default values, so a damaged entry does not stop the handler from being made.
  if (!json || !json->IsObject()) {
    log::Error("[NoRotateReward] Load storage error: {}", json ? "not an object" : error);
    return {};
  }
  Archive reader = Archive::Reader(*json);
  storage.Fields(reader);
  return storage;
}

void NoRotateRewardHandler::SaveStorage() {
  if (!_noRotateRewardManager.IsDataDirty()) return;
  try {
    Json json = Json::Object();
    Archive writer = Archive::Writer(json);
    // Fields serves reading and writing alike, so the writer is given a copy and the manager's own
    // values stay out of its reach.
    NoRotateRewardStorage storage = _noRotateRewardManager.GetDataStorage();
    storage.Fields(writer);
    PrefsTool::SetKey(NoRotateRewardDefine::StorageKey, json.Dump());
    // Reached only when nothing above has thrown. After a failure the data stays dirty, and the
    // next SaveStorage tries again.
    _noRotateRewardManager.SetDataClean();
  } catch (const std::exception& e) {
    log::Error("[NoRotateReward] Save storage error: {}", e.what());
  }
}

// All conditions must hold together: the test group, not a new user, no rotate items, the cooldown
// over, cards left today and no close tap today. A missing rotate manager counts as a refusal.
bool NoRotateRewardHandler::CanShowNoRotatePopup() const {
  if (!GameABTest::IsNoRotateRewardTest() || Env::IsNewUser()) return false;
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate || rotate->ItemCount() != 0) return false;
  const NoRotateRewardManager& m = _noRotateRewardManager;
  // The cooldown passes at exactly its length, while the count must be below the limit: were the
  // limit 3, counts 0 to 2 would pass and the third card would be the last.
  return RealNow() - m.GetLastShowPopupTime() >= NoRotateRewardDefine::ShowingCD &&
         m.GetShowPopupTimeToday() < NoRotateRewardDefine::DailyLimitOfShowPopup && !m.CheckClickedCloseBtnToday();
}

void NoRotateRewardHandler::ReceiveRotate() {
  if (RotateManager* rotate = RotateManager::Instance())
    rotate->AddFromNoRotateReward(NoRotateRewardDefine::RotateRewardCount);
}

// ---- NoRotateRewardPopupLogic

void NoRotateRewardPopupLogic::OnCreate() {
  _ui._closeBtn = Bind<UIButton>("Card/Close");
  _ui._watchRvBtn = Bind<UIButton>("Card/Watch");
  _ui.card = BindNode("Card");
}

void NoRotateRewardPopupLogic::OnShow(bool) {
  std::optional<glm::vec2> at;
  // The pointer form of any_cast gives null when no position was passed, which leads to the search
  // below instead of an exception.
  if (const auto* given = std::any_cast<glm::vec2>(&_arg)) at = *given;
  // Opened without a place, the card goes beside the rotate button of the board that shows.
  if (UIManager* ui = UIManager::Instance(); !at && ui)
    for (UIType board : {UIType::TraditionalBlockBoard, UIType::IqBlockBoard})
      if (scene::Node* button = ui->GetExportUIView(board, ExportUI::PLAYPAGE_ROTATE_BTN)) {
        // The boards are tried in the order listed, and the first that exports a rotate button
        // decides the place.
        at = button->WorldPosition();
        break;
      }
  // The order matters: the world position puts the card on the button, and the offset is then
  // added to its layout position. The other way round, the world position would overwrite the
  // offset.
  if (at && _ui.card) {
    _ui.card->SetWorldPosition(*at);
    _ui.card->SetPosition(_ui.card->Position() + OFFER_OFFSET);
  }
  // Beside a button near the edge, or on a narrow screen, the card and its close button stay
  // whole on the screen.
  if (_ui.card) TransformHelper::KeepOnScreen(*_ui.card, CARD_MARGIN);
  // Counted when the card really shows rather than when it is offered, so an offer without a ready
  // ad costs the player nothing.
  NoRotateRewardHandler::Instance().RecordShowPopupTime();
  // Reset at each showing, so that a reused card gets its full time and working buttons again.
  _stayTime = 0;
  _canInteract = true;
  PlayInAnimation();
  AnalyticsDlgShow::ShowDlg(DIALOG_NAME, ScreenSource(), "auto");
}

void NoRotateRewardPopupLogic::AddEvents() {
  OnClick(_ui._closeBtn, [this] { OnCloseClicked(); });
  OnClick(_ui._watchRvBtn, [this] { OnWatch(); });
  // Leaving the board takes the card away at once.
  for (std::string_view event :
       {GameEventDef::ShowHomePage, GameEventDef::CloseTraditionalBoard, GameEventDef::CloseIqBoard})
    EventBus::Register(this, event, [this](const std::any&) { Leave(); });
}

void NoRotateRewardPopupLogic::RemoveEvents() {
  // Removes all three board events at once, because AddEvents registered them under this same key.
  EventBus::Unregister(this);
  for (auto& c : _disposables) c.disconnect();
  _disposables.clear();
}

void NoRotateRewardPopupLogic::Update(float dt) {
  if (!_isActive || !_canInteract) return;
  _stayTime += dt;
  if (_stayTime >= NoRotateRewardDefine::PopupStayTimeLimit) {
    // Stops the timer and the buttons, so the out-animation is not started again in the next
    // frame.
    _canInteract = false;
    PlayOutAnimation();
  }
}

// A tap here also ends the offers for the day, which a time-out does not. The flag drops first, so
// a second tap during the out-animation is ignored.
void NoRotateRewardPopupLogic::OnCloseClicked() {
  if (!_canInteract) return;
  _canInteract = false;
  NoRotateRewardHandler::Instance().SetCloseBtnClicked();
  PlayOutAnimation();
  AnalyticsBtnClick::ClickBtn("close_btn", DIALOG_NAME);
}

// Back counts as a tap on the close button, including the end of the day's offers.
bool NoRotateRewardPopupLogic::OnBackClicked() {
  OnCloseClicked();
  return true;
}

// The flag stays set while the ad is requested, so the stay time can run out before the reward
// arrives.
void NoRotateRewardPopupLogic::OnWatch() {
  if (!_canInteract) return;
  AnalyticsBtnClick::ClickBtn("collect_btn", DIALOG_NAME);
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  scene::Ref<NoRotateRewardPopupLogic> self(this);
  // The item is paid even when the card has timed out or gone meanwhile.
  ads->ShowRewardAd(
      "", false, AD_POSITION, AD_POSITION, nullptr,
      [self](const std::string&) {
        // Paid before the card is looked at, so the reward does not depend on the popup still
        // existing.
        NoRotateRewardHandler::Instance().ReceiveRotate();
        if (NoRotateRewardPopupLogic* popup = self.Get(); popup && popup->_isActive) {
          popup->_canInteract = false;
          popup->PlayOutAnimation();
        }
      },
      nullptr);
}

// Close, time-out and reward reach Leave through the out-animation; the board events call it
// directly.
void NoRotateRewardPopupLogic::OnOutAnimationFinished() {
  Leave();
}

void NoRotateRewardPopupLogic::Leave() {
  // The out-animation and the board's events may both end the card: close it once.
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::NoRotateRewardPopup))
    ui->Close(UIType::NoRotateRewardPopup);
}

// ---- The boards' side

void OfferNoRotateReward(glm::vec2 at) {
  if (!NoRotateRewardHandler::Instance().CanShowNoRotatePopup()) return;
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  ads->IsRewardAdValid(AD_PLACEMENT, AD_POSITION, [at](bool valid) {
    // The answer comes through a callback, so the state is looked up again here: another offer may
    // have opened the card in the meantime.
    UIManager* ui = UIManager::Instance();
    if (!valid || !ui || ui->IsUiOpened(UIType::NoRotateRewardPopup)) return;
    // The position travels as the popup's argument, and OnShow must find exactly a glm::vec2 in
    // it.
    ui->Show(UIType::NoRotateRewardPopup, at, false, UISourceType::Unknown, UIActiveType::Auto);
  });
}

}  // namespace tessgrid
