// The dialogs of the leaderboard profile: the invitation, the name and avatar board, the
// confirmation that uploads the profile and the notice that it failed; and the two small dialogs
// of the social network login.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/scene/ref.h"
#include "engine/task.h"
#include "online/avatars.h"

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

// What the opener of the profile flow does once it ends; passed on unchanged through the flow.
struct LoginCallback {
  std::function<void()> SuccessCallback;
  std::function<void()> FailureCallback;
};

// What the profile dialogs share while the game runs.
struct LoginInfo {
  static constexpr const char* DEFAULT_AVATAR = Avatars::DEFAULT_AVATAR;
  static inline std::string PlayerName;
  static inline std::string PlayerAvatarId = DEFAULT_AVATAR;
  static inline int PlayerAvatarIndex = 0;
  // Read and cleared by the leaderboard screen.
  static inline bool IsComeFromDialog = false;
};

struct FaceBookTipArg {
  std::string Title;
  std::string Tips;
  std::function<void()> Callback;
  std::function<void()> CancelCallback;
};

// The upload of the profile and what follows it. The leaderboard connects its own upload and
// account flag; unset, the profile is posted straight to the game's server after sign-in.
namespace LoginProfile {
using Done = std::function<void(const std::string& error, bool success)>;
inline std::function<void(const std::string& name, const std::string& avatar, int best, Done done)> updateUserInfo;
inline std::function<void()> setAccountCreated;
inline std::function<bool()> accountCreated;  // the player has a leaderboard profile
// Uploads once; `done` runs once, on a later frame, with the error text of a failure.
void Upload(const std::string& name, const std::string& avatar, int best, Done done);
void SetAccountCreated();
int BestScore();
}  // namespace LoginProfile

struct LoginTipUI {
  scene::Ref<UIButton> okBtn, closeBtn;
  scene::Ref<scene::Node> loadingView;
};

class LoginTipLogic final : public scene::ComponentOf<LoginTipLogic, BaseUI> {
 public:
  LoginTipLogic() = default;
  LoginTipLogic(const LoginTipLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void OnOk();
  void OnUploaded(const std::string& error, bool success);
  void Close();
  LoginTipUI _ui;
  LoginCallback _callback;
  bool _isBtnClicked = false;
};

// The name and avatar board's widgets. The OK button wakes only for a name that is not blank.
class LoginBoardUI {
 public:
  scene::Ref<UIButton> okBtn, closeBtn;
  scene::Ref<widgets::TextInput> inputField;
  std::vector<scene::Ref<UIButton>> avatar;
  std::vector<scene::Ref<scene::Node>> avatarImage;
  std::vector<scene::Ref<scene::Node>> avatarBg;
  void OnNameChanged(const std::string& text);
};

class LoginBoardLogic final : public scene::ComponentOf<LoginBoardLogic, BaseUI> {
 public:
  static constexpr float SELECTED_SCALE = 1.1f;
  static constexpr float SELECT_TIME = 0.05f;
  LoginBoardLogic() = default;
  LoginBoardLogic(const LoginBoardLogic& o) : ComponentOf(o) {}

  // The trimmed name, or empty.
  static std::string Trimmed(const std::string& text);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void Select(int index);
  void OnOk();
  void Close();
  LoginBoardUI _ui;
  LoginCallback _callback;
  scene::Ref<scene::Node> _oldGo;
  std::string playerName;
  int playerAvatarIndex = 0;
};

struct LoginConfirmTipUI {
  scene::Ref<UIButton> okBtn, closeBtn;
  std::vector<std::string> playerAvatars;  // the avatar pictures, by avatar position
  scene::Ref<widgets::Image> playerAvatar;
  scene::Ref<widgets::Text> playerName;
  scene::Ref<scene::Node> LoadingView;
};

class LoginConfirmTipLogic final : public scene::ComponentOf<LoginConfirmTipLogic, BaseUI> {
 public:
  static constexpr double LOADING_SECONDS = 5;
  LoginConfirmTipLogic() = default;
  LoginConfirmTipLogic(const LoginConfirmTipLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void OnOk();
  void OnUploaded(const std::string& error, bool success);
  void Close();
  LoginConfirmTipUI _ui;
  LoginCallback _callback;
  bool _isClickOk = false;
  bool _succeeded = false;
  TaskGroup _tasks;
};

struct LoginNetworkFailureUI {
  scene::Ref<UIButton> CloseBtn, okBtn;
};

class LoginNetworkFailureLogic final : public scene::ComponentOf<LoginNetworkFailureLogic, BaseUI> {
 public:
  LoginNetworkFailureLogic() = default;
  LoginNetworkFailureLogic(const LoginNetworkFailureLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  LoginNetworkFailureUI _ui;
};

struct LoginFbDialogUI {
  scene::Ref<UIButton> closeBtn, loginWithFbBtn;
};

class LoginFbDialogLogic final : public scene::ComponentOf<LoginFbDialogLogic, BaseUI> {
 public:
  LoginFbDialogLogic() = default;
  LoginFbDialogLogic(const LoginFbDialogLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  LoginFbDialogUI _ui;
};

struct FaceBookTipUI {
  scene::Ref<UIButton> okBtn, closeBtn;
  scene::Ref<widgets::Text> tip;
};

class FaceBookTipLogic final : public scene::ComponentOf<FaceBookTipLogic, BaseUI> {
 public:
  FaceBookTipLogic() = default;
  FaceBookTipLogic(const FaceBookTipLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  FaceBookTipUI _ui;
  FaceBookTipArg _tipArg;
  bool _isClickOk = false;
};

void RegisterLoginScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
