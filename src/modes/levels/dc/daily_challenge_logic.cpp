#include "modes/levels/dc/daily_challenge_logic.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/board_context.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/context.h"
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
constexpr float LIGHT_ROW_STEP = 0.35f;
constexpr float SELECT_PUNCH = 1.3f, SELECT_PUNCH_TIME = 0.2f;
constexpr float COIN_FLIGHT = 1.0f, COIN_LAND = 0.3f, TROPHY_WAIT = 1.0f;
// The day numbers: light on the ink, dark on the selected day's gold, faint for days to come.
constexpr std::uint32_t NORMAL_COLOR = 0xf7f0e1, SELECT_COLOR = 0x4a2b00, UNABLE_COLOR = 0x93a7c7;
constexpr float UNABLE_ALPHA = 0.45f, GREY_TROPHY_ALPHA = 0.7f;

bool Analytics() {
  return GameAnalytics::Initialized();
}
long DayNumber(const LocalDateTime& d) {
  return static_cast<long>(DateExtension::DaysFromCivil(d.year, d.month, d.day));
}
bool SameMonth(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month;
}
LocalDateTime FirstOfMonth(const LocalDateTime& d) {
  return DateExtension::MakeLocal(d.year, d.month, 1);
}

}  // namespace

// ---- the light on the coins

void SyncFlowLightImage::Play(float offset) {
  _isRun = true;
  _timeOffset = AnimTime * offset;
  _totalTime = AnimTime * CycleCells;
}

void SyncFlowLightImage::Stop() {
  _isRun = false;
  _moveTime = 0;
  if (auto* g = GetNode()->Get<widgets::Image>()) g->SetEffect(render::Effect::None);
}

void SyncFlowLightImage::Update(float dt) {
  if (!_isRun) return;
  // The first coin updated in a frame moves the clock that all of them share.
  if (std::int64_t frame = Context::Get().clock.frame; frame != _countedFrame) {
    _countedFrame = frame;
    _curTime += dt;
  }
  float t = static_cast<float>(std::fmod(_curTime, static_cast<double>(_totalTime)));
  _moveTime = t < _timeOffset || t > _timeOffset + AnimTime ? 0.0f : (t - _timeOffset) / AnimTime;
  if (auto* g = GetNode()->Get<widgets::Image>()) g->SetEffect(render::Effect::Sheen, _moveTime);
}

// ---- one day

void CalendarCell::Bind(scene::Node* node) {
  _node = scene::Ref<scene::Node>(node);
  auto image = [node](const char* name) {
    scene::Node* n = node->FindDeep(name);
    return n ? n->Get<widgets::Image>() : nullptr;
  };
  _background = image("Background");
  _process = image("Process");
  _foreground = image("Coin");
  scene::Node* text = node->FindDeep("Text");
  _text = text ? text->Get<widgets::Text>() : nullptr;
  _button = node->Get<UIButton>();
  scene::Node* coin = node->FindDeep("Coin");
  _effect = coin ? coin->Get<SyncFlowLightImage>() : nullptr;
}

void CalendarCell::UpdateUI(const LocalDateTime& day, float offset, float progress, bool coin) {
  _dateTime = day;
  _state = DayNumber(day) <= DayNumber(DateExtension::Now()) ? State::Normal : State::Unreachable;
  if (_node) _node->SetActive(true);
  if (_process) _process->SetFillAmount(progress);
  if (_foreground) _foreground->GetNode()->SetActive(coin);
  if (_text) _text->SetText(coin ? "" : std::to_string(day.day));
  if (_effect) coin ? _effect->Play(offset) : _effect->Stop();
}

void CalendarCell::Clear() {
  _state = State::Empty;
  if (_text) _text->SetText("");
  if (_foreground) _foreground->GetNode()->SetActive(false);
  if (_effect) _effect->Stop();
  if (_process) _process->SetFillAmount(0);
  if (_background) _background->GetNode()->SetActive(false);
}

void CalendarCell::CheckStatus(const LocalDateTime& selected) {
  if (_state == State::Normal || _state == State::Select)
    _state = DayNumber(_dateTime) == DayNumber(selected) ? State::Select : State::Normal;
  bool select = _state == State::Select;
  if (_background) _background->GetNode()->SetActive(select);
  if (_process) _process->GetNode()->SetActive(_state != State::Empty && _state != State::Unreachable);
  if (_text)
    _text->SetColor(select                         ? scene::Color::Hex(SELECT_COLOR)
                    : _state == State::Unreachable ? scene::Color::Hex(UNABLE_COLOR, UNABLE_ALPHA)
                                                   : scene::Color::Hex(NORMAL_COLOR));
  if (_node) _node->SetHittable(_state == State::Normal || select);
}

// ---- one month

void CalendarWidget::Build(scene::Node* grid, const scene::Node& cellTemplate, DailyChallengeLogic* host) {
  _root = scene::Ref<scene::Node>(grid);
  scene::Node* days = grid->Find("Days");
  for (int i = 0; i < MainDataCount; ++i) {
    scene::Node* cell = cellTemplate.Instantiate(days);
    cell->SetName(fmt::format("Day{}", i));
    cell->SetActive(true);
    _cells[i].Bind(cell);
    if (UIButton* button = _cells[i].Button())
      button->OnClickAsObservable().connect(Guard(*host, [this, host, i] { host->OnDayPressed(*this, _cells[i]); }));
  }
}

CalendarCell* CalendarWidget::CellOf(const LocalDateTime& day) {
  for (CalendarCell& c : _cells)
    if (c.GetState() != CalendarCell::State::Empty && DayNumber(c.Day()) == DayNumber(day)) return &c;
  return nullptr;
}

void CalendarWidget::UpdateUI(const LocalDateTime& month, bool selectDate, bool& needResumeSelectDate) {
  _month = FirstOfMonth(month);
  DcManager* dc = DcManager::Instance();
  int w = _month.dayOfWeek;
  for (int i = 0; i < w; ++i) _cells[i].Clear();
  int days = TimeUtils::GetDaysOfMonth(_month.year, _month.month);
  for (int d = 0; d < days; ++d) {
    int i = w + d;
    LocalDateTime day = DateExtension::MakeLocal(_month.year, _month.month, d + 1);
    bool finished = dc && dc->CheckCompletedDc(day);
    float progress = dc ? dc->GetProcess(day) : 0;
    _cells[i].UpdateUI(day, static_cast<float>(i / 7) * LIGHT_ROW_STEP + static_cast<float>(i % 7), progress, finished);
  }
  for (int i = w + days; i < MainDataCount; ++i) _cells[i].Clear();
  if (selectDate && !(SelectedDateTime && SameMonth(*SelectedDateTime, _month))) {
    // The latest day that can still be won, else today (this month) or the month's last day.
    std::optional<LocalDateTime> pick;
    for (int d = days; d >= 1 && !pick; --d) {
      CalendarCell& c = _cells[w + d - 1];
      if (c.GetState() == CalendarCell::State::Normal && !(dc && dc->CheckCompletedDc(c.Day()))) pick = c.Day();
    }
    LocalDateTime now = DateExtension::Now();
    bool thisMonth = SameMonth(_month, now);
    if (!pick) pick = thisMonth ? DateExtension::MakeLocal(now.year, now.month, now.day) : _cells[w + days - 1].Day();
    LocalDateTime started = DcManager::CurrentDcDate();
    bool inStartMonth = SameMonth(*pick, started);
    if (needResumeSelectDate && inStartMonth && (!thisMonth || BoardContext::Get().currentMode == EGameMode::Dc)) {
      pick = DateExtension::MakeLocal(started.year, started.month, started.day);
      needResumeSelectDate = false;
    }
    SelectedDateTime = pick;
  }
  for (CalendarCell& c : _cells) c.CheckStatus(SelectedDateTime.value_or(LocalDateTime{}));
}

void CalendarWidget::Select(const LocalDateTime& day) {
  SelectedDateTime = day;
  for (CalendarCell& c : _cells) c.CheckStatus(day);
}

// ---- the page

void DailyChallengeLogic::OnCreate() {
  _pre = Bind<UIButton>("Calendar/Pre");
  _next = Bind<UIButton>("Calendar/Next");
  _play = Bind<UIButton>("Play");
  _home = Bind<UIButton>("Home");
  _months = scene::Ref<scene::Node>(BindNode("Calendar/Months"));
  _trophy = Bind<widgets::Image>("Header/Trophy/Cup");
  _trophyParticles = scene::Ref<scene::Node>(BindNode("Header/Trophy/Sparkles"));
  _cup = scene::Ref<scene::Node>(BindNode("Header/Trophy"));
  _date = Bind<widgets::Text>("Header/Date");
  _progress = Bind<widgets::Text>("Header/Progress");
  _flyCoin = scene::Ref<scene::Node>(BindNode("FlyCoin"));
  scene::Node* cellTemplate = BindNode("DayTemplate");
  if (_flyCoin) _flyCoin->SetActive(false);
  if (!cellTemplate || !_months) return;
  cellTemplate->SetActive(false);
  for (int i = 0; i < 2; ++i)
    if (scene::Node* grid = _months->Find(fmt::format("Month{}", i))) _grids[i].Build(grid, *cellTemplate, this);
  _current = &_grids[0];
  if (_grids[0].Root()) _restPosition = _grids[0].Root()->Position();
}

void DailyChallengeLogic::AddEvents() {
  OnClick(_pre, [this] { Step(-1); });
  OnClick(_next, [this] { Step(1); });
  OnClick(_play, [this] { OnPlay(); });
  OnClick(_home, [this] { GoHome(); });
}

void DailyChallengeLogic::BuildMonths() {
  _dtos.clear();
  LocalDateTime end = DcDefine::EndDcTime();
  for (LocalDateTime m = DcDefine::StartDcTime(); m.year < end.year || (m.year == end.year && m.month <= end.month);
       m = DateExtension::MakeLocal(m.month == 12 ? m.year + 1 : m.year, m.month % 12 + 1, 1))
    _dtos.push_back({m, std::to_string(m.year), std::to_string(m.month)});
  if (_dtos.empty()) {
    LocalDateTime m = FirstOfMonth(end);
    _dtos.push_back({m, std::to_string(m.year), std::to_string(m.month)});
  }
}

void DailyChallengeLogic::OnShow(bool) {
  if (_dtos.empty()) BuildMonths();
  const auto* args = std::any_cast<Args>(&_arg);
  _needResumeSelectDate = true;
  JumpTo(args ? args->Target : DcManager::CurrentDcDate());
  _isShowing = true;
  if (args && args->NewCompleted) {
    _tasks.Start(NewCompletedSequence(args->NewTrophy));
  } else if (_current) {
    RefreshUI(_current->Month().year, _current->Month().month);
  }
  _playingStartDailyChallenge = false;
}

void DailyChallengeLogic::OnClose() {
  _isShowing = false;
  _tasks.CancelAll();
  if (_trophyParticles) _trophyParticles->SetActive(false);
}

void DailyChallengeLogic::JumpTo(const LocalDateTime& month) {
  for (std::size_t i = 0; i < _dtos.size(); ++i)
    if (SameMonth(_dtos[i].DateTime, month)) {
      ShowMonth(static_cast<int>(i), 0);
      return;
    }
}

bool DailyChallengeLogic::Step(int direction) {
  double now = Context::Get().clock.realTime;
  if (_clickTime >= 0 && now - _clickTime < ClickCooldown) return false;
  int index = _selectedIndex + direction;
  if (index < 0 || index >= static_cast<int>(_dtos.size())) return false;
  _clickTime = now;
  ShowMonth(index, direction);
  return true;
}

void DailyChallengeLogic::ShowMonth(int index, int direction) {
  if (!_current || !_months) return;
  _selectedIndex = index;
  const DcCalendarDto& dto = _dtos[index];
  CalendarWidget* incoming = direction == 0 ? _current : (_current == &_grids[0] ? &_grids[1] : &_grids[0]);
  incoming->UpdateUI(dto.DateTime, true, _needResumeSelectDate);
  float width = _months->Size().x;
  glm::vec2 rest = _restPosition;
  auto at = [rest](float dx) { return glm::vec2(rest.x + dx, rest.y); };
  if (direction == 0) {
    for (CalendarWidget& g : _grids)
      if (g.Root()) {
        anim::KillTweens(*g.Root());
        g.Root()->SetPosition(at(&g == incoming ? 0.0f : width * 2));
      }
  } else if (incoming->Root() && _current->Root()) {
    scene::Node* in = incoming->Root();
    scene::Node* out = _current->Root();
    anim::KillTweens(*in);
    anim::KillTweens(*out);
    // Only the x moves; both grids keep the row they rest on.
    auto slide = [at](scene::Node& node, float from, float to) {
      scene::Node* target = &node;
      anim::ValueOn<float>(
          node, [target, at](float x) { target->SetPosition(at(x)); }, from, to, SlideTime)
          ->SetEase(anim::Ease::OutQuad);
    };
    float d = width * static_cast<float>(direction);
    slide(*in, d, 0);
    slide(*out, 0, -d);
  }
  _current = incoming;
  RefreshUI(std::stoi(dto.Year), std::stoi(dto.Month));
  if (_pre) _pre->GetNode()->SetActive(index > 0);
  if (_next) _next->GetNode()->SetActive(index + 1 < static_cast<int>(_dtos.size()));
}

void DailyChallengeLogic::RefreshUI(int year, int month) {
  DcManager* dc = DcManager::Instance();
  if (!dc) return;
  dc->ChangeYear(year);
  int finished = dc->GetFinishCountOfMonth(year, month);
  int all = dc->GetAllCountOfMonth(year, month);
  if (_date) _date->SetText(fmt::format("{}-{}", year, month));
  if (_progress) _progress->SetText(fmt::format("{} / {}", finished, all));
  bool complete = finished == all;
  if (_trophy) {
    _trophy->SetSprite(fmt::format(TrophyImagePathFmt, month));
    _trophy->SetEffect(complete ? render::Effect::None : render::Effect::Greyscale);
    _trophy->SetColor(scene::Color::White().WithAlpha(complete ? 1.0f : GREY_TROPHY_ALPHA));
  }
  if (_trophyParticles) {
    _trophyParticles->SetActive(complete);
    std::vector<anim::ParticleSystem*> systems;
    if (complete) _trophyParticles->GetInSubtree(systems);
    for (auto* p : systems) p->Play();
  }
}

void DailyChallengeLogic::OnDayPressed(CalendarWidget& grid, CalendarCell& cell) {
  if (cell.GetState() != CalendarCell::State::Normal) return;
  grid.Select(cell.Day());
  if (scene::Node* bg = cell.Node() ? cell.Node()->FindDeep("Background") : nullptr) {
    bg->SetScale(1.0f);
    auto up = anim::ScaleTo(*bg, {SELECT_PUNCH, SELECT_PUNCH}, SELECT_PUNCH_TIME);
    up->onComplete.connect([ref = scene::Ref<scene::Node>(bg)] {
      if (ref) anim::ScaleTo(*ref, {1, 1}, SELECT_PUNCH_TIME);
    });
  }
}

void DailyChallengeLogic::OnPlay() {
  if (!_isShowing || !_current || !_current->SelectedDateTime || _playingStartDailyChallenge) return;
  if (Analytics()) AnalyticsBtnClick::ClickBtn("start_dc_btn", SOURCE);
  _playingStartDailyChallenge = true;
  LocalDateTime day = *_current->SelectedDateTime;
  if (Analytics()) AnalyticsScrShow::ShowScr("dc_main_scr", SOURCE);
  UIManager* ui = UIManager::Instance();
  if (ui && ui->IsUiOpened(UIType::HomePage)) ui->Close(UIType::HomePage);
  if (LevelHooks::startDc) LevelHooks::startDc(DateExtension::TimestampMs(day), StartGameSource::DcScr);
  _playingStartDailyChallenge = false;
  if (ui) ui->Close(UIType::DCPage);
}

void DailyChallengeLogic::GoHome() {
  if (Analytics()) {
    AnalyticsScrShow::ShowScr("home_scr", SOURCE);
    AnalyticsBtnClick::ClickBtn("backtohome_btn", SOURCE);
  }
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowDcInterAd("dc_homepage_inter", "dc_homepage_inter", "dc_homepage_inter");
  if (UIManager* ui = UIManager::Instance()) {
    ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
    ui->Close(UIType::DCPage);
  }
}

bool DailyChallengeLogic::OnBackClicked() {
  GoHome();
  return true;
}

Task DailyChallengeLogic::NewCompletedSequence(bool newTrophy) {
  co_await NextFrame();
  CalendarWidget* grid = _current;
  CalendarCell* cell = grid && grid->SelectedDateTime ? grid->CellOf(*grid->SelectedDateTime) : nullptr;
  scene::Node* coin = _flyCoin.Get();
  if (!cell || !coin || !cell->Node()) co_return;
  coin->SetActive(true);
  coin->SetPosition({0, 0});
  coin->SetScale(1.0f);
  glm::vec2 target = coin->Parent()->WorldToLocal(cell->Node()->WorldPosition());
  anim::MoveTo(*coin, target, COIN_FLIGHT)->SetEase(anim::Ease::InOutQuart);
  auto shrink = anim::ScaleTo(*coin, {0.1f, 0.1f}, COIN_FLIGHT);
  co_await anim::Finished(shrink);
  if (!_flyCoin) co_return;
  auto land = anim::ScaleTo(*coin, {0.2f, 0.2f}, COIN_LAND);
  land->SetLoops(2, anim::LoopType::Yoyo);
  co_await anim::Finished(land);
  if (_flyCoin) _flyCoin->SetActive(false);
  if (!_current) co_return;
  _current->UpdateUI(_current->Month(), true, _needResumeSelectDate);
  if (newTrophy && _cup) {
    if (auto* clip = _cup->Get<anim::ClipComponent>()) clip->GetAnimator().Play("Win");
    co_await Seconds(TROPHY_WAIT);
  }
  if (_current) RefreshUI(_current->Month().year, _current->Month().month);
}

}  // namespace tessgrid
