/*
 * Passes the screens' leaderboard calls on to `RankManager`, mostly with a callback that raises
 * the matching static event. An answer can come long after the call, or within it when held boards
 * or an early error suffice. While no manager exists a call does nothing and raises nothing, so a
 * screen cannot count on an answer.
 */
#include "online/rank/rank_logic_handler.h"

#include "board/rules/block_manager.h"
#include "online/rank/rank_manager.h"

namespace tessgrid {

namespace {

int ClassicBest() {
  return BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
}

// The callback keeps a reference to the event, which is sound because the events are static
// members and outlive a pending request. A local event must not be passed here.
RankManager::BoardsCallback RaiseOn(RankLogicHandler::BoardsEvent& event) {
  return [&event](RankBoardPtr world, RankBoardPtr friends) { event.Raise(std::move(world), std::move(friends)); };
}

RankManager::MessageCallback RaiseOn(RankLogicHandler::MessageEvent& event) {
  return [&event](const std::string& message, bool success) { event.Raise(message, success); };
}

}  // namespace

void RankLogicHandler::FetchRankData(bool isCd) {
  RankManager* m = RankManager::Instance();
  if (!m) return;
  if (isCd)
    m->FetchRankDataWithCd(RaiseOn(FetchDataListener));
  else
    m->FetchRankData(RaiseOn(FetchDataListener));
}

void RankLogicHandler::FetchRankDataInResult() {
  if (RankManager* m = RankManager::Instance()) m->FetchRankDataInResult(RaiseOn(FetchDataListener));
}

void RankLogicHandler::FetchRankDataInResultIq() {
  if (RankManager* m = RankManager::Instance()) m->FetchOldRankDataIq(RaiseOn(FetchDataListenerIq));
}

void RankLogicHandler::FetchRankDataInResultChallenge() {
  if (RankManager* m = RankManager::Instance()) m->FetchOldRankDataChallenge(RaiseOn(FetchDataListenerChallenge));
}

void RankLogicHandler::UploadFacebookId(const std::string& token) {
  if (RankManager* m = RankManager::Instance()) m->UploadFacebookId(token);
}

void RankLogicHandler::ApplyFacebookInfo(const std::string& token) {
  if (RankManager* m = RankManager::Instance())
    m->ApplyFbUserInfo(token, ClassicBest(), RaiseOn(ApplyFbUserInfoListener));
}

// `UserName()` puts the translated word for "you" in place of an empty name, so that word is what
// gets posted for a player who has not chosen one.
void RankLogicHandler::ApplyLocalInfo() {
  if (RankManager* m = RankManager::Instance()) UpdateUserInfo(m->UserName(), m->AvatarUrl, ClassicBest());
}

void RankLogicHandler::UpdateUserInfo(const std::string& name, const std::string& avatar, int bestScore) {
  if (RankManager* m = RankManager::Instance())
    m->UpdateUserInfo(name, avatar, "", bestScore, RaiseOn(UpdateUserInfoListener));
}

void RankLogicHandler::UpdateFriends(bool isDaily) {
  RankManager* m = RankManager::Instance();
  if (!m) return;
  if (isDaily)
    m->UpdateFbFriendDaily(RaiseOn(UpdateFriendsListener));
  else
    m->UpdateFbFriends(RaiseOn(UpdateFriendsListener));
}

}  // namespace tessgrid
