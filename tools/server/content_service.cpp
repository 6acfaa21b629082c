// The content server: resource packs and level folders kept under "content/" in the data
// folder, served at "/zonbari/<release|debug>/<platform>/<path>".
#include "service.h"

namespace tessgrid::server {

void RegisterContentService(httplib::Server& server, const ServerContext& context) {
  std::filesystem::path root = context.dataDir / "content";
  server.Get(R"(/zonbari/(.+))", [root](const httplib::Request& req, httplib::Response& res) {
    std::optional<std::filesystem::path> file = FileUnder(root, req.matches[1].str());
    std::optional<std::string> body = file ? ReadFile(*file) : std::nullopt;
    if (!body) {
      res.status = 404;
      return;
    }
    res.set_content(*body, "application/octet-stream");
  });
}

}  // namespace tessgrid::server
