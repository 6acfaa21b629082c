// The leaderboard profile that the login dialogs make: the name and avatar chosen while the game
// runs, the upload that sends them, and what the opener of the flow is told at its end.
#pragma once
#include <functional>
#include <string>

#include "online/avatars.h"

namespace tessgrid {

// What the opener of the profile flow does once it ends; passed on unchanged through the flow.
struct LoginCallback {
  std::function<void()> SuccessCallback;
  std::function<void()> FailureCallback;
};

// What the profile dialogs share while the game runs.
struct LoginInfo {
  static constexpr const char* DEFAULT_AVATAR = Avatars::DEFAULT_AVATAR;
  static inline std::string PlayerName;
  static inline std::string PlayerAvatarId = DEFAULT_AVATAR;
  static inline int PlayerAvatarIndex = 0;
  // Read and cleared by the leaderboard screen.
  static inline bool IsComeFromDialog = false;
};

// The upload of the profile and what follows it. The leaderboard connects its own upload and
// account flag; unset, the profile is posted straight to the game's server after sign-in.
namespace LoginProfile {
using Done = std::function<void(const std::string& error, bool success)>;
inline std::function<void(const std::string& name, const std::string& avatar, int best, Done done)> updateUserInfo;
inline std::function<void()> setAccountCreated;
inline std::function<bool()> accountCreated;  // the player has a leaderboard profile
// Uploads once; `done` runs once, on a later frame, with the error text of a failure.
void Upload(const std::string& name, const std::string& avatar, int best, Done done);
void SetAccountCreated();
int BestScore();
}  // namespace LoginProfile

}  // namespace tessgrid
