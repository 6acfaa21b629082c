/*
 * Runs the board screen of a collection challenge: its goal counter, the items that fly to it, and
 * the ends by success or failure. A clear posts an event for each collected element, whose handler
 * starts a flight, and the counter text catches up when the items land. A finished challenge
 * starts a timed pass sequence that leads to the win screen. Flights and the pass are tasks that
 * use this object after waiting, so leaving the mode or destroying the view cancels them. The
 * logic class hands the view its activity player before the base screen is shown.
 */
#include "modes/activity/collection/collection_block_board.h"

#include <random>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/play_core.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/screens/cool_effect.h"
#include "board/view/board_game_services.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/path_tween.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_analytics.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "activity_main_scr";
constexpr const char* END_INTER = "end_activity_inter";

float Between(float a, float b) {
  return std::uniform_real_distribution<float>(a, b)(Context::Get().random);
}
// Any kind that is not advanced or intermediate counts as elementary, so callers must filter out
// other kinds first.
int ItemsOf(int kind) {
  return kind == BlockItemRewardManager::AdvancedItem       ? CollectionActivityDefine::AdvancedRewardCount
         : kind == BlockItemRewardManager::IntermediateItem ? CollectionActivityDefine::IntermediateRewardCount
                                                            : CollectionActivityDefine::ElementaryRewardCount;
}
}  // namespace

// Binds the view to its layout by node path, so renaming a node there breaks the binding here.
// Some nodes are bound twice for different uses: "Complete" is both switched on and animated, and
// the goal icon is both the picture and the point the flying items head for.
void CollectionBlockBoardUI::OnCreated() {
  BlockBoardBase::OnCreated();
  scene::Node* root = GetNode();
  titleText = FindWidget<widgets::Text>(root, "Top/Goal/Title");
  progressText = FindWidget<widgets::Text>(root, "Top/Goal/Progress");
  itemImg = FindWidget<widgets::Image>(root, "Top/Goal/Icon");
  activityNameGO = root->Find("Top/Name");
  activityNameText = FindWidget<widgets::Text>(root, "Top/Name/Text");
  targetTransform = root->Find("Top/Goal/Icon");
  collectionItemTemplate = root->Find("FlyItem");
  _flyLayer = root->Find("Fly");
  effectComplete = root->Find("Complete");
  effectCompleteAni = FindWidget<anim::ClipComponent>(root, "Complete");
  normalBoard = FindWidget<BoardImage>(root, "Board/Cells");
  grayBoard = FindWidget<BoardImage>(root, "Board/GrayEffect/Mask/Grey");
  rotateImgRoot = root->Find("RotateMarks");
  operateMask = root->Find("OperateMask");
  newGameHintGO = root->Find("NewGameHint");
  rotateUi = FindWidget<BlockBoardRotateUi>(root, "Rotate");
  restartBtn = FindWidget<UIButton>(root, "Top/Restart");
  backBtn = FindWidget<UIButton>(root, "Top/Back");
  // The handlers capture this object, so their connections are kept for OnDestroyed to cut.
  if (restartBtn) _clicks.push_back(restartBtn->OnClickAsObservable().connect([this] { OnRestartBtnClicked(); }));
  if (backBtn) _clicks.push_back(backBtn->OnClickAsObservable().connect([this] { OnBackBtnClicked(); }));
}

// Cuts everything that could still call into this object: button clicks, bus events and the
// waiting tasks.
void CollectionBlockBoardUI::OnDestroyed() {
  BlockBoardBase::OnDestroyed();
  for (auto& c : _clicks) c.disconnect();
  EventBus::Unregister(this);
  _flights.CancelAll();
  _pass.CancelAll();
}

void CollectionBlockBoardUI::OnEnterMode() {
  if (BlockBoardRotateUi* rotate = rotateUi.Get()) {
    rotate->UpdateRotateMode();
    rotate->UpdateRotateItemCount();
  }
}

void CollectionBlockBoardUI::OnExitMode() {
  // The first-rotate hint belongs to the board it was shown on.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CancelFirstRotateTutorial();
  // Stops the same tasks and events as OnDestroyed but keeps the button clicks, which are
  // connected once in OnCreated.
  _flights.CancelAll();
  _pass.CancelAll();
  EventBus::Unregister(this);
}

// Both handlers are registered under this object, so a single Unregister call removes them. A
// collection event whose payload has another type is ignored.
void CollectionBlockBoardUI::AddModeEvents() {
  EventBus::Register(this, GameEventDef::CollectionEffectStart, [this](const std::any& payload) {
    if (const auto* args = PayloadAs<CollectionEffectArgs>(payload)) PlayCollectionEffect(*args);
  });
  EventBus::Register(this, GameEventDef::CollectionChallengeFinished, [this](const std::any&) {
    // Set before the pass starts, so the play clock stops at the moment of the win and not after
    // the animation.
    _isGameEnd = true;
    _pass.Start(PlayPassEffect());
  });
}

void CollectionBlockBoardUI::LoadItemSpritesOnBoardImage() {
  if (!_activityPlayer) return;
  const ElementSprite& sprites = _activityPlayer->GetElementSprite();
  BoardImage* normal = normalBoard.Get();
  BoardImage* grey = grayBoard.Get();
  for (int kind = 5; kind <= 7; ++kind) {
    // Kinds 5, 6 and 7 map to three neighbouring image slots: kind 6 goes to the elementary slot
    // plus 1. An empty sprite name leaves the slot as it is.
    int index = BoardImage::ImageIndexElementaryScissor + (kind - 5);
    if (normal && !sprites.CanPut(kind).empty()) normal->SetSpriteContent(sprites.CanPut(kind), index);
    if (grey && !sprites.CantPut(kind).empty()) grey->SetSpriteContent(sprites.CantPut(kind), index);
  }
}

void CollectionBlockBoardUI::Update(float dt) {
  // Time counts only while a round is being played, so the wait on a win or fail screen is not
  // added to the reported play time.
  if (!_isGameEnd && _activityPlayer && Entered()) _activityPlayer->UpdateChallengeCostTime(dt);
}

void CollectionBlockBoardUI::RefreshGameGrid(const GameGrid& grid) {
  StopDragToHolderTutorial();
  if (BoardPanel* panel = Panel()) panel->RefreshCollectionBoardPanel(grid);
}

// Clears what the last round left on screen, then fills in the goal of the current challenge.
void CollectionBlockBoardUI::OnNewGameEnd() {
  if (operateMask) operateMask->SetActive(false);
  if (newGameHintGO) newGameHintGO->SetActive(false);
  if (effectComplete) effectComplete->SetActive(false);
  // A pass still running from the last round would go on to show the ad and the win screen over
  // the new one.
  _pass.CancelAll();
  BlockBoardBase::OnNewGameEnd();
  if (activityNameGO) activityNameGO->SetActive(true);
  if (activityNameText) activityNameText->SetText("");
  if (_activityPlayer) {
    if (titleText) titleText->SetText(_activityPlayer->GetNameLanguage());
    _targetCount = _activityPlayer->GetCurrentChallengeLevelConfig().TargetCount;
    ActivityHelper::LoadSpriteAndSetToImage(
        _activityPlayer->Switch.ResRoot() + CollectionActivityDefine::ItemSpriteName, _activityPlayer->Switch.Variant(),
        itemImg.Get());
    _activityPlayer->ResetChallengeCostTime();
  }
  // Comes after the target count is read above, or the text would show the previous challenge's
  // goal. With 4 collected of 20 it reads "4/20".
  UpdateProgressText();
  // Set last, once the play time is back at zero; from here Update may count again.
  _isGameEnd = false;
}

void CollectionBlockBoardUI::UpdateProgressText() {
  int collected = _activityPlayer ? _activityPlayer->GetItemCollectedInCurrentChallenge() : 0;
  if (progressText) progressText->SetText(std::to_string(collected) + "/" + std::to_string(_targetCount));
}

void CollectionBlockBoardUI::OnScoreActionEnd() {
  StopDragToHolderTutorial();
}

// Plays the panel's clear effect, sends the collected items flying, then runs the shared clear
// events and effect with the current streak, or 0 when there is no core.
void CollectionBlockBoardUI::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                             const LineFlags& boxes) {
  BoardPanel* panel = Panel();
  if (!panel) return;
  panel->ClearStarEffectCache();
  panel->PlayCollectionClearEffect(count, rows, columns, boxes);
  PlayCollectionClearEffect(*panel);
  CoolEffect::LastClearCount = count;
  PlayCore* core = BlockManager::Instance().Core();
  const int streak = core ? core->Streak : 0;
  ProcessClearEvents(count, streak, 0);
  // The qualified name calls that base's own version directly, with no virtual dispatch.
  BoardEffectHandler::PlayClearEffect(count, streak);
}

void CollectionBlockBoardUI::PlayCollectionClearEffect(BoardPanel& panel) {
  // Each element the clear took flies to the counter; the rules have counted it already.
  for (const PaidItem& item : BlockItemRewardManager::Instance().LastPaid()) {
    // Other paid kinds are skipped here because ItemsOf would count them as elementary items.
    if (item.kind < BlockItemRewardManager::ElementaryItem || item.kind > BlockItemRewardManager::AdvancedItem)
      continue;
    CollectionEffectArgs args;
    args.CollectionCount = ItemsOf(item.kind);
    args.StartPosition = panel.GetBlockWorldPosition(item.row, item.column);
    args.InstantiateParent = _flyLayer.Get();
    // Goes over the bus to the handler from AddModeEvents, so other code can start the same flight
    // by posting this event.
    EventBus::Call(GameEventDef::CollectionEffectStart, args);
  }
}

void CollectionBlockBoardUI::PlayCollectionEffect(const CollectionEffectArgs& args) {
  scene::Node* target = targetTransform.Get();
  if (!target || !args.InstantiateParent || !collectionItemTemplate) {
    // With nothing to fly there is no landing to wait for, so the counter is brought up to date at
    // once.
    UpdateProgressText();
    return;
  }
  _flights.Start(Flight(args, target->WorldPosition()));
}

// Sends one item after another to the counter. The arguments are taken by value because the
// coroutine goes on after its caller has returned, when references to them would dangle.
Task CollectionBlockBoardUI::Flight(CollectionEffectArgs args, glm::vec2 end) {
  // Shared with the landing callbacks, which may still fire after this task has been cancelled and
  // its locals are gone.
  auto finished = std::make_shared<int>(0);
  scene::Ref<scene::Node> parent(args.InstantiateParent);
  std::string sprite;
  for (int i = 0; i < args.CollectionCount; ++i) {
    // Looked up again on each round, because the layer or the template can vanish during the wait
    // at the end of the loop.
    scene::Node* layer = parent.Get();
    scene::Node* proto = collectionItemTemplate.Get();
    if (!layer || !proto) break;
    scene::Node* item = proto->Instantiate(layer);
    item->SetActive(true);
    glm::vec2 start = layer->WorldToLocal(args.StartPosition);
    glm::vec2 stop = layer->WorldToLocal(end);
    item->SetPosition(start);
    item->SetRotation(0);
    if (_activityPlayer)
      ActivityHelper::LoadSpriteAndSetToImage(
          _activityPlayer->Switch.ResRoot() + CollectionActivityDefine::ItemSpriteName,
          _activityPlayer->Switch.Variant(), item->Get<widgets::Image>());
    // The size comes from the template, since the item itself is set to zero next and grows from
    // there.
    glm::vec2 scale = proto->Scale();
    item->SetScale({0, 0});
    anim::ScaleTo(*item, scale, FlyGrowTime);
    // The random middle point spreads the items so that they do not fly in a single line. From a
    // start at (100, 50) it lies between 91 and 109 across and between 47 and 53 up.
    glm::vec2 mid = layer->WorldToLocal(args.StartPosition + glm::vec2(Between(-9, 9), Between(-3, 3)));
    auto path = anim::PathTo(*item, {start, mid, stop}, anim::PathKind::Smooth, FlyTime);
    path->SetEase(anim::Ease::InQuad);
    // A weak handle for the callback: the item may have been destroyed with its layer before the
    // path ends.
    scene::Ref<scene::Node> flying(item);
    path->onComplete.connect([flying, finished] {
      if (scene::Node* n = flying.Get()) n->Destroy();
      ++*finished;
    });
    // Spaces out the launches, so that items of one element do not lie on top of each other.
    co_await Seconds(FlyDelay);
  }
  int count = args.CollectionCount;
  auto arrived = [finished, count] { return *finished >= count; };
  co_await Until(arrived);
  // The text changes once, after the last landing: with three items it waits until three have
  // arrived. The player's count was already raised by the rules.
  UpdateProgressText();
}

// Blocks input, plays the win effect and then opens the ad and the win screen. It can be cancelled
// at either wait, so OnNewGameEnd hides the mask and the effect again on its own.
Task CollectionBlockBoardUI::PlayPassEffect() {
  if (operateMask) operateMask->SetActive(true);
  co_await Seconds(PassMaskTime);
  AudioPlayer::PlayAudio(GameAudioType::NewRecord);
  if (scene::Node* fx = effectComplete.Get()) {
    fx->SetActive(true);
    if (anim::ClipComponent* clip = effectCompleteAni.Get()) clip->GetAnimator().Play("levelComplete");
  }
  // Both times are measured from the start, so the part already waited is taken off. If the mask
  // time were 1 and the dialog time 3, this would wait 2.
  co_await Seconds(PassDialogTime - PassMaskTime);
  if (effectComplete) effectComplete->SetActive(false);
  // Lifted before the win screen opens, so the mask does not remain on the board behind it.
  if (operateMask) operateMask->SetActive(false);
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowCollectionInterAd(END_INTER, END_INTER, END_INTER);
  CollectionAnalytics::Screen("activity_win_scr", SOURCE);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::CollectionChallengeWin, _activityPlayer);
}

scene::Node* CollectionBlockBoardUI::GetExportUIView(ExportUI ui, const std::any& argument) const {
  switch (ui) {
    case ExportUI::PLAYPAGE_ROTATE_IMG_ROOT: return rotateImgRoot.Get();
    // No score panel and no puzzle here.
    case ExportUI::PLAYPAGE_SCORE_PROCESS_HANDLER:
    case ExportUI::PLAYPAGE_PUZZLE_ICON:
    case ExportUI::HomePage_PUZZLE_BTN:
    case ExportUI::BlockBoard_PUZZLE_BTN: return nullptr;
    default: return BlockBoardBase::GetExportUIView(ui, argument);
  }
}

void CollectionBlockBoardUI::GameFailed(bool) {
  // Stops the play clock first, as in the handler for a finished challenge.
  _isGameEnd = true;
  CollectionAnalytics::Screen("activity_fail_scr", SOURCE);
  AudioPlayer::PlayAudio(GameAudioType::Ending);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::CollectionChallengeFail, _activityPlayer);
  if (BoardPanel* panel = Panel()) panel->PlayNoMovesGrayAnim();
}

void CollectionBlockBoardUI::OnRestartBtnClicked() {
  CollectionAnalytics::Click("restart_btn", SOURCE);
  if (_activityPlayer)
    CollectionAnalytics::SendGameEnd(*_activityPlayer, "restart_btn", BlockManager::Instance().CurScore);
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::RestartBtn);
}

void CollectionBlockBoardUI::OnBackBtnClicked() {
  CollectionAnalytics::Click("back_btn", SOURCE);
  DragManager::Instance().OnApplicationPause();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The activity screen is opened before this board closes, in the same order as in OnBackClicked
  // below.
  ui->Show(UIType::CollectionActivityBoard, _activityPlayer);
  ui->Close(UIType::CollectionBlockBoard);
}

void CollectionBlockBoardLogic::OnShow(bool reshow) {
  // The pointer form of any_cast gives null when the argument holds another type, so a show
  // without a player is no error; the running activity's player then steps in.
  if (auto* p = std::any_cast<CollectionActivityPlayer*>(&_arg)) activityPlayer = *p;
  if (!activityPlayer) activityPlayer = CollectionActivityManager::Player();
  // Set before the base call, so that whatever the base starts on the view finds the player in
  // place.
  if (auto* view = GetNode()->Get<CollectionBlockBoardUI>()) view->SetActivityPlayer(activityPlayer);
  BlockBoardLogicBase::OnShow(reshow);
  if (auto* view = GetNode()->Get<CollectionBlockBoardUI>()) view->LoadItemSpritesOnBoardImage();
}

// Does for the system back action what the back button does, without the click event. It returns
// true on every path, even when the screen is not open or there is no UI manager.
bool CollectionBlockBoardLogic::OnBackClicked() {
  if (!IsOpened()) return true;
  DragManager::Instance().OnApplicationPause();
  UIManager* ui = UIManager::Instance();
  if (!ui) return true;
  ui->Show(UIType::CollectionActivityBoard, activityPlayer);
  ui->Close(UIType::CollectionBlockBoard);
  return true;
}

}  // namespace tessgrid
