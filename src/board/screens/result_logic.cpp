#include "board/screens/result_logic.h"

#include <string>

#include "board/rules/block_manager.h"
#include "board/rules/game_mode.h"
#include "core/widgets/ui_term.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void ResultLogic::OnCreateResult() {
  _newScore = scene::Ref<widgets::Text>(Bind<widgets::Text>("NewScore"));
  _bestScore = scene::Ref<widgets::Text>(Bind<widgets::Text>("BestScore"));
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_result_title_2");
}

void ResultLogic::FillResult() {
  BlockManager& mgr = BlockManager::Instance();
  if (_newScore) _newScore->SetText(std::to_string(mgr.CurScore));
  if (_bestScore) _bestScore->SetText(std::to_string(mgr.BestScore()));
}

void ResultLogic::StartNextGame(bool) {
  BlockManager::Instance().RestartGame(StartGameSource::EndingScr);
}

}  // namespace tessgrid
