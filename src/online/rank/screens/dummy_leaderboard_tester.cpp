/*
 * Finds a label at creation, then lets Calc be run repeatedly against the current local
 * leaderboard instance, which it shares with other users of that manager.
 */
#include "online/rank/screens/dummy_leaderboard_tester.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "online/rank/dummy_leaderboard_manager.h"

namespace tessgrid {

void DummyLeaderBoardTester::OnCreated() {
  // Tries start from a board of its own, not the one the player's results built.
  DummyLeaderBoardManager::Create();
  scene::Node* n = GetNode();
  // A text on this node wins over a descendant named Text.
  widgets::Text* text = n->Get<widgets::Text>();
  if (!text)
    if (scene::Node* label = n->FindDeep("Text")) text = label->Get<widgets::Text>();
  _text = scene::Ref<widgets::Text>(text);
}

std::string DummyLeaderBoardTester::Calc() {
  DummyLeaderBoardManager* board = DummyLeaderBoardManager::Instance();
  if (!board) return {};
  DummyResult r = board->GetResult(score, oldScore);
  // Rank 5 with 900 and 800 above and 600 below gives three lines: 5, then 900,800, then 600.
  std::string out =
      fmt::format("{0}\n{1}\n{2}", r.CurrentRank, fmt::join(r.FrontPlayers, ","), fmt::join(r.BackPlayers, ","));
  // Without a label the text is still returned.
  if (widgets::Text* text = _text.Get()) text->SetText(out);
  return out;
}

}  // namespace tessgrid
