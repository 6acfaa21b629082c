// The experiment configuration service. It answers with the configuration kept in
// "experiments/remote.json" under the data folder (an object with "data", "abTestTagConf",
// "versionCode" and the rest), or with "nothing to update" when there is none.
#include "engine/json.h"
#include "service.h"

namespace tessgrid::server {

void RegisterExperimentService(httplib::Server& server, const ServerContext& context) {
  std::filesystem::path file = context.dataDir / "experiments" / "remote.json";
  server.Get("/orvane/v4.9/abtest/getConfig", [file](const httplib::Request& req, httplib::Response& res) {
    Json answer = Json::Object();
    JsonView status = answer.Set("status");
    if (!req.has_param("abTestGroupId")) {
      status.Set("code").SetInt(1);
      status.Set("message").SetString("abTestGroupId is missing");
      res.set_content(answer.Dump(), "application/json");
      return;
    }
    status.Set("code").SetInt(0);
    status.Set("message").SetString("ok");
    std::optional<std::string> text = ReadFile(file);
    std::optional<Json> config = text ? Json::Parse(*text) : std::nullopt;
    if (config && config->IsObject())
      answer.Set("data").Assign(*config);
    else
      answer.Set("data").SetNull();
    res.set_content(answer.Dump(), "application/json");
  });
}

}  // namespace tessgrid::server
