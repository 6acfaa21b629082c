// The local stand-in for the game's servers. Each service lives in its own file and adds its
// routes in one registration function, listed once in main.cpp.
#pragma once
#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tessgrid::server {

struct ServerContext {
  std::filesystem::path dataDir;   // what the services serve and keep
  std::filesystem::path builtDir;  // the content made by the build, beside the program
};

using RegisterFn = void (*)(httplib::Server& server, const ServerContext& context);

// A file under `root` named by a request path, or nothing when the path would leave it.
std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root, const std::string& relative);
std::optional<std::string> ReadFile(const std::filesystem::path& path);

void RegisterExperimentService(httplib::Server& server, const ServerContext& context);
void RegisterContentService(httplib::Server& server, const ServerContext& context);
void RegisterConfigService(httplib::Server& server, const ServerContext& context);
void RegisterJigsawService(httplib::Server& server, const ServerContext& context);
void RegisterFeedbackService(httplib::Server& server, const ServerContext& context);
void RegisterRankService(httplib::Server& server, const ServerContext& context);
void RegisterActivityService(httplib::Server& server, const ServerContext& context);
void RegisterSocialService(httplib::Server& server, const ServerContext& context);

}  // namespace tessgrid::server
