// A one-line UTF-8 text field. A tap focuses it; typed text goes in at the caret, Backspace
// and Delete remove whole characters, Enter submits. It shows its text in the Text of its
// child "Text" and, while empty, the child "Placeholder"; the child "Caret" blinks while
// focused.
#pragma once
#include <string>
#include <string_view>

#include <sigc++/signal.h>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid::widgets {

class TextInput final : public scene::ComponentOf<TextInput>, public input::PointerHandler, public input::TextReceiver {
 public:
  static constexpr float BLINK = 0.5f;  // seconds the caret shows, then hides

  const std::string& Value() const { return value_; }
  void SetValue(std::string_view utf8, bool notify = false);
  std::size_t Caret() const { return caret_; }  // a byte offset on a character boundary
  // Most characters taken; 0 for no limit.
  int limit = 0;
  bool Focused() const { return focused_; }
  void Focus();

  sigc::signal<void(const std::string&)> onChanged;
  sigc::signal<void(const std::string&)> onSubmit;

  unsigned PointerKinds() const override { return input::POINTER_CLICK; }
  void OnPointerClick(input::PointerEvent&) override { Focus(); }
  void OnText(std::string_view utf8) override;
  void OnKey(input::Key key) override;
  void OnFocusChanged(bool focused) override;

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDisabled() override;
  void Update(float dt) override;

 private:
  void Show();
  static std::size_t CountCharacters(std::string_view s);
  std::size_t PrevBoundary(std::size_t at) const;
  std::size_t NextBoundary(std::size_t at) const;

  std::string value_;
  std::size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
};

// Drops bytes that do not form valid UTF-8 and control characters.
std::string CleanUtf8(std::string_view in);

}  // namespace tessgrid::widgets
