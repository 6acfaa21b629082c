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

template <class T>
scene::Ref<T> Part(scene::Node* root, const char* path) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}
scene::Ref<scene::Node> NodeAt(scene::Node* root, const char* path) {
  return scene::Ref<scene::Node>(root ? root->Find(path) : nullptr);
}
float Between(float a, float b) {
  return std::uniform_real_distribution<float>(a, b)(Context::Get().random);
}
int ItemsOf(int kind) {
  return kind == BlockItemRewardManager::AdvancedItem       ? CollectionActivityDefine::AdvancedRewardCount
         : kind == BlockItemRewardManager::IntermediateItem ? CollectionActivityDefine::IntermediateRewardCount
                                                            : CollectionActivityDefine::ElementaryRewardCount;
}
}  // namespace

void CollectionBlockBoard::OnCreated() {
  BlockBoardBase::OnCreated();
  scene::Node* root = GetNode();
  _titleText = Part<widgets::Text>(root, "Top/Goal/Title");
  _progressText = Part<widgets::Text>(root, "Top/Goal/Progress");
  _itemImg = Part<widgets::Image>(root, "Top/Goal/Icon");
  _activityNameGO = NodeAt(root, "Top/Name");
  _activityNameText = Part<widgets::Text>(root, "Top/Name/Text");
  _targetTransform = NodeAt(root, "Top/Goal/Icon");
  _collectionItemTemplate = NodeAt(root, "FlyItem");
  _flyLayer = NodeAt(root, "Fly");
  _effectComplete = NodeAt(root, "Complete");
  _operateMask = NodeAt(root, "OperateMask");
  _newGameHintGO = NodeAt(root, "NewGameHint");
  _rotateUi = Part<BlockBoardRotateUi>(root, "Rotate");
  _restartBtn = Part<UIButton>(root, "Top/Restart");
  _backBtn = Part<UIButton>(root, "Top/Back");
  if (_restartBtn) _clicks.push_back(_restartBtn->OnClickAsObservable().connect([this] { OnRestart(); }));
  if (_backBtn) _clicks.push_back(_backBtn->OnClickAsObservable().connect([this] { OnBack(); }));
  if (GameAdManager* ads = GameAdManager::Instance()) ads->CheckBannerAd();
}

void CollectionBlockBoard::OnDestroyed() {
  BlockBoardBase::OnDestroyed();
  for (auto& c : _clicks) c.disconnect();
  EventBus::Unregister(this);
  _flights.CancelAll();
  _pass.CancelAll();
}

void CollectionBlockBoard::OnEnterMode() {
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) {
    rotate->UpdateRotateMode();
    rotate->UpdateRotateItemCount();
  }
}

void CollectionBlockBoard::OnExitMode() {
  // The first-rotate hint belongs to the board it was shown on.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CancelFirstRotateTutorial();
  _flights.CancelAll();
  _pass.CancelAll();
  EventBus::Unregister(this);
}

void CollectionBlockBoard::AddModeEvents() {
  EventBus::Register(this, GameEventDef::CollectionEffectStart, [this](const std::any& payload) {
    if (const auto* args = PayloadAs<CollectionEffectArgs>(payload)) PlayCollectionEffect(*args);
  });
  EventBus::Register(this, GameEventDef::CollectionChallengeFinished, [this](const std::any&) {
    _isGameEnd = true;
    _pass.Start(PassEffect());
  });
}

void CollectionBlockBoard::LoadItemSpritesOnBoardImage() {
  if (!_activityPlayer) return;
  const ElementSprite& sprites = _activityPlayer->GetElementSprite();
  BoardImage* normal = nullptr;
  BoardImage* grey = nullptr;
  if (scene::Node* n = Find("Board/Cells")) normal = n->Get<BoardImage>();
  if (scene::Node* n = Find("Board/Grey")) grey = n->Get<BoardImage>();
  for (int kind = 5; kind <= 7; ++kind) {
    int index = BoardImage::ImageIndexElementaryScissor + (kind - 5);
    if (normal && !sprites.CanPut(kind).empty()) normal->SetSpriteContent(sprites.CanPut(kind), index);
    if (grey && !sprites.CantPut(kind).empty()) grey->SetSpriteContent(sprites.CantPut(kind), index);
  }
}

void CollectionBlockBoard::Update(float dt) {
  if (!_isGameEnd && _activityPlayer && Entered()) _activityPlayer->UpdateChallengeCostTime(dt);
}

void CollectionBlockBoard::RefreshGameGrid(const GameGrid& grid) {
  StopDragToHolderTutorial();
  if (BoardPanel* panel = Panel()) panel->RefreshCollectionBoardPanel(grid);
}

void CollectionBlockBoard::OnNewGameEnd() {
  if (_operateMask) _operateMask->SetActive(false);
  if (_newGameHintGO) _newGameHintGO->SetActive(false);
  if (_effectComplete) _effectComplete->SetActive(false);
  _pass.CancelAll();
  BlockBoardBase::OnNewGameEnd();
  if (_activityNameGO) _activityNameGO->SetActive(true);
  if (_activityNameText) _activityNameText->SetText("");
  if (_activityPlayer) {
    if (_titleText) _titleText->SetText(_activityPlayer->GetNameLanguage());
    _targetCount = _activityPlayer->GetCurrentChallengeLevelConfig().TargetCount;
    ActivityHelper::LoadSpriteAndSetToImage(
        _activityPlayer->Switch.ResRoot() + CollectionActivityDefine::ItemSpriteName, _activityPlayer->Switch.Variant(),
        _itemImg.Get());
    _activityPlayer->ResetChallengeCostTime();
  }
  UpdateProgressText();
  _isGameEnd = false;
}

void CollectionBlockBoard::UpdateProgressText() {
  int collected = _activityPlayer ? _activityPlayer->GetItemCollectedInCurrentChallenge() : 0;
  if (_progressText) _progressText->SetText(std::to_string(collected) + "/" + std::to_string(_targetCount));
}

void CollectionBlockBoard::OnScoreActionEnd() {
  StopDragToHolderTutorial();
}

void CollectionBlockBoard::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                           const LineFlags& boxes) {
  BoardPanel* panel = Panel();
  if (!panel) return;
  panel->ClearStarEffectCache();
  panel->PlayClearEffect(count, rows, columns, boxes);
  // Each element the clear took flies to the counter; the rules have counted it already.
  for (const PaidItem& item : BlockItemRewardManager::Instance().LastPaid()) {
    if (item.kind < BlockItemRewardManager::ElementaryItem || item.kind > BlockItemRewardManager::AdvancedItem)
      continue;
    CollectionEffectArgs args;
    args.CollectionCount = ItemsOf(item.kind);
    args.StartPosition = panel->GetBlockWorldPosition(item.row, item.column);
    args.InstantiateParent = _flyLayer.Get();
    EventBus::Call(GameEventDef::CollectionEffectStart, args);
  }
  CoolEffect::LastClearCount = count;
  PlayCore* core = BlockManager::Instance().Core();
  const int streak = core ? core->Streak : 0;
  ProcessClearEvents(count, streak, 0);
  BoardEffectHandler::PlayClearEffect(count, streak);
}

void CollectionBlockBoard::PlayCollectionEffect(const CollectionEffectArgs& args) {
  scene::Node* target = _targetTransform.Get();
  if (!target || !args.InstantiateParent || !_collectionItemTemplate) {
    UpdateProgressText();
    return;
  }
  _flights.Start(Flight(args, target->WorldPosition()));
}

Task CollectionBlockBoard::Flight(CollectionEffectArgs args, glm::vec2 end) {
  auto finished = std::make_shared<int>(0);
  scene::Ref<scene::Node> parent(args.InstantiateParent);
  std::string sprite;
  for (int i = 0; i < args.CollectionCount; ++i) {
    scene::Node* layer = parent.Get();
    scene::Node* proto = _collectionItemTemplate.Get();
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
    glm::vec2 scale = proto->Scale();
    item->SetScale({0, 0});
    anim::ScaleTo(*item, scale, FlyGrowTime);
    glm::vec2 mid = layer->WorldToLocal(args.StartPosition + glm::vec2(Between(-9, 9), Between(-3, 3)));
    auto path = anim::PathTo(*item, {start, mid, stop}, anim::PathKind::Smooth, FlyTime);
    path->SetEase(anim::Ease::InQuad);
    scene::Ref<scene::Node> flying(item);
    path->onComplete.connect([flying, finished] {
      if (scene::Node* n = flying.Get()) n->Destroy();
      ++*finished;
    });
    co_await Seconds(FlyDelay);
  }
  int count = args.CollectionCount;
  auto arrived = [finished, count] { return *finished >= count; };
  co_await Until(arrived);
  UpdateProgressText();
}

Task CollectionBlockBoard::PassEffect() {
  if (_operateMask) _operateMask->SetActive(true);
  co_await Seconds(PassMaskTime);
  AudioPlayer::PlayAudio(GameAudioType::NewRecord);
  if (scene::Node* fx = _effectComplete.Get()) {
    fx->SetActive(true);
    if (auto* clip = fx->Get<anim::ClipComponent>()) clip->GetAnimator().Play("levelComplete");
  }
  co_await Seconds(PassDialogTime - PassMaskTime);
  if (_effectComplete) _effectComplete->SetActive(false);
  if (_operateMask) _operateMask->SetActive(false);
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowCollectionInterAd(END_INTER, END_INTER, END_INTER);
  CollectionAnalytics::Screen("activity_win_scr", SOURCE);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::CollectionChallengeWin, _activityPlayer);
}

void CollectionBlockBoard::GameFailed(bool) {
  _isGameEnd = true;
  CollectionAnalytics::Screen("activity_fail_scr", SOURCE);
  AudioPlayer::PlayAudio(GameAudioType::Ending);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::CollectionChallengeFail, _activityPlayer);
  if (BoardPanel* panel = Panel()) panel->PlayNoMovesGrayAnim();
}

void CollectionBlockBoard::OnRestart() {
  CollectionAnalytics::Click("restart_btn", SOURCE);
  if (_activityPlayer)
    CollectionAnalytics::SendGameEnd(*_activityPlayer, "restart_btn", BlockManager::Instance().CurScore);
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::RestartBtn);
}

void CollectionBlockBoard::OnBack() {
  CollectionAnalytics::Click("back_btn", SOURCE);
  DragManager::Instance().CancelAll();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Show(UIType::CollectionActivityBoard, _activityPlayer);
  ui->Close(UIType::CollectionBlockBoard);
}

void CollectionBlockBoardLogic::OnShow(bool reshow) {
  if (auto* p = std::any_cast<CollectionActivityPlayer*>(&_arg)) activityPlayer = *p;
  if (!activityPlayer) activityPlayer = CollectionActivityManager::Player();
  if (auto* view = GetNode()->Get<CollectionBlockBoard>()) view->SetActivityPlayer(activityPlayer);
  BlockBoardLogicBase::OnShow(reshow);
  if (auto* view = GetNode()->Get<CollectionBlockBoard>()) view->LoadItemSpritesOnBoardImage();
}

bool CollectionBlockBoardLogic::OnBackClicked() {
  if (!IsOpened()) return true;
  DragManager::Instance().CancelAll();
  UIManager* ui = UIManager::Instance();
  if (!ui) return true;
  ui->Show(UIType::CollectionActivityBoard, activityPlayer);
  ui->Close(UIType::CollectionBlockBoard);
  return true;
}

}  // namespace tessgrid
