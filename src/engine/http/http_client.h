// HTTP on libcurl's multi interface, polled once per frame on the main thread: callbacks run
// inside Poll, never on another thread. TLS peers and host names are always verified, and
// only http and https are spoken. Three rules hold for every request: with no server set in the
// context nothing is sent, no answer is taken past its bound, and a redirect is followed only
// where its request allows it, never from https to plain http.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessgrid::http {

// What a text answer may hold: every service's answer is bounded so before it is parsed or
// stored. A download into a file sets the bound of what it fetches.
inline constexpr std::int64_t MAX_TEXT_BYTES = 1 << 20;
// The error of a request refused because no server is set.
inline constexpr std::string_view NO_SERVER = "no content server";

struct Request {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 30;  // the whole transfer; 0 for none
  double stallSeconds = 0;     // fails when no byte arrives for this long; 0 for never
  // When set, the body is written to this file instead of kept in memory.
  std::filesystem::path saveTo;
  // Sends and keeps cookies in the one jar that every such request shares for the run.
  bool cookies = false;
  // Fails the transfer once the body grows past this many bytes (`Response::tooLong`); a bound
  // of 0 or less counts as `MAX_TEXT_BYTES`.
  std::int64_t maxBytes = MAX_TEXT_BYTES;
  // Asked for the address of every redirect before it is followed; a refused one fails the
  // transfer there. Unset, any http or https address may be followed. Either way a redirect from
  // https to plain http is refused, and at most MAX_REDIRECTS are followed.
  std::function<bool(std::string_view url)> redirectAllowed;
};

inline constexpr int MAX_REDIRECTS = 5;

struct Response {
  int status = 0;     // the HTTP status, 0 when no answer came
  std::string error;  // transport failure, empty when an answer came
  std::string body;
  std::int64_t bytes = 0;
  bool tooLong = false;  // the body passed the request's bound, and the transfer stopped there
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

using RequestId = std::uint64_t;
using Callback = std::function<void(const Response&)>;

class Client {
 public:
  static Client& Get();
  ~Client();

  // The callback runs once, from a later Poll, unless the request is cancelled first. With no
  // server set, the request fails there with `NO_SERVER`, whatever its address.
  RequestId Send(Request request, Callback done);
  // For programs other than the game, which ask hosts of their own: requests go out without a
  // server set.
  void SendWithoutServer() { needsServer_ = false; }
  void Cancel(RequestId id);
  void CancelAll();
  // Moves transfers on and finishes those that are done. Called once per frame.
  void Poll();
  // Waits up to `ms` for network activity, then polls: for loops that only wait on the network.
  void Wait(int ms);
  std::size_t Active() const;

 private:
  Client();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool needsServer_ = true;
};

// Percent-encodes a query value or path segment (RFC 3986 unreserved characters stay).
std::string Escape(std::string_view text);

}  // namespace tessgrid::http
