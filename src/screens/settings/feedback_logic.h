// The feedback dialog: a free text for the game's makers. The submit button wakes once the
// text holds more than spaces; the text goes as typed, and the dialog closes at once.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/dialog_base.h"
#include "engine/scene/color.h"

namespace tessgrid {

namespace widgets {
class Text;
class TextInput;
}  // namespace widgets
class UIButton;

class FeedbackDialog {
 public:
  scene::Ref<widgets::TextInput> inputField;
  scene::Ref<UIButton> feedbackButton, closeButton;
  // The label's shadow is part of the label, coloured with it.
  scene::Ref<widgets::Text> feedbackButtonText;
  scene::Color textEnableColor = scene::Color::Hex(0x4a2b00), textDisableColor = scene::Color::Hex(0x93a7c7);
  scene::Color shadowEnableColor = scene::Color::Hex(0xffdb7a, 0.6f), shadowDisableColor = scene::Color::Clear();

  // Wakes the submit button exactly when the trimmed text is not empty.
  void OnTextChanged(const std::string& text);
  bool CanSubmit() const;
  void Show() {}
};

class FeedbackLogic final : public scene::ComponentOf<FeedbackLogic, DialogBase> {
 public:
  // The form's fields in the order they are sent.
  static std::vector<std::pair<std::string, std::string>> FormFields(const std::string& text, const std::string& uid,
                                                                     int star);
  // The fields URL-encoded, "app=...&feedback=...".
  static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

 protected:
  void OnCreateDialog() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void OnBackKey() override { Dismiss(); }
  const char* MainButtonPath() const override { return "Submit"; }

 private:
  FeedbackDialog _dialog;
};

}  // namespace tessgrid
