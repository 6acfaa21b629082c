/*
 * Passes app pause, app resume and game starts on to connected listeners through three
 * process-wide signals, and sends app links to whoever listens for their type. A link waits in one
 * slot until CheckDeepLink takes it out, splits it with Parse and calls the listeners under its
 * type. GameDeepLinkReceiver does its own, simpler split and shares no state with that path.
 */
#include "core/lifecycle/player_life_cycle.h"

#include <cctype>

namespace tessgrid {
namespace {
sigc::signal<void()>& PauseSignal() {
  static sigc::signal<void()> s;
  return s;
}
sigc::signal<void()>& ResumeSignal() {
  static sigc::signal<void()> s;
  return s;
}
sigc::signal<void(int, int)>& StartSignal() {
  static sigc::signal<void(int, int)> s;
  return s;
}

// Undoes URL encoding: "a%20b+c" becomes "a b c". A % without two hex digits after it is kept as
// it stands, which also keeps std::stoi from throwing.
std::string Decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

void PlayerLifeCycle::AddApplicationPauseEvent(std::function<void()> listener) {
  // An empty function would throw std::bad_function_call on emit. The connection is not handed
  // back, so callers that need to remove their listener use OnPause.
  if (listener) PauseSignal().connect(std::move(listener));
}
void PlayerLifeCycle::AddApplicationResumeEvent(std::function<void()> listener) {
  if (listener) ResumeSignal().connect(std::move(listener));
}
void PlayerLifeCycle::AddStartNewGameEvent(StartNewGameListener listener) {
  if (listener) StartSignal().connect(std::move(listener));
}
sigc::connection PlayerLifeCycle::OnPause(std::function<void()> listener) {
  return listener ? PauseSignal().connect(std::move(listener)) : sigc::connection();
}
sigc::connection PlayerLifeCycle::OnResume(std::function<void()> listener) {
  return listener ? ResumeSignal().connect(std::move(listener)) : sigc::connection();
}
sigc::connection PlayerLifeCycle::OnStartNewGame(StartNewGameListener listener) {
  return listener ? StartSignal().connect(std::move(listener)) : sigc::connection();
}

void PlayerLifeCycle::ApplicationPause() {
  if (updateBestScore) updateBestScore();
  PauseSignal().emit();
}

void PlayerLifeCycle::ApplicationResume() {
  ResumeSignal().emit();
}

void PlayerLifeCycle::StartGame(bool, int mode) {
  // Listeners get source 0 whatever the caller passes as the first argument.
  constexpr int UNKNOWN_SOURCE = 0;
  StartSignal().emit(UNKNOWN_SOURCE, mode);
}

void PlayerLifeCycle::RoundEnd() {
  if (updateBestScoreRandom) updateBestScoreRandom();
}

void PlayerLifeCycle::GameEnd() {
  if (updateBestScore) updateBestScore();
}

bool DeeplinkManager::Parse(const std::string& link, std::string& type, Query& query) {
  type.clear();
  query.clear();
  std::size_t scheme = link.find("://");
  if (scheme == std::string::npos || scheme == 0) return false;
  for (std::size_t i = 0; i < scheme; ++i)
    if (!std::isalnum(static_cast<unsigned char>(link[i])) && link[i] != '+' && link[i] != '-' && link[i] != '.')
      return false;
  std::string rest = link.substr(scheme + 3);
  // Cut first, so that a ? inside the fragment is not taken for the query.
  std::size_t fragment = rest.find('#');
  if (fragment != std::string::npos) rest.resize(fragment);
  std::size_t q = rest.find('?');
  std::string beforeQuery = rest.substr(0, q);
  std::size_t slash = beforeQuery.find('/');
  std::string path = slash == std::string::npos ? "/" : beforeQuery.substr(slash);
  type = Decode(path.substr(1));
  if (q != std::string::npos) {
    std::string_view qs(rest);
    qs.remove_prefix(q + 1);
    while (!qs.empty()) {
      std::size_t amp = qs.find('&');
      std::string_view pair = qs.substr(0, amp);
      if (!pair.empty()) {
        std::size_t eq = pair.find('=');
        // Decoded after splitting, so an encoded & or = stays inside its value: "a=1%262" yields
        // "1&2". Only the first = splits, and repeated names are all kept.
        query.emplace(Decode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1)));
      }
      if (amp == std::string_view::npos) break;
      qs.remove_prefix(amp + 1);
    }
  }
  return true;
}

void DeeplinkManager::CheckDeepLink() {
  if (_deepLink.empty()) return;
  std::string type;
  Query query;
  bool ok = Parse(_deepLink, type, query);
  // Emptied before the listeners run, so a link is used up even if it is malformed or nobody
  // listens, and a listener may set up the next one.
  _deepLink.clear();
  if (!ok || type.empty()) return;
  auto it = _deeplinkDelegates.find(type);
  if (it == _deeplinkDelegates.end()) return;
  auto listeners = it->second;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(query);
}

int DeeplinkManager::AddListener(const std::string& name, DeeplinkDelegate callback) {
  // Ids run on across all names, but removal needs the name as well as the id.
  int id = _nextId++;
  _deeplinkDelegates[name].emplace_back(id, std::move(callback));
  return id;
}

void DeeplinkManager::RemoveListener(const std::string& name, int listenerId) {
  auto it = _deeplinkDelegates.find(name);
  if (it == _deeplinkDelegates.end()) return;
  std::erase_if(it->second, [&](const auto& entry) { return entry.first == listenerId; });
}

void GameDeepLinkReceiver::Handle(const std::string& url) {
  std::size_t at = url.find("://");
  if (at == std::string::npos) return;
  std::string second = url.substr(at + 3);
  std::size_t next = second.find("://");
  if (next != std::string::npos) second.resize(next);
  if (second == DeeplinkDefine::TypeCollectionActivityEntry && onCollectionLink) onCollectionLink();
}

}  // namespace tessgrid
