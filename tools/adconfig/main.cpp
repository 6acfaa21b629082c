// tessgrid-adconfig: fetches the ad configuration, the campaign information and the analytics
// event whitelist that ship with the native halves, and the game's default experiment
// configuration, before a build.
//   tessgrid-adconfig --settings settings.json --asset tools/adconfig/assets/ad_config_v5.json --out native
//   tessgrid-adconfig --settings settings.json --asset tools/adconfig/assets/abtest_config.json --out .
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "../cli_options.h"
#include "config_tools.h"
#include "engine/files.h"
#include "engine/http/http_client.h"
#include "platform/service_settings.h"

using namespace tessgrid;

// Exit codes from here: 0 for a finished or dry run, 2 when the settings or the asset cannot be
// used, 1 when the request, its answer or the writing fails. ParseOptions may end the run earlier
// with a code of its own.
static int Run(int argc, char** argv) {
  CLI::App app{"tessgrid-adconfig: fetches the configuration files of the native ad and analytics halves"};
  std::string settingsFile, assetFile, out = ".";
  bool debug = false, dryRun = false;
  app.add_option("--settings", settingsFile, "settings file with the service hosts")->required();
  app.add_option("--asset", assetFile, "the tool's asset (a JSON file)")->required();
  app.add_option("--out", out, "folder of the native halves");
  app.add_flag("--debug", debug, "ask the test hosts");
  app.add_flag("--dry-run", dryRun, "print the request address and stop");
  app.name("tessgrid-adconfig");
  if (auto code = tooling::ParseOptions(app, argc, argv, "tessgrid-adconfig")) return *code;

  std::string error;
  if (!ServiceSettings::Get().Load(settingsFile, &error)) {
    std::fprintf(stderr, "tessgrid-adconfig: %s\n", error.c_str());
    return 2;
  }
  auto assetText = files::Read(assetFile);
  // Each step runs only if the one before gave a value. A file that cannot be read leaves error
  // empty, which is why the message below falls back to "unreadable".
  auto assetJson = assetText ? Json::Parse(*assetText, &error) : std::nullopt;
  auto asset = assetJson ? adconfig::Asset::FromJson(*assetJson, &error) : std::nullopt;
  if (!asset) {
    std::fprintf(stderr, "tessgrid-adconfig: bad asset %s: %s\n", assetFile.c_str(),
                 error.empty() ? "unreadable" : error.c_str());
    return 2;
  }
  const ServiceSettings& s = ServiceSettings::Get();
  adconfig::Hosts hosts{s.adConfigHost, s.adConfigTestHost, s.analyticsConfigHost, s.analyticsConfigDevHost,
                        s.abTestConfigHost};
  // A version in the asset wins over the one in the settings. This has to happen before GetUrl,
  // which puts the version into the query.
  if (asset->appVersion.empty()) asset->appVersion = s.appVersion;
  std::string url = adconfig::GetUrl(*asset, hosts, debug);
  // Stops before the HTTP client is touched, so a dry run sends nothing.
  if (dryRun) {
    std::printf("%s\n", url.c_str());
    return 0;
  }

  http::Response answer;
  bool done = false;
  http::Request request;
  request.url = url;
  // The tool asks the hosts of its settings file, not the game's server.
  http::Client::Get().SendWithoutServer();
  // The callback writes to locals by reference, so Run must not return before it has run; the loop
  // below holds it here until done is set.
  http::Client::Get().Send(std::move(request), [&](const http::Response& r) {
    answer = r;
    done = true;
  });
  while (!done) http::Client::Get().Wait(50);
  if (!answer.Ok()) {
    // Without an error text the status stands in, such as "status 404". That temporary string
    // lives until fprintf returns, so its c_str() stays valid for the call.
    std::fprintf(stderr, "tessgrid-adconfig: request failed: %s\n",
                 answer.error.empty() ? ("status " + std::to_string(answer.status)).c_str() : answer.error.c_str());
    return 1;
  }

  std::filesystem::path target = adconfig::GetSavePath(*asset, out, debug);
  if (asset->tool == adconfig::Tool::AdConfigUpdate) {
    int written = adconfig::WriteAdConfigs(answer.body, target, &error);
    // The count alone is not enough: a refused name sets error although other files may have been
    // written. The test depends on error being empty after the steps above.
    if (written < 0 || !error.empty()) {
      std::fprintf(stderr, "tessgrid-adconfig: %s\n", error.c_str());
      return 1;
    }
    std::printf("wrote %d files to %s\n", written, target.string().c_str());
    return 0;
  }
  // The answer is checked before the target is opened for writing, so a malformed one leaves an
  // existing file as it was.
  auto text = adconfig::Preprocess(*asset, answer.body, &error);
  if (!text) {
    std::fprintf(stderr, "tessgrid-adconfig: %s\n", error.c_str());
    return 1;
  }
  if (!files::WriteAtomic(target, *text, &error)) {
    std::fprintf(stderr, "tessgrid-adconfig: cannot write %s: %s\n", target.string().c_str(), error.c_str());
    return 1;
  }
  std::printf("wrote %s\n", target.string().c_str());
  return 0;
}

// A failure the tool does not foresee (a folder it cannot read, say) ends it with a message.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessgrid-adconfig: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "tessgrid-adconfig: stopped by an unknown failure\n");
  }
  // Both handlers end up here, so an exception gives the same exit code as a failed request.
  return 1;
}
