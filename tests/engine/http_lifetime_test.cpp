#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/http/http_client.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

// A screen that asks the server something and writes the answer into itself.
class Asker final : public scene::ComponentOf<Asker> {
 public:
  void Ask(const std::string& url, int* answersSeen) {
    http::Request r;
    r.url = url;
    http::Client::Get().Send(r, scene::Guard(*this, [this, answersSeen](const http::Response& res) {
                               body = res.body;  // would write into freed memory without the guard
                               ++*answersSeen;
                             }));
  }
  std::string body;
};

TEST(HttpLifetime, AnAnswerThatOutlivesItsOwnerTouchesNothing) {
  testing::LocalServer server;
  server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    res.set_content("late", "text/plain");
  });
  server.server().Get("/fast",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("now", "text/plain"); });
  server.Start();
  testing::ServerScope serverSet(server.Url());

  scene::Scene scene;
  scene::Node* gone = scene.Root().CreateChild("gone");
  scene::Node* kept = scene.Root().CreateChild("kept");
  int seen = 0;
  gone->Add<Asker>()->Ask(server.Url() + "/slow", &seen);
  kept->Add<Asker>()->Ask(server.Url() + "/fast", &seen);
  gone->Destroy();
  scene.EndFrame();  // the asker is freed while its request is in flight

  auto& http = http::Client::Get();
  for (int i = 0; i < 300 && http.Active() > 0; ++i) http.Wait(10);
  EXPECT_EQ(http.Active(), 0u);
  EXPECT_EQ(seen, 1);  // only the living owner heard its answer
  EXPECT_EQ(kept->Get<Asker>()->body, "now");
}

}  // namespace
}  // namespace tessgrid
