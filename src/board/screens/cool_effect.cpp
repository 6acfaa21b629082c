#include "board/screens/cool_effect.h"

#include "experiments/game_ab_test.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "board/screens/find_ref.h"
#include "board/view/board_panel.h"
#include "core/audio/audio_system.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/view_pool.h"
#include "data/resources/resource_manager.h"
#include "engine/anim/tween_component.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "services/vibration.h"

namespace tessgrid {

namespace {
scene::Ref<CoolEffect>& Current() {
  static scene::Ref<CoolEffect> current;
  return current;
}

constexpr int COMBO_SHAKES = 3, BIG_COMBO_SHAKES = 5, STREAK_SHAKES = 3;
constexpr int BIG_COMBO_GROUPS = 6;
// The words of praise go up to this many groups.
constexpr int MAX_PRAISE_WORD = 6;

bool InTutorial() {
  return BoardContext::Get().playingTutorial || BoardContext::Get().currentMode == EGameMode::Tutorial;
}
}  // namespace

bool ComboTypeFor(int groups, CoolEffectType* type) {
  if (groups < 2) return false;
  if (groups == 2)
    *type = CoolEffectType::Combo2;
  else if (groups <= 11)
    *type = static_cast<CoolEffectType>(static_cast<int>(CoolEffectType::Combo3) + groups - 3);
  else
    *type = CoolEffectType::Combo12;
  return true;
}

int ComboNumber(CoolEffectType type) {
  switch (type) {
    case CoolEffectType::Combo2: return 2;
    case CoolEffectType::Combo12: return 12;
    default: return static_cast<int>(type) - static_cast<int>(CoolEffectType::Combo3) + 3;
  }
}

CoolEffect* CoolEffect::Instance() {
  return Current().Get();
}

CoolEffect* CoolEffect::Create(scene::Node* parent) {
  ResourceManager* rm = ResourceManager::Instance();
  scene::Node* view = rm && parent ? rm->LoadViewAndCreate(PREFAB, parent) : nullptr;
  CoolEffect* fx = view ? view->Get<CoolEffect>() : nullptr;
  if (!fx) log::Error("praise overlay: {} has no CoolEffect", PREFAB);
  return fx;
}

void CoolEffect::Configure(const scene::Markup& m) {
  const std::string digits = m.attributes.String("digits");
  if (digits.empty()) return;
  std::array<std::string*, 10> slots = {&Num0, &Num1, &Num2, &Num3, &Num4, &Num5, &Num6, &Num7, &Num8, &Num9};
  std::size_t at = 0, i = 0;
  for (; i < slots.size() && at < digits.size(); ++i) {
    const std::size_t end = std::min(digits.find(' ', at), digits.size());
    *slots[i] = digits.substr(at, end - at);
    at = end + 1;
  }
  if (i != slots.size()) log::Error("praise overlay: 'digits' names {} sprites, not ten", i);
}

const std::string& CoolEffect::DigitSprite(int digit) const {
  const std::array<const std::string*, 10> slots = {&Num0, &Num1, &Num2, &Num3, &Num4,
                                                    &Num5, &Num6, &Num7, &Num8, &Num9};
  return *slots[static_cast<std::size_t>(std::clamp(digit, 0, 9))];
}

void CoolEffect::SetDigit(widgets::Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->GetNode()->SetActive(true);
}

void CoolEffect::OnCreated() {
  scene::Node& node = *GetNode();
  _pops = scene::Ref<scene::Node>(&node);
  _comboView = FindNodeRef(node, "ComboView");
  ComboTensImage = FindRef<widgets::Image>(node, "ComboView/Badge/Digits/Tens");
  ComboOnesImage = FindRef<widgets::Image>(node, "ComboView/Badge/Digits/Ones");
  _streakView = FindNodeRef(node, "StreakView");
  StreakX = FindNodeRef(node, "StreakView/Badge/Row/X");
  StreakPlus = FindNodeRef(node, "StreakView/Badge/Row/Plus");
  StreakNumImage = FindRef<widgets::Image>(node, "StreakView/Badge/Row/Num");
  _breakRecord = FindNodeRef(node, "BreakRecord");
  _comboScore = FindNodeRef(node, "ComboScore");
  NormalScore = FindNodeRef(node, "ScorePop");
  for (auto* n : {_comboView.Get(), _streakView.Get(), _breakRecord.Get(), _comboScore.Get()})
    if (n) n->SetActive(false);
  Current() = scene::Ref<CoolEffect>(this);
}

void CoolEffect::OnDestroyed() {
  if (Current().Get() == this) Current().Reset();
}

void CoolEffect::Restart(scene::Node* node) {
  if (!node) return;
  // Switching off and on replays the node's autoplay tweens from their start.
  node->SetActive(false);
  node->SetActive(true);
}

void CoolEffect::PlaceAtDrop(scene::Node& view, float halfWidth, float rise, float highest) const {
  // In the overlay's own space, whose origin is its middle across: the clamp keeps the view on
  // the board on any screen shape.
  glm::vec2 p = _pops->ScreenToLocal(BoardPanel::ClearScorePos);
  p.x = std::clamp(p.x, -halfWidth, halfWidth);
  // Without room above the drop (the board's top rows) the view stands as far under it, clear
  // of the drop's own score pop.
  p.y = p.y + rise <= highest ? p.y + rise : p.y - rise;
  // A position counts from the view's anchors, not from the overlay's origin.
  view.SetPosition(view.Position() + p - view.LocalOrigin());
}

void CoolEffect::PlacePop(scene::Node& pop) {
  PlaceAtDrop(pop, POP_HALF_WIDTH, 0);
  const glm::vec2 at = pop.LocalOrigin();
  // The number rises from the drop, but no higher than the board's top edge: from the top rows
  // it rises less, and the star bar and the labels above the board stay readable.
  float rise = POP_RISE;
  if (BoardPanel* board = BoardPanel::Instance()) {
    const glm::vec2 first = _pops->ScreenToLocal(board->GetBlockWorldScreenPosition(0, 0));
    const glm::vec2 next = _pops->ScreenToLocal(board->GetBlockWorldScreenPosition(1, 0));
    const float topEdge = first.y + std::abs(first.y - next.y) / 2;
    rise = std::clamp(topEdge - POP_HALF_HEIGHT - at.y, 0.0f, POP_RISE);
  }
  if (scene::Node* points = pop.Find("Points")) {
    for (std::size_t i = 0; i < points->ComponentCount(); ++i) {
      auto* tween = dynamic_cast<anim::TweenComponent*>(points->ComponentAt(i));
      if (tween && tween->GetSettings().property == anim::Property::AnchoredOffset)
        tween->SetTo(glm::vec4(0, rise, 0, 0));
    }
  }
  KeepOffWord(pop);
  const glm::vec2 placed = pop.LocalOrigin();
  // Quick moves stack their pops: a pop the new one would cover leaves, so that one number
  // reads at a time there.
  std::erase_if(_livePops, [&](scene::Ref<scene::Node>& live) {
    scene::Node* old = live.Get();
    if (!old || old == &pop || !old->ActiveInHierarchy() || old->Parent() != _pops.Get()) return true;
    const glm::vec2 d = old->LocalOrigin() - placed;
    if (std::abs(d.x) < 2 * POP_HALF_TEXT && std::abs(d.y) < POP_RISE + 2 * POP_HALF_HEIGHT) {
      ViewPool::Instance().Despawn(*old);
      return true;
    }
    return false;
  });
  _livePops.emplace_back(&pop);
}

void CoolEffect::KeepOffWord(scene::Node& pop) const {
  if (!_isComboPlaying || !_comboView || !_comboView->ActiveInHierarchy()) return;
  scene::Node* word = _comboView->Find("Word");
  if (!word) return;
  // The word and the count badge under it, at the badge's full size (it grows in from a third
  // of it): the word's drawn glyphs when they are laid out, else its box.
  scene::Rect box = word->LocalRect();
  if (auto* text = word->Get<widgets::Text>()) {
    const scene::Rect glyphs = text->GlyphBounds();
    if (glyphs.w > 0 && glyphs.h > 0) box = glyphs;
  }
  glm::vec2 lo = word->LocalOrigin() + box.Min(), hi = word->LocalOrigin() + box.Max();
  if (scene::Node* badge = _comboView->Find("Badge")) {
    const scene::Rect r = badge->LocalRect();
    lo = glm::min(lo, badge->LocalOrigin() + r.Min());
    hi = glm::max(hi, badge->LocalOrigin() + r.Max());
  }
  const glm::vec2 origin = _comboView->LocalOrigin();
  const float left = origin.x + lo.x, right = origin.x + hi.x;
  const float bottom = origin.y + lo.y, top = origin.y + hi.y;
  const glm::vec2 at = pop.LocalOrigin();
  // The number's span over its whole rise.
  if (at.y + POP_RISE + POP_HALF_HEIGHT <= bottom || at.y - POP_HALF_HEIGHT >= top) return;
  if (at.x + POP_HALF_TEXT <= left || at.x - POP_HALF_TEXT >= right) return;
  const float middle = (left + right) / 2;
  float x = at.x >= middle ? right + POP_HALF_TEXT : left - POP_HALF_TEXT;
  // Still on the board: when the word leaves no room on that side, the pop takes the other.
  if (x > POP_HALF_WIDTH) x = left - POP_HALF_TEXT;
  if (x < -POP_HALF_WIDTH) x = right + POP_HALF_TEXT;
  pop.SetPosition(pop.Position() + glm::vec2(x - at.x, 0));
}

void CoolEffect::PlayEffect(CoolEffectType type) {
  if (type == CoolEffectType::BreakRecord) {
    if (!_breakRecord) return;
    Restart(_breakRecord.Get());
    _recordShowing = true;
    OnPlayBreakRecordFinish();
    return;
  }
  if (type == CoolEffectType::Streak) {
    _streakTask.CancelAll();
    _isStreakPlaying = false;
    if (!_streakView) return;
    _streakView->SetActive(false);
    PlayCore* core = BlockManager::Instance().Core();
    const int streak = core ? core->Streak : 0;
    const bool plain = streak >= 2 && streak <= MAX_STREAK_SHOWN;
    if (StreakX) StreakX->SetActive(plain);
    if (StreakPlus) StreakPlus->SetActive(!plain);
    SetDigit(StreakNumImage.Get(), DigitSprite(plain ? streak : MAX_STREAK_SHOWN));
    PlaceAtDrop(*_streakView, STREAK_HALF_WIDTH, STREAK_RISE, STREAK_TOP - STREAK_FLOAT);
    _streakTask.Start(StreakTask());
    return;
  }
  // A combo badge.
  _comboTask.CancelAll();
  _isComboPlaying = false;
  if (!_comboView) return;
  _comboView->SetActive(false);
  const int groups = ComboNumber(type);
  // One digit up to 9; 10 to 12 put a 1 before it.
  if (groups < 10) {
    if (ComboTensImage) ComboTensImage->GetNode()->SetActive(false);
  } else {
    SetDigit(ComboTensImage.Get(), DigitSprite(groups / 10));
  }
  SetDigit(ComboOnesImage.Get(), DigitSprite(groups % 10));
  if (scene::Node* word = GetNode()->Find("ComboView/Word"))
    SetTerm(word, fmt::format("ui_praise_{}", std::min(groups, MAX_PRAISE_WORD)));
  _comboTask.Start(ComboTask());
  // Pops already rising from this move step off the word too.
  for (auto& live : _livePops)
    if (scene::Node* pop = live.Get(); pop && pop->ActiveInHierarchy() && pop->Parent() == _pops.Get())
      KeepOffWord(*pop);
}

Task CoolEffect::ComboTask() {
  _isComboPlaying = true;
  Restart(_comboView.Get());
  co_await Seconds(ComboAnimationLength);
  if (_comboView) _comboView->SetActive(false);
  _isComboPlaying = false;
}

Task CoolEffect::StreakTask() {
  if (_isComboPlaying) co_await Seconds(StreakAnimationDelay);
  _isStreakPlaying = true;
  Restart(_streakView.Get());
  co_await Seconds(StreakAnimationLength);
  if (_streakView) _streakView->SetActive(false);
  _isStreakPlaying = false;
}

void CoolEffect::PlayScoreEffect(int num) {
  const bool iq = BoardContext::Get().currentMode == EGameMode::Iq;
  if (InTutorial() || (iq ? num <= 0 : num < MIN_POP_POINTS)) return;
  if (num <= BIG_POP_POINTS || LastClearCount < BIG_POP_GROUPS) {
    if (!NormalScore) return;
    scene::Node* pop = ViewPool::Instance().Spawn(*NormalScore, _pops.Get());
    if (!pop) return;
    scene::Node* points = pop->Find("Points");
    if (auto* text = points ? points->Get<widgets::Text>() : nullptr) text->SetText(fmt::format("+{}", num));
    PlacePop(*pop);
    return;
  }
  if (!_comboScore) return;
  Restart(_comboScore.Get());
  if (auto* text = _comboScore->Get<widgets::Text>()) text->SetText(fmt::format("+{}", num));
}

void CoolEffect::OnPlayBreakRecordFinish() {
  _recordTasks.Start(RecordFinish());
}

Task CoolEffect::RecordFinish() {
  co_await Seconds(RECORD_FINISH_WAIT);
  auto finish = [] {
    CoolEffect* self = Instance();
    if (!self || !self->PlayBreakRecordFinishCallBack) return;
    auto callback = std::move(self->PlayBreakRecordFinishCallBack);
    self->PlayBreakRecordFinishCallBack = nullptr;
    callback();
  };
  if (BoardPanel* panel = BoardPanel::Instance())
    panel->PlayPostRecordEffect(finish);
  else
    finish();
  co_await Seconds(RECORD_HIDE_DELAY);
  if (_breakRecord) _breakRecord->SetActive(false);
  _recordShowing = false;
}

bool CoolEffect::IsPlayingBreakRecord() const {
  if (!_breakRecord) return false;
  if (_recordShowing) return true;
  BoardPanel* panel = BoardPanel::Instance();
  return panel && panel->ShowingRecordEffect();
}

// ---- the choice of badge, shake and sound

void BoardEffectHandler::PlayCombEffect(int count) {
  CoolEffectType type;
  if (!ComboTypeFor(count, &type)) return;
  if (CoolEffect* fx = CoolEffect::Instance()) fx->PlayEffect(type);
  static TaskGroup shakes;
  const bool big = count >= BIG_COMBO_GROUPS;
  Vibration::Instance().Vibrate(big ? BIG_COMBO_SHAKES : COMBO_SHAKES, shakes);
  AudioPlayer::PlayAudio(big ? GameAudioType::CleanExcellent : GameAudioType::CleanCool);
}

void BoardEffectHandler::PlayClearEffect(int count, int streak) {
  if (count < 1) return;
  PlayCombEffect(count);
  // With the effects not tuned to the streak, every clear plays as a first one.
  const bool streakShows = GameABTest::EffectAdjust() && streak >= 2 && !InTutorial();
  if (count < 2) {
    if (!streakShows) {
      AudioPlayer::PlayAudio(GameAudioType::CleanCommon);
      return;
    }
    if (CoolEffect* fx = CoolEffect::Instance()) fx->PlayEffect(CoolEffectType::Streak);
    static TaskGroup shakes;
    Vibration::Instance().Vibrate(STREAK_SHAKES, shakes);
    AudioPlayer::PlayAudio(GameAudioType::CleanCool);
    return;
  }
  if (streakShows)
    if (CoolEffect* fx = CoolEffect::Instance()) fx->PlayEffect(CoolEffectType::Streak);
}

}  // namespace tessgrid
