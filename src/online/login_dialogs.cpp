/*
 * Leads the player from an invitation to an uploaded leaderboard profile. The invitation uploads
 * at once when the friend system already holds a name and avatar; otherwise it opens the board,
 * which writes the choice into LoginInfo, and the confirmation shows that choice and uploads it.
 * The opener's LoginCallback travels from dialog to dialog as the show argument, and whichever
 * dialog uploads reports the outcome through it. A failed upload leaves its dialog open for
 * another try. The failure notice, the social network invitation and the one-text tip are small
 * dialogs beside this path.
 */
#include "online/login_dialogs.h"

#include <memory>

#include "analytics/analytics_senders.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/component_registry.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "online/auth2_manager.h"
#include "online/firebase_auth2_handler.h"
#include "online/friend_system.h"
#include "online/game_api.h"

namespace tessgrid {

namespace {

constexpr const char* TIP_DLG = "leaderboard_login_dlg";
constexpr const char* INFO_DLG = "leaderboard_info_dlg";
constexpr const char* CONFIRM_DLG = "leaderboard_confirm_dlg";

void Close(UIType type) {
  if (UIManager* ui = UIManager::Instance()) ui->Close(type);
}

// A flow opened without an opener's callback (the driver, a test) still tells the player when
// the profile could not be made.
LoginCallback CallbackOf(const std::any& arg) {
  // The pointer form of any_cast gives null for an empty argument or another type instead of
  // throwing. The fallback sets no SuccessCallback, so callers test each callback before calling
  // it.
  if (const auto* cb = std::any_cast<LoginCallback>(&arg)) return *cb;
  LoginCallback fallback;
  fallback.FailureCallback = [] {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::LoginNetworkFailure);
  };
  return fallback;
}

// A dialog of the flow opened over another hides the panel beneath while it shows, so the two
// panels never show their edges and buttons around each other.
void ShowPanelOf(const char* dialog, bool shown) {
  // Takes the dialog's node name: "LoginBoard" looks for "LoginBoard/Dialog/Panel" under the
  // dialog layer. If that dialog is not there, nothing happens.
  UIManager* ui = UIManager::Instance();
  scene::Node* layer = ui ? ui->DialogLayer() : nullptr;
  if (scene::Node* panel = layer ? layer->Find(std::string(dialog) + "/Dialog/Panel") : nullptr) panel->SetShown(shown);
}

}  // namespace

// ---- the invitation ----

void LoginTipLogic::OnCreateDialog() {
  _ui.loadingView = BindNode("Loading");
}

void LoginTipLogic::OnShown() {
  _callback = CallbackOf(_arg);
  _isBtnClicked = false;
  if (scene::Node* n = _ui.loadingView.Get()) n->SetActive(false);
}

// One flag guards both buttons, so the dialog cannot be closed by this button while an upload
// started by OnMain is still unanswered.
void LoginTipLogic::OnCloseClicked() {
  if (_isBtnClicked) return;
  _isBtnClicked = true;
  AnalyticsBtnClick::ClickBtn("close_btn", TIP_DLG);
  Dismiss();
}

void LoginTipLogic::OnMain() {
  if (_isBtnClicked) return;
  _isBtnClicked = true;
  AnalyticsBtnClick::ClickBtn("yes_btn", TIP_DLG);
  FriendSystemHandler& friends = FriendSystemHandler::Instance();
  if (friends.HasPlayerData()) {
    // The friends already know the player's name and avatar: those become the profile.
    const UserData& me = *friends.GetPlayerData();
    if (scene::Node* n = _ui.loadingView.Get()) n->SetActive(true);
    // The flag stays set after this return; OnUploaded decides whether the buttons wake again.
    LoginProfile::Upload(me.Name, me.Avatar, LoginProfile::BestScore(),
                         Guard(*this, [this](const std::string& error, bool ok) { OnUploaded(error, ok); }));
    return;
  }
  // The callback is handed on, so the opener of the invitation hears the result from the
  // confirmation two dialogs later.
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::LoginBoard, _callback);
  AnalyticsDlgShow::ShowDlg(INFO_DLG, TIP_DLG, "click");
  Dismiss();
}

void LoginTipLogic::OnUploaded(const std::string&, bool success) {
  if (scene::Node* n = _ui.loadingView.Get()) n->SetActive(false);
  // After a success the dialog is leaving and its buttons stay asleep.
  _isBtnClicked = success;
  if (success) {
    LoginProfile::SetAccountCreated();
    if (_callback.SuccessCallback) _callback.SuccessCallback();
    Dismiss();
    return;
  }
  // The dialog stays open here with its flag already cleared, so the player can press again.
  if (_callback.FailureCallback) _callback.FailureCallback();
}

// ---- the name and avatar board ----

void LoginBoardUI::OnNameChanged(const std::string& text) {
  // Uses the same trimming as OnMain, so a name of nothing but blanks or control characters never
  // wakes the button.
  if (UIButton* ok = okBtn.Get()) ok->SetInteractable(!LoginBoardLogic::Trimmed(text).empty());
}

// Does more than trim the ends: control characters and direction marks go from the middle too, so
// " An\tn " becomes "Ann". The length is not cut here.
std::string LoginBoardLogic::Trimmed(const std::string& text) {
  return PlainName(text);
}

void LoginBoardLogic::OnCreateDialog() {
  _ui.okBtn = scene::Ref<UIButton>(MainButton());
  _ui.inputField = Bind<widgets::TextInput>("Name");
  // The three lists grow in step, so one index means the same avatar in each of them. The layout's
  // nodes must be named after the ids that IdAt returns.
  for (std::size_t i = 0; i < Avatars::SPRITES.size(); ++i) {
    std::string name = Avatars::IdAt(static_cast<int>(i));
    _ui.avatar.emplace_back(Bind<UIButton>("Dialog/Panel/Body/Avatars/" + name));
    _ui.avatarImage.emplace_back(BindNode("Dialog/Panel/Body/Avatars/" + name + "/Face"));
    _ui.avatarBg.emplace_back(BindNode("Dialog/Panel/Body/Avatars/" + name + "/Selected"));
  }
  if (UIButton* ok = _ui.okBtn.Get()) ok->SetInteractable(false);
  if (widgets::TextInput* input = _ui.inputField.Get())
    input->onChanged.connect(Guard(*this, [this](const std::string& text) { _ui.OnNameChanged(text); }));
  for (auto& bg : _ui.avatarBg)
    if (scene::Node* n = bg.Get()) n->SetActive(false);
  // The first avatar is chosen when the board opens; the chosen id keeps its value.
  LoginInfo::PlayerAvatarIndex = 0;
  playerAvatarIndex = 0;
  if (!_ui.avatarImage.empty()) _oldGo = _ui.avatarImage[0];
  if (scene::Node* first = _oldGo.Get()) anim::ScaleTo(*first, {SELECTED_SCALE, SELECTED_SCALE}, SELECT_TIME);
  if (!_ui.avatarBg.empty())
    if (scene::Node* n = _ui.avatarBg[0].Get()) n->SetActive(true);
}

void LoginBoardLogic::OnShown() {
  _callback = CallbackOf(_arg);
  // The field may already hold text when the board shows, and onChanged reports only later edits,
  // so the button's state is worked out once here.
  if (widgets::TextInput* input = _ui.inputField.Get()) _ui.OnNameChanged(input->Value());
}

void LoginBoardLogic::AddDialogEvents() {
  for (std::size_t i = 0; i < _ui.avatar.size(); ++i)
    OnClick(_ui.avatar[i], [this, i] { Select(static_cast<int>(i)); });
}

void LoginBoardLogic::OnCloseClicked() {
  AnalyticsBtnClick::ClickBtn("close_btn", INFO_DLG);
  Dismiss();
}

// Moves the selection to another avatar. The index must lie within the avatar list, as it does for
// the handlers made in AddDialogEvents; it is not checked here.
void LoginBoardLogic::Select(int index) {
  if (scene::Node* old = _oldGo.Get()) anim::ScaleTo(*old, {1, 1}, SELECT_TIME);
  // The old mark is hidden before the new one is shown. In the other order, pressing the avatar
  // already chosen would leave it without a mark.
  if (LoginInfo::PlayerAvatarIndex >= 0 && LoginInfo::PlayerAvatarIndex < static_cast<int>(_ui.avatarBg.size()))
    if (scene::Node* n = _ui.avatarBg[LoginInfo::PlayerAvatarIndex].Get()) n->SetActive(false);
  // The button's name is the id the server keeps; its place picks the picture shown later, so
  // both come from the same button.
  UIButton* button = _ui.avatar[index].Get();
  std::string id = button ? button->GetNode()->Name() : Avatars::IdAt(index);
  LoginInfo::PlayerAvatarId = id;
  // The place is found again by name: pressing the third button stores that button's id together
  // with position 2.
  int position = 0;
  for (std::size_t i = 0; i < _ui.avatar.size(); ++i)
    if (UIButton* b = _ui.avatar[i].Get(); b && b->GetNode()->Name() == id) position = static_cast<int>(i);
  LoginInfo::PlayerAvatarIndex = position;
  playerAvatarIndex = position;
  _oldGo = _ui.avatarImage[position];
  if (scene::Node* now = _oldGo.Get()) anim::ScaleTo(*now, {SELECTED_SCALE, SELECTED_SCALE}, SELECT_TIME);
  if (scene::Node* n = _ui.avatarBg[position].Get()) n->SetActive(true);
}

void LoginBoardLogic::OnMain() {
  UIButton* ok = _ui.okBtn.Get();
  widgets::TextInput* input = _ui.inputField.Get();
  if (!ok || !ok->Interactable() || !input) return;
  AnalyticsBtnClick::ClickBtn("yes_btn", INFO_DLG);
  playerName = Trimmed(input->Value());
  if (playerName.empty()) return;
  // LoginInfo has to be filled before the confirmation is shown, since that dialog reads the name
  // and avatar from it while it is being created.
  LoginInfo::PlayerName = playerName;
  // The chosen avatar is the one shown as chosen, even if the board was opened with another.
  if (playerAvatarIndex >= 0 && playerAvatarIndex < static_cast<int>(_ui.avatar.size()))
    if (UIButton* b = _ui.avatar[playerAvatarIndex].Get()) LoginInfo::PlayerAvatarId = b->GetNode()->Name();
  LoginInfo::PlayerAvatarIndex = playerAvatarIndex;
  // The board is not dismissed here. It waits beneath the confirmation, so a player who cancels
  // comes back to the name and avatar already entered.
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::LoginConfirmTip, _callback);
  AnalyticsDlgShow::ShowDlg(CONFIRM_DLG, INFO_DLG, "click");
}

// ---- the confirmation ----

void LoginConfirmTipLogic::OnCreateDialog() {
  _ui.playerAvatar = Bind<widgets::Image>("Dialog/Panel/Body/Profile/Avatar");
  _ui.playerName = Bind<widgets::Text>("Dialog/Panel/Body/Profile/Name");
  _ui.LoadingView = BindNode("Loading");
  _ui.playerAvatars.assign(Avatars::SPRITES.begin(), Avatars::SPRITES.end());
  // The picture comes from the index while the upload sends PlayerAvatarId. An index outside the
  // list shows the first picture rather than reading past the end.
  int index = LoginInfo::PlayerAvatarIndex;
  if (index < 0 || index >= static_cast<int>(_ui.playerAvatars.size())) index = 0;
  if (widgets::Image* img = _ui.playerAvatar.Get()) img->SetSprite(_ui.playerAvatars[index]);
  if (widgets::Text* text = _ui.playerName.Get()) text->SetText(LoginInfo::PlayerName);
  _isClickOk = false;
}

void LoginConfirmTipLogic::OnShown() {
  _callback = CallbackOf(_arg);
  _succeeded = false;
  if (scene::Node* n = _ui.LoadingView.Get()) n->SetActive(false);
  ShowPanelOf("LoginBoard", false);
}

// Undoes what OnShown and OnMain set up: the board's panel returns, and the timer that would hide
// the loading indicator is cancelled.
void LoginConfirmTipLogic::OnClose() {
  ShowPanelOf("LoginBoard", true);
  _isClickOk = false;
  _tasks.CancelAll();
}

void LoginConfirmTipLogic::OnCloseClicked() {
  AnalyticsBtnClick::ClickBtn("close_btn", CONFIRM_DLG);
  _isClickOk = false;
  Dismiss();
}

void LoginConfirmTipLogic::OnMain() {
  // The first flag stops a second press while an answer is awaited, the second stops any press
  // after a success.
  if (_isClickOk || _succeeded) return;
  _isClickOk = true;
  if (UIButton* ok = MainButton()) ok->SetInteractable(false);
  if (scene::Node* n = _ui.LoadingView.Get()) n->SetActive(true);
  LoginProfile::Upload(LoginInfo::PlayerName, LoginInfo::PlayerAvatarId, LoginProfile::BestScore(),
                       Guard(*this, [this](const std::string& error, bool ok) { OnUploaded(error, ok); }));
  // The indicator goes after a while whatever the answer; the button waits for the answer.
  _tasks.Start([](scene::Ref<scene::Node> loading) -> Task {
    co_await Seconds(LOADING_SECONDS);
    if (scene::Node* n = loading.Get()) n->SetActive(false);
  }(_ui.LoadingView));
}

void LoginConfirmTipLogic::OnUploaded(const std::string&, bool success) {
  if (scene::Node* n = _ui.LoadingView.Get()) n->SetActive(false);
  // Wakes the button before reporting, so the player can retry once the failure notice is gone.
  if (!success) {
    _isClickOk = false;
    if (UIButton* ok = MainButton()) ok->SetInteractable(true);
    if (_callback.FailureCallback) _callback.FailureCallback();
    return;
  }
  // The profile is made: the dialog is on its way out, and a press now would send it again.
  _succeeded = true;
  // _succeeded is a separate flag because OnClose clears _isClickOk, which alone would let a late
  // press upload again.
  Dismiss();
  LoginProfile::SetAccountCreated();
  if (_callback.SuccessCallback) _callback.SuccessCallback();
  // Only a success closes the board as well; until then it is kept for corrections.
  tessgrid::Close(UIType::LoginBoard);
}

// ---- the failure notice ----

void LoginNetworkFailureLogic::OnShown() {
  // A failure reported by the invitation has no confirmation beneath it, and then this call
  // changes nothing.
  ShowPanelOf("LoginConfirmTip", false);
}

void LoginNetworkFailureLogic::OnClose() {
  ShowPanelOf("LoginConfirmTip", true);
}

// ---- the social network invitation ----

void LoginFbDialogLogic::OnMain() {
  // Just the Firebase handler offers this login. With another handler or none, the press merely
  // closes the dialog, which in no case waits for the login's outcome.
  if (Auth2Manager* auth = Auth2Manager::Instance())
    if (auto* handler = dynamic_cast<FirebaseAuth2Handler*>(auth->CurrentHandlerObj()))
      handler->LoginWithFaceBookUI([](const AuthUserPtr&) {}, [](const FailedReason&) {});
  Dismiss();
}

// ---- the one-text tip ----

void FaceBookTipLogic::OnCreateDialog() {
  _tip = Bind<widgets::Text>("Tip");
}

void FaceBookTipLogic::OnShown() {
  const auto* arg = std::any_cast<FaceBookTipArg>(&_arg);
  _tipArg = arg ? *arg : FaceBookTipArg{};
  // Starts as false, so a tip dismissed without a press on its main button counts as cancelled.
  _isClickOk = false;
  // Without a text of its own, the tip keeps its layout's general advice rather than show nothing.
  if (widgets::Text* tip = _tip.Get(); tip && !_tipArg.Tips.empty()) {
    if (auto* term = tip->GetNode()->Get<UITerm>()) term->key.clear();
    tip->SetText(_tipArg.Tips);
  }
}

void FaceBookTipLogic::OnMain() {
  _isClickOk = true;
  Dismiss();
}

void FaceBookTipLogic::OnCloseClicked() {
  _isClickOk = false;
  Dismiss();
}

void FaceBookTipLogic::OnDismissed() {
  // The chosen function is copied out first. Should it show this tip again, OnShown would replace
  // _tipArg and destroy the very function still running.
  std::function<void()> next = _isClickOk ? _tipArg.Callback : _tipArg.CancelCallback;
  if (next) next();
}

// The strings are the names the registry knows these classes by, so renaming a class does not
// change its string along with it.
void RegisterLoginScreens(scene::ComponentRegistry& registry) {
  registry.Register<LoginTipLogic>("LoginTipLogic");
  registry.Register<LoginBoardLogic>("LoginBoardLogic");
  registry.Register<LoginConfirmTipLogic>("LoginConfirmTipLogic");
  registry.Register<LoginNetworkFailureLogic>("LoginNetworkFailureLogic");
  registry.Register<LoginFbDialogLogic>("LoginFbDialogLogic");
  registry.Register<FaceBookTipLogic>("FaceBookTipLogic");
}

}  // namespace tessgrid
