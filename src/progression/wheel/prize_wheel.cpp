/*
 * Turns the prize board so that a chosen sector stops under the pointer, while pairs of lit bulbs
 * chase round the rim. Init takes the number of prizes from DailyRewardHandler and must run before
 * a spin, because the sector angle comes from it. StartSpinAnim gets its target from
 * CalculateRotateAngle and starts two tasks, one for the board and one for the bulbs. The board's
 * task ends by storing the new resting sector and running SpinAnimCompleteCallback. The resting
 * sector and the random offset inside it carry over, since a later turn is measured from where the
 * last one stopped.
 */
#include "progression/wheel/prize_wheel.h"

#include <cmath>
#include <random>

#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "engine/anim/node_tweens.h"
#include "engine/context.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "progression/rewards/base_anim_manager.h"

namespace tessgrid {

namespace {
constexpr float BULB_COUNTER_END = 100;
constexpr const char* TICK_SOUND = "Audio/wheel_tick";

scene::Ref<scene::Node> Child(scene::Node* parent, std::string_view name) {
  return scene::Ref<scene::Node>(parent ? parent->Find(name) : nullptr);
}
}  // namespace

// ---- PrizeInfo

void PrizeInfo::OnCreated() {
  scene::Node* n = GetNode();
  rotateCountText = Child(n, "Count");
  singleCoinIcon = Child(n, "Single");
  multipleCoinsIcon = Child(n, "Multiple");
  coinBagIcon = Child(n, "Bag");
  coinBagLight = Child(n, "BagLight");
}

void PrizeInfo::SetRotateCountText(int n) {
  if (auto* text = rotateCountText ? rotateCountText->Get<widgets::Text>() : nullptr)
    text->SetText("+ " + std::to_string(n));
}

// All four pictures are hidden first, because the same label gets a new picture when the wheel
// changes.
void PrizeInfo::SetRotateImg(CoinCountType type) {
  for (auto* icon : {&singleCoinIcon, &multipleCoinsIcon, &coinBagIcon, &coinBagLight})
    if (scene::Node* n = icon->Get()) n->SetActive(false);
  auto show = [](scene::Ref<scene::Node>& r) {
    if (scene::Node* n = r.Get()) n->SetActive(true);
  };
  switch (type) {
    case CoinCountType::SingleCoin: show(singleCoinIcon); break;
    case CoinCountType::MultipleCoins: show(multipleCoinsIcon); break;
    case CoinCountType::CoinBag:
      show(coinBagIcon);
      show(coinBagLight);
      break;
  }
}

// ---- PrizeWheel

void PrizeWheel::Configure(const scene::Markup& m) {
  boardPath_ = m.attributes.String("board", boardPath_);
  bulbsPath_ = m.attributes.String("bulbs", bulbsPath_);
}

void PrizeWheel::OnCreated() {
  scene::Node* n = GetNode();
  prizeWheelBoard = Child(n, boardPath_);
  lightBulbs.clear();
  if (scene::Node* bulbs = n->Find(bulbsPath_))
    for (std::size_t i = 0; i < bulbs->ChildCount(); ++i) lightBulbs.emplace_back(bulbs->Child(i));
  // A label's place in this list is its sector number, so the order of the board's children
  // matters; a child without a PrizeInfo takes no number.
  prizeInfos.clear();
  if (scene::Node* board = prizeWheelBoard.Get())
    for (std::size_t i = 0; i < board->ChildCount(); ++i)
      if (auto* info = board->Child(i)->Get<PrizeInfo>()) prizeInfos.push_back(info);
}

void PrizeWheel::OnDestroyed() {
  Dispose();
  _spin.CancelAll();
  _bulbs.CancelAll();
}

void PrizeWheel::Init() {
  _prizeTypeCount = DailyRewardHandler::Instance().GetPrizeTypeCount();
  // Whole degrees: 8 prizes give 45. With no prizes the angle is 0, which avoids a division by
  // zero.
  _anglePerSector = _prizeTypeCount > 0 ? 360 / _prizeTypeCount : 0;
  _startIndex = 0;
  _lastRandomOffset = 0;
  _currentLightBulbIndex = 0;
  _isFirstTime = true;
  UpdatePrizeInfo();
  _listening = true;
  EventBus::Register(this, ChangePrizeWheelAnim::StartChangePrizeWheel,
                     [this](const std::any&) { ChangePrizeWheel(); });
}

void PrizeWheel::Dispose() {
  if (_listening) EventBus::Unregister(this);
  _listening = false;
  SpinAnimCompleteCallback.clear();
}

void PrizeWheel::ChangePrizeWheel() {
  UpdatePrizeInfo();
  // The labels change once; the wheel stops listening.
  if (_listening) EventBus::Unregister(this);
  _listening = false;
}

void PrizeWheel::UpdatePrizeInfo() {
  DailyRewardHandler& h = DailyRewardHandler::Instance();
  const auto& list = h.GetCurrentPrizeList();
  const int least = h.GetMinRotateCount(), most = h.GetMaxRotateCount();
  for (std::size_t i = 0; i < prizeInfos.size() && i < list.size(); ++i) {
    int n = list[i].RotateCount;
    prizeInfos[i]->SetRotateCountText(n);
    // The least count is tested first, so if all counts are equal every label shows the single
    // coin. With a least of 1 and a most of 5, a 2 gets the multiple coins.
    prizeInfos[i]->SetRotateImg(n == least  ? CoinCountType::SingleCoin
                                : n == most ? CoinCountType::CoinBag
                                            : CoinCountType::MultipleCoins);
  }
}

float PrizeWheel::BoardRotation() const {
  scene::Node* board = prizeWheelBoard.Get();
  return board ? board->Rotation() : 0;
}

scene::Node* PrizeWheel::SectorNode(int index) const {
  return index >= 0 && index < static_cast<int>(prizeInfos.size()) ? prizeInfos[index]->GetNode() : nullptr;
}

// Returns the signed turn from the present rest, positive for counter-clockwise. It also stores
// the offset it drew, so call it just once per spin that really runs. With 8 sectors of 45
// degrees, a first counter-clockwise spin to sector 3 with 5 rounds and offset 20 gives 1800 + 20
// + 135 = 1955, which rests at 155, inside 135 to 180. A next one to sector 1 with offset 10 gives
// 1800 + 10 + 270 - 20 = 2060 and rests at 55, inside 45 to 90.
int PrizeWheel::CalculateRotateAngle(int endIndex, int roundCount, RotateDirection direction) {
  const int a_ = _anglePerSector, n = _prizeTypeCount, e = endIndex, s = _startIndex;
  // Never closer than 5 degrees to a sector's edge.
  const int offset = a_ > 11 ? std::uniform_int_distribution<int>(5, a_ - 6)(Context::Get().random) : 0;
  // On later spins, landing on the same sector again adds n sectors rather than none, as neither
  // comparison holds when s equals e.
  int base;
  if (_isFirstTime)
    base = direction == RotateDirection::Clockwise ? (n - 1 - e) * a_ : e * a_;
  else if (direction == RotateDirection::Clockwise)
    base = (s > e ? s - e : s - e + n) * a_;
  else
    base = (e > s ? e - s : e - s + n) * a_;
  // Taking off the last offset brings the count back to the sector's edge; without it the offsets
  // would add up from spin to spin and push the board into a neighbouring sector.
  int total = roundCount * 360 + offset + base - _lastRandomOffset;
  _lastRandomOffset = offset;
  return direction == RotateDirection::Clockwise ? -total : total;
}

void PrizeWheel::StartSpinAnim(int endIndex, float rotateTime, int roundCount, RotateDirection direction,
                               anim::Ease ease) {
  // Without a board nothing starts, so the completion callbacks don't run either.
  if (!prizeWheelBoard) return;
  float target = BoardRotation() + static_cast<float>(CalculateRotateAngle(endIndex, roundCount, direction));
  _bulbs.CancelAll();
  _spin.Start(Spin(target, rotateTime, ease, endIndex));
  _bulbs.Start(Bulbs(rotateTime));
}

Task PrizeWheel::Spin(float target, float rotateTime, anim::Ease ease, int endIndex) {
  _spinning = true;
  if (scene::Node* board = prizeWheelBoard.Get()) anim::RotateTo(*board, target, rotateTime)->SetEase(ease);
  co_await Seconds(rotateTime);
  if (scene::Node* board = prizeWheelBoard.Get()) {
    // Kept within one turn, so that the angle stays small over many spins.
    board->SetRotation(std::fmod(std::fmod(target, 360.0f) + 360.0f, 360.0f));
  }
  _spinning = false;
  _isFirstTime = false;
  _startIndex = endIndex;
  // The callbacks run after the state is settled, so they see the new StartIndex and Spinning as
  // false. They run from a copy, which lets one of them change or clear the list during the loop.
  auto actions = SpinAnimCompleteCallback;
  for (auto& action : actions)
    if (action) action();
}

Task PrizeWheel::Bulbs(float rotateTime) {
  if (lightBulbs.empty()) co_return;
  // The counter is shared with the tween's setter, which can still be called after this task has
  // been cancelled and its locals are gone.
  auto counter = std::make_shared<float>(0);
  anim::ValueOn<float>(
      *GetNode(), [counter](float v) { *counter = v; }, 0.0f, BULB_COUNTER_END, rotateTime)
      ->SetEase(anim::Ease::InOutFlash);
  float last = 0;
  while (*counter < BULB_COUNTER_END) {
    co_await NextFrame();
    // The chase follows the eased counter, not the clock: with an interval of 2 and an end of 100
    // there are at most 50 steps in a spin, however long it lasts. A slow frame that jumps several
    // units still makes one step and one tick.
    if (*counter - last >= static_cast<float>(_switchInterval)) {
      last = *counter;
      int pairs = static_cast<int>(lightBulbs.size()) / 2;
      _currentLightBulbIndex = pairs > 0 ? (_currentLightBulbIndex + 1) % pairs : 0;
      SwitchLightBulbs(_currentLightBulbIndex);
      if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(TICK_SOUND);
    }
  }
}

void PrizeWheel::LightAll(bool on) {
  for (auto& bulb : lightBulbs)
    if (scene::Node* b = bulb.Get())
      if (scene::Node* lit = b->Find("On")) lit->SetActive(on);
}

// Lights one bulb and the one opposite it in the list, and puts out the rest: of 12 bulbs, index 2
// lights 2 and 8.
void PrizeWheel::SwitchLightBulbs(int leftLightIndex) {
  const int count = static_cast<int>(lightBulbs.size());
  const int half = count / 2;
  for (int i = 0; i < count; ++i)
    if (scene::Node* b = lightBulbs[i].Get())
      if (scene::Node* lit = b->Find("On")) lit->SetActive(i == leftLightIndex || i == leftLightIndex + half);
}

// Shares the bulbs' task group with the chase, so whichever starts later cancels the other and
// they never fight over the same bulbs.
void PrizeWheel::PlayLightAllBulbAnim(float stayTime) {
  _bulbs.CancelAll();
  _bulbs.Start(AllBulbs(stayTime));
}

Task PrizeWheel::AllBulbs(float stayTime) {
  LightAll(true);
  co_await Seconds(stayTime);
  // Goes back to the pair the chase stopped on.
  SwitchLightBulbs(_currentLightBulbIndex);
}

// An index outside the prize count is ignored; before Init that count is 0, so every index is.
void PrizeWheel::SetStartSector(int index) {
  if (index < 0 || index >= _prizeTypeCount) return;
  _startIndex = index;
  if (scene::Node* board = prizeWheelBoard.Get()) board->SetRotation(static_cast<float>(index * _anglePerSector));
}

}  // namespace tessgrid
