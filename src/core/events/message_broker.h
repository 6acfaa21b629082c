// Typed messages, delivered at once to every receiver of the message's type:
//   auto c = MessageBroker::Receive<StartGameClickEvent>([](const StartGameClickEvent&) { ... });
//   MessageBroker::Publish(StartGameClickEvent{});
// A receiver ends when its connection is disconnected, or with its sigc::trackable owner.
#pragma once
#include <sigc++/sigc++.h>

namespace tessgrid {

class MessageBroker {
 public:
  template <class T>
  static void Publish(const T& message) {
    Channel<T>().emit(message);
  }
  template <class T, class F>
  static sigc::connection Receive(F&& receiver) {
    return Channel<T>().connect(std::forward<F>(receiver));
  }

 private:
  template <class T>
  static sigc::signal<void(const T&)>& Channel() {
    static sigc::signal<void(const T&)> channel;
    return channel;
  }
};

// The home page starts the IQ mode.
struct StartGameClickEvent {};

}  // namespace tessgrid
