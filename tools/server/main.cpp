// tessgrid-server: the game's servers in miniature, for development and tests. It listens on
// 127.0.0.1 only and prints its address as its first line.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "../cli_options.h"
#include "service.h"

namespace {

// Every service, registered once here.
constexpr tessgrid::server::RegisterFn SERVICES[] = {
    &tessgrid::server::RegisterExperimentService,
    &tessgrid::server::RegisterJigsawService,  // before the content service, which takes every other path
    &tessgrid::server::RegisterContentService,    &tessgrid::server::RegisterConfigService,
    &tessgrid::server::RegisterFeedbackService,   &tessgrid::server::RegisterRankService,
    &tessgrid::server::RegisterActivityService,   &tessgrid::server::RegisterSocialService,
};

httplib::Server* g_server = nullptr;

constexpr std::size_t WORKERS = 256;
constexpr time_t IDLE_SECONDS = 2;
constexpr time_t WRITE_SECONDS = 5;
// Beyond any request the game sends: the feedback form's 8,000 bytes, URL-encoded, is the largest.
constexpr std::size_t MAX_BODY_BYTES = 64 << 10;

void Stop(int) {
  if (g_server) g_server->stop();
}

// Where the server keeps its data when no folder is given: beside the game's, never the
// folder it happens to be started from.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tessgrid-server";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/tessgrid-server";
  return {};
}

}  // namespace

static int Run(int argc, char** argv) {
  constexpr const char* NAME = "tessgrid-server";
  CLI::App app{"tessgrid-server: local stand-ins for the game's servers"};
  app.name(NAME);
  int port = 0;
  std::string dataDir;
  app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", dataDir,
                 "folder of the served configuration and content, made when missing "
                 "(default $XDG_DATA_HOME/tessgrid-server, else ~/.local/share/tessgrid-server)");
  if (auto code = tessgrid::tooling::ParseOptions(app, argc, argv, NAME)) return *code;
  std::filesystem::path folder = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  if (folder.empty())
    return tessgrid::tooling::BadOption(NAME, "no --data-dir, and neither XDG_DATA_HOME nor HOME is set");
  std::error_code ec;
  folder = std::filesystem::absolute(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder))
    return tessgrid::tooling::BadOption(
        NAME, "--data-dir " + folder.string() + " is not a folder that can be made" + (ec ? ": " + ec.message() : ""));

  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  tessgrid::server::ServerContext context{folder,
                                          ec ? std::filesystem::path() : self.parent_path() / "data" / "served"};
  httplib::Server server;
  // A connection that sends nothing, or stops halfway, is closed after a short wait, and there
  // are workers enough that such connections cannot hold every one while they wait.
  server.new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
  server.set_read_timeout(IDLE_SECONDS);
  server.set_keep_alive_timeout(IDLE_SECONDS);
  server.set_write_timeout(WRITE_SECONDS);
  server.set_payload_max_length(MAX_BODY_BYTES);
  for (auto registerService : SERVICES) registerService(server, context);

  int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "tessgrid-server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("http://127.0.0.1:%d\n", bound);
  std::fflush(stdout);
  g_server = &server;
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  server.listen_after_bind();
  return 0;
}

// A failure the tool does not foresee (a folder it cannot read, say) ends it with a message.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessgrid-server: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "tessgrid-server: stopped by an unknown failure\n");
  }
  return 1;
}
