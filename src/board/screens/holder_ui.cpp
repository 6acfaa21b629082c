/*
 * Draws the holder beside the board's rules: its empty or filled frame, the key count, the lock's
 * shutter and the guide's highlights. Apply ties it to BlockManager's signals, whose handlers
 * fetch the key count and redraw the frame and the title. The lock, unlock and key animations hold
 * the title back through isAnimatorPlaying and isKeyFloatPlaying, which RefreshTitle checks before
 * it touches anything. An unlock runs straight on into the key's flight, where an event of the
 * clip brings in the new count.
 */
#include "board/screens/holder_ui.h"

#include <fmt/format.h>

#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/screens/anim_event_bridges.h"
#include "board/view/image_flowlight.h"
#include "core/audio/audio_system.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/value_tween.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {

void SetShown(const scene::Ref<scene::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace

// Finds the parts by path and puts them in their resting state. A part the layout lacks leaves an
// empty handle, which the later steps test before use.
void HolderUI::OnCreated() {
  scene::Node* node = GetNode();
  auto find = [node](const char* path) { return scene::Ref<scene::Node>(node->Find(path)); };
  holderRect = find("Rect");
  holderTransformRoot = find("Root");
  // A layout without its own Root uses the holder's node in its place.
  if (!holderTransformRoot) holderTransformRoot = scene::Ref<scene::Node>(node);
  Mask = find("Mask");
  Zone1 = find("Zone1");
  Zone2 = find("Zone2");
  Zone3 = find("Zone3");
  titleBarGo = find("TitleBar");
  emptyHolder = find("Frame/Empty");
  fillHolder = find("Frame/Fill");
  canPutHolder = find("Highlight");
  holderHint = find("Hint");
  adsBtn = find("Ads");
  lockObj = find("Lock");
  lockBg = find("Lock/Shutter");
  lockBtnImage = find("Lock/Button");
  if (scene::Node* count = node->Find("Count")) lastCountText = scene::Ref<widgets::Text>(count->Get<widgets::Text>());
  if (scene::Node* key = node->Find("Key")) _keyFlowlight = scene::Ref<ImageFlowlight>(key->Get<ImageFlowlight>());
  holderAnim = scene::Ref<anim::ClipComponent>(node->Get<anim::ClipComponent>());
  SetShown(titleBarGo, false);
  SetShown(holderHint, false);
  for (const auto& part : {Mask, Zone1, Zone2, Zone3}) SetShown(part, false);
  ShowCanPutHolder(false);
}

// The signal handlers capture a bare `this`, so they must be cut before the component goes. The
// key event is not among those DisApply drops, and cancelling the tasks stops an unlock that is
// still waiting.
void HolderUI::OnDestroyed() {
  DisApply();
  _keyEvent.disconnect();
  _tasks.CancelAll();
}

scene::Node* HolderUI::HolderRect() const {
  return holderRect ? holderRect.Get() : GetNode();
}

void HolderUI::Apply() {
  GetNode()->SetActive(true);
  RefreshTitle();
  // Drops the connections of an earlier Apply first; otherwise a second call would leave the old
  // handlers connected and one put would be handled twice.
  DisApply();
  BlockManager& mgr = BlockManager::Instance();
  _putHolder = mgr.OnPutHolder.connect([this](BlockSlot* slot) { OnPutHolder(slot); });
  _newGameEnd = mgr.OnNewGameEnd.connect([this] { OnNewGameEnd(); });
  _gameInit = mgr.OnGameInit.connect([this] { OnNewGameEnd(); });
  ProcessHolderState();
}

void HolderUI::DisApply() {
  _putHolder.disconnect();
  _newGameEnd.disconnect();
  _gameInit.disconnect();
  ShowCanPutHolder(false);
}

void HolderUI::OnNewGameEnd() {
  curKeyCount = HolderManager::Instance().GetKeyCount();
  ProcessHolderState();
  RefreshTitle();
}

// The slot is not looked at: the key count and the filled state are read from their managers.
void HolderUI::OnPutHolder(BlockSlot*) {
  curKeyCount = HolderManager::Instance().GetKeyCount();
  PlayKeyUsedAnimation();
  ProcessHolderState();
  RefreshTitle();
}

void HolderUI::ProcessHolderState() {
  const int filled = BlockSlotDataManager::Instance().IsHolderEmpty() ? 0 : 1;
  // Touches the frame only when the state differs from the one last drawn.
  if (filled == _filled) return;
  _filled = filled;
  SetShown(fillHolder, filled == 1);
  SetShown(emptyHolder, filled == 0);
}

void HolderUI::RefreshTitle() {
  // While an animation runs, the steps below would kill the shutter's tweens and hide the lock
  // halfway, so the call does nothing then.
  if (isAnimatorPlaying || isKeyFloatPlaying) return;
  if (lastCountText) {
    lastCountText->SetText(fmt::format("{}", curKeyCount));
    SetShown(adsBtn, false);
  }
  // Whatever ran before, the title ends open.
  SetShown(lockObj, false);
  if (lockBg) {
    // A tween left running would write over the position and scale set next.
    anim::KillTweens(*lockBg);
    lockBg->SetPosition({lockBg->Position().x, lockBgTopPos});
    lockBg->SetScale({lockScale1, lockScale1});
  }
  if (lockBtnImage) {
    anim::KillTweens(*lockBtnImage);
    lockBtnImage->SetAlpha(0);
  }
}

void HolderUI::ShowCanPutHolder(bool on) {
  if (on == _canPutShown) return;
  _canPutShown = on;
  SetShown(canPutHolder, on);
}

void HolderUI::SetHintActive(bool on) {
  SetShown(holderHint, on);
}

void HolderUI::PlayKeyUsedAnimation() {
  if (holderAnim) holderAnim->Play("UseHolder", USE_HOLDER_FADE);
}

void HolderUI::SetHolderRootOrderRaise(int raise) {
  // Takes off an earlier raiser first, so repeated calls don't pile them up and `raiser` points at
  // the one in force.
  ResetHolderRootOrderRaise();
  auto added = std::make_unique<CanvasSortingRaiser>();
  added->raiseSortings = raise;
  // The node takes ownership of the component; only a weak handle is kept here, for taking it off
  // again.
  raiser =
      scene::Ref<CanvasSortingRaiser>(static_cast<CanvasSortingRaiser*>(HolderRoot()->AddComponent(std::move(added))));
}

void HolderUI::ResetHolderRootOrderRaise() {
  if (raiser) raiser->GetNode()->RemoveComponent(raiser.Get());
  raiser = {};
}

// Shows the guide's mask and zones and lifts the holder in the sorting order; DisableGuide1Step
// undoes the same three things.
void HolderUI::EnableGuide1Step() {
  for (const auto& part : {Mask, Zone1, Zone2, Zone3}) SetShown(part, true);
  SetHolderRootOrderRaise(GUIDE_RAISE);
  SetHintActive(true);
}

void HolderUI::DisableGuide1Step() {
  for (const auto& part : {Mask, Zone1, Zone2, Zone3}) SetShown(part, false);
  ResetHolderRootOrderRaise();
  SetHintActive(false);
}

void HolderUI::PlayLockAnimation() {
  if (!lockObj || !lockBg) return;
  // Set only after the check above, so a layout without a lock doesn't hold the title back.
  isAnimatorPlaying = true;
  AudioPlayer::PlayAudio(GameAudioType::HolderOc);
  lockObj->SetActive(true);
  anim::KillTweens(*lockBg);
  // Starts from the open position whatever the last animation left, so that a replay looks the
  // same.
  lockBg->SetPosition({lockBg->Position().x, lockBgTopPos});
  lockBg->SetScale({lockScale1, lockScale1});
  if (lockBtnImage) lockBtnImage->SetAlpha(0);
  // The shutter falls, swells a little as it lands, settles, and then the lock shows.
  anim::MoveTo(*lockBg, {lockBg->Position().x, 0}, lockAnimTime)->SetEase(anim::Ease::InExpo);
  // The tweens are started together and put in order by their delays, each counted from the start
  // of the fall.
  anim::ScaleTo(*lockBg, {lockScale2, lockScale2}, lockAnimTime2)->SetDelay(lockAnimTime + lockAnimDelay2);
  anim::ScaleTo(*lockBg, {1, 1}, lockAnimTime3)->SetDelay(lockAnimTime + lockAnimTime2);
  const float settled = lockAnimTime + lockAnimTime2 + lockAnimTime3;
  if (lockBtnImage) {
    auto fade = anim::FadeTo(*lockBtnImage, 1, lockAnimFadeTime);
    fade->SetDelay(settled);
  }
  // Draws nothing and serves as a timer that ends with the button's fade. The weak handle lets it
  // finish harmlessly when the holder has gone in the meantime.
  auto done = anim::ValueOn<float>(
      *GetNode(), [](float) {}, 0, 1, settled + lockAnimFadeTime);
  done->onComplete.connect([self = scene::Ref<HolderUI>(this)] {
    if (self) self->isAnimatorPlaying = false;
  });
}

void HolderUI::PlayUnlockAnimation() {
  if (!lockObj || !lockBg) return;
  _tasks.Start(UnlockSteps());
}

// Plays the lock backwards: the button fades out, then after a short wait the shutter rises and
// takes its small scale again.
Task HolderUI::UnlockSteps() {
  isAnimatorPlaying = true;
  AudioPlayer::PlayAudio(GameAudioType::HolderOc);
  lockObj->SetActive(true);
  if (lockBtnImage) {
    auto fade = anim::FadeTo(*lockBtnImage, 0, lockAnimFadeTime);
    co_await anim::Finished(fade);
  }
  co_await Seconds(lockAnimDelay);
  if (!lockBg) co_return;
  auto rise = anim::MoveTo(*lockBg, {lockBg->Position().x, lockBgTopPos}, lockAnimTime);
  rise->SetEase(anim::Ease::OutExpo);
  anim::ScaleTo(*lockBg, {lockScale1, lockScale1}, lockAnimTime);
  // The scale tween lasts as long as the rise, so waiting for the rise covers both before the lock
  // is hidden.
  co_await anim::Finished(rise);
  SetShown(lockObj, false);
  // The title isn't refreshed between these two lines; PlayKeyFlowlight raises its own flag, so it
  // stays held until the key's part.
  isAnimatorPlaying = false;
  PlayKeyFlowlight();
}

void HolderUI::PlayKeyFlowlight() {
  AudioPlayer::PlayAudio(GameAudioType::AddKey);
  isKeyFloatPlaying = true;
  _isWaitingAnimEvent = true;
  if (holderAnim) holderAnim->Play("GetHolder");
  // The count takes its new value when the clip says the key has landed.
  _keyEvent.disconnect();
  _keyEvent = AnimEvent::HolderUIAnimEventBridge::OnProcessUpdateGetKeyNum.connect([this] {
    // Only the first event after each start counts; later ones find the flag cleared.
    if (!_isWaitingAnimEvent) return;
    _isWaitingAnimEvent = false;
    curKeyCount = HolderManager::Instance().GetKeyCount();
    // Written directly, because RefreshTitle returns early while isKeyFloatPlaying is set.
    if (lastCountText) lastCountText->SetText(fmt::format("{}", curKeyCount));
  });
  // Without a light to sweep, the end step runs at once and doesn't wait for the clip's event.
  if (!_keyFlowlight) {
    OnFlowlightTweenEnd();
    return;
  }
  // Drives the light's moveTime from 0 to 1 over KEY_FLOWLIGHT_TIME, then runs the end step.
  auto sweep = anim::ValueOn<float>(
      *_keyFlowlight->GetNode(),
      [light = scene::Ref<ImageFlowlight>(_keyFlowlight)](float t) {
        if (light) light->moveTime = t;
      },
      0, 1, KEY_FLOWLIGHT_TIME);
  sweep->onComplete.connect([self = scene::Ref<HolderUI>(this)] {
    if (self) self->OnFlowlightTweenEnd();
  });
}

void HolderUI::OnAnimEnd() {
  // Cleared before the refresh, which would otherwise return at once. A key flight still marked as
  // playing holds the title back all the same.
  isAnimatorPlaying = false;
  RefreshTitle();
}

}  // namespace tessgrid
