// The jigsaw levels that the content server hands out: the version record, the manifest and
// one folder bundle per served level, at "/zonbari/<release|debug>/<platform>/jigsaw/<file>".
// A file of the same name under "content/<...>/jigsaw/" in the data folder takes precedence, so
// a test can serve a manifest or a folder of its own; otherwise the built ones are served.
#include "service.h"

namespace tessgrid::server {

void RegisterJigsawService(httplib::Server& server, const ServerContext& context) {
  std::filesystem::path own = context.dataDir / "content";
  std::filesystem::path built = context.builtDir / "jigsaw";
  server.Get(R"(/zonbari/((release|debug)/[^/]+/jigsaw/([^/]+)))",
             [own, built](const httplib::Request& req, httplib::Response& res) {
               std::optional<std::filesystem::path> file = FileUnder(own, req.matches[1].str());
               std::optional<std::string> body = file ? ReadFile(*file) : std::nullopt;
               if (!body && !built.empty()) {
                 file = FileUnder(built, req.matches[3].str());
                 body = file ? ReadFile(*file) : std::nullopt;
               }
               if (!body) {
                 res.status = 404;
                 return;
               }
               res.set_content(*body, "application/octet-stream");
             });
}

}  // namespace tessgrid::server
