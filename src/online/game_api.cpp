/*
 * Turns calls on the game's API into typed JSON requests. The arguments fill a request record,
 * ObjectToBytes writes it as the body, and HttpClient sends it and hands the decoded, bounded
 * answer to the callback. Both services are function-local statics, because a pending answer still
 * holds a pointer to the client that sent it.
 */
#include "online/game_api.h"

#include <utility>

#include "engine/text/text_cut.h"

#include "online/auth2_manager.h"

namespace tessgrid {

namespace {

// With no server set the base is empty and this yields just "/rank"; Send leaves such a request to
// the transport to refuse.
std::string Endpoint(const char* path) {
  return HttpClient::SERVER_URL() + "/" + path;
}

}  // namespace

// Cleaning comes before cutting, so characters that PlainName drops do not use up the sixteen.
std::string BoundName(std::string_view name) {
  return text::CutAtBoundary(PlainName(name), MAX_NAME_CHARS);
}

std::string BoundAvatar(std::string avatar) {
  if (avatar.size() > MAX_AVATAR_TEXT_BYTES) return {};
  return avatar;
}

AuthService& AuthService::Default() {
  static AuthService service;
  return service;
}

void AuthService::SignIn(const std::string& idToken, const std::string& loginType, Callback<ResponseAuth> callback) {
  Post<ResponseAuth>(Endpoint("sign_in"), ObjectToBytes(RequestSignIn{loginType, idToken}), std::move(callback));
}

void AuthService::SignInWEXU(const std::string& wexu, Callback<ResponseAuth> callback) {
  Post<ResponseAuth>(Endpoint("wexu_sign_in"), ObjectToBytes(RequestWEXU{wexu}), std::move(callback));
}

void AuthService::PostUserInfo(const std::string& name, const std::string& avatar, std::int32_t highest,
                               Callback<User> callback) {
  Post<User>(
      Endpoint("user_info"), ObjectToBytes(User{name, avatar, "", highest}),
      [callback = std::move(callback)](EState state, const std::string& message, const std::optional<User>& data) {
        if (callback) callback(state, message, data);
        // The signed-in user now carries the profile the server keeps.
        if (state != EState::Success || !data) return;
        // Looked up when the answer comes, not when the request leaves, as the handler may have
        // changed by then.
        if (Auth2Manager* auth = Auth2Manager::Instance())
          if (Auth2Handler* handler = auth->CurrentHandlerObj()) handler->Update(data->user_name, data->avatar);
      });
}

void AuthService::UpdateFriends(const std::string& token, Callback<ResponseEmpty> callback) {
  Post<ResponseEmpty>(Endpoint("update_friends"), ObjectToBytes(RequestFacebook{token}), std::move(callback));
}

RankService& RankService::Default() {
  static RankService service;
  return service;
}

void RankService::UpdateScore(std::int32_t score, Callback<ResponseEmpty> callback) {
  Post<ResponseEmpty>(Endpoint("rank"), ObjectToBytes(RequestUpload{score}), std::move(callback));
}

void RankService::GetRank(Callback<ResponseRank> callback) {
  Get<ResponseRank>(Endpoint("rank"), std::move(callback));
}

}  // namespace tessgrid
