// The stand-in social network's picture host: the profile picture of its player, at
// "/social/v1/picture/<id>.png", the same picture for every id.
#include "service.h"

namespace tessgrid::server {

void RegisterSocialService(httplib::Server& server, const ServerContext& context) {
  std::filesystem::path picture = context.builtDir / "social" / "picture.png";
  server.Get(R"(/social/v1/picture/[A-Za-z0-9]{1,64}\.png)",
             [picture](const httplib::Request&, httplib::Response& res) {
               std::optional<std::string> body = ReadFile(picture);
               if (!body) {
                 res.status = 404;
                 return;
               }
               res.set_content(*body, "image/png");
             });
}

}  // namespace tessgrid::server
