// The timed activities: "/tessgrid/v1/activity" announces a fortnightly schedule worked out from
// today's date, so that one Jigsaw Challenge and one Collection always run (the last fortnight's
// pair, ended, and the next one are listed too), and "/tessgrid/v1/activity/pack/<kind>.zip"
// serves the packs the build made. Under "content/activity/" in the data folder, a file
// "schedule.json" replaces the announced schedule and a zip of a kind's name replaces its pack,
// so that a test can announce and serve what it needs.
#include <chrono>
#include <ctime>
#include <string>

#include "engine/json.h"
#include "service.h"

namespace tessgrid::server {

namespace {

constexpr std::int64_t FORTNIGHT = std::int64_t{14} * 24 * 3600;
// The first fortnight starts on this day (2026-12-01 00:00 UTC).
constexpr std::int64_t ORIGIN = 1796083200;

struct Kind {
  const char* name;
  const char* pack;
  int firstId;
};
constexpr Kind KINDS[] = {{"JigsawChallenge", "jigsaw_challenge", 3000}, {"Collection", "collection", 4000}};

std::string UtcText(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

std::string Schedule(std::int64_t now, const std::string& host) {
  std::int64_t period = FloorDiv(now - ORIGIN, FORTNIGHT);
  Json answer = Json::Object();
  answer.View().Set("code").SetInt(0);
  JsonView list = answer.View().Set("data").Set("list");
  list.MakeArray();
  for (std::int64_t p = period - 1; p <= period + 1; ++p) {
    if (p < 0) continue;
    for (const Kind& kind : KINDS) {
      JsonView e = list.Append();
      e.MakeObject();
      e.Set("id").SetInt(kind.firstId + p);
      e.Set("name").SetString(std::string(kind.pack) + " " + std::to_string(p + 1));
      e.Set("type").SetString(kind.name);
      e.Set("start_time").SetString(UtcText(ORIGIN + p * FORTNIGHT));
      e.Set("end_time").SetString(UtcText(ORIGIN + (p + 1) * FORTNIGHT));
      e.Set("min_version").SetString("1.9.0");
      e.Set("resource_zip").SetString("http://" + host + "/tessgrid/v1/activity/pack/" + kind.pack + ".zip");
    }
  }
  return answer.Dump();
}

}  // namespace

void RegisterActivityService(httplib::Server& server, const ServerContext& context) {
  std::filesystem::path own = context.dataDir / "content" / "activity";
  std::filesystem::path built = context.builtDir.empty() ? std::filesystem::path() : context.builtDir / "activity";
  server.Get("/tessgrid/v1/activity", [own](const httplib::Request& req, httplib::Response& res) {
    if (std::optional<std::string> fixed = ReadFile(own / "schedule.json")) {
      res.set_content(*fixed, "application/json");
      return;
    }
    std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string host = req.get_header_value("Host");
    if (host.empty()) host = "127.0.0.1";
    res.set_content(Schedule(now, host), "application/json");
  });
  server.Get(R"(/tessgrid/v1/activity/pack/([a-z_]+\.zip))",
             [own, built](const httplib::Request& req, httplib::Response& res) {
               std::string name = req.matches[1].str();
               std::optional<std::string> body = ReadFile(own / name);
               if (!body && !built.empty()) body = ReadFile(built / name);
               if (!body) {
                 res.status = 404;
                 return;
               }
               res.set_content(*body, "application/zip");
             });
}

}  // namespace tessgrid::server
