/*
 * Plays the reward sequences of four widgets: a gift box, the first-gift overlay, the trophy popup
 * and the trophy swap. The two overlays share a pattern: Show stores the callback, sets _showing
 * and starts a task, and Close checks _showing, so that whichever trigger comes first ends the
 * overlay and runs the callback. FirstGiftUI drives a GiftItemUI through SetOpen and, while its
 * hint is up, holds the board's IsFirstGiftTutorial flag, which must be cleared on each way out.
 * TrophyUpdateEffect is paced by its clip's events instead, and does its work at once without a
 * clip.
 */
#include "board/view/reward_widgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/screens/anim_event_bridges.h"
#include "board/view/board_action_temp.h"
#include "core/audio/audio_system.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/particle_system.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
void PlayParticles(scene::Node& root) {
  std::vector<anim::ParticleSystem*> systems;
  root.GetInSubtree(systems);
  for (auto* p : systems) p->Play();
}
}  // namespace

std::string TrophySprite(int step) {
  // Out-of-range steps fall on the nearest picture: 0 gives trophy_1 and 15 gives trophy_12.
  return fmt::format("trophy/trophy_{}", std::clamp(step, 1, TROPHY_STEPS));
}

// ---- GiftItemUI

float GiftItemUI::BarShare(int value, int min, int max) {
  // An empty range would divide by zero, so it acts as a threshold. Otherwise a value of 150
  // between 100 and 300 gives 50 / 200 = 0.25.
  if (max <= min) return value >= max ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(value - min) / static_cast<float>(max - min), 0.0f, 1.0f);
}

void GiftItemUI::OnCreated() {
  _clip = scene::Ref<anim::ClipComponent>(GetNode()->Get<anim::ClipComponent>());
  // The lid comes off in a burst of light.
  if (anim::ClipComponent* clip = _clip.Get())
    _burst = clip->OnEvent("Burst", [this] {
      if (scene::Node* burst = GetNode()->Find("Burst")) PlayParticles(*burst);
    });
}

void GiftItemUI::OnDestroyed() {
  _burst.disconnect();
}

void GiftItemUI::Place(int value, int min, int max, float barWidth) {
  scene::Node* node = GetNode();
  node->SetPosition({BarShare(value, min, max) * barWidth, node->Position().y});
}

void GiftItemUI::SetOpen(bool open, bool fromAnim) {
  // The flags are kept even when there is no clip to show them.
  isOpen = open;
  isOpenFromAnim = open && fromAnim;
  anim::ClipComponent* clip = _clip.Get();
  if (!clip) return;
  clip->SetBool("isOpen", isOpen);
  clip->SetBool("isOpenFromAnim", isOpenFromAnim);
  clip->Play(open ? GiftOpened : GiftClosed);
  // A box opened before it was shown is open already: its opening is not played again.
  if (open && !fromAnim) clip->GetAnimator().Advance(60);
}

// ---- FirstGiftUI

void FirstGiftUI::OnCreated() {
  scene::Node& root = *GetNode();
  _box = FindWidget<GiftItemUI>(&root, "Panel/Gift");
  _count = FindWidget<widgets::Text>(&root, "Panel/Count/Text");
  _hint = scene::Ref<scene::Node>(root.Find("Hint"));
  root.SetActive(false);
}

void FirstGiftUI::OnDestroyed() {
  _parked.disconnect();
  _newGame.disconnect();
  _tasks.CancelAll();
  // An overlay that goes mid-hint does not leave the board waiting for the holder.
  if (_hinting) BlockManager::Instance().IsFirstGiftTutorial = false;
}

bool FirstGiftUI::ShowWith(const std::any& arg) {
  const auto* args = std::any_cast<FirstGiftUIArgs>(&arg);
  if (!args) return false;
  Show(args->OnClose, args->Gift);
  return true;
}

void FirstGiftUI::Show(std::function<void()> onClose, const TodayScoreConfig* gift) {
  _onClose = std::move(onClose);
  _gift = gift;
  _showing = true;
  _paid = false;
  // Show may run again on the same overlay, so what Reveal changed is put back: the lid, the
  // count, the hint and the shade.
  if (GiftItemUI* box = _box.Get()) box->SetOpen(false, false);
  if (scene::Node* count = GetNode()->Find("Panel/Count")) count->SetActive(false);
  if (_hint) _hint->SetActive(false);
  if (scene::Node* shade = GetNode()->Find("Shade")) shade->SetActive(true);
  _anims.In(*GetNode());
  // An earlier Reveal still waiting would otherwise go on beside the new one and pay a second
  // time.
  _tasks.CancelAll();
  _tasks.Start(Reveal());
}

Task FirstGiftUI::Reveal() {
  // From here the item is paid after 0.6 + 0.5 = 1.1 seconds, and the hint follows 1.2 seconds
  // later.
  co_await Seconds(DROP_TIME);
  if (GiftItemUI* box = _box.Get()) box->SetOpen(true, true);
  AudioPlayer::PlayAudio(GameAudioType::FirstOpenGift);
  co_await Seconds(OPEN_WAIT);
  if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromFree(GIFT_ITEMS, true);
  _paid = true;
  if (_count) {
    _count->SetText(fmt::format("+{}", GIFT_ITEMS));
    if (scene::Node* count = GetNode()->Find("Panel/Count")) count->SetActive(true);
  }
  co_await Seconds(PAID_WAIT);
  BlockManager& blocks = BlockManager::Instance();
  const BlockSlotDataManager& slots = BlockSlotDataManager::Instance();
  // Asked only now, as the holder may have been filled during the waits.
  if (!blocks.Active() || !BoardContext::Get().HasHolder() || !slots.IsHolderEmpty()) {
    Close();
    co_return;
  }
  // Only the holder takes a piece until the gifted one is parked there.
  _hinting = true;
  blocks.IsFirstGiftTutorial = true;
  if (_hint) _hint->SetActive(true);
  // The board comes back into full light for the piece to be parked.
  if (scene::Node* shade = GetNode()->Find("Shade")) shade->SetActive(false);
  BoardActionTemp::ActionShowFirstGiftTutorial();
  BoardActionTemp::ActionShowFirstGiftHolderTutorial();
  _hintMode = BoardContext::Get().currentMode;
  // Assigning to a sigc::connection does not end the link it held, so the old one is cut by hand,
  // or it would stay on the board's signal.
  _parked.disconnect();
  _parked = blocks.OnPutHolder.connect([this](BlockSlot*) { Close(); });
  _newGame.disconnect();
  _newGame = blocks.OnNewGameBegin.connect([this] { Close(); });
}

void FirstGiftUI::Update(float) {
  // A board left for another mode does not keep waiting for its holder.
  if (_hinting && BoardContext::Get().currentMode != _hintMode) Close();
}

void FirstGiftUI::Close() {
  if (!_showing) return;
  // Cleared before anything else, so that a Close arriving from one of the calls below returns at
  // once.
  _showing = false;
  _parked.disconnect();
  _newGame.disconnect();
  _tasks.CancelAll();
  if (_hinting) {
    _hinting = false;
    BlockManager::Instance().IsFirstGiftTutorial = false;
    BoardActionTemp::ActionHideFirstGiftTutorial();
    BoardActionTemp::ActionHideFirstGiftHolderTutorial();
  }
  _anims.Out(*GetNode());
  // Last, and from a local: the callback finds the overlay closed and may call Show, which stores
  // a new _onClose.
  if (auto onClose = std::move(_onClose)) onClose();
}

// ---- NewTrophyUI

void NewTrophyUI::OnCreated() {
  scene::Node& root = *GetNode();
  _trophy = FindWidget<widgets::Image>(&root, "Panel/Trophy/Image");
  if (UIButton* tap = FindWidget<UIButton>(&root, "Shade"))
    _tap = tap->OnClickAsObservable().connect([this] { Close(); });
  root.SetActive(false);
}

void NewTrophyUI::OnDestroyed() {
  _tap.disconnect();
  _tasks.CancelAll();
}

bool NewTrophyUI::ShowWith(const std::any& arg) {
  const auto* args = std::any_cast<TrophyUIArgs>(&arg);
  if (!args) return false;
  Show(args->Step, args->OnEnd);
  return true;
}

void NewTrophyUI::Show(int step, std::function<void()> onEnd) {
  _step = std::clamp(step, 1, TROPHY_STEPS);
  _onEnd = std::move(onEnd);
  _showing = true;
  if (_trophy) _trophy->SetSprite(TrophySprite(_step));
  AudioPlayer::PlayAudio(GameAudioType::NewRecord);
  _anims.In(*GetNode());
  // The timer of an earlier popup would cut this one short: shown again after 2 seconds, it would
  // close 1 second later.
  _tasks.CancelAll();
  _tasks.Start(AutoClose());
}

Task NewTrophyUI::AutoClose() {
  co_await Seconds(SHOW_TIME);
  Close();
}

void NewTrophyUI::Close() {
  if (!_showing) return;
  _showing = false;
  _tasks.CancelAll();
  _anims.Out(*GetNode());
  if (auto onEnd = std::move(_onEnd)) onEnd();
}

// ---- TrophyUpdateEffect

void TrophyUpdateEffect::OnCreated() {
  scene::Node& root = *GetNode();
  _clip = scene::Ref<anim::ClipComponent>(root.Get<anim::ClipComponent>());
  _trophy = FindWidget<widgets::Image>(&root, "Trophy");
  // The bridge changes the picture while the clip runs, and the clip's own end event below reports
  // completion; the two are separate hooks.
  if (auto* bridge = root.Get<AnimEvent::TrophyAnimEventBridge>()) bridge->OnTrophySwitch = [this] { SwitchTrophy(); };
  if (anim::ClipComponent* clip = _clip.Get())
    _events.push_back(clip->OnEvent("TrophyUpdateEnd", [this] {
      if (auto onEnd = std::move(_onEnd)) onEnd();
    }));
}

void TrophyUpdateEffect::OnDestroyed() {
  for (auto& e : _events) e.disconnect();
  _events.clear();
}

void TrophyUpdateEffect::Play(int fromStep, int toStep, std::function<void()> onEnd) {
  _target = std::clamp(toStep, 1, TROPHY_STEPS);
  _onEnd = std::move(onEnd);
  // The old trophy goes up first, since the clip's switch moment replaces it with _target.
  ShowStep(fromStep);
  GetNode()->SetActive(true);
  if (anim::ClipComponent* clip = _clip.Get()) {
    clip->Play(UPDATE_STATE);
    AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
    return;
  }
  // Without a clip there is nothing to wait for.
  SwitchTrophy();
  if (auto done = std::move(_onEnd)) done();
}

void TrophyUpdateEffect::SwitchTrophy() {
  // _target stays 0 until the first Play, so an early switch leaves the picture alone.
  if (_target > 0) ShowStep(_target);
}

void TrophyUpdateEffect::ShowStep(int step) {
  // Recorded even without an image, so ShownStep reports the clamped step either way.
  _shown = std::clamp(step, 1, TROPHY_STEPS);
  if (_trophy) _trophy->SetSprite(TrophySprite(_shown));
}

}  // namespace tessgrid
