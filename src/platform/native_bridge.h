// The door to the native halves of the phone's packages: static calls on named native classes,
// and messages back from them to named receivers. Messages wait on a main-thread queue and are
// delivered by Pump(), never inside the call that caused them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace tessgrid::native {

// A call to a missing class or method, or one the native side refused. Callers do not catch it.
class NativeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One native class. Arguments arrive as a JSON array, in the order of the call.
class NativeClass {
 public:
  virtual ~NativeClass() = default;
  virtual Json Call(std::string_view method, JsonView args) = 0;
};

namespace detail {
inline void Put(Json& a, std::string_view v) {
  a.Append().SetString(v);
}
inline void Put(Json& a, const std::string& v) {
  a.Append().SetString(v);
}
inline void Put(Json& a, const char* v) {
  a.Append().SetString(v ? v : "");
}
inline void Put(Json& a, bool v) {
  a.Append().SetBool(v);
}
inline void Put(Json& a, int v) {
  a.Append().SetInt(v);
}
inline void Put(Json& a, std::int64_t v) {
  a.Append().SetInt(v);
}
inline void Put(Json& a, float v) {
  a.Append().SetNumber(v);
}
inline void Put(Json& a, double v) {
  a.Append().SetNumber(v);
}
inline void Put(Json& a, JsonView v) {
  a.Append().Assign(v);
}
}  // namespace detail

template <class... A>
Json Args(A&&... a) {
  Json args = Json::Array();
  (detail::Put(args, std::forward<A>(a)), ...);
  return args;
}

class Bridge {
 public:
  using Receiver = std::function<void(std::string_view method, const std::string& text)>;

  static Bridge& Get();

  void RegisterClass(const std::string& name, std::shared_ptr<NativeClass> cls);
  bool HasClass(std::string_view name) const;
  // Forgets every class, receiver and waiting message (tests and shut-down).
  void Reset();

  // A static call; throws NativeError when the class is missing.
  Json Call(std::string_view cls, std::string_view method, JsonView args);
  template <class... A>
  Json CallWith(std::string_view cls, std::string_view method, A&&... a) {
    Json args = Args(std::forward<A>(a)...);
    return Call(cls, method, args);
  }

  // Receivers are named objects of the game that native code sends messages to.
  void AddReceiver(const std::string& name, Receiver receiver);
  void RemoveReceiver(std::string_view name);
  bool HasReceiver(std::string_view name) const;

  // Queues a message; callable from any thread. With a delay, it waits that many real seconds.
  // Returns a token for Cancel.
  std::uint64_t Send(std::string receiver, std::string method, std::string text, double delaySeconds = 0);
  // Queues an answer of a stand-in or service that runs on the main thread, later.
  std::uint64_t Post(std::function<void()> answer, double delaySeconds = 0);
  void Cancel(std::uint64_t token);
  // Delivers the messages that are due, in order, on the main thread; called once a frame.
  // A message to an unknown receiver, or one its receiver fails on, is logged and dropped.
  int Pump();
  std::size_t Waiting() const;

 private:
  struct Message {
    std::uint64_t token;
    double due;
    std::string receiver, method, text;
    std::function<void()> answer;
  };
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::shared_ptr<NativeClass>>> classes_;
  std::vector<std::pair<std::string, std::shared_ptr<Receiver>>> receivers_;
  std::vector<Message> queue_;
  std::uint64_t nextToken_ = 1;
};

}  // namespace tessgrid::native
