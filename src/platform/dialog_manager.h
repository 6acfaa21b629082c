// The phone's own two-button dialog, for the few questions asked outside the game's screens.
// Set the labels, then ask; the answer (true for confirm) comes on a later frame, once for
// each question, and a question that the native side drops is never answered.
#pragma once
#include <functional>
#include <string>

namespace tessgrid {

class DialogManager {
 public:
  static constexpr const char* ANSWER = "OnSubmitDialogClose";

  // The labels of the next dialogs: confirm, cancel, and the button that closes it.
  static void SetLabel(std::string confirm, std::string cancel, std::string close);
  static void ShowSubmitDialog(const std::string& title, const std::string& message,
                               std::function<void(bool confirmed)> callback);

 private:
  static inline std::string confirm_, cancel_, close_;
  static inline int nextQuestion_ = 0;
};

}  // namespace tessgrid
