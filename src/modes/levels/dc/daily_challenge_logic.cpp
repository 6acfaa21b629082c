/*
 * Runs the Daily Challenge page: showing it sets up the calendar, then either fills the header at
 * once or plays the coin flight that ends in the same header refresh. The selected day lives in
 * the calendar, and both OnPlay and the flight read it from there. Two flags guard OnPlay against
 * a closed page and a second start. The animation sequences belong to _tasks, so closing the page
 * cancels them.
 */
#include "modes/levels/dc/daily_challenge_logic.h"

#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/render/draw_list.h"
#include "engine/scene/color.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/level_hooks.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "dc_scr";
constexpr float COIN_FLIGHT = 1.0f, COIN_LAND = 0.3f, TROPHY_WAIT = 1.0f;
constexpr float GREY_TROPHY_ALPHA = 0.7f;

bool Analytics() {
  return GameAnalytics::Initialized();
}

// Plays each particle system in the subtree, so an effect may be built from several nested ones.
void PlayParticles(scene::Node* node) {
  if (!node) return;
  std::vector<anim::ParticleSystem*> systems;
  node->GetInSubtree(systems);
  for (auto* p : systems) p->Play();
}
}  // namespace

void DailyChallengeLogic::OnCreate() {
  DailyChallengeUI& ui = _dcUI;
  ui._toHome = Bind<UIButton>("Home");
  ui._trophyImage = Bind<widgets::Image>("Header/Trophy/Cup");
  ui._trophyParticleSystem = scene::Ref<scene::Node>(BindNode("Header/Trophy/Sparkles"));
  ui._cupAnimation = Bind<anim::ClipComponent>("Header/Trophy");
  ui._date = Bind<widgets::Text>("Header/Date");
  ui._monthlyProgress = Bind<widgets::Text>("Header/Progress");
  ui._animationObject = scene::Ref<scene::Node>(BindNode("FlyCoin"));
  ui._ImageIcon = Bind<widgets::Image>("FlyCoin/Icon");
  // Takes whatever children the node has, so effects can be added in the layout without a change
  // here.
  if (scene::Node* effects = BindNode("Header/Trophy/NewTrophy"))
    for (std::size_t i = 0; i < effects->ChildCount(); ++i) ui._newTrophyEffects.emplace_back(effects->Child(i));
  for (const char* name : {"Header", "Calendar"})
    if (scene::Node* canvas = BindNode(name)) ui._subCanvas.emplace_back(canvas);
  if (ui._animationObject) ui._animationObject->SetActive(false);
  if (scene::Node* calendar = BindNode("Calendar")) ui._challengeCalendar.Bind(calendar, this);
}

void DailyChallengeLogic::AddEvents() {
  OnClick(_dcUI._toHome, [this] { GoHome(); });
}

void DailyChallengeLogic::OnShow(bool) {
  // The pointer form of any_cast gives null instead of throwing when the page was opened without
  // Args; the calendar then gets no target day and the plain refresh runs.
  const auto* args = std::any_cast<Args>(&_arg);
  DailyChallengeCalendar& calendar = _dcUI._challengeCalendar;
  calendar.Init(this, args ? std::optional<LocalDateTime>(args->Target) : std::nullopt);
  for (auto& canvas : _dcUI._subCanvas)
    if (canvas) canvas->SetShown(true);
  _isShowing = true;
  if (args && args->NewCompleted) {
    // The header is left to the sequence, which refreshes it after the coin has landed.
    _tasks.Start(NewCompletedSequence(args->NewTrophy));
  } else {
    LocalDateTime d = calendar.GetCurrentDateTime();
    RefreshUI(d.year, d.month);
  }
  // Clears a start left pending from an earlier showing, which would otherwise keep OnPlay
  // refusing.
  _playingStartDailyChallenge = false;
}

void DailyChallengeLogic::OnClose() {
  _isShowing = false;
  // Stops a running coin or trophy sequence before the calendar it reads is deactivated.
  _tasks.CancelAll();
  _dcUI._challengeCalendar.Deactivate();
  if (_dcUI._trophyParticleSystem) _dcUI._trophyParticleSystem->SetActive(false);
  for (auto& canvas : _dcUI._subCanvas)
    if (canvas) canvas->SetShown(false);
}

void DailyChallengeLogic::RefreshUI(int year, int month) {
  DcManager* dc = DcManager::Instance();
  if (!dc) return;
  // The manager is moved to the year first, so both counts below are read with that year current.
  dc->ChangeYear(year);
  int finished = dc->GetFinishCountOfMonth(year, month);
  int all = dc->GetAllCountOfMonth(year, month);
  DailyChallengeUI& ui = _dcUI;
  if (ui._date) ui._date->SetText(fmt::format("{0}-{1}", year, month));
  if (ui._monthlyProgress) ui._monthlyProgress->SetText(fmt::format("{0} / {1}", finished, all));
  // With 12 of 31 days won the text reads "12 / 31" and the cup is grey at 0.7 alpha; at 31 of 31
  // it gets full colour and its sparkles.
  bool complete = finished == all;
  if (ui._trophyImage) {
    ui._trophyImage->SetSprite(fmt::format(TrophyImagePathFmt, month));
    ui._trophyImage->SetEffect(complete ? render::Effect::None : render::Effect::Greyscale);
    ui._trophyImage->SetColor(scene::Color::White().WithAlpha(complete ? 1.0f : GREY_TROPHY_ALPHA));
  }
  if (ui._trophyParticleSystem) {
    ui._trophyParticleSystem->SetActive(complete);
    if (complete) PlayParticles(ui._trophyParticleSystem.Get());
  }
}

void DailyChallengeLogic::OnPlay() {
  CalendarWidget* current = CurrentCalendar();
  // Needs a shown page, a selected day and no start already under way, so a double tap starts one
  // game.
  if (!_isShowing || !current || !current->SelectedDateTime || _playingStartDailyChallenge) return;
  if (Analytics()) AnalyticsBtnClick::ClickBtn("start_dc_btn", SOURCE);
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // Set only once the UI manager is known to exist, because the transition callback is what clears
  // it again.
  _playingStartDailyChallenge = true;
  LocalDateTime day = *current->SelectedDateTime;
  // The callback runs later, so it holds a Ref that turns null if the page is gone, and its own
  // copy of the day, which a later selection cannot change.
  ui->DoPlayTransitions([self = scene::Ref<DailyChallengeLogic>(this), day] {
    DailyChallengeLogic* page = self.Get();
    if (!page) return;
    page->_playingStartDailyChallenge = false;
    if (Analytics()) AnalyticsScrShow::ShowScr("dc_main_scr", SOURCE);
    UIManager* manager = UIManager::Instance();
    if (manager && manager->IsUiOpened(UIType::HomePage)) manager->Close(UIType::HomePage);
    if (LevelHooks::startDc) LevelHooks::startDc(DateExtension::TimestampMs(day), StartGameSource::DcScr);
    // The page closes itself last, after the challenge has been started.
    if (manager) manager->Close(UIType::DCPage);
  });
}

void DailyChallengeLogic::GoHome() {
  if (Analytics()) {
    AnalyticsScrShow::ShowScr("home_scr", SOURCE);
    AnalyticsBtnClick::ClickBtn("backtohome_btn", SOURCE);
  }
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowDcInterAd("dc_homepage_inter", "dc_homepage_inter", "dc_homepage_inter");
  if (UIManager* ui = UIManager::Instance()) {
    // Home is shown before this page closes, so there is no moment with neither of them open.
    ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
    ui->Close(UIType::DCPage);
  }
}

// The back key takes the same path as the Home button, ad and analytics included.
bool DailyChallengeLogic::OnBackClicked() {
  GoHome();
  return true;
}

Task DailyChallengeLogic::NewCompletedSequence(bool newTrophy) {
  // Waiting a frame lets OnShow finish before the selected cell is looked up.
  co_await NextFrame();
  CalendarWidget* grid = CurrentCalendar();
  CalendarCell* cell = grid && grid->SelectedDateTime ? grid->CellOf(*grid->SelectedDateTime) : nullptr;
  scene::Node* coin = _dcUI._animationObject.Get();
  if (!cell || !coin || !cell->Node()) co_return;
  coin->SetActive(true);
  // Position and scale are reset because an earlier flight leaves the coin on its target cell at a
  // tenth of its size.
  coin->SetPosition({0, 0});
  coin->SetScale(1.0f);
  // The cell sits under another parent, so its world position is converted into the space of the
  // coin's parent, where the move takes place.
  glm::vec2 target = coin->Parent()->WorldToLocal(cell->Node()->WorldPosition());
  auto flight = anim::MoveTo(*coin, target, COIN_FLIGHT);
  flight->SetEase(anim::Ease::InOutQuart);
  auto shrink = anim::ScaleTo(*coin, {0.1f, 0.1f}, COIN_FLIGHT);
  // Flight and shrink both last COIN_FLIGHT, so waiting for the shrink covers the two.
  co_await anim::Finished(shrink);
  // The node may have been destroyed during the wait; the Ref is tested before the raw pointer is
  // used again.
  if (!_dcUI._animationObject) co_return;
  auto land = anim::ScaleTo(*coin, {0.2f, 0.2f}, COIN_LAND);
  // Two yoyo loops make a small bounce, from 0.1 up to 0.2 and back to 0.1.
  land->SetLoops(2, anim::LoopType::Yoyo);
  co_await anim::Finished(land);
  if (DcCalendarScrollView* months = _dcUI._challengeCalendar.GetDcCalendarScrollView()) {
    months->RefreshContents();
    // Selects the current index again after the rebuild, so the same month stays chosen.
    months->SelectCell(months->SelectedIndex());
  }
  // The trophy sequence ends with its own RefreshUI, so each branch refreshes the header once.
  if (newTrophy) {
    co_await NewTrophySequence();
  } else if (CalendarWidget* current = CurrentCalendar()) {
    RefreshUI(current->Month().year, current->Month().month);
  }
  if (_dcUI._animationObject) _dcUI._animationObject->SetActive(false);
}

Task DailyChallengeLogic::NewTrophySequence() {
  if (_dcUI._cupAnimation) _dcUI._cupAnimation->GetAnimator().Play("Win");
  for (auto& effect : _dcUI._newTrophyEffects)
    if (effect) {
      effect->SetActive(true);
      PlayParticles(effect.Get());
    }
  // Gives the cup clip and the effects a second to play before the header is redrawn. The calendar
  // is asked for again afterwards, since the current month may have changed meanwhile.
  co_await Seconds(TROPHY_WAIT);
  if (CalendarWidget* current = CurrentCalendar()) RefreshUI(current->Month().year, current->Month().month);
}

}  // namespace tessgrid
