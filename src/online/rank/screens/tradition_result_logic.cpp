/*
 * Fills and runs a classic result dialog: the final score, a picture of the finished board, copies
 * of the leftover pieces and a jigsaw tip. OnCreateResult looks up the widgets, and later steps
 * check them for null because a lookup may come back empty. FillResult decides
 * _canShowLeaderBoard, which OnMainShown reads for the title and the effects, so it has to run
 * first. Both ways into a next game, StartNextGame and the jigsaw tip, pass the score to EndGame
 * and then call RestartGame. OnClose drops the bus handler and stops the tip's tweens.
 */
#include "online/rank/screens/tradition_result_logic.h"

#include <string>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/screens/result_logic.h"
#include "board/screens/traditional_block_board.h"
#include "board/view/board_image.h"
#include "board/view/draggable.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/save/game_info.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "screens/screens_hooks.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "ending_scr";
constexpr const char* INTER_POSITION = "end_game_inter";

// Gives an empty Ref both when the path finds no node and when the node lacks a T.
template <class T>
scene::Ref<T> Find(const scene::Node& root, std::string_view path) {
  scene::Node* n = root.Find(path);
  return scene::Ref<T>(n ? n->Get<T>() : nullptr);
}

// Null without a UI manager, and also when the logic returned is absent or of another type, since
// dynamic_cast yields null for both.
TraditionalBlockBoardLogic* ClassicBoard() {
  UIManager* ui = UIManager::Instance();
  return ui ? dynamic_cast<TraditionalBlockBoardLogic*>(ui->GetShowingUILogic(UIType::TraditionalBlockBoard)) : nullptr;
}
}  // namespace

void TraditionResultLogic::OnCreateResult() {
  scene::Node& root = *GetNode();
  currentScoreText = Find<widgets::Text>(root, "Dialog/Panel/Body/Score");
  titleText = Find<widgets::Text>(root, "Dialog/Panel/Ribbon/Title");
  boardSnapshot = Find<BoardImage>(root, "Dialog/Panel/Body/Board/Snapshot");
  blocksRootTransform = scene::Ref<scene::Node>(root.Find("Dialog/Panel/Body/Blocks"));
  jigsawTipGO = scene::Ref<scene::Node>(root.Find("Dialog/Panel/Body/JigsawTip"));
  jigsawTipBtn = Find<UIButton>(root, "Dialog/Panel/Body/JigsawTip");
  jigsawTipText = Find<widgets::Text>(root, "Dialog/Panel/Body/JigsawTip/Face/Text");
  jigsawTipImg = Find<widgets::Image>(root, "Dialog/Panel/Body/JigsawTip/Face/Picture/Image");
  jigsawTipSlider = Find<widgets::Slider>(root, "Dialog/Panel/Body/JigsawTip/Bar");
  breakRecordEffectGO = scene::Ref<scene::Node>(root.Find("Record"));
  lightGO = scene::Ref<scene::Node>(root.Find("Dialog/Panel/Glow"));
  // Both stay hidden until OnMainShown knows whether this result earns them.
  for (scene::Node* n : {breakRecordEffectGO.Get(), lightGO.Get()})
    if (n) n->SetActive(false);
  // The bar counts in percent, so UpdateJigsawTip multiplies its 0 to 1 fraction by 100.
  if (jigsawTipSlider) jigsawTipSlider->SetRange(0, 100);
}

void TraditionResultLogic::AddResultEvents() {
  OnClick(jigsawTipBtn, [this] { OnJigsawTipBtnClicked(); });
  // The handler keeps a Ref instead of this and checks it on each broadcast, so a call after the
  // component is gone does nothing.
  scene::Ref<TraditionResultLogic> self(this);
  EventBus::Register(this, GameEventDef::BroadcastLastBoardImage, [self](const std::any& data) {
    if (TraditionResultLogic* s = self.Get()) s->GetLastBoardImage(data);
  });
}

void TraditionResultLogic::GetLastBoardImage(const std::any& data) {
  // The pointer form of any_cast returns null on a type mismatch instead of throwing. The payload
  // has to be exactly a scene::Ref<BoardImage>; anything else is ignored.
  const auto* image = std::any_cast<scene::Ref<BoardImage>>(&data);
  if (image && image->Get() && boardSnapshot) image->Get()->CopyTo(*boardSnapshot);
}

void TraditionResultLogic::FillResult() {
  BlockManager& mgr = BlockManager::Instance();
  const bool newBest = mgr.CreateBestRecord() && mgr.AlreadyPlayBestEffect();
  // A first game counts even without a new best, but neither case does outside Tradition mode.
  _canShowLeaderBoard =
      (newBest || GameInfo::Instance().NewGameCount == 1) && BoardContext::Get().currentMode == EGameMode::Tradition;
  // Without a broadcast picture, the board as it stands is the picture.
  if (TraditionalBlockBoardLogic* board = ClassicBoard(); board && boardSnapshot && board->View()) {
    scene::Node* cells = board->View()->GetNode()->FindDeep("Cells");
    if (BoardImage* image = cells ? cells->Get<BoardImage>() : nullptr) image->CopyTo(*boardSnapshot);
  }
}

bool TraditionResultLogic::IsShowLeaderBoard() const {
  return _canShowLeaderBoard;
}

void TraditionResultLogic::OnMainShown() {
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowTraditionInterAd(INTER_POSITION, INTER_POSITION, INTER_POSITION);
  EventBus::CallDelayed(GameEventDef::NoMoreMovingEnd, NO_MORE_MOVING_END_DELAY_MS);
  for (scene::Node* n : {breakRecordEffectGO.Get(), lightGO.Get()})
    if (n) n->SetActive(_canShowLeaderBoard);
  if (currentScoreText) currentScoreText->SetText(std::to_string(BlockManager::Instance().CurScore));
  SetTerm(titleText ? titleText->GetNode() : nullptr, _canShowLeaderBoard ? "ui_result_title_3" : "ui_result_title_2");
  UpdateBlocks();
  UpdateJigsawTip();
}

void TraditionResultLogic::UpdateBlocks() {
  scene::Node* root = blocksRootTransform.Get();
  TraditionalBlockBoardLogic* board = ClassicBoard();
  // These checks come before the clearing loop, so without a board the copies already in the slots
  // stay.
  if (!root || !board || !board->View()) return;
  while (root->ChildCount() > 0) root->Child(0)->Destroy();
  for (Draggable* piece : board->View()->GetAllDraggables()) {
    // Pieces that are not active in the hierarchy get no copy.
    if (!piece || !piece->GetNode()->ActiveInHierarchy()) continue;
    scene::Node* copy = piece->GetNode()->Instantiate(root);
    copy->SetPosition({0, 0});
    copy->SetScale({PIECE_SCALE, PIECE_SCALE});
    // The copies are only for show, so they must take neither drags nor hits.
    if (auto* d = copy->Get<Draggable>()) d->SetNoninteractive();
    copy->SetHittable(false);
  }
}

void TraditionResultLogic::UpdateJigsawTip() {
  JigsawManager* jigsaw = JigsawManager::Instance();
  if (!jigsawTipGO) return;
  // A refresh stops the earlier tweens first; otherwise an old and a new one would both write to
  // the same bar or button.
  if (_tipFill) _tipFill->Kill();
  if (_tipPulse) _tipPulse->Kill();
  if (!jigsaw || jigsaw->GetAllLevelCount() == 0) {
    jigsawTipGO->SetActive(false);
    return;
  }
  auto fillTo = [this](float value, std::function<void()> then) {
    if (!jigsawTipSlider) return;
    // The tween outlives this call, so its setter holds its own Ref to the slider and checks it at
    // each step.
    scene::Ref<widgets::Slider> slider = jigsawTipSlider;
    const float from = slider->Value();
    auto set = [slider](float v) {
      if (widgets::Slider* s = slider.Get()) s->SetValue(v, false);
    };
    _tipFill = anim::ValueOn<float>(*slider->GetNode(), set, from, value, static_cast<float>(TIP_FILL_SECONDS));
    _tipFill->SetEase(anim::Ease::OutQuad);
    if (then) _tipFill->onComplete.connect(then);
  };
  i18n::Localization& l = i18n::Localization::Get();
  if (jigsaw->GetPlayableCount() != 0) {
    _canClickJigsawTip = true;
    jigsawTipGO->SetActive(true);
    if (jigsawTipText) jigsawTipText->SetText(l.Translate("ui_endgame_tips2"));
    const int level = jigsaw->GetFirstUnlockedJigsaw();
    if (jigsawTipImg) JigsawHelper::SetJigsawSprite(jigsawTipImg.Get(), level);
    // A picture unlocked during this game fills the bar from 0 and pulses when full; an older one
    // starts full and pulses at once. With 3 unlocked at the start, level 4 takes the first path
    // and level 3 the second.
    if (jigsaw->GetUnlockedCountWhenTraditionGameStart() < level) {
      if (jigsawTipSlider) jigsawTipSlider->SetValue(0, false);
      scene::Ref<TraditionResultLogic> self(this);
      fillTo(100, [self] {
        if (TraditionResultLogic* s = self.Get()) s->StartTipPulse();
      });
    } else {
      if (jigsawTipSlider) jigsawTipSlider->SetValue(100, false);
      StartTipPulse();
    }
    return;
  }
  const int n = jigsaw->GetUnlockCount();
  // With every picture unlocked there is no level n + 1 to ask about, so the tip is hidden before
  // the lookups below.
  if (n == jigsaw->GetAllLevelCount()) {
    jigsawTipGO->SetActive(false);
    return;
  }
  _canClickJigsawTip = false;
  jigsawTipGO->SetActive(true);
  if (jigsawTipImg) JigsawHelper::SetJigsawSprite(jigsawTipImg.Get(), n + 1);
  if (jigsawTipText)
    jigsawTipText->SetText(l.Format("ui_endgame_tips1", {std::to_string(jigsaw->GetLevelUnlockedRemainScore(n + 1))}));
  // The bar spans only the stretch between two unlock scores. With low 1000, high 3000 and a total
  // of 1500, part is 500 / 2000 = 0.25 and the bar fills to 25. Equal scores would divide by zero,
  // so they count as full.
  const int low = jigsaw->GetLevelUnlockedScore(n), high = jigsaw->GetLevelUnlockedScore(n + 1);
  const float part =
      high > low ? static_cast<float>(jigsaw->GetTotalScore() - low) / static_cast<float>(high - low) : 1;
  if (jigsawTipSlider) jigsawTipSlider->SetValue(0, false);
  // The clamp keeps a total outside low to high within the bar's range.
  fillTo(std::clamp(part, 0.0f, 1.0f) * 100, nullptr);
}

void TraditionResultLogic::StartTipPulse() {
  if (!jigsawTipBtn) return;
  scene::Node& button = *jigsawTipBtn->GetNode();
  _tipPulse = anim::ScaleTo(button, {PULSE_SCALE, PULSE_SCALE}, static_cast<float>(PULSE_SECONDS));
  // Yoyo with endless loops shrinks the button and grows it back until the tween is killed, by
  // UpdateJigsawTip or OnClose.
  _tipPulse->SetEase(anim::Ease::InSine)
      .SetDelay(static_cast<float>(PULSE_DELAY))
      .SetLoops(anim::Tween::INFINITE, anim::LoopType::Yoyo);
}

void TraditionResultLogic::OnJigsawTipBtnClicked() {
  // Taps count only while a picture is playable, and not once the dialog is exiting, so a late tap
  // cannot end and restart the game again.
  if (!_canClickJigsawTip || Exiting()) return;
  JigsawManager* jigsaw = JigsawManager::Instance();
  if (!jigsaw) return;
  const int level = jigsaw->GetFirstUnlockedJigsaw();
  BlockManager& mgr = BlockManager::Instance();
  // EndGame takes the finished game's score, so it must run before RestartGame starts another.
  GameInfo::Instance().EndGame(mgr.CurScore, mgr.BestScore(), false);
  mgr.RestartGame(StartGameSource::EndingScr);
  if (ScreensHooks::startJigsaw) ScreensHooks::startJigsaw(level);
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::TraditionResult);
}

void TraditionResultLogic::StartNextGame(bool fromButton) {
  BlockManager& mgr = BlockManager::Instance();
  // The click is reported only for a press of the button, the screen change in either case.
  if (fromButton) AnalyticsBtnClick::ClickBtn("restart_btn", SOURCE);
  AnalyticsScrShow::ShowScr("main_scr", SOURCE);
  GameInfo::Instance().EndGame(mgr.CurScore, mgr.BestScore(), false);
  mgr.RestartGame(StartGameSource::EndingScr);
}

void TraditionResultLogic::OnClose() {
  ResultBase::OnClose();
  EventBus::Unregister(this);
  if (_tipFill) _tipFill->Kill();
  if (_tipPulse) _tipPulse->Kill();
}

}  // namespace tessgrid
