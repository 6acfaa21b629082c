// The typed JSON client of the game's own API. Every answer comes in one envelope,
//   {"status": {"code": 0, "message": ""}, "data": {...}}
// and every request ends in exactly one call of its callback, on the main thread.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/archive.h"
#include "engine/http/http_client.h"
#include "engine/json.h"

namespace tessgrid {

enum class EState { NetworkError = 0, HttpError = 1, ContentError = 2, CustomError = 3, Success = 4 };

const char* StateName(EState state);

// Texts from the server are cut to what their screens can show.
std::string BoundText(std::string text, std::size_t maxChars);

// A player's name as it is kept, sent and shown: without control characters (C0, DEL, C1) and
// the marks that set or override a direction (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069), which would reorder what is drawn after them, and without blanks at either end.
std::string PlainName(std::string_view name);

struct Status {
  std::string message;
  int code = 0;
  void Fields(Archive& a) { a("message", message)("code", code); }
  // A toast's line or two.
  static constexpr std::size_t MAX_MESSAGE_CHARS = 120;
};

// The envelope of every answer; `data` is absent or null where there is none.
template <class T>
struct JsonResult {
  std::optional<Status> status;
  std::optional<T> data;
  void Fields(Archive& a) { a("status", status)("data", data); }
};

// The data of endpoints that return nothing.
struct ResponseEmpty {
  void Fields(Archive&) {}
};

class HttpClient {
 public:
  // `data` is empty on every failure, and on a success whose envelope carries no data.
  template <class T>
  using Callback = std::function<void(EState state, const std::string& message, const std::optional<T>& data)>;

  virtual ~HttpClient() = default;

  // How long a request may take, from sending to the last byte of the answer.
  double timeoutSeconds = 30;
  // The longest answer read; a longer one is a broken answer. Ample for a leaderboard's rows.
  static constexpr std::int64_t MAX_ANSWER_BYTES = http::MAX_TEXT_BYTES;

  template <class T>
  void Get(const std::string& url, Callback<T> callback) {
    Request<T>(Prepare("GET", url, {}), std::move(callback));
  }
  template <class T>
  void Delete(const std::string& url, Callback<T> callback) {
    Request<T>(Prepare("DELETE", url, {}), std::move(callback));
  }
  template <class T>
  void Head(const std::string& url, Callback<T> callback) {
    Request<T>(Prepare("HEAD", url, {}), std::move(callback));
  }
  template <class T>
  void Post(const std::string& url, std::string body, Callback<T> callback) {
    Request<T>(Prepare("POST", url, std::move(body)), std::move(callback));
  }
  template <class T>
  void Put(const std::string& url, std::string body, Callback<T> callback) {
    Request<T>(Prepare("PUT", url, std::move(body)), std::move(callback));
  }

  template <class T>
  void Request(http::Request request, Callback<T> callback) {
    Send(std::move(request), [callback = std::move(callback)](EState state, const std::string& message, JsonView root) {
      JsonResult<T> result;
      std::string text = message;
      if (state == EState::Success && !Archive::ReadValue(root, result)) {
        // A member of the wrong type is a broken answer, not a partial one.
        state = EState::ContentError;
        text = "the answer's data has the wrong type";
        result.data.reset();
        LogContentError(text);
      }
      if constexpr (requires(T & t) { t.Bound(); })
        if (result.data) result.data->Bound();
      if (callback) callback(state, text, result.data);
    });
  }

  template <class T>
  static std::string ObjectToBytes(T object) {
    Json root = Json::Object();
    Archive writer = Archive::Writer(root);
    object.Fields(writer);
    return root.Dump();
  }

  // The base address of the API: the server address (a launch setting) and "/tessgrid/v1".
  static std::string SERVER_URL();

 protected:
  virtual void DumpRequest(const http::Request&) {}
  virtual void DumpResult(const http::Request&) {}

 private:
  using RawCallback = std::function<void(EState, const std::string&, JsonView)>;
  static http::Request Prepare(std::string method, const std::string& url, std::string body);
  static void LogContentError(const std::string& what);
  void Send(http::Request request, RawCallback done);
};

// True for an address that the API may be spoken to: any https address, and plain http only at
// a loopback host.
bool ApiUrlAllowed(std::string_view url);

}  // namespace tessgrid
