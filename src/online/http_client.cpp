#include "online/http_client.h"

#include <fmt/format.h>

#include <exception>

#include "engine/context.h"
#include "engine/log.h"
#include "online/auth2_manager.h"

namespace tessgrid {

namespace {

std::string_view HostOf(std::string_view url) {
  std::size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  url.remove_prefix(start + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  if (std::size_t at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  if (url.starts_with('[')) return url.substr(0, url.find(']') + 1);
  return url.substr(0, url.find(':'));
}

}  // namespace

const char* StateName(EState state) {
  switch (state) {
    case EState::NetworkError: return "NetworkError";
    case EState::HttpError: return "HttpError";
    case EState::ContentError: return "ContentError";
    case EState::CustomError: return "CustomError";
    case EState::Success: return "Success";
  }
  return "Unknown";
}

std::string BoundText(std::string text, std::size_t maxChars) {
  // Counts characters, not bytes, and never cuts one in two.
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == maxChars) {
      text.resize(i);
      break;
    }
    ++chars;
  }
  return text;
}

namespace {

// The code point a UTF-8 sequence of `len` bytes spells; -1 for a sequence cut short.
long CodePoint(std::string_view s, std::size_t at, std::size_t len) {
  if (at + len > s.size()) return -1;
  static constexpr unsigned char LEAD_BITS[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  long cp = static_cast<unsigned char>(s[at]) & LEAD_BITS[len];
  for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3f);
  return cp;
}

bool Unwanted(long cp) {
  return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x200e || cp == 0x200f || (cp >= 0x202a && cp <= 0x202e) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string PlainName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A byte that starts no sequence is dropped; a sequence cut short ends the name.
    const long cp = c >= 0x80 && len == 1 ? 0 : CodePoint(name, i, len);
    if (cp > 0 && !Unwanted(cp)) out.append(name.substr(i, len));
    i += cp < 0 ? name.size() - i : len;
  }
  const char* SPACE = " \t\r\n\f\v";
  const std::size_t first = out.find_first_not_of(SPACE);
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(SPACE) - first + 1);
}

void HttpClient::LogContentError(const std::string& what) {
  log::Error("online: unreadable answer: {}", what);
}

bool ApiUrlAllowed(std::string_view url) {
  if (url.starts_with("https://")) return !HostOf(url).empty();
  if (!url.starts_with("http://")) return false;
  std::string_view host = HostOf(url);
  bool numeric = host.find_first_not_of("0123456789.") == std::string_view::npos;
  return host == "localhost" || host == "[::1]" || (numeric && host.starts_with("127."));
}

std::string HttpClient::SERVER_URL() {
  const std::string& server = Context::Get().serverUrl;
  return server.empty() ? std::string() : server + "/tessgrid/v1";
}

http::Request HttpClient::Prepare(std::string method, const std::string& url, std::string body) {
  http::Request request;
  request.url = url;
  request.method = std::move(method);
  request.body = std::move(body);
  return request;
}

void HttpClient::Send(http::Request request, RawCallback done) {
  // The only header: the requests carry no credential of their own, the session lives in the jar.
  request.headers.emplace_back("Content-Type", "application/json");
  request.timeoutSeconds = timeoutSeconds;
  request.cookies = true;
  request.maxBytes = MAX_ANSWER_BYTES;
  // A redirect is held to the rule of the first address, so it cannot take the body elsewhere in
  // clear.
  request.redirectAllowed = [](std::string_view url) { return ApiUrlAllowed(url); };
  DumpRequest(request);
  auto finish = [done](EState state, const std::string& message, JsonView data) {
    try {
      done(state, message, data);
    } catch (const std::exception& e) {
      log::Error("online: an answer's handler failed: {}", e.what());
    }
  };
  // Plain http leaves the device only unencrypted, so it is refused before anything is sent; the
  // transfer still fails on a later frame, like every other failure, through a scheme that the
  // transport never speaks.
  // With no server set, the transport refuses every request itself and says so.
  const bool allowed = Context::Get().serverUrl.empty() || ApiUrlAllowed(request.url);
  if (!allowed) request.url = "refused://" + request.url;
  http::Request kept = request;
  http::Client::Get().Send(std::move(request), [this, kept, allowed, finish](const http::Response& response) {
    DumpResult(kept);
    if (!allowed) {
      finish(EState::NetworkError, "only https reaches the game's server", {});
      return;
    }
    if (response.tooLong) {
      log::Error("online: unreadable answer: {}", response.error);
      finish(EState::ContentError, response.error, {});
      return;
    }
    if (!response.error.empty() || response.status == 0) {
      finish(EState::NetworkError, response.error.empty() ? std::string("no answer") : response.error, {});
      return;
    }
    if (response.status >= 400) {
      // A refused session is signed in again by the next request; a refused credential is renewed.
      if (Auth2Manager* auth = Auth2Manager::Instance()) {
        if (response.status == 401) auth->Notify401();
        if (response.status == 400) auth->Notify400();
      }
      finish(EState::HttpError, BoundText(response.body, Status::MAX_MESSAGE_CHARS), {});
      return;
    }
    std::string error;
    std::optional<Json> root = Json::Parse(response.body, &error);
    if (!root || !root->View().IsObject() || !root->View()["status"].IsObject()) {
      if (error.empty()) error = "the answer has no status";
      log::Error("online: unreadable answer: {}", error);
      finish(EState::ContentError, error, {});
      return;
    }
    Status status;
    if (!Archive::ReadValue(root->View()["status"], status)) {
      log::Error("online: unreadable answer: its status has the wrong type");
      finish(EState::ContentError, "the answer's status has the wrong type", {});
      return;
    }
    if (status.code != 0) {
      finish(EState::CustomError, BoundText(status.message, Status::MAX_MESSAGE_CHARS), {});
      return;
    }
    finish(EState::Success, {}, root->View());
  });
}

}  // namespace tessgrid
