// The leaderboard as the screens see it: they call these entry points and hear the answers on
// the events, subscribing only while they show, so no screen ever holds a request's callback.
// An answer raised while nobody listens is dropped.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/rank/rank_data.h"

namespace tessgrid {

// A list of handlers that is changed by swapping in a new copy with compare-and-exchange, so
// adding or removing never takes a lock, and a raise calls the list as it was when it began.
template <class... Args>
class RankEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    const int id = _next.fetch_add(1);
    Update([&](List& list) { list.push_back({id, handler}); });
    return id;
  }
  void Remove(int id) {
    Update([&](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
  }
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = _list.load();
    for (const Entry& e : *list)
      if (e.fn) e.fn(args...);
  }
  std::size_t Count() const { return _list.load()->size(); }
  void Clear() {
    Update([](List& list) { list.clear(); });
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  using List = std::vector<Entry>;
  template <class F>
  void Update(F&& change) {
    std::shared_ptr<const List> current = _list.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      change(*next);
      if (_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }
  std::atomic<std::shared_ptr<const List>> _list{std::make_shared<const List>()};
  std::atomic<int> _next{1};
};

class RankLogicHandler {
 public:
  using BoardsEvent = RankEvent<RankBoardPtr, RankBoardPtr>;
  using MessageEvent = RankEvent<std::string, bool>;

  static inline BoardsEvent FetchDataListener;
  static inline BoardsEvent FetchDataListenerIq;
  static inline BoardsEvent FetchDataListenerChallenge;
  static inline MessageEvent UpdateFriendsListener;
  static inline MessageEvent ApplyFbUserInfoListener;
  static inline MessageEvent UpdateUserInfoListener;
  static inline RankEvent<bool> FacebookLoginListener;

  static void FetchRankData(bool isCd);
  static void FetchRankDataInResult();
  static void FetchRankDataInResultIq();
  static void FetchRankDataInResultChallenge();
  static void UploadFacebookId(const std::string& token);
  static void ApplyFacebookInfo(const std::string& token);
  static void ApplyLocalInfo();
  static void UpdateUserInfo(const std::string& name, const std::string& avatar, int bestScore);
  static void UpdateFriends(bool isDaily);
};

}  // namespace tessgrid
