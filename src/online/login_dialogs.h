// The dialogs of the leaderboard profile: the invitation, the name and avatar board, the
// confirmation that uploads the profile and the notice that it failed; and the two small dialogs
// of the social network login. What they upload, and how, is in login_profile.h.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/dialog_base.h"
#include "engine/scene/ref.h"
#include "engine/task.h"
#include "online/login_profile.h"

namespace tessgrid {
namespace scene {
class ComponentRegistry;
}
namespace widgets {
class Text;
class TextInput;
class Image;
}  // namespace widgets
class UIButton;

struct FaceBookTipArg {
  std::string Title;
  std::string Tips;
  std::function<void()> Callback;
  std::function<void()> CancelCallback;
};

struct LoginTipUI {
  scene::Ref<scene::Node> loadingView;
};

class LoginTipLogic final : public scene::ComponentOf<LoginTipLogic, DialogBase> {
 public:
  LoginTipLogic() = default;
  LoginTipLogic(const LoginTipLogic& o) : ComponentOf(o) {}

 protected:
  const char* MainButtonPath() const override { return "Ok"; }
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void OnBackKey() override { Dismiss(); }

 private:
  void OnUploaded(const std::string& error, bool success);
  LoginTipUI _ui;
  LoginCallback _callback;
  bool _isBtnClicked = false;
};

// The name and avatar board's widgets. The OK button wakes only for a name that is not blank.
class LoginBoardUI {
 public:
  scene::Ref<UIButton> okBtn;
  scene::Ref<widgets::TextInput> inputField;
  std::vector<scene::Ref<UIButton>> avatar;
  std::vector<scene::Ref<scene::Node>> avatarImage;
  std::vector<scene::Ref<scene::Node>> avatarBg;
  void OnNameChanged(const std::string& text);
};

class LoginBoardLogic final : public scene::ComponentOf<LoginBoardLogic, DialogBase> {
 public:
  static constexpr float SELECTED_SCALE = 1.1f;
  static constexpr float SELECT_TIME = 0.05f;
  LoginBoardLogic() = default;
  LoginBoardLogic(const LoginBoardLogic& o) : ComponentOf(o) {}

  // The trimmed name, or empty.
  static std::string Trimmed(const std::string& text);

 protected:
  const char* MainButtonPath() const override { return "Ok"; }
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void AddDialogEvents() override;

 private:
  void Select(int index);
  LoginBoardUI _ui;
  LoginCallback _callback;
  scene::Ref<scene::Node> _oldGo;
  std::string playerName;
  int playerAvatarIndex = 0;
};

struct LoginConfirmTipUI {
  std::vector<std::string> playerAvatars;  // the avatar pictures, by avatar position
  scene::Ref<widgets::Image> playerAvatar;
  scene::Ref<widgets::Text> playerName;
  scene::Ref<scene::Node> LoadingView;
};

class LoginConfirmTipLogic final : public scene::ComponentOf<LoginConfirmTipLogic, DialogBase> {
 public:
  static constexpr double LOADING_SECONDS = 5;
  LoginConfirmTipLogic() = default;
  LoginConfirmTipLogic(const LoginConfirmTipLogic& o) : ComponentOf(o) {}

 protected:
  const char* MainButtonPath() const override { return "Ok"; }
  void OnCreateDialog() override;
  void OnShown() override;
  void OnClose() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void OnBackKey() override { Dismiss(); }

 private:
  void OnUploaded(const std::string& error, bool success);
  LoginConfirmTipUI _ui;
  LoginCallback _callback;
  bool _isClickOk = false;
  bool _succeeded = false;
  TaskGroup _tasks;
};

// The notice that the profile could not be made: its button and its close button both put it away.
class LoginNetworkFailureLogic final : public scene::ComponentOf<LoginNetworkFailureLogic, DialogBase> {
 protected:
  const char* MainButtonPath() const override { return "Ok"; }
  void OnShown() override;
  void OnClose() override;
  void OnMain() override { Dismiss(); }
};

class LoginFbDialogLogic final : public scene::ComponentOf<LoginFbDialogLogic, DialogBase> {
 protected:
  const char* MainButtonPath() const override { return "Login"; }
  void OnMain() override;
};

class FaceBookTipLogic final : public scene::ComponentOf<FaceBookTipLogic, DialogBase> {
 public:
  FaceBookTipLogic() = default;
  FaceBookTipLogic(const FaceBookTipLogic& o) : ComponentOf(o) {}

 protected:
  const char* MainButtonPath() const override { return "Ok"; }
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void OnDismissed() override;

 private:
  scene::Ref<widgets::Text> _tip;
  FaceBookTipArg _tipArg;
  bool _isClickOk = false;
};

void RegisterLoginScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
