#pragma once

#include <optional>
#include <string>

namespace tessgrid::desktop {

// What the social network's login window answers on this computer: "ok" logs in to one account
// kept in the data folder, "fail" (the default) says the network is not here, "cancel" is a
// player who closed the window.
enum class SocialLogin { Ok, Fail, Cancel };
std::optional<SocialLogin> ParseSocialLogin(const std::string& text);
void SetSocialLogin(SocialLogin answer);

// Installs the desktop cloud sign-in, social network and games service.
void InstallAccountStandIns();

}  // namespace tessgrid::desktop
