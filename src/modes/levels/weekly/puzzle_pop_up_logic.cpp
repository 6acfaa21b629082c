#include "modes/levels/weekly/puzzle_pop_up_logic.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/audio/audio_system.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/weekly/puzzle_week_rewards.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "weekreward_dlg";
bool Analytics() {
  return GameAnalytics::Initialized();
}
int RotateItems() {
  return RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0;
}
std::string Replace(std::string format, const std::string& value) {
  if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}
}  // namespace

void PuzzlePopUpLogic::OnCreate() {
  _close = Bind<UIButton>("Dialog/Panel/Close");
  _play = Bind<UIButton>("PlayBtn");
  _wait = Bind<UIButton>("UnclickablePlayBtn");
  _fill = Bind<widgets::Image>("Dialog/Panel/Body/Progress/Fill");
  _number = Bind<widgets::Text>("Dialog/Panel/Body/PuzzleInfoNumber");
  _refresh = Bind<widgets::Text>("Dialog/Panel/Body/PuzzleInfoRefresh");
  _rotateCount = Bind<widgets::Text>("Dialog/Panel/Body/RotateCount/Value");
  _rotateAdded = Bind<widgets::Text>("Dialog/Panel/Body/RotateAdded");
  _coin = scene::Ref<scene::Node>(BindNode("Dialog/Panel/Body/Coin"));
  _box = scene::Ref<anim::ClipComponent>(Bind<anim::ClipComponent>("Dialog/Panel/Body/BoxItem"));
  _numberFormat = i18n::Localization::Get().Translate("ui_week_left");
  _refreshFormat = i18n::Localization::Get().Translate("ui_week_refresh");
  std::array<float, 4> nodeX{};
  for (int i = 0; i < 4; ++i) {
    _nodes[i] = BindNode(fmt::format("Dialog/Panel/Body/Progress/Node{}", i));
    _chests[i] = BindNode(fmt::format("Dialog/Panel/Body/Progress/Node{}/Chest", i));
    if (_nodes[i]) nodeX[i] = _nodes[i]->WorldPosition().x;
    const auto& [wins, items] = PuzzleWeekRewards::WeekRotateRewards[i];
    if (auto* n = Bind<widgets::Text>(fmt::format("Dialog/Panel/Body/Progress/Node{}/Number", i)))
      n->SetText(std::to_string(wins));
    if (auto* c = Bind<widgets::Text>(fmt::format("Dialog/Panel/Body/Progress/Node{}/Chest/Count", i)))
      c->SetText(fmt::format("x{}", items));
  }
  scene::Node* start = BindNode("Dialog/Panel/Body/Progress/BarStart");
  scene::Node* end = BindNode("Dialog/Panel/Body/Progress/BarEnd");
  if (start && end)
    _positions = PuzzleWeekRewards::SliderPositions(start->WorldPosition().x, end->WorldPosition().x, nodeX);
  if (_coin) _coin->SetActive(false);
}

float PuzzlePopUpLogic::BarValue() const {
  return _fill ? _fill->FillAmount() * 100.0f : 0.0f;
}

void PuzzlePopUpLogic::SetBar(float value) {
  if (_fill) _fill->SetFillAmount(value / 100.0f);
}

void PuzzlePopUpLogic::SetRewardState(int wins) {
  int got = PuzzleWeekRewards::GotRewardCount(wins);
  for (int i = 0; i < 4; ++i) {
    bool open = i < got;
    if (scene::Node* node = _nodes[i]) {
      if (scene::Node* done = node->Find("Finished")) done->SetActive(open);
      if (scene::Node* todo = node->Find("Unfinished")) todo->SetActive(!open);
    }
    if (scene::Node* chest = _chests[i]) {
      if (scene::Node* closed = chest->Find("Closed")) closed->SetActive(!open);
      if (scene::Node* opened = chest->Find("Opened")) opened->SetActive(open);
      if (scene::Node* tip = chest->Find("Dialog")) tip->SetActive(i == got);
    }
  }
}

void PuzzlePopUpLogic::OnShow(bool) {
  if (PuzzlePopUpHooks::removeExpired) PuzzlePopUpHooks::removeExpired();
  if (PuzzlePopUpHooks::clearShowRequest) PuzzlePopUpHooks::clearShowRequest();
  _lastMinute = -1;
  _pressedStartPuzzle = _pressedCloseWindow = false;
  _isNewPuzzleFinished = PuzzlePopUpHooks::takeNewWin && PuzzlePopUpHooks::takeNewWin();
  _weekCount = PuzzlePopUpHooks::weekWinCount ? PuzzlePopUpHooks::weekWinCount() : 0;
  int unwon =
      PuzzlePopUpHooks::unwonPuzzleCount ? PuzzlePopUpHooks::unwonPuzzleCount() : PuzzleWeekRewards::MaxPuzzlePerDay;
  _dayCount = std::clamp(PuzzleWeekRewards::MaxPuzzlePerDay - unwon, 0, PuzzleWeekRewards::MaxPuzzlePerDay);
  _rotateHeld = RotateItems();
  _indexOfRewardToChange = -1;
  int shownItems = _rotateHeld;
  if (_isNewPuzzleFinished && _weekCount > 0) {
    SetRewardState(_weekCount - 1);
    SetBar(PuzzleWeekRewards::BarValue(_positions, _weekCount - 1));
    _indexOfRewardToChange = PuzzleWeekRewards::IndexOfRewardToChange(_weekCount);
    // The chest was paid with the win: the counter starts without it and rises as it lands.
    if (_indexOfRewardToChange >= 0) shownItems -= PuzzleWeekRewards::WeekRotateRewards[_indexOfRewardToChange].second;
  } else {
    SetRewardState(_weekCount);
    SetBar(PuzzleWeekRewards::BarValue(_positions, _weekCount));
  }
  if (_rotateCount) _rotateCount->SetText(std::to_string(std::max(0, shownItems)));
  if (_rotateAdded) _rotateAdded->SetText("");
  bool open = _dayCount < PuzzleWeekRewards::MaxPuzzlePerDay;
  if (_play) _play->GetNode()->SetActive(open);
  if (_wait) _wait->GetNode()->SetActive(!open);
  if (_number) {
    _number->GetNode()->SetActive(open);
    _number->SetText(Replace(_numberFormat, fmt::format(" {}/{} ", unwon, PuzzleWeekRewards::MaxPuzzlePerDay)));
  }
  if (_refresh) _refresh->GetNode()->SetActive(!open);
  UpdateCountdown();
  PlayInAnimation();
  if (_isNewPuzzleFinished && _weekCount > 0) _tasks.Start(RewardTask());
}

void PuzzlePopUpLogic::OnClose() {
  _tasks.CancelAll();
  _flyEvent.disconnect();
  if (_coin) _coin->SetActive(false);
}

void PuzzlePopUpLogic::Update(float) {
  if (_dayCount >= PuzzleWeekRewards::MaxPuzzlePerDay) UpdateCountdown();
}

void PuzzlePopUpLogic::UpdateCountdown() {
  if (!_refresh || _dayCount < PuzzleWeekRewards::MaxPuzzlePerDay) return;
  LocalDateTime now = DateExtension::Now();
  int m = (60 - now.minute) % 60;
  if (m == _lastMinute) return;
  _lastMinute = m;
  int h = 23 - now.hour + (m == 0 ? 1 : 0);
  _refresh->SetText(Replace(_refreshFormat, fmt::format(" {:02}:{:02} ", h, m)));
}

Task PuzzlePopUpLogic::RewardTask() {
  co_await NextFrame();
  float to = PuzzleWeekRewards::BarValue(_positions, _weekCount);
  float from = BarValue();
  bool reached = _indexOfRewardToChange >= 0;
  if (!_fill) co_return;
  auto bar = anim::ValueOn<float>(
      *_fill->GetNode(), [this](float v) { SetBar(v); }, from, to, BarTime);
  if (reached) bar->SetDelay(BarDelay);
  if (!reached) co_return;
  if (scene::Node* node = _nodes[_indexOfRewardToChange])
    anim::PunchScale(*node, {0.4f, 0.4f}, BarTime, 1, 1)->SetDelay(PunchDelay);
  co_await anim::Finished(bar);
  SetRewardState(_weekCount - 1);
  if (scene::Node* node = _nodes[_indexOfRewardToChange]) {
    if (scene::Node* done = node->Find("Finished")) done->SetActive(true);
    if (scene::Node* todo = node->Find("Unfinished")) todo->SetActive(false);
  }
  PlayChest();
}

void PuzzlePopUpLogic::PlayChest() {
  if (!_box) return;
  _flyEvent.disconnect();
  _flyEvent = _box->GetAnimator().OnEvent(
      ChestFlyEvent, Guard(*this, [this] {
        _flyEvent.disconnect();
        if (scene::Node* coin = _coin.Get(); coin && _rotateCount) {
          glm::vec2 home = coin->Position();
          coin->SetActive(true);
          glm::vec2 target = coin->Parent()->WorldToLocal(_rotateCount->GetNode()->WorldPosition());
          auto flight = anim::MoveTo(*coin, target, CoinTime);
          flight->onComplete.connect(Guard(*this, [this, home] {
            if (scene::Node* c = _coin.Get()) {
              c->SetActive(false);
              c->SetPosition(home);
            }
            SetRewardState(_weekCount);
            ShowAdded(PuzzleWeekRewards::WeekRotateRewards[_indexOfRewardToChange].second);
          }));
        }
      }));
  AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
  _box->GetAnimator().Play("Open");
}

void PuzzlePopUpLogic::ShowAdded(int count) {
  if (!_rotateAdded) return;
  scene::Node& node = *_rotateAdded->GetNode();
  _rotateAdded->SetText(fmt::format("+{}", count));
  node.SetAlpha(1);
  auto fade = anim::FadeTo(node, 0, 0.5f);
  fade->SetDelay(0.3f);
  fade->onComplete.connect(Guard(*this, [this] {
    if (_rotateAdded) {
      _rotateAdded->SetText("");
      _rotateAdded->GetNode()->SetAlpha(1);
    }
    if (_rotateCount) _rotateCount->SetText(std::to_string(RotateItems()));
  }));
}

void PuzzlePopUpLogic::AddEvents() {
  OnClick(_close, [this] {
    if (_pressedCloseWindow) return;
    _pressedCloseWindow = true;
    AudioPlayer::PlayAudio(GameAudioType::BtnClick);
    if (Analytics()) {
      AnalyticsScrShow::ShowScr("home_scr", SOURCE);
      AnalyticsBtnClick::ClickBtn("close_btn", SOURCE);
    }
    PlayOutAnimation();
  });
  OnClick(_play, [this] {
    if (_pressedStartPuzzle) return;
    _pressedStartPuzzle = true;
    AudioPlayer::PlayAudio(GameAudioType::BtnClick);
    if (Analytics()) {
      AnalyticsBtnClick::ClickBtn("challenge_btn", SOURCE);
      AnalyticsScrShow::ShowScr("puzzle_scr", SOURCE);
    }
    if (PuzzlePopUpHooks::startFirstUnwon) PuzzlePopUpHooks::startFirstUnwon();
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::HomePage)) ui->Close(UIType::HomePage);
    CloseNow();
  });
  OnClick(_wait, [this] {
    AudioPlayer::PlayAudio(GameAudioType::BtnClick);
    if (UIManager* ui = UIManager::Instance(); ui && _refresh) ui->Toast(_refresh->GetText());
  });
}

bool PuzzlePopUpLogic::OnBackClicked() {
  PlayOutAnimation();
  return true;
}

void PuzzlePopUpLogic::CloseNow() {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::Puzzle_PopUp))
    ui->Close(UIType::Puzzle_PopUp);
}

}  // namespace tessgrid
