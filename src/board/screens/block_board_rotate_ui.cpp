/*
 * Draws the rotate control from RotateManager's state and turns taps into requests to that
 * manager. OnCreated finds the nodes and wires the buttons; OnEnabled subscribes and then
 * refreshes the looks, and OnDisabled drops the subscriptions again. A tap asks the manager to
 * enter or leave rotate mode, and the on and off looks follow from the mode listener rather than
 * from the tap handler. Board signals drive the unlock animation and the closed and off looks,
 * while an event carries the count for the rising text.
 */
#include "board/screens/block_board_rotate_ui.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "board/rules/board_context.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_game_services.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid {
namespace {

constexpr float FADE_TIME = 0.5f;

// Yields an empty reference when the root or the path is missing. Show and the other users test
// for that, so a layout may leave out a part.
scene::Ref<scene::Node> NodeAt(scene::Node* root, const char* path) {
  return scene::Ref<scene::Node>(root ? root->Find(path) : nullptr);
}

void Show(const scene::Ref<scene::Node>& node, bool shown) {
  if (scene::Node* n = node.Get()) n->SetActive(shown);
}

// Rewinds and plays every tween that the layout gave this node.
void PlayTweens(scene::Node* node) {
  if (!node) return;
  // Walks this node's own components and does not descend, so tweens on child nodes stay as they
  // are.
  for (std::size_t i = 0; i < node->ComponentCount(); ++i)
    if (auto* t = dynamic_cast<anim::TweenComponent*>(node->ComponentAt(i)); t && t->Get()) t->Get()->Restart(true);
}

bool MainTutorialPlaying() {
  return BoardContext::Get().playingTutorial;
}

}  // namespace

void BlockBoardRotateUi::Configure(const scene::Markup& m) {
  classic = m.attributes.Bool("classic", classic);
}

void BlockBoardRotateUi::OnCreated() {
  scene::Node* root = GetNode();
  rotateBtnGo = NodeAt(root, "Button");
  rotateStateBtn = NodeAt(root, "Button/State");
  rotateOnGo1 = NodeAt(root, "Button/State/Face/On");
  rotateOnCountText = FindWidget<widgets::Text>(root, "Button/State/Face/On/Row/Count");
  rotateOffGo2 = NodeAt(root, "Button/State/Face/Off");
  rotateOffLayout = NodeAt(root, "Button/State/Face/Off/Row");
  rotateOffCountText = FindWidget<widgets::Text>(root, "Button/State/Face/Off/Row/Count");
  rotateShopBtn = NodeAt(root, "Shop");
  rotateShopImage = NodeAt(root, "Shop/Face/Plus");
  rotateLockGo = NodeAt(root, "Lock");
  rotateConsumeEffRoot = NodeAt(root, "Consume");
  rotateConsumeEffTemplate = NodeAt(root, "Consume/Effect");
  addRotateAniText = FindWidget<widgets::Text>(root, "AddText");
  // Read here, before PlayRotateUnlockAnim can narrow the button; UpdateRotateFunctionState later
  // restores this width.
  if (scene::Node* b = rotateBtnGo.Get()) _fullWidth = b->Size().x;
  SetClip(false);  // the clip is the unlock animation's only

  Show(rotateStateBtn, true);
  // Tap connections go into _clicks, apart from _subscriptions, so DisApply leaves the buttons
  // working and only OnDestroyed cuts them.
  if (scene::Node* n = rotateStateBtn.Get())
    if (auto* b = n->Get<UIButton>())
      _clicks.push_back(b->OnClickAsObservable().connect([this] { OnRotateStateButtonClick(); }));
  if (scene::Node* n = rotateShopBtn.Get())
    if (auto* b = n->Get<UIButton>())
      _clicks.push_back(b->OnClickAsObservable().connect([this] { OnRotateShopButtonClick(); }));
  if (scene::Node* t = addRotateAniText ? addRotateAniText->GetNode() : nullptr) t->SetAlpha(0);
}

void BlockBoardRotateUi::OnEnabled() {
  // Changes made while the control was disabled were not heard, so both looks are read afresh
  // after subscribing.
  Subscribe();
  UpdateRotateMode();
  UpdateRotateItemCount();
}

void BlockBoardRotateUi::OnDisabled() {
  DisApply();
}

void BlockBoardRotateUi::OnDestroyed() {
  DisApply();
  for (auto& c : _clicks) c.disconnect();
  _clicks.clear();
  // The "+N" sequence is not tied to the subscriptions, so it has to be stopped separately.
  if (_addRotateAniSequence) _addRotateAniSequence->Kill();
}

void BlockBoardRotateUi::Subscribe() {
  // A second call without a DisApply between would connect each handler twice, and one spent item
  // would then play two effects.
  if (_subscribed) return;
  _subscribed = true;
  if (RotateManager* rotate = RotateManager::Instance()) {
    _subscriptions.push_back(rotate->AddRotateModeListener([this](bool on) { OnRotateModeChange(on); }));
    _subscriptions.push_back(rotate->AddRotateCountListener(
        [this](RotateSourceType type, int changed) { OnRotateItemCountChanged(type, changed); }));
    _subscriptions.push_back(rotate->AddRotateCountUniformityListener([this] { UpdateRotateItemCount(); }));
  }
  // The handler expects a sender as well, which the bus does not supply here, so an empty value
  // fills its place.
  EventBus::Register(this, GameEventDef::PayAddRotateAni, [this](const std::any& data) { AddRotateAni({}, data); });
  _subscriptions.push_back(BoardActionTemp::ActionPlayRotateUnlockAnim.connect([this] { PlayRotateUnlockAnim(); }));
  _subscriptions.push_back(BoardActionTemp::ActionShowClosedRotateBtn.connect([this] { ShowClosedRotateBtn(); }));
  _subscriptions.push_back(
      BoardActionTemp::ActionShowRotateButtonStateOff.connect([this] { ShowRotateButtonStateOff(); }));
}

// Clearing _subscribed lets the next OnEnabled connect again. A repeated call finds an empty list,
// so an owner may call this before OnDisabled does.
void BlockBoardRotateUi::DisApply() {
  for (auto& c : _subscriptions) c.disconnect();
  _subscriptions.clear();
  EventBus::Unregister(this);
  _subscribed = false;
}

// ---- taps

void BlockBoardRotateUi::OnRotateStateButtonClick() {
  RotateManager* rotate = RotateManager::Instance();
  // During the tutorial the switch answers even though rotate is not on yet.
  if (!rotate || (!rotate->IsRotateOn() && !rotate->IsInTutorial())) return;
  // canClick is consulted on the classic board alone, and an unset guard lets the tap through.
  if (classic && canClick && !canClick()) return;
  IBoardGameServices* game = IBoardGameServices::Get();
  if (game && game->IsShowingFirstRotateTutorial()) return;
  // Taken before any mode change: the reports below send the state the tap asks for, and the
  // branch after them picks the direction. A tap that ends in the shop is therefore still reported
  // as switching on.
  bool wasOn = rotate->InRotateMode();

  const BoardContext& board = BoardContext::Get();
  if (classic) {
    // The Dc test comes first, so a board with playingDc set reports dc_main_scr even if its mode
    // is Tradition.
    if (board.currentMode == EGameMode::Dc || board.playingDc)
      AnalyticsCommon::SendSwClick("rotate_sw", !wasOn, "dc_main_scr");
    else if (board.currentMode == EGameMode::Tradition)
      AnalyticsCommon::SendSwClick("rotate_sw", !wasOn, "main_scr");
  } else if (board.currentMode == EGameMode::Iq) {
    AnalyticsCommon::SendSwClick("rotate_sw", !wasOn, "iq_main_scr");
  }

  // Leaving the mode comes before the item check, so a player with too few items can still switch
  // it off.
  if (wasOn) {
    rotate->ExitRotateMode();
    AudioPlayer::PlayAudio(GameAudioType::RotateOff);
    return;
  }
  // With too few items the shop opens and rotate mode stays off.
  if (!rotate->IsItemEnoughToRotate()) {
    OpenShop();
    return;
  }
  rotate->EnterRotateMode();
  AudioPlayer::PlayAudio(GameAudioType::RotateOn);
  // Asked for after the mode is on, and skipped during the main tutorial so that two lessons do
  // not overlap.
  if (!MainTutorialPlaying() && game) game->CheckPlayFirstRotateTutorial();
}

void BlockBoardRotateUi::OnRotateShopButtonClick() {
  IBoardGameServices* game = IBoardGameServices::Get();
  // While the first-rotate hint is showing, neither this button nor the switch responds.
  if (game && game->IsShowingFirstRotateTutorial()) return;
  OpenShop();
}

void BlockBoardRotateUi::OpenShop() {
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::RotateItemShop);
}

// ---- looks

void BlockBoardRotateUi::OnRotateModeChange(bool) {
  UpdateRotateMode();
}

void BlockBoardRotateUi::UpdateRotateMode() {
  RotateManager* rotate = RotateManager::Instance();
  bool on = rotate && rotate->InRotateMode();
  Show(rotateOnGo1, on);
  Show(rotateOffGo2, !on);
  // The shop button accompanies the on look, except in the main tutorial, where it stays hidden.
  SetShopButtonState(on && !MainTutorialPlaying());
  if (scene::Node* n = rotateOffLayout.Get()) n->MarkLayoutDirty();
}

void BlockBoardRotateUi::SetShopButtonState(bool active) {
  Show(rotateShopBtn, active);
  Show(rotateShopImage, active);
}

void BlockBoardRotateUi::SetText(const scene::Ref<widgets::Text>& text, int value) {
  if (widgets::Text* t = text.Get()) t->SetText(fmt::format("{}", value));
}

void BlockBoardRotateUi::UpdateRotateItemCount() {
  RotateManager* rotate = RotateManager::Instance();
  int count = rotate ? rotate->ItemCount() : 0;
  SetText(rotateOnCountText, count);
  SetText(rotateOffCountText, count);
  // The number may have changed width, for example from 9 to 10, so the off row must be laid out
  // again.
  if (scene::Node* n = rotateOffLayout.Get()) n->MarkLayoutDirty();
}

void BlockBoardRotateUi::OnRotateItemCountChanged(RotateSourceType, int changed) {
  UpdateRotateItemCount();
  // A negative change means items were spent: -1 refreshes the count and plays the effect, while
  // +3 only refreshes the count.
  if (changed < 0) PlayRotateConsumeEffect();
}

void BlockBoardRotateUi::PlayRotateConsumeEffect() {
  scene::Node* templ = rotateConsumeEffTemplate.Get();
  scene::Node* root = rotateConsumeEffRoot.Get();
  if (!templ || !root) return;
  AudioPlayer::PlayAudio(GameAudioType::RotateSpend);
  // Each spend gets its own copy, so quick spends overlap instead of cutting one another short,
  // and the template remains untouched.
  scene::Node* copy = templ->Instantiate(root);
  copy->SetActive(true);
  // The copy lives as long as its longest tween.
  std::vector<anim::TweenComponent*> tweens;
  copy->GetInSubtree(tweens);
  float longest = 0;
  // With tweens of 0.3 and 0.8 seconds the copy is removed after 0.8, when both have finished.
  for (anim::TweenComponent* t : tweens) longest = std::max(longest, t->Length());
  // Without tweens there is nothing to wait for, so the copy goes at once.
  if (tweens.empty()) {
    copy->Destroy();
    return;
  }
  for (anim::TweenComponent* t : tweens)
    if (t->Get()) t->Get()->Restart(true);
  // The callback holds a reference instead of the raw pointer because the copy may be gone before
  // the interval ends, for instance together with its board.
  anim::MakeSequence()->AppendInterval(longest).AppendCallback([ref = scene::Ref<scene::Node>(copy)] {
    if (scene::Node* n = ref.Get()) n->Destroy();
  });
}

// ---- "+N"

void BlockBoardRotateUi::AddRotateAni(const std::any&, const std::any& data) {
  // A payload that does not hold an int is ignored.
  if (const int* n = std::any_cast<int>(&data)) AddRotateAni(*n);
}

bool BlockBoardRotateUi::AddAnimationPlaying() const {
  return _addRotateAniSequence && !_addRotateAniSequence->IsKilled() && !_addRotateAniSequence->IsComplete();
}

void BlockBoardRotateUi::AddRotateAni(int count) {
  widgets::Text* text = addRotateAniText.Get();
  if (count < 1 || !text) return;
  if (AddAnimationPlaying()) {
    // A second reward while the first rises only brings the first to its end.
    auto running = std::move(_addRotateAniSequence);
    // The sequence has been moved out of the member, so AddAnimationPlaying already answers false
    // while the completion handler runs.
    running->Complete();
    running->Kill();
    return;
  }
  AudioPlayer::PlayAudio(GameAudioType::RotateGain);
  scene::Node* node = text->GetNode();
  node->SetAlpha(1);
  text->SetText(fmt::format("+{}", count));
  auto s = anim::MakeSequence();
  // The rise fills the whole ADD_TEXT_TIME of 1 second. Beside it the alpha holds at 1 until 0.5,
  // then falls to 0 between 0.5 and 1, so the text vanishes as it reaches the top.
  s->Insert(0, anim::OffsetTo(*node, {0, ADD_TEXT_RISE}, ADD_TEXT_TIME));
  s->Insert(0, anim::FadeTo(*node, 1, FADE_TIME));
  s->Insert(FADE_TIME, anim::FadeTo(*node, 0, FADE_TIME));
  // The sequence can finish after this component is gone, so it reaches back through a reference.
  s->onComplete.connect([ref = scene::Ref<BlockBoardRotateUi>(this)] {
    if (BlockBoardRotateUi* self = ref.Get()) self->OnAddRotateAniComp();
  });
  _addRotateAniSequence = s;
}

void BlockBoardRotateUi::OnAddRotateAniComp() {
  if (widgets::Text* text = addRotateAniText.Get()) {
    scene::Node* node = text->GetNode();
    // Without this reset the next "+N" would start from where the last one ended.
    node->SetPosition({0, 0});
    node->SetAlpha(0);
  }
}

// ---- the rotate tutorial's looks

void BlockBoardRotateUi::SetClip(bool on) {
  if (scene::Node* b = rotateBtnGo.Get())
    if (auto* clip = b->Get<scene::RectClip>()) clip->SetEnabled(on);
}

void BlockBoardRotateUi::UpdateRotateFunctionState(bool tutorial) {
  // While a tutorial runs its steps set the looks, so nothing is touched. Otherwise everything a
  // lesson or the unlock animation may have altered is put back: clip, width and counts.
  if (tutorial) return;
  SetClip(false);
  // A width of 0 means none was ever read, and applying it would collapse the button.
  if (scene::Node* b = rotateBtnGo.Get(); b && _fullWidth > 0) b->SetWidth(_fullWidth);
  SetRotateCountTextState(true);
  if (widgets::Text* t = rotateOffCountText.Get()) t->GetNode()->SetActive(true);
  if (widgets::Text* t = rotateOnCountText.Get()) t->GetNode()->SetActive(true);
  RotateManager* rotate = RotateManager::Instance();
  if (rotate && rotate->IsRotateOn()) {
    // SetRotateActive shows the shop button whatever the mode, and UpdateRotateMode then hides it
    // again if the mode is off. In the reverse order it would stay visible beside the off look.
    SetRotateActive(true);
    UpdateRotateMode();
  } else {
    SetRotateActive(false);
  }
}

void BlockBoardRotateUi::SetRotateCountTextState(bool state) {
  // The icon stays, so the switch a lesson points at never shows as an empty pill.
  if (widgets::Text* t = rotateOnCountText.Get()) t->GetNode()->SetActive(state);
  if (widgets::Text* t = rotateOffCountText.Get()) t->GetNode()->SetActive(state);
  if (scene::Node* n = rotateOffLayout.Get()) n->MarkLayoutDirty();
}

void BlockBoardRotateUi::SetRotateActive(bool active) {
  Show(rotateBtnGo, active);
  Show(rotateStateBtn, active);
  // The lock is hidden for either value, because it belongs to the unlock animation alone.
  Show(rotateLockGo, false);
  SetShopButtonState(active);
}

void BlockBoardRotateUi::ShowClosedRotateBtn() {
  Show(rotateLockGo, false);
  Show(rotateBtnGo, true);
  Show(rotateStateBtn, true);
  SetShopButtonState(true);
  if (RotateManager* rotate = RotateManager::Instance()) rotate->ExitRotateMode();
  SetClip(false);
}

void BlockBoardRotateUi::ShowRotateButtonStateOff() {
  if (RotateManager* rotate = RotateManager::Instance()) rotate->ExitRotateMode();
  // Called directly, so the off look appears even when the mode was already off and no change is
  // announced.
  UpdateRotateMode();
}

void BlockBoardRotateUi::PlayRotateUnlockAnim() {
  Show(rotateBtnGo, true);
  Show(rotateStateBtn, true);
  SetShopButtonState(false);
  if (RotateManager* rotate = RotateManager::Instance()) rotate->ExitRotateMode();
  Show(rotateLockGo, true);
  PlayTweens(rotateLockGo.Get());
  if (scene::Node* b = rotateBtnGo.Get()) {
    // The button starts 40 units wide, and the clip hides the parts of its face that reach past
    // that edge while its tweens play. UpdateRotateFunctionState(false) later restores the full
    // width and removes the clip.
    b->SetWidth(UNLOCK_START_WIDTH);
    SetClip(true);
    PlayTweens(b);
  }
}

}  // namespace tessgrid
