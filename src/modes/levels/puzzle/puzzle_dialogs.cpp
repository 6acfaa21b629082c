/*
 * Drives the dialogs around a Puzzle level: the goal splash, the exit question, the invitation
 * back, and the hint offer with the hint button it folds into. They learn the level from their
 * argument or from the managers, and pass the player's choice on to GameManager, UIManager and the
 * ad service. Offer and button share the ad id, the ad readiness and the current level through
 * PuzzleHintManager, and the offer finds the button through PuzzleHintUI::ObjectInScene. Work that
 * can finish after its screen is gone holds a Ref and tests it first.
 */
#include "modes/levels/puzzle/puzzle_dialogs.h"

#include <random>

#include "analytics/analytics_senders.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/layout/box_layout.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/puzzle/puzzle_analytics.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_hint_manager.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

// Swells the panel slightly, then shrinks, turns and moves it into the button's centre. The target
// is converted to the space of the panel's parent, where positions are measured. The panel ends at
// scale 0, turned and displaced, so the caller has to restore it before it shows again.
std::shared_ptr<anim::Sequence> FoldIntoButton(scene::Node& panel, const scene::Node& button) {
  const glm::vec2 to = panel.Parent()->ScreenToLocal(button.LocalToScreen(button.LocalRect().Center()));
  auto grow = anim::ScaleTo(panel, glm::vec2(1.08f), 0.4f);
  grow->SetEase(anim::Ease::InBack);
  auto settle = anim::ScaleTo(panel, glm::vec2(1.0f), 0.2f);
  settle->SetEase(anim::Ease::InExpo);
  auto seq = anim::MakeSequence();
  seq->Append(grow).Append(settle).Append(anim::ScaleTo(panel, glm::vec2(0.0f), 0.5f));
  // Growing takes 0.4 seconds and settling 0.2, so 0.6 is where the shrinking begins. Turn and
  // move end at 1.0 and the shrinking at 1.1, so the panel reaches the button just before it
  // vanishes.
  seq->Insert(0.6f, anim::RotateTo(panel, -30.0f, 0.4f));
  seq->Insert(0.6f, anim::MoveTo(panel, to, 0.4f));
  return seq;
}

namespace {
const scene::Color NO_AD_GREY{0.83f, 0.83f, 0.83f, 1.0f};
constexpr float TITLE_PADDING = 40.0f;

// Leaves a level for the home page, which then offers the week's rewards.
void BackToHomePage() {
  // The flag is raised before the page opens, so the page can find it already set.
  if (PuzzleManager* m = PuzzleManager::Instance()) m->SetShowPopupOnHomepage();
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
}

// Built anew for each event from the id held at that moment, so a new id must be set before the
// event is sent.
AdContext HintAd() {
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  return AdContext{h ? h->GetAdShowId() : "", PuzzleHintManager::PLACEMENT, "reward", PuzzleHintManager::POSITION};
}

// Empty when there is no hint manager or it has no current level.
std::string LevelName() {
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  return h && h->CurrentData() ? h->CurrentData()->cfg_file_name : "";
}
}  // namespace

// ---- the goal splash

std::string PuzzleTaskGuideLogic::GoalText(const PuzzleData& level) {
  auto& texts = i18n::Localization::Get();
  if (level.puzzle_type == static_cast<int>(EPuzzleType::Clean)) return texts.Translate(DESC_CLEAN_TERM);
  if (level.puzzle_type != static_cast<int>(EPuzzleType::Collect)) {
    log::Error("puzzle {} has the unknown goal {}", level.id, level.puzzle_type);
    return {};
  }
  // The text carries the mask itself, so it is replaced, never used as a format.
  std::string text = texts.Translate(DESC_COLLECT_TERM);
  const std::string mask = DESC_COLLECT_MASK, count = std::to_string(level.collect_total);
  // Replaces every occurrence. The search goes on behind the inserted number, so the loop always
  // moves forward: with 12 flowers it resumes two characters after the start of the replaced mask.
  for (std::size_t at = text.find(mask); at != std::string::npos; at = text.find(mask, at + count.size()))
    text.replace(at, mask.size(), count);
  return text;
}

void PuzzleTaskGuideLogic::OnCreate() {
  _ui.puzzleDesc = Bind<widgets::Text>("Dialog/Panel/Body/Goal");
  _ui.puzzleTitle = BindNode("Dialog/Panel/Body/TitleBox");
  _ui._layoutElement = Bind<layout::LayoutElement>("Dialog/Panel/Body/TitleBox");
  _icon = scene::Ref<widgets::Image>(Bind<widgets::Image>("Dialog/Panel/Picture"));
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_challenge_mode");
  // The splash leaves by its timer or the back key, so it shows no close button.
  if (scene::Node* close = GetNode()->Find("Dialog/Panel/Close")) close->SetActive(false);
}

void PuzzleTaskGuideLogic::OnShow(bool) {
  // The argument must hold exactly a shared_ptr to PuzzleData. With anything else the texts stay
  // as they were, but the splash still plays and closes on time.
  const auto* level = std::any_cast<std::shared_ptr<PuzzleData>>(&_arg);
  if (level && *level) {
    if (_ui.puzzleDesc) _ui.puzzleDesc->SetText(GoalText(**level));
    bool collect = (*level)->puzzle_type == static_cast<int>(EPuzzleType::Collect);
    if (_icon) _icon->SetSprite(collect ? "icon/flower" : "icon/puzzle");
    if (scene::Node* label = _ui.puzzleTitle ? _ui.puzzleTitle->Find("Label") : nullptr)
      SetTerm(label, collect ? "ui_challenge_collect_flowers" : "ui_challenge_clear_blocks");
  }
  PlayInAnimation();
  // Ties the timer to this showing. Shown as 1, closed early as 2 and shown again as 3, the splash
  // ignores the first timer, which still carries 1.
  unsigned serial = ++_serial;
  scene::Ref<PuzzleTaskGuideLogic> self(this);
  Scheduler::Delay(ANIM_TIME_LENGTH, [self, serial] {
    if (self && self->_serial == serial) self->CloseSplash();
  });
}

// The title box follows its label until it reaches its largest size, where the label shrinks.
void PuzzleTaskGuideLogic::LateUpdate(float) {
  scene::Node* box = _ui.puzzleTitle;
  scene::Node* label = box ? box->Find("Label") : nullptr;
  if (!label) return;
  // The height is 80 percent of the limit until the width reaches it. With a limit of 400 by 100,
  // a label 300 wide gives 380 by 80; one 320 wide gives 400 and so the full 400 by 100.
  glm::vec2 size{label->Size().x + 2 * TITLE_PADDING, _ui._vector2.y * 0.8f};
  if (size.x >= _ui._vector2.x) size = _ui._vector2;
  // Runs every frame, so the box and its layout element are touched only when the size changes.
  if (size == _titleSize) return;
  _titleSize = size;
  box->SetSize(size);
  if (_ui._layoutElement) _ui._layoutElement->preferred.x = size.x;
}

bool PuzzleTaskGuideLogic::OnBackClicked() {
  CloseSplash();
  return true;
}

void PuzzleTaskGuideLogic::CloseSplash() {
  UIManager* ui = UIManager::Instance();
  // The timer and the back key can both end up here; whichever comes second finds the splash
  // closed and does nothing.
  if (!ui || !ui->IsUiOpened(UIType::Puzzle_TaskGuide)) return;
  ++_serial;
  ui->Close(UIType::Puzzle_TaskGuide);
  PuzzleManager* m = PuzzleManager::Instance();
  auto active = m ? m->GetActivePuzzle() : nullptr;
  // No flower has been collected at this point. The board answers the event by redrawing the
  // progress and playing the goal icon's clip.
  if (active && active->puzzle_type == static_cast<int>(EPuzzleType::Collect))
    EventBus::Call(GameEventDef::PUZZLE_COLLECT_ITEM);
}

// ---- leaving a level

void PuzzleExitConfirmLogic::OnCreateDialog() {
  // A tap on the dimmed board beside the dialog cancels too.
  if (scene::Node* shade = BindNode("Dialog/Shade")) _ui.bgBtn = shade->GetOrAdd<UIButton>();
  _ui.exitBtn = MainButton();
  _ui.cancelBtn = CloseButton();
  // One class serves two layouts. The layout's name decides which UIType OwnType returns, and
  // Close has to be given the one that is really open.
  _ui.IsConfirmBox = LayoutName().find("_Box") != std::string::npos;
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_challenge_exit_title");
}

UIType PuzzleExitConfirmLogic::OwnType() const {
  return _ui.IsConfirmBox ? UIType::Puzzle_ExitConfirmBox : UIType::Puzzle_ExitConfirm;
}

void PuzzleExitConfirmLogic::AddDialogEvents() {
  OnClick(_ui.bgBtn, [this] { Cancel(); });
}

void PuzzleExitConfirmLogic::Cancel() {
  AnalyticsBtnClick::ClickBtn("no_btn", "puzzle_back_dlg");
  if (UIManager* ui = UIManager::Instance()) ui->Close(OwnType());
}

void PuzzleExitConfirmLogic::OnMain() {
  PuzzleManager* m = PuzzleManager::Instance();
  AnalyticsPuzzle::ShowWeekRewardDlg("auto", GameABTest::IsMultiColumnHomepageTest() ? "modes_scr" : "home_scr",
                                     m ? m->GetWeekChallengeCount() : 0);
  AnalyticsBtnClick::ClickBtn("yes_btn", "puzzle_back_dlg");
  // Sent while the level is still the active one, because the event reads its name, type,
  // difficulty and time from it.
  if (auto active = m ? m->GetActivePuzzle() : nullptr) PuzzleAnalytics::SendEnd(*active, "exit");
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowPuzzleInterAd("puzzle_homepage_inter", "puzzle_homepage_inter", "puzzle_homepage_inter");
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Close(OwnType(), true);
  // The home page opens from within the transition. The function captures nothing, so it does not
  // matter that the dialog has been closed by then.
  ui->DoPlayTransitions(BackToHomePage);
}

// ---- the invitation back

void PuzzlePushLogic::OnCreateDialog() {
  auto& texts = i18n::Localization::Get();
  // The text keys count from 1, hence the loop from 1 up to and including PUSH_TEXTS.
  for (int i = 1; i <= PUSH_TEXTS; ++i) _pushTexts.push_back(texts.Translate("challenge_push" + std::to_string(i)));
  _ui.closeBtn = CloseButton();
  _ui.challengeBtn = MainButton();
  _ui.tipText = Bind<widgets::Text>("Dialog/Panel/Body/Tip");
  _ui.boardImg = Bind<widgets::Image>("Dialog/Panel/Body/Board");
  // The children of this node serve only as a list of pictures: their sprite names are noted for
  // OnShown to draw from, then the node is hidden.
  if (scene::Node* choices = BindNode("Dialog/Panel/Body/BoardChoices")) {
    for (std::size_t i = 0; i < choices->ChildCount(); ++i)
      if (auto* image = choices->Child(i)->Get<widgets::Image>()) _ui.pushBoardImgs.push_back(image->SpriteName());
    choices->SetActive(false);
  }
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_challenge_mode");
}

void PuzzlePushLogic::OnShown() {
  auto& random = Context::Get().random;
  if (_ui.tipText && !_pushTexts.empty()) {
    // Both bounds are inclusive, so the last index is size - 1. The check for an empty list above
    // matters: size - 1 would wrap round to a huge number.
    std::uniform_int_distribution<std::size_t> pick(0, _pushTexts.size() - 1);
    _ui.tipText->SetText(_pushTexts[pick(random)]);
  }
  if (_ui.boardImg && !_ui.pushBoardImgs.empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, _ui.pushBoardImgs.size() - 1);
    _ui.boardImg->SetSprite(_ui.pushBoardImgs[pick(random)]);
  }
  if (GameManager* gm = GameManager::Instance()) gm->RecordDate(ShownDateKey);
  ShowPushAction.emit();
  // The opener may give its name as a string or as an int code that is translated first. With any
  // other argument no show event is sent.
  if (const auto* source = std::any_cast<std::string>(&_arg))
    AnalyticsDlgShow::ShowDlg("puzzle_push_dlg", *source, "auto");
  else if (const auto* code = std::any_cast<int>(&_arg))
    AnalyticsDlgShow::ShowDlg("puzzle_push_dlg", AnalyticsCommon::DlgSource(*code), "auto");
}

void PuzzlePushLogic::OnDismissed() {
  ClosePushAction.emit();
  AnalyticsBtnClick::ClickBtn("close_btn", "puzzle_push_dlg");
}

void PuzzlePushLogic::OnMain() {
  PuzzleManager* m = PuzzleManager::Instance();
  // The id is -1 when there is no manager to ask.
  int id = m ? m->GetFirstPlayablePuzzle() : -1;
  if (GameManager* gm = GameManager::Instance()) gm->StartPuzzle(id, static_cast<int>(EPuzzleSource::PuzzlePush));
  PlayGameFromPushAction.emit();
  AnalyticsBtnClick::ClickBtn("challenge_btn", "puzzle_push_dlg");
  AnalyticsScrShow::ShowScr("puzzle_scr", "puzzle_push_dlg");
  if (UIManager* ui = UIManager::Instance()) {
    // The invitation does not rely on the home page being beneath it, so the page is closed only
    // if it is open.
    if (ui->IsUiOpened(UIType::HomePage)) ui->Close(UIType::HomePage);
    ui->Close(UIType::Puzzle_Push, true);
  }
}

// ---- the hint offer

void PuzzleHintGuideLogic::OnCreateDialog() {
  _ui.OpenRv = MainButton();
  _ui.Close = CloseButton();
  _ui.AniContent = BindNode("Dialog/Panel");
  _ui.Rv = Bind<widgets::Image>("Video");
  // The fold moves the panel away, so its resting place is noted here for OnClose to restore.
  if (_ui.AniContent) _home = _ui.AniContent->Position();
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_challenge_hint_title");
}

// Colours the video icon and the button's face alike. Grey is only a look: the button still
// answers, and OnMain then leads to the popup about the missing ad.
void PuzzleHintGuideLogic::Tint(bool ready) {
  scene::Color c = ready ? scene::Color::White() : NO_AD_GREY;
  if (_ui.Rv) _ui.Rv->SetColor(c);
  if (scene::Node* face = _ui.OpenRv ? _ui.OpenRv->GetNode()->Find("Face") : nullptr)
    if (auto* image = face->Get<widgets::Image>()) image->SetColor(c);
}

void PuzzleHintGuideLogic::OnShown() {
  _folding = false;
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  if (!h) return;
  // Readiness is checked again before it is read for the first tint; later changes arrive through
  // the subscription below.
  h->CheckRewardVideo();
  Tint(h->RewardVideo());
  Subscribe(h->RewardVideoChanged.connect([this](bool ready) { Tint(ready); }));
  if (h->CurrentData()) {
    // Each showing with a current level gets a new ad id. It is set before the two events, which
    // both read it back from the manager.
    h->SetAdShowId(GameAdManager::CreateAdShowId());
    AnalyticsAd::RewardAdShowTiming(h->GetAdShowId(), PuzzleHintManager::PLACEMENT, PuzzleHintManager::POSITION);
    AnalyticsPuzzle::ShowTipsDlg(LevelName(), HintAd());
  }
}

// A folded dialog comes back whole next time.
void PuzzleHintGuideLogic::OnClose() {
  // The fold has to stop before the panel is put back, or a running tween would write over the
  // restored scale, turn and place.
  if (_fold) _fold->Kill();
  _fold.reset();
  if (scene::Node* panel = _ui.AniContent) {
    panel->SetScale(1.0f);
    panel->SetRotation(0);
    panel->SetPosition(_home);
  }
}

void PuzzleHintGuideLogic::OnMain() {
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  GameAdManager* ads = GameAdManager::Instance();
  // _folding also turns away taps while the dialog is already on its way out.
  if (!h || !ads || _folding) return;
  if (h->CurrentData()) AnalyticsPuzzle::ClickTipsDlgBtn("rv_btn", LevelName(), HintAd());
  scene::Ref<PuzzleHintGuideLogic> self(this);
  ads->ShowRewardAd(
      h->GetAdShowId(), false, PuzzleHintManager::POSITION, PuzzleHintManager::POSITION,
      [](bool valid) {
        // Reached when no ad can be shown. The dialog stays open behind the popup, so the player
        // can try again or close it.
        if (!valid)
          if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
      },
      [self](const std::string&) {
        // The reward goes to the manager even if the dialog is gone by now; only the closing
        // animation depends on self.
        if (PuzzleHintManager* m = PuzzleHintManager::Instance()) m->OnRewardReceived();
        if (self) {
          // Set before the animation starts, so a tap on the close button cannot begin a second
          // way out.
          self->_folding = true;
          self->PlayOutAnimation();
        }
      },
      [](const std::string&) {});
}

void PuzzleHintGuideLogic::OnCloseClicked() {
  if (_folding) return;
  _folding = true;
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  if (PuzzleHintManager::Instance() && PuzzleHintManager::Instance()->CurrentData())
    AnalyticsPuzzle::ClickTipsDlgBtn("close_btn", LevelName());
  scene::Node* panel = _ui.AniContent;
  PuzzleHintUI* target = PuzzleHintUI::ObjectInScene.Get();
  // Without a hint button in the scene there is nothing to fold into, so the dialog leaves with
  // its ordinary animation.
  if (!panel || !target) {
    PlayOutAnimation();
    return;
  }
  // The dialog folds into the hint button, which then shows.
  auto seq = FoldIntoButton(*panel, *target->GetNode());
  // The dialog is closed only when the fold has ended, about 1.1 seconds later. Closing it sooner
  // would make OnClose kill the sequence.
  seq->AppendCallback([] {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::Puzzle_HintGuide);
  });
  // Kept so that OnClose can stop the fold if the dialog is closed from elsewhere before it ends.
  _fold = seq;
}

// ---- the hint button

void PuzzleHintUI::OnCreated() {
  scene::Node* root = GetNode();
  auto node = [root](const char* path) { return scene::Ref<scene::Node>(root->Find(path)); };
  _main = node("Main");
  _ads = node("Main/Ads");
  _adsOk = node("Main/Ads/Ok");
  _adsNoFill = node("Main/Ads/NoFill");
  if (scene::Node* tips = root->Find("Main/Button/Face/Icon"))
    _tips = scene::Ref<widgets::Image>(tips->Get<widgets::Image>());
  if (scene::Node* button = root->Find("Main/Button")) _button = scene::Ref<UIButton>(button->Get<UIButton>());
  if (PuzzleHintManager* h = PuzzleHintManager::Instance())
    _uiData = h->UIDataChanged.connect([this](const std::shared_ptr<PuzzleData>& level) { Refresh(level); });
  // The button stays hidden until Refresh is given a level.
  if (_main) _main->SetActive(false);
  if (_button) _click = _button->OnClickAsObservable().connect([this] { Click(); });
  ObjectInScene = scene::Ref<PuzzleHintUI>(this);
}

void PuzzleHintUI::OnStart() {
  // A level announced before OnCreated connected to the signal would be missed, so the current one
  // is fetched here.
  if (PuzzleHintManager* h = PuzzleHintManager::Instance()) Refresh(h->UIData());
}

void PuzzleHintUI::OnEnabled() {
  if (PuzzleHintManager* h = PuzzleHintManager::Instance()) h->CheckRewardVideo();
}

void PuzzleHintUI::OnDestroyed() {
  _uiData.disconnect();
  _trackRewardAvailable.disconnect();
  _click.disconnect();
}

void PuzzleHintUI::Refresh(const std::shared_ptr<PuzzleData>& level) {
  // Everything is hidden first and lit again only as needed, so a null level simply leaves the
  // button out of sight.
  if (_main) _main->SetActive(false);
  if (_ads) _ads->SetActive(false);
  // Refresh runs again for every new level and after a reward; without this each run would leave
  // one more subscription behind.
  _trackRewardAvailable.disconnect();
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  if (!level || !h) return;
  if (_main) _main->SetActive(true);
  if (!level->has_rv_reward) {
    // An id that already exists is kept, so repeated refreshes do not announce the same offer
    // twice. The hint dialog, by contrast, makes a new id each time it opens.
    if (!h->HasCreatedAdShowId()) {
      h->SetAdShowId(GameAdManager::CreateAdShowId());
      AnalyticsAd::RewardAdShowTiming(h->GetAdShowId(), PuzzleHintManager::PLACEMENT, PuzzleHintManager::POSITION);
    }
    if (_ads) _ads->SetActive(true);
    // Reported once in the life of this button, at the first refresh that finds a video ready for
    // a level whose hint is not yet paid.
    if (h->RewardVideo() && !_isFirstTimeLightBulbShown) {
      _isFirstTimeLightBulbShown = true;
      AnalyticsBtnShow::SendBtnShow("puzzle_tips_btn", "puzzle_scr", HintAd());
    }
    // A level with its reward already earned needs no video, so it does not follow the ad's
    // readiness.
    _trackRewardAvailable = h->RewardVideoChanged.connect([this](bool ready) { UpdateBadge(ready); });
  }
  UpdateBadge(h->RewardVideo());
}

void PuzzleHintUI::UpdateBadge(bool ready) {
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  // A hint already earned keeps the bulb lit without any ad; otherwise a video must be ready.
  bool ok = ready || (h && h->UIData() && h->UIData()->has_rv_reward);
  if (_adsOk) _adsOk->SetActive(ok);
  if (_adsNoFill) _adsNoFill->SetActive(!ok);
  // A lit bulb when the hint can be had now; a dim one while no ad is ready.
  if (_tips) _tips->SetColor(ok ? scene::Color::White() : NO_AD_GREY.WithAlpha(0.6f));
}

void PuzzleHintUI::Click() {
  PuzzleHintManager* h = PuzzleHintManager::Instance();
  if (!h || !h->UIData()) return;
  // A hint paid for once can be replayed on this level without another video.
  if (h->UIData()->has_rv_reward) {
    AnalyticsPuzzle::ClickTipsBtn("tips", LevelName());
    h->StartTutorial();
    return;
  }
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  scene::Ref<PuzzleHintUI> self(this);
  ads->ShowRewardAd(
      h->GetAdShowId(), false, PuzzleHintManager::POSITION, PuzzleHintManager::POSITION,
      [](bool valid) {
        if (valid) {
          AnalyticsPuzzle::ClickTipsBtn("rv", LevelName(), HintAd());
        } else {
          AnalyticsPuzzle::ClickTipsBtn("no_network", LevelName());
          if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
        }
      },
      [self](const std::string&) {
        PuzzleHintManager* m = PuzzleHintManager::Instance();
        if (!m) return;
        // The reward is noted before the refresh below, which then leaves the ad badge out. It is
        // kept only for a level with hint_enabled, but the tutorial starts either way.
        if (m->CurrentData() && m->CurrentData()->hint_enabled) m->CurrentData()->has_rv_reward = true;
        m->StartTutorial();
        // The tutorial runs even if the button has gone; only the redraw needs it.
        if (self) self->Refresh(m->UIData());
      },
      [](const std::string&) {});
}

}  // namespace tessgrid
