/*
 * Runs HTTP requests on one libcurl multi handle without blocking the caller. Send turns a request
 * into a Transfer with its own easy handle and keeps it in a map by id; Poll moves transfers on,
 * takes redirects further through Follow and hands finished answers to their callbacks. Whether a
 * transfer leaves the map by Poll, Cancel or CancelAll, Release gives back its handle, lists and
 * file. The map and the handles have no lock, so the calls belong on one thread.
 */
#include "engine/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include <fmt/core.h>

#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid::http {

// libcurl keeps raw pointers into this object: the Transfer itself for Write and Poll,
// `errorBuffer`, and the bytes of `request.body`, which it reads while sending. So it stays at one
// heap address for as long as `easy` exists.
struct Transfer {
  RequestId id;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Request request;
  Callback done;
  Response response;
  std::string url;  // where the transfer now goes: the request's address, or a redirect's
  int redirects = 0;
  curl_slist* resolve = nullptr;
  std::FILE* file = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct Client::Impl {
  CURLM* multi = nullptr;
  CURLSH* jar = nullptr;  // the cookies of requests that ask for them
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  RequestId next = 1;

  // libcurl's write callback; returning less than `n` makes it fail the transfer. The count grows
  // before the check, so a chunk that passes the bound is dropped whole: with maxBytes 10, chunks
  // of 6 and 6 leave 6 bytes in the body and `bytes` at 12, while exactly 10 bytes pass.
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    t->response.bytes += static_cast<std::int64_t>(n);
    if (t->response.bytes > t->request.maxBytes) {
      t->response.tooLong = true;
      return 0;
    }
    if (t->file) return std::fwrite(data, 1, n, t->file);
    t->response.body.append(data, n);
    return n;
  }

  // Takes the transfer on to the address its redirect names, when that may be asked; false with
  // `error` set when it may not, false with no error when the answer names no address.
  bool Follow(Transfer& t, long status, std::string& error);

  // The handle goes first, since it still points at the lists and the file. Each member is nulled,
  // so a second call does nothing.
  void Release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
    if (t.resolve) curl_slist_free_all(t.resolve);
    t.resolve = nullptr;
    if (t.file) std::fclose(t.file);
    t.file = nullptr;
  }
};

Client& Client::Get() {
  static Client client;
  return client;
}

Client::Client() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  impl_->jar = curl_share_init();
  curl_share_setopt(impl_->jar, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

Client::~Client() {
  // The easy handles use both the multi handle and the jar, so they must be gone before either is
  // cleaned up.
  CancelAll();
  curl_multi_cleanup(impl_->multi);
  curl_share_cleanup(impl_->jar);
}

RequestId Client::Send(Request request, Callback done) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->next++;
  t->request = std::move(request);
  if (t->request.maxBytes <= 0) t->request.maxBytes = MAX_TEXT_BYTES;
  t->done = std::move(done);
  CURL* e = curl_easy_init();
  t->easy = e;
  const Request& r = t->request;
  t->url = r.url;
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one by one, so that each address is checked before it is asked.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  for (const std::string& entry : Context::Get().hostAddresses)
    t->resolve = curl_slist_append(t->resolve, entry.c_str());
  if (t->resolve) curl_easy_setopt(e, CURLOPT_RESOLVE, t->resolve);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (r.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
  if (r.stallSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.stallSeconds));
  }
  if (r.method == "POST" || r.method == "PUT") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  } else if (r.method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  for (const auto& [name, value] : r.headers) {
    std::string line = name;
    line.append(": ").append(value);
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (r.cookies) {
    curl_easy_setopt(e, CURLOPT_SHARE, impl_->jar);
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
  }

  // A request that fails here is still stored, only not added to the multi handle. The next Poll
  // finds its error and runs the callback, so Send itself never calls back.
  if (needsServer_ && Context::Get().serverUrl.empty()) {
    t->response.error = NO_SERVER;
  } else if (!r.saveTo.empty()) {
    t->file = std::fopen(r.saveTo.c_str(), "wb");
    if (!t->file) t->response.error = "cannot write " + r.saveTo.filename().string();
  }
  RequestId id = t->id;
  if (t->response.error.empty()) curl_multi_add_handle(impl_->multi, e);
  impl_->transfers.emplace(id, std::move(t));
  return id;
}

// The callback is dropped with the transfer. An id that is unknown or already finished does
// nothing, so a callback may cancel its own id.
void Client::Cancel(RequestId id) {
  auto it = impl_->transfers.find(id);
  if (it == impl_->transfers.end()) return;
  impl_->Release(*it->second);
  impl_->transfers.erase(it);
}

void Client::CancelAll() {
  for (auto& [id, t] : impl_->transfers) impl_->Release(*t);
  impl_->transfers.clear();
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Why the redirect from `from` to `to` may not be followed; empty when it may.
std::string RedirectRefusal(const Request& request, const std::string& from, const std::string& to, int followed) {
  // `followed` counts the redirects already taken: the fifth is checked with 4 and passes, the
  // sixth with 5 and fails.
  if (followed >= MAX_REDIRECTS) return fmt::format("more than {} redirects", MAX_REDIRECTS);
  if (!StartsWithNoCase(to, "http://") && !StartsWithNoCase(to, "https://")) {
    constexpr std::size_t MAX_SHOWN = 16;
    return fmt::format("a redirect to the scheme '{}'", to.substr(0, std::min(to.find(':'), MAX_SHOWN)));
  }
  // `from` is the last hop, not the first address, so going from http to https and back to http is
  // refused too.
  if (StartsWithNoCase(from, "https://") && !StartsWithNoCase(to, "https://")) return "a redirect from https to http";
  if (request.redirectAllowed && !request.redirectAllowed(to)) return "a redirect to an address not allowed";
  return {};
}

}  // namespace

bool Client::Impl::Follow(Transfer& t, long status, std::string& error) {
  char* location = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  if (!location || !*location) return false;
  std::string next = location;
  error = RedirectRefusal(t.request, t.url, next, t.redirects);
  if (!error.empty()) {
    log::Warn("http: {} was refused", error);
    return false;
  }
  // A finished handle starts again only once it is taken out of the multi handle and added anew.
  // Taking it out also ends the life of the message that Poll holds for it.
  curl_multi_remove_handle(multi, t.easy);
  ++t.redirects;
  t.url = std::move(next);
  curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
  // As browsers do: a 303 asks with GET, and so do a 301 or 302 after a POST; 307 and 308 repeat
  // the request as it was.
  const std::string& method = t.request.method;
  if ((status == 303 && method != "GET" && method != "HEAD") ||
      ((status == 301 || status == 302) && method == "POST")) {
    // Without this the handle would keep sending the old verb. The change stays on the handle, so
    // a 307 after a 303 also goes out as GET, though `request.method` still says POST.
    curl_easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
  }
  // The redirect's own body must count neither towards the bound nor as part of the final answer;
  // reopening the file below empties it for the same reason.
  t.response = Response{};
  if (t.file) {
    std::fclose(t.file);
    t.file = std::fopen(t.request.saveTo.c_str(), "wb");
    if (!t.file) {
      error = "cannot write " + t.request.saveTo.filename().string();
      return false;
    }
  }
  curl_multi_add_handle(multi, t.easy);
  return true;
}

void Client::Poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  std::vector<RequestId> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    long status = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    if (msg->data.result == CURLE_OK && !t->response.tooLong && IsRedirect(status)) {
      std::string refused;
      // Follow may have taken the handle out, after which `msg` must not be read, so a followed
      // redirect and a refused one both skip the rest of the loop. A redirect without an address
      // returns before the removal and is finished below as a plain answer.
      if (impl_->Follow(*t, status, refused)) continue;
      if (!refused.empty()) {
        t->response.status = static_cast<int>(status);
        t->response.error = refused;
        finished.push_back(t->id);
        continue;
      }
    }
    t->response.status = static_cast<int>(status);
    // Tested first, because stopping in Write also comes back as a write error from libcurl, whose
    // text would hide the real reason.
    if (t->response.tooLong)
      t->response.error = fmt::format("the answer is longer than {} bytes", t->request.maxBytes);
    else if (msg->data.result != CURLE_OK)
      t->response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(msg->data.result);
    finished.push_back(t->id);
  }
  // Transfers that could not start (no server, no file to write to) finish here too.
  for (auto& [id, t] : impl_->transfers)
    if (!t->response.error.empty() && t->response.status == 0 &&
        std::find(finished.begin(), finished.end(), id) == finished.end())
      finished.push_back(id);
  // Callbacks may send or cancel, which changes the map, so this walks ids collected beforehand
  // and looks each one up again; one cancelled by an earlier callback is skipped.
  for (RequestId id : finished) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    impl_->transfers.erase(it);
    // Released before the callback, so that a saved file is already closed when the callback opens
    // it. `t` itself outlives the call, which gets the response by reference.
    impl_->Release(*t);
    if (t->done) t->done(t->response);
  }
}

void Client::Wait(int ms) {
  if (!impl_->transfers.empty()) curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
  Poll();
}

std::size_t Client::Active() const {
  return impl_->transfers.size();
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that a byte above 127 gives two hex digits: "a/é" in UTF-8 becomes "a%2F%C3%A9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace tessgrid::http
