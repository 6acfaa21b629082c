/*
 * Keeps the edited string as clean UTF-8 with a byte caret and mirrors it into child nodes. Text
 * enters through SetValue or OnText, passes CleanUtf8 and is cut to the limit in characters, while
 * OnKey edits around the caret. The boundary helpers rely on value_ holding whole sequences, which
 * that cleaning provides. An edit calls Show before it emits onChanged, so listeners find the
 * value and the children in step.
 */
#include "engine/widgets/text_input.h"

#include "engine/scene/markup.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"

namespace tessgrid::widgets {

namespace {

constexpr float CARET_GAP = 4;  // between the text and the caret

bool Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

// A bad lead byte drops itself alone, not the length it claimed, so good text after a broken
// sequence survives: E2 82 41 loses E2, then 82, and keeps 41.
std::string CleanUtf8(std::string_view in) {
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    auto c = static_cast<unsigned char>(in[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Testing the length first keeps the loop below from reading past the end when the last
    // sequence is cut off.
    bool ok = len > 0 && i + len <= in.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = Continuation(static_cast<unsigned char>(in[i + k]));
    if (ok && len == 2 && c < 0xC2) ok = false;  // overlong
    if (!ok) {
      ++i;
      continue;
    }
    // Newlines and tabs are dropped here too, which keeps the field to one line.
    if (!(len == 1 && (c < 0x20 || c == 0x7F))) out.append(in.substr(i, len));
    i += len;
  }
  return out;
}

std::size_t TextInput::CountCharacters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (!Continuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

// In "aé" (61 C3 A9) offset 3 steps to 2, a continuation byte, and on to 1; NextBoundary takes 1
// back to 3.
std::size_t TextInput::PrevBoundary(std::size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && Continuation(static_cast<unsigned char>(value_[at]))) --at;
  return at;
}

std::size_t TextInput::NextBoundary(std::size_t at) const {
  if (at >= value_.size()) return value_.size();
  ++at;
  while (at < value_.size() && Continuation(static_cast<unsigned char>(value_[at]))) ++at;
  return at;
}

void TextInput::SetValue(std::string_view utf8, bool notify) {
  std::string clean = CleanUtf8(utf8);
  if (limit > 0) {
    std::size_t n = 0, cut = 0;
    // Cuts between characters: with limit 2, "aéb" advances to byte 1, then 3, and keeps "aé".
    while (cut < clean.size() && n < static_cast<std::size_t>(limit)) {
      ++cut;
      while (cut < clean.size() && Continuation(static_cast<unsigned char>(clean[cut]))) ++cut;
      ++n;
    }
    clean.resize(cut);
  }
  bool changed = clean != value_;
  value_ = std::move(clean);
  caret_ = value_.size();
  Show();
  if (changed && notify) onChanged.emit(value_);
}

void TextInput::Focus() {
  if (scene::Scene* s = GetScene()) s->Input().SetFocus(this);
}

void TextInput::OnFocusChanged(bool focused) {
  focused_ = focused;
  blink_ = 0;
  Show();
}

void TextInput::OnText(std::string_view utf8) {
  std::string add = CleanUtf8(utf8);
  if (limit > 0) {
    // The min stops the unsigned subtraction from wrapping when the value is already over the
    // limit, as after lowering it: five characters under limit 3 leave room 0.
    std::size_t room = static_cast<std::size_t>(limit) - std::min<std::size_t>(CountCharacters(value_), limit);
    std::size_t cut = 0, n = 0;
    while (cut < add.size() && n < room) {
      ++cut;
      while (cut < add.size() && Continuation(static_cast<unsigned char>(add[cut]))) ++cut;
      ++n;
    }
    add.resize(cut);
  }
  if (add.empty()) return;
  value_.insert(caret_, add);
  caret_ += add.size();
  blink_ = 0;
  Show();
  onChanged.emit(value_);
}

void TextInput::OnKey(input::Key key) {
  std::size_t before = value_.size();
  switch (key) {
    case input::Key::Backspace: {
      std::size_t from = PrevBoundary(caret_);
      value_.erase(from, caret_ - from);
      caret_ = from;
      break;
    }
    case input::Key::Delete: value_.erase(caret_, NextBoundary(caret_) - caret_); break;
    case input::Key::Left: caret_ = PrevBoundary(caret_); break;
    case input::Key::Right: caret_ = NextBoundary(caret_); break;
    case input::Key::Home: caret_ = 0; break;
    case input::Key::End: caret_ = value_.size(); break;
    case input::Key::Enter: onSubmit.emit(value_); return;
  }
  blink_ = 0;
  Show();
  // These keys either move the caret or remove bytes, so an equal size means the text is
  // unchanged.
  if (value_.size() != before) onChanged.emit(value_);
}

void TextInput::Show() {
  scene::Node* n = GetNode();
  if (!n) return;
  if (scene::Node* t = n->Find("Text"))
    if (auto* text = t->Get<Text>()) text->SetText(value_);
  if (scene::Node* p = n->Find("Placeholder")) p->SetActive(value_.empty() && !focused_);
  if (scene::Node* caret = n->Find("Caret")) {
    caret->SetActive(focused_ && blink_ < BLINK);
    // The caret follows the end of the text, wherever the field's alignment puts it: the right
    // end of a left-to-right text, the left end of a right-to-left one.
    if (scene::Node* t = n->Find("Text"))
      if (auto* text = t->Get<Text>()) {
        const text::Layout& l = text->Shaped();
        const scene::Rect r = t->LocalRect();
        const text::Align align = text->GetStyle().align;
        // Centred in a rectangle 200 wide, a text 80 wide starts at 60, so the caret goes to 144,
        // or to 56 for right-to-left text.
        const float left = align == text::Align::Left    ? 0
                           : align == text::Align::Right ? r.w - l.width
                                                         : (r.w - l.width) / 2;
        const float end = l.rtl ? left - CARET_GAP : left + l.width + CARET_GAP;
        glm::vec2 at = t->LocalToNode({r.x + end, 0}, *n);
        caret->SetPosition({at.x, caret->Position().y});
      }
  }
}

void TextInput::Update(float dt) {
  if (!focused_) return;
  bool was = blink_ < BLINK;
  blink_ += dt;
  if (blink_ >= 2 * BLINK) blink_ -= 2 * BLINK;
  // Show looks up children and asks for the shaped text, so it runs when the caret flips and not
  // on each frame.
  if ((blink_ < BLINK) != was) Show();
}

void TextInput::OnCreated() {
  GetNode()->SetHitTarget(true);
  Show();
}

void TextInput::OnDisabled() {
  if (scene::Scene* s = GetScene(); s && s->Input().Focused() == this) s->Input().SetFocus(nullptr);
}

void TextInput::Configure(const scene::Markup& m) {
  // The limit has to be read before the value, because SetValue cuts to it.
  limit = m.attributes.Int("limit", limit);
  if (m.attributes.Has("value")) SetValue(m.attributes.Get("value"));
}

}  // namespace tessgrid::widgets
