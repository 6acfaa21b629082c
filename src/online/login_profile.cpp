/*
 * Sends the leaderboard profile through updateUserInfo when that hook is set, and otherwise signs
 * in, posts it to the game's server and reports the outcome through Done.
 */
#include "online/login_profile.h"

#include <memory>

#include "board/rules/block_manager.h"
#include "online/auth2_manager.h"
#include "online/game_api.h"

namespace tessgrid {

namespace LoginProfile {

void Upload(const std::string& name, const std::string& avatar, int best, Done done) {
  if (updateUserInfo) return updateUserInfo(name, avatar, best, std::move(done));
  // The success and failure handlers hold this one shared callback, because done has been moved
  // from and they may run after this call has returned. An empty callback is skipped.
  auto answer = std::make_shared<Done>(std::move(done));
  auto fail = [answer](const std::string& why) {
    if (*answer) (*answer)(why, false);
  };
  if (name.empty()) return fail("the name is empty");
  Auth2Manager* auth = Auth2Manager::Instance();
  if (!auth) return fail("sign-in has not started");
  auth->WithAuth(
      EAuthWithType::UserInfo,
      [answer, fail, name, avatar, best](const AuthUserPtr&) {
        AuthService::Default().PostUserInfo(
            name, avatar, best,
            [answer, fail](EState state, const std::string& message, const std::optional<User>& data) {
              if (state != EState::Success) return fail(message.empty() ? StateName(state) : message);
              // A Success state is not enough: the answer must also carry a user with a name, or
              // the upload counts as failed.
              if (!data || data->user_name.empty()) return fail("the server kept no profile");
              if (*answer) (*answer)("", true);
            });
      },
      [fail](const FailedReason& reason) { fail(reason.ToString()); });
}

void SetAccountCreated() {
  if (setAccountCreated) setAccountCreated();
}

int BestScore() {
  return BlockManager::Instance().BestScore();
}

}  // namespace LoginProfile

}  // namespace tessgrid
