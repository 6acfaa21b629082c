// The configuration services that the build-time fetchers ask: the ad configuration, the
// campaign information, the analytics event whitelist and the default experiment
// configuration. Each answers with the file kept under "config/" in the data folder, or with
// the game's own defaults when there is none.
#include <regex>

#include "engine/json.h"
#include "service.h"

namespace tessgrid::server {

namespace {

// Served for both ad config file names, so the two interfaces agree until a file replaces one of
// them. Like the other defaults here it must stay a valid JSON object, since Load parses it
// unchecked.
constexpr const char* DEFAULT_AD_CONFIG = R"({
  "placements": [
    {"id": "mainPage_banner", "type": "banner", "network": "house"},
    {"id": "mainPage_interstitial", "type": "interstitial", "network": "house"},
    {"id": "freeRotateVideo", "type": "rewarded", "network": "house"},
    {"id": "freeRotateVideo_new", "type": "rewarded", "network": "house"}
  ],
  "refreshSeconds": 3600
})";

// An experiment configuration with no layers: every experiment keeps its default.
constexpr const char* DEFAULT_ABTEST_EXPORT = R"({"layers": [], "paramList": []})";

constexpr const char* DEFAULT_UAC = R"({"uacVersionId": 0, "campaigns": []})";

// Unlike the other defaults this is a whole answer with its own "code", because its route sends it
// without Envelope.
constexpr const char* DEFAULT_WHITELIST = R"({"code": 0, "events": ["ses_start", "app_start", "scr_show", "dlg_show",
  "btn_click", "new_game_start", "game_end", "round_end", "ad_show_timing", "rewarded_ad_show",
  "interstitial_ad_show"]})";

// Wraps the payload as {"code": 0, "message": "ok", "data": ...}, so the files behind enveloped
// routes hold only what goes under "data".
Json Envelope(JsonView data) {
  Json answer = Json::Object();
  answer.Set("code").SetInt(0);
  answer.Set("message").SetString("ok");
  answer.Set("data").Assign(data);
  return answer;
}

// Runs inside the handlers, once per file and request, so nothing parsed is kept between requests.
Json Load(const std::filesystem::path& file, const char* fallback) {
  std::optional<std::string> text = ReadFile(file);
  std::optional<Json> json = text ? Json::Parse(*text) : std::nullopt;
  // Text that parses to something other than an object is passed over too: a file holding [] gives
  // the fallback, while {} is served as it stands.
  if (json && json->IsObject()) return *json;
  return *Json::Parse(fallback);
}

void Answer(httplib::Response& res, const Json& body) {
  res.set_content(body.Dump(), "application/json");
}

// Checks only that the id is there and not empty; its value does not affect the answer.
bool HasProduction(const httplib::Request& req) {
  return req.has_param("productionId") && !req.get_param_value("productionId").empty();
}

}  // namespace

// The handlers run after this function has returned, so each captures its own copy of the folder
// path rather than a reference.
void RegisterConfigService(httplib::Server& server, const ServerContext& context) {
  std::filesystem::path dir = context.dataDir / "config";
  server.Get(R"(/orvane/(v2|v3|v4)/adconfig/getADConfig)", [dir](const httplib::Request& req, httplib::Response& res) {
    if (!HasProduction(req)) {
      res.status = 400;
      return;
    }
    Answer(res, Envelope(Load(dir / "ad_config.json", DEFAULT_AD_CONFIG)));
  });
  // The id must be exactly 24 lowercase hex digits for the route to match, but it does not choose
  // the file.
  server.Get(R"(/adconfig/v5/adconfig/production/([0-9a-f]{24}))",
             [dir](const httplib::Request&, httplib::Response& res) {
               Answer(res, Envelope(Load(dir / "ad_config_v5.json", DEFAULT_AD_CONFIG)));
             });
  server.Get(R"(/adconfig/v5/uac-info/production/([0-9a-f]{24}))",
             [dir](const httplib::Request&, httplib::Response& res) {
               Answer(res, Envelope(Load(dir / "uac.json", DEFAULT_UAC)));
             });
  // Joins the payloads of the two routes above under one "data", read from the same files.
  server.Get(R"(/adconfig/v5/production/([0-9a-f]{24})/adconfigs)",
             [dir](const httplib::Request&, httplib::Response& res) {
               Json configs = Json::Object();
               configs.Set("mainPage").Assign(Load(dir / "ad_config_v5.json", DEFAULT_AD_CONFIG));
               configs.Set("uac").Assign(Load(dir / "uac.json", DEFAULT_UAC));
               Answer(res, Envelope(configs));
             });
  server.Get("/orvane/v1/logEvent/whitelist", [dir](const httplib::Request& req, httplib::Response& res) {
    if (!HasProduction(req)) {
      res.status = 400;
      return;
    }
    // Sent without Envelope, so a replacement file has to carry "code" itself.
    Answer(res, Load(dir / "analytics_whitelist.json", DEFAULT_WHITELIST));
  });
  // The experiment service's export of the default configuration, under each interface version.
  server.Get(R"(/(v4|v4\.3|v4\.8)/cms/orvane/abtest/(params/)?export)",
             [dir](const httplib::Request& req, httplib::Response& res) {
               // HasProduction does not serve here, as this interface spells the parameter
               // production_id.
               if (!req.has_param("production_id") || req.get_param_value("production_id").empty()) {
                 res.status = 400;
                 return;
               }
               Answer(res, Envelope(Load(dir / "abtest_export.json", DEFAULT_ABTEST_EXPORT)));
             });
}

}  // namespace tessgrid::server
