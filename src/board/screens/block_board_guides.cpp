// The guides a board screen offers as a game starts: the weekly puzzle reminder, the Jigsaw,
// IQ and friends guides. The screens decide the order; these decide whether each may open.

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/board_context.h"
#include "board/screens/block_board_base.h"
#include "core/ui/ui_manager.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "online/friend_system.h"

namespace tessgrid {

// At most two showing windows leave room for a guide, and a third is accepted only while Setting
// or Result is open. With Result among three windows the answer is true; with Result among four it
// is false. A missing UI manager counts as no room.
bool BlockBoardBase::GuideRoomFree() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  int showing = ui->ShowingUINum();
  if (showing < 3) return true;
  return showing == 3 && (ui->IsUiOpened(UIType::Setting) || ui->IsUiOpened(UIType::Result));
}

bool BlockBoardBase::ShowPuzzleGuide() {
  PuzzleManager* puzzle = PuzzleManager::Instance();
  if (BoardContext::Get().playingDc || !puzzle || !puzzle->IsPuzzleUnlocked() || !GuideRoomFree()) return false;
  return puzzle->ShowGuideInEnding();
}

bool BlockBoardBase::ShowJigsawGuide(const char* source, bool afterSecondGame) {
  JigsawManager* jigsaw = JigsawManager::Instance();
  if (BoardContext::Get().playingDc || !jigsaw || !jigsaw->IsJigsawUnlocked() || !GuideRoomFree()) return false;
  // With the threshold test on, a call flagged afterSecondGame is held back until the new-game
  // count reaches 2: a count of 1 returns false here, a count of 2 goes on to the guide.
  if (afterSecondGame && GameABTest::IsNewJigsawThresholdTest() && GameInfo::GetTraditionNewGameCount() <= 1)
    return false;
  return jigsaw->ShowGuide(source);
}

bool BlockBoardBase::ShowIqGuide(const char* source) {
  IqGameManager* iq = IqGameManager::Instance();
  if (BoardContext::Get().playingDc || !iq || !iq->IsUnlocked() || iq->IsGuideShown() || !GuideRoomFree()) return false;
  // Marked before the window is requested; the IsGuideShown test above is what turns repeat calls
  // away.
  iq->SetGuideShown();
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::IqGuide);
  if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("iq_dlg", source, "auto");
  return true;
}

bool BlockBoardBase::ShowFriendSystemGuide(const char* source) {
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  // The state check runs first, so the unlocked and shown flags are read after it. Unlike the
  // other guides, this one looks at neither playingDc nor GuideRoomFree.
  friends.CheckFriendSystemState();
  if (!friends.IsFriendSystemUnlocked() || friends.IsGuideShown()) return false;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::FriendSystemGuide);
  if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("friends_dlg", source, "auto");
  return true;
}

}  // namespace tessgrid
