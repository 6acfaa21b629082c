// Opens and closes every screen and dialog by its UIType. One component on the screen root,
// reached through Instance(). Show and Close run as tasks whose first step runs inside the
// call: without the transition the screen is shown or closed when they return; with it, a
// show waits 0.4 s (unless a transition is already playing) and a close 0.3 s.
//
//   UIManager::Instance()->Show(UIType::Setting);
//   UIManager::Instance()->Close(UIType::Setting);
//
// Screens are made from their registry row: the layout at the row's resource path is loaded
// by the view loader that start-up installs, named after the UIType, and given the row's
// logic class from the component registry. Finished shows and closes raise "UIOpen" and
// "UIClose" on the event bus and publish a UIEvent on the message broker.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ui/extend_stack.h"
#include "core/ui/ui_data_storage.h"
#include "core/ui/ui_type.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

class BaseUI;
class UICanvas;
class UIRaycaster;

// One registry row.
struct UIAttribute {
  std::string Type;          // the logic class's name in the component registry
  std::string ResourcePath;  // the screen's layout
  UILayer LayerId = UILayer::Dialog;
  scene::Ref<scene::Node> Layer;  // its container
  bool Cache = false, Preload = false, Fullscreen = false, DeactivateIfCache = false;
};

// An overlay opened by the older path, without a registry row: it checks its own argument.
class CompatOverlay {
 public:
  virtual ~CompatOverlay() = default;
  // False when `arg` is not what the overlay takes.
  virtual bool ShowWith(const std::any& arg) = 0;
};

class UIManager final : public scene::ComponentOf<UIManager> {
 public:
  // Loads the layout at a resource path as a new node under `parent`; null when it is missing.
  using ViewLoader = std::function<scene::Node*(const std::string& path, scene::Node* parent)>;

  struct UIEvent {
    enum class EventType { Open = 0, Close = 1 };
    tessgrid::UIType UIType;
    EventType EvtType;
  };

  static constexpr double SHOW_TRANSITION_WAIT = 0.4;
  static constexpr double CLOSE_TRANSITION_WAIT = 0.3;
  static constexpr double TRANSITION_HALF = 0.3;
  static constexpr const char* TRANSITION_PATH = "Prefab/UI/Transition";
  static constexpr const char* TOAST_WIDGET_PATH = "Prefab/UI/ToastWidget";
  static constexpr const char* MASK_PATH = "Prefab/UI/MaskUI";
  static constexpr const char* CONFIRM_PATH = "Prefab/Dialog/Default/ConfirmUI";
  static constexpr const char* PROMPT_PATH = "Prefab/Dialog/Default/PromptUI";
  static constexpr const char* REWARD_AD_FAIL_PATH = "Prefab/UI/RewardAdFailUI";
  static constexpr const char* FIRST_GIFT_PATH = "Prefab/Dialog/Default/FirstGiftUI";

  UIManager() = default;
  UIManager(const UIManager&);
  ~UIManager() override;

  static UIManager* Instance();

  void SetViewLoader(ViewLoader loader) { _loader = std::move(loader); }
  const ViewLoader& GetViewLoader() const { return _loader; }

  // ---- Registry ----
  // Fills the registry once; the home page row follows the multi-column home page switch.
  void InitUiInfoAttributes();
  void InitUiInfoAttributes(bool multiColumnHomepage);
  void AddUIInfoAttribute(UIType type, UILayer layer, std::string logicType, std::string path, int options);
  const UIAttribute* GetAttribute(UIType type) const;
  // Gives a registered screen another logic class and layout from its next showing on; a cached
  // instance of the old one is dropped. The screen must not be showing. False when it is, or
  // when the screen has no row.
  bool ReplaceUIInfoAttribute(UIType type, std::string logicType, std::string path);

  // ---- Screens ----
  void Show(UIType type, std::any arg = {}, bool needAnimation = false, UISourceType source = UISourceType::Unknown,
            UIActiveType activeType = UIActiveType::Unknown);
  void Close(UIType type, bool needAnimation = false);
  bool IsUiOpened(UIType type) const { return _showingUI.count(type) != 0; }
  BaseUI* GetShowingUILogic(UIType type) const;
  int ShowingUINum() const { return static_cast<int>(_showingUI.size()); }
  scene::Node* GetExportUIView(UIType type, ExportUI ui, const std::any& argument = {}) const;
  // The showing screens, oldest first.
  std::vector<UIType> ShowingTypes() const;
  // The screen that takes the back key: the top of the back stack, save that a visible dialog
  // comes before any page shown after it.
  std::optional<UIType> TopOfBackStack() const;
  const std::vector<UIType>& FullscreenStack() const { return _fullscreenUiStack; }
  // Where a showing screen came from, for the checks that judge what stands on screen.
  // `OpenedBy`: the screen whose widget the player touched, or whose back key was pressed, when
  // it was asked for, then the one that had opened that screen, and so on; empty when it opened
  // by itself (a timer, a task, a load, an answer). `Owner`: the screen it was asked for as a
  // popup of (RunPopups), or whose show hook asked for it. `Over`: the screens that were showing
  // when it appeared, oldest first.
  struct Origin {
    std::vector<UIType> OpenedBy;
    std::optional<UIType> Owner;
    std::vector<UIType> Over;
  };
  Origin OriginOf(UIType type) const;

  // Plays the transition; `callback` runs at its middle, while it covers the screen.
  void DoPlayTransitions(std::function<void()> callback);
  bool PlayingTransitions() const { return _playingTransitions; }

  // Start-up has entered the first mode: the back key works from now on.
  void OnInit() { _gameModuleInit = true; }
  // The platform's back key went down this frame: the top of the back stack decides.
  void OnBackKey();

  // A new instance of the layout at `path` under `parent` and its component of type T.
  template <class T>
  T* CreateUI(const std::string& path, scene::Node* parent) {
    scene::Node* node = LoadView(path, parent);
    return node ? node->Get<T>() : nullptr;
  }
  scene::Node* LoadView(const std::string& path, scene::Node* parent);

  scene::Node* PageLayer() const { return _pageLayer.Get(); }
  scene::Node* DialogLayer() const { return _dialogLayer.Get(); }
  scene::Node* UICanvasNode() const { return GetNode(); }

  // ---- Toasts and the older overlays ----
  // A message in the toast widget, unless one is still showing.
  void Toast(const std::string& message);
  bool ToastShowing() const { return static_cast<bool>(_toastGO); }
  // The restart confirmation, made on first use.
  void OpenConfirmUI();

  // ---- Popups ----
  // A popup is a dialog that a screen opens of its own accord rather than at a tap: a step of the
  // home page's chain, a board's guide or push at a new game, the prize wheel. One stands at a
  // time. A screen runs its popups through RunPopups; while a popup of another screen stands, or
  // is on its way behind the transition, the chain is kept back, and it runs once that popup has
  // gone and the screens are still, once its screen is in front. A screen that closes (a mode
  // left, the home page closed) takes with it the chain it kept back and the popups it opened.
  //
  //   ui->RunPopups(UIType::HomePage, [] { return OpenTheFirstThatIsDue(); });
  //
  // Answers the chain's answer, or false when it was kept back.
  bool RunPopups(UIType owner, std::function<bool()> chain);
  // Whether a chain of `owner` would run now.
  bool PopupRoomFor(UIType owner) const;
  // The screen whose popup `type` is, while it stands.
  std::optional<UIType> PopupOwner(UIType type) const;
  // A kept-back chain waits this many frames after the last popup closed, so that a button that
  // closed it can leave the screen first.
  static constexpr int KEPT_CHAIN_WAIT_FRAMES = 2;

  // A dialog that `owner` brings up of its own accord once a timer, a wait or a load is over,
  // rather than at a tap. It opens over `owner` alone, as one of its popups: while another dialog
  // or overlay stands, a show is under way, or a page covers `owner`, it waits;
  // it goes when `owner` closes. Asked for while `owner` is not yet showing (a mode that opens its
  // board just after), it is `owner`'s next showing's, and goes unless that comes within
  // KEPT_CHAIN_WAIT_FRAMES. A second wish for a dialog still waiting replaces the first.
  // `opened` runs when the dialog opens.
  //
  //   ui->ShowPopupAfter(RULE_DIALOG_DELAY, UIType::IqBlockBoard, UIType::IqRule, {}, [] { ... });
  void ShowPopup(UIType owner, UIType type, std::any arg = {}, bool needAnimation = false,
                 std::function<void()> opened = {});
  // The same, asked for `seconds` of game time from now.
  void ShowPopupAfter(double seconds, UIType owner, UIType type, std::any arg = {}, std::function<void()> opened = {});
  // Whether `type` waits to open for `owner`, its timer running or not.
  bool PopupWaiting(UIType owner, UIType type) const;

  // Whether a tap reaches no screen now: the transition covers them, a show waits behind it, the
  // waiting shade stands, or the screen on top holds its own shade over itself. The back key
  // obeys the same and is let go meanwhile.
  bool InputHeld() const;

  // ---- Mode push popups ----
  bool ShowPushPopups(int source);
  void LoadData();
  void SaveData();
  UIDataStorage& Storage() { return _storage; }
  // Reactions to the push dialogs (their classes raise these).
  void RecordFirstShowPushTime();
  void IncreaseContinuousClosePushCount();
  void ResetContinuousClosePushCount() { _storage.ContinuousClosePushCount = 0; }

  void OnCreated() override;
  void OnStart() override;
  void Update(float dt) override;
  void OnDestroyed() override;

 private:
  struct CacheInfo {
    scene::Ref<BaseUI> UI;
    scene::Ref<UICanvas> Canvas;
    scene::Ref<UIRaycaster> CanvasRaycaster;
  };

  Task ShowTask(UIType type, std::any arg, bool needAnimation, UISourceType source, UIActiveType activeType);
  Task CloseTask(UIType type, bool needAnimation);
  Task PlayTransitions(std::function<void()> callback);
  void StartTransitionWidget();
  bool CompatOpen(UIType type, const std::any& arg);
  void ShowOverlay(scene::Node* node, UIType type, const std::any& arg);
  BaseUI* CreateUIComponent(UIType type, const UIAttribute& row);
  void AddToCache(UIType type, BaseUI* ui);
  void ToCache(UIType type, const UIAttribute& row);
  void ReshowFromCache(UIType type, const UIAttribute& row);
  void CloseOthersFullscreen(UIType type, BaseUI* ui);
  void ShowLastFullscreen(UIType type);
  scene::Node* KeptOverlay(scene::Ref<scene::Node>& slot, const char* path);
  // Popups: a show made while a chain runs is that chain's screen's popup; a close ends it, and
  // the close of a screen ends what it opened or kept back.
  struct Popup {
    UIType Type, Owner;
  };
  struct KeptChain {
    UIType Owner;
    std::function<bool()> Chain;
  };
  void NotePopupShow(UIType type, const UIAttribute& row);
  void NotePopupClose(UIType type);
  bool PopupStanding(const Popup& p) const;
  bool AnyPopupStanding() const;
  // No full-screen screen stands over `type` (always so for a screen that is not full screen).
  bool InFront(UIType type) const;
  // Whether a show waiting for the transition lost its screen meanwhile (and so stops).
  bool TakeCancelledShow(UIType type);
  void RunKeptChain();
  // The screen the player's current touch or back key belongs to, if any.
  std::optional<UIType> ScreenAtInput() const;
  void NoteOrigin(UIType type, Origin origin);
  // A dialog waiting for its owner (ShowPopup). `Showing` is the owner's showing it belongs to;
  // zero until the owner shows.
  struct WaitingPopup {
    UIType Owner, Type;
    std::any Arg;
    bool NeedAnimation = false;
    std::function<void()> Opened;
    int Showing = 0;
    bool Due = true;  // false while its timer runs
    int Id = 0;
    int UnboundFrames = 0;
  };
  void QueuePopup(WaitingPopup popup);
  Task PopupAfter(double seconds, int id);
  // Opens the waiting dialogs whose owner has room now, and lets go those whose owner has gone.
  void RunWaitingPopups(bool newFrame);
  // Nothing stands between `owner` and the player: it is in front, holds no shade of its own, no
  // other dialog or overlay shows, and no show is under way.
  bool RoomOver(UIType owner) const;
  bool OverlayStanding() const;
  // The page in front and which of its showings it is, to tell whether a show that waited was
  // asked for on the page still in front.
  struct FrontPage {
    UIType Type;
    int Showing;
  };
  std::optional<FrontPage> PageInFront() const;
  int ShowingNumber(UIType type) const;

  ViewLoader _loader;
  scene::Ref<scene::Node> _pageLayer, _dialogLayer, _transition;
  std::map<UILayer, scene::Ref<scene::Node>> _layers;
  std::unordered_map<UIType, UIAttribute> _uiAttributes;
  std::unordered_map<UIType, scene::Ref<BaseUI>> _showingUI;
  std::vector<UIType> _showOrder;  // showing types, oldest first
  ExtendStack<UIType, scene::Ref<BaseUI>> _uIStack;
  std::vector<UIType> _fullscreenUiStack;
  std::unordered_map<UIType, CacheInfo> _cacheInfos;
  bool _gameModuleInit = false;
  bool _playingTransitions = false;
  anim::TweenPtr _transitionTween;
  scene::Ref<scene::Node> _toastGO;
  scene::Ref<scene::Node> _confirmUI, _rewardAdFailUI, _firstGiftUI, _promptUi, _maskUI;
  UIDataStorage _storage;
  TaskGroup _tasks;
  std::vector<sigc::connection> _pushConnections;
  std::vector<Popup> _popups;
  std::vector<KeptChain> _keptChains;
  std::optional<UIType> _chainOwner;
  std::vector<UIType> _showsUnderWay;  // shows waiting for the transition
  std::vector<UIType> _cancelledShows;
  std::unordered_map<UIType, Origin> _origins;
  std::optional<UIType> _backKeyFor;   // while a screen's back hook runs
  std::optional<UIType> _showHookFor;  // while a screen's show hook runs
  int _keptChainWait = 0;
  std::vector<WaitingPopup> _waitingPopups;
  // Each screen's current showing, numbered across all screens, so that a wish tied to one showing
  // is not carried over to the next.
  std::unordered_map<UIType, int> _showings;
  int _showCount = 0;
  int _popupIds = 0;
};

}  // namespace tessgrid
