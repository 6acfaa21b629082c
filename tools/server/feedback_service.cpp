// The feedback service: takes the players' messages, sent as URL-encoded form fields, and
// keeps each as one JSON line in "feedback/feedback.jsonl" under the data folder.
#include <fstream>
#include <mutex>

#include "engine/json.h"
#include "service.h"

namespace tessgrid::server {

namespace {

// The form's fields, in the order the game sends them.
constexpr const char* FIELDS[] = {"app", "feedback", "star", "uid", "version", "today", "device_brand"};
constexpr std::size_t MAX_FEEDBACK_BYTES = 8000;
// Every other field is a short word or number.
constexpr std::size_t MAX_FIELD_BYTES = 256;

bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

void Reply(httplib::Response& res, int status, int code, const char* message) {
  Json body = Json::Object();
  body.Set("code").SetInt(code);
  body.Set("message").SetString(message);
  res.status = status;
  res.set_content(body.Dump(), "application/json");
}

}  // namespace

void RegisterFeedbackService(httplib::Server& server, const ServerContext& context) {
  const std::filesystem::path file = context.dataDir / "feedback" / "feedback.jsonl";
  server.Post("/feedback", [file](const httplib::Request& req, httplib::Response& res) {
    const std::string text = req.get_param_value("feedback");
    if (Blank(text)) return Reply(res, 400, 1, "empty feedback");
    if (text.size() > MAX_FEEDBACK_BYTES) return Reply(res, 413, 2, "feedback too long");
    for (const char* field : FIELDS)
      if (std::string_view(field) != "feedback" && req.get_param_value(field).size() > MAX_FIELD_BYTES)
        return Reply(res, 413, 4, "a field is too long");
    Json line = Json::Object();
    for (const char* field : FIELDS) line.Set(field).SetString(req.get_param_value(field));
    static std::mutex writing;
    std::lock_guard lock(writing);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    out << line.Dump() << '\n';
    if (!out) return Reply(res, 500, 3, "not stored");
    Reply(res, 200, 0, "ok");
  });
}

}  // namespace tessgrid::server
