/*
 * Opens and closes registered screens and keeps the record of what is showing. Show and Close
 * start coroutines in _tasks. A show may wait under the transition, then takes the screen from the
 * cache or builds it, records it, runs its show hook and raises the open events. A close removes
 * those records, runs the close hook, then caches or destroys the node. Other shows and closes can
 * run during a wait, so both check the state again after it. _showHookFor and _backKeyFor mark
 * whose code is running, so a show made inside it can note its origin.
 */
#include "core/ui/ui_manager.h"

#include <algorithm>

#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/events/message_broker.h"
#include "core/ui/base_ui.h"
#include "core/ui/ui_canvas.h"
#include "engine/anim/sequence.h"
#include "engine/anim/value_tween.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"

namespace tessgrid {
namespace {

UIManager* g_instance = nullptr;

// The transition covers the screen from its middle until a little after, then clears.
constexpr float TRANSITION_FADE_IN = 0.3f;
// The three steps add up to 0.7 s: alpha climbs until 0.3 s, stays at 1 until 0.4 s and is back at
// 0 at 0.7 s.
constexpr float TRANSITION_HOLD = 0.1f;
constexpr float TRANSITION_FADE_OUT = 0.3f;
// Drawn above every screen and dialog.
constexpr int TRANSITION_ORDER = 10000;
constexpr int PAGE_LAYER_ORDER = -100;

constexpr std::size_t REGISTRY_CAPACITY = 256;
constexpr std::size_t SHOWING_CAPACITY = 32;

}  // namespace

// A copy takes over the view loader but none of the source's registry rows, showing screens or
// cached screens.
UIManager::UIManager(const UIManager& o) : ComponentOf(o), _loader(o._loader) {}

UIManager::~UIManager() {
  if (g_instance == this) g_instance = nullptr;
}

UIManager* UIManager::Instance() {
  return g_instance;
}

void UIManager::OnCreated() {
  g_instance = this;
  _uiAttributes.reserve(REGISTRY_CAPACITY);
  _showingUI.reserve(SHOWING_CAPACITY);
  _cacheInfos.reserve(SHOWING_CAPACITY);
  scene::Node* root = GetNode();
  auto layer = [root](const char* name) {
    scene::Node* n = root->Find(name);
    if (!n) {
      n = root->CreateChild(name);
      n->Stretch();
    }
    return n;
  };
  _pageLayer = layer("PageLayer");
  // Pages lie under everything else of the screen root, the orders their own nodes take
  // included: dialogs, toasts and overlays always cover a page.
  _pageLayer->SetOrder(PAGE_LAYER_ORDER);
  _dialogLayer = layer("DialogLayer");
  _layers[UILayer::Page] = _pageLayer;
  _layers[UILayer::Dialog] = _dialogLayer;
}

void UIManager::OnStart() {
  _pushConnections.push_back(PushDialogActions::ShowPushAction.connect([this] { RecordFirstShowPushTime(); }));
  _pushConnections.push_back(
      PushDialogActions::ClosePushAction.connect([this] { IncreaseContinuousClosePushCount(); }));
  _pushConnections.push_back(
      PushDialogActions::PlayGameFromPushAction.connect([this] { ResetContinuousClosePushCount(); }));
  LoadData();
}

void UIManager::OnDestroyed() {
  // The signals are static and outlive this object, and their handlers capture this, so they must
  // be cut here.
  for (auto& c : _pushConnections) c.disconnect();
  _pushConnections.clear();
  _tasks.CancelAll();
  if (g_instance == this) g_instance = nullptr;
}

// ---- Registry ----

void UIManager::AddUIInfoAttribute(UIType type, UILayer layer, std::string logicType, std::string path, int options) {
  UIAttribute row;
  row.Type = std::move(logicType);
  row.ResourcePath = std::move(path);
  row.LayerId = layer;
  // The layer's node is looked up at registration, so OnCreated must have filled _layers first. A
  // row whose layer is unknown keeps an empty Layer, and its screen is then parented to the
  // manager's own node.
  if (auto it = _layers.find(layer); it != _layers.end()) row.Layer = it->second;
  row.Cache = options & UIOption::Cache;
  row.Preload = options & UIOption::Preload;
  row.Fullscreen = options & UIOption::Fullscreen;
  row.DeactivateIfCache = options & UIOption::DeactivateIfCache;
  // emplace keeps the row that is already there, so a second registration of a type is logged and
  // otherwise has no effect.
  if (!_uiAttributes.emplace(type, std::move(row)).second)
    log::Error("screen registry: {} is registered twice", UITypeName(type));
}

// Changes the logic class and layout of a row but keeps its layer and options. It refuses an
// unknown type or an open screen. A cached instance was built from the old row, so it is destroyed
// and the next show builds a new one.
bool UIManager::ReplaceUIInfoAttribute(UIType type, std::string logicType, std::string path) {
  auto it = _uiAttributes.find(type);
  if (it == _uiAttributes.end() || IsUiOpened(type)) return false;
  it->second.Type = std::move(logicType);
  it->second.ResourcePath = std::move(path);
  if (auto cached = _cacheInfos.find(type); cached != _cacheInfos.end()) {
    if (BaseUI* old = cached->second.UI.Get()) old->GetNode()->Destroy();
    _cacheInfos.erase(cached);
  }
  return true;
}

const UIAttribute* UIManager::GetAttribute(UIType type) const {
  auto it = _uiAttributes.find(type);
  return it == _uiAttributes.end() ? nullptr : &it->second;
}

// ---- Showing and closing ----

void UIManager::Show(UIType type, std::any arg, bool needAnimation, UISourceType source, UIActiveType activeType) {
  _tasks.Start(ShowTask(type, std::move(arg), needAnimation, source, activeType));
}

void UIManager::Close(UIType type, bool needAnimation) {
  _tasks.Start(CloseTask(type, needAnimation));
}

Task UIManager::ShowTask(UIType type, std::any arg, bool needAnimation, UISourceType source, UIActiveType activeType) {
  // Taken at the call: after the transition's wait the touch has long ended.
  Origin origin{{}, _chainOwner ? _chainOwner : _showHookFor, {}};
  // A screen shown again from within its own hook must not become its own owner.
  if (origin.Owner == type) origin.Owner.reset();
  if (std::optional<UIType> by = ScreenAtInput(); by && by != type) {
    origin.OpenedBy = OriginOf(*by).OpenedBy;
    // The chain runs from the nearest opener outwards: if A was opened by X, and a tap on A shows
    // B, B's OpenedBy is [A, X].
    origin.OpenedBy.insert(origin.OpenedBy.begin(), *by);
  }
  // When CompatOpen returns true the show ends here, so such a type needs no registry row and
  // leaves no trace in the records below.
  if (CompatOpen(type, arg)) co_return;
  if (IsUiOpened(type)) co_return;
  auto rowIt = _uiAttributes.find(type);
  if (rowIt == _uiAttributes.end()) {
    log::Debug("screen {} has no registry row", UITypeName(type));
    co_return;
  }
  NotePopupShow(type, rowIt->second);
  // While a transition is already playing, a second show neither starts another nor waits; it goes
  // straight on to open its screen.
  if (needAnimation && !_playingTransitions) {
    // A popup has an owner of its own, whose close takes it away; any other show belongs to the
    // page it was asked for on.
    const bool popup = std::any_of(_popups.begin(), _popups.end(), [type](const Popup& p) { return p.Type == type; });
    const std::optional<FrontPage> askedOn = popup ? std::nullopt : PageInFront();
    _tasks.Start(PlayTransitions(nullptr));
    // InputHeld is true while an entry stands here, so the back key does nothing until the show
    // resumes.
    _showsUnderWay.push_back(type);
    co_await Seconds(SHOW_TRANSITION_WAIT);
    if (auto it = std::find(_showsUnderWay.begin(), _showsUnderWay.end(), type); it != _showsUnderWay.end())
      _showsUnderWay.erase(it);
    // A second show of the same type made during the wait may have found the transition playing
    // and opened the screen first; this one then has nothing left to do.
    if (TakeCancelledShow(type) || IsUiOpened(type)) co_return;
    // Asked for on a page that the player has left or covered since: it would open over what he
    // reached meanwhile.
    if (const std::optional<FrontPage> now = PageInFront();
        askedOn && !(now && now->Type == askedOn->Type && now->Showing == askedOn->Showing)) {
      log::Debug("screen {} was asked for on {}, which is no longer in front", UITypeName(type),
                 UITypeName(askedOn->Type));
      co_return;
    }
  }
  const UIAttribute& row = rowIt->second;

  BaseUI* ui = nullptr;
  bool reshow = false;
  if (auto cached = _cacheInfos.find(type); cached != _cacheInfos.end() && cached->second.UI) {
    ui = cached->second.UI.Get();
    ReshowFromCache(type, row);
    ui->GetNode()->SetAsLastSibling();
    reshow = true;
  } else {
    ui = CreateUIComponent(type, row);
    if (!ui) co_return;
    if (row.Cache) AddToCache(type, ui);
  }

  // A screen made anew replaces whatever its type left on the back stack: an entry that outlived
  // its screen would take the back key and do nothing with it.
  _uIStack.Remove(type);
  _uIStack.Push(type, scene::Ref<BaseUI>(ui));
  _showingUI[type] = scene::Ref<BaseUI>(ui);
  // This must come before the push to _showOrder, because NoteOrigin copies that list into Over.
  // With A and B showing, a new C gets Over = [A, B], without itself.
  NoteOrigin(type, std::move(origin));
  _showOrder.push_back(type);
  // The hook may show another screen, whose own ShowTask sets _showHookFor in turn. Saving and
  // restoring the outer value keeps later shows credited to the right screen.
  const std::optional<UIType> outerShow = _showHookFor;
  _showHookFor = type;
  // Each showing gets a new number, so a type that is closed and shown again can be told from its
  // earlier showing.
  _showings[type] = ++_showCount;
  ui->ProcessShow(reshow, std::move(arg), source, activeType);
  _showHookFor = outerShow;
  EventBus::Call(GameEventDef::UI_OPEN, type);
  MessageBroker::Publish(UIEvent{type, UIEvent::EventType::Open});
  // The hook or a listener to the open events may have closed the screen again, and an uncached
  // one is then destroyed, so ui may be used only if the type is still open.
  if (row.Fullscreen && IsUiOpened(type)) CloseOthersFullscreen(type, ui);
}

Task UIManager::CloseTask(UIType type, bool needAnimation) {
  auto rowIt = _uiAttributes.find(type);
  if (rowIt == _uiAttributes.end() || !IsUiOpened(type)) co_return;
  const UIAttribute& row = rowIt->second;
  // Runs before the wait, while this screen is still up, so the full-screen screen beneath is back
  // by the time this one goes.
  if (row.Fullscreen) ShowLastFullscreen(type);
  if (needAnimation) {
    if (!_playingTransitions) _tasks.Start(PlayTransitions(nullptr));
    co_await Seconds(CLOSE_TRANSITION_WAIT);
    // Another close of the same type may have finished during the wait.
    if (!IsUiOpened(type)) co_return;
  }

  // The records are cleared before ProcessClose, so code run by the close hook no longer finds
  // this screen through GetShowingUILogic. The node may already be gone; ui is then null, but the
  // close events still go out.
  BaseUI* ui = _showingUI[type].Get();
  _uIStack.Remove(type);
  _showingUI.erase(type);
  std::erase(_showOrder, type);
  _origins.erase(type);
  _showings.erase(type);
  if (ui) {
    ui->ProcessClose();
    if (row.Cache)
      ToCache(type, row);
    else
      ui->GetNode()->Destroy();
  }
  NotePopupClose(type);
  EventBus::Call(GameEventDef::UI_CLOSE, type);
  MessageBroker::Publish(UIEvent{type, UIEvent::EventType::Close});
}

BaseUI* UIManager::CreateUIComponent(UIType type, const UIAttribute& row) {
  std::string_view name = UITypeName(type);
  scene::Node* parent = row.Layer ? row.Layer.Get() : GetNode();
  scene::Node* node = LoadView(row.ResourcePath, parent);
  if (!node) {
    log::Error("screen {}: no layout at {}", name, row.ResourcePath);
    return nullptr;
  }
  node->SetName(std::string(name));
  // A layout may carry its screen's logic itself: that one is the screen's, and no second copy
  // is added beside it.
  for (std::size_t i = 0; i < node->ComponentCount(); ++i)
    if (auto* own = dynamic_cast<BaseUI*>(node->ComponentAt(i)); own && own->TypeName() == row.Type) {
      own->SetIdentity(type, row.ResourcePath);
      return own;
    }
  std::unique_ptr<scene::Component> logic = scene::ComponentRegistry::Get().Create(row.Type);
  auto* ui = dynamic_cast<BaseUI*>(logic.get());
  if (!ui) {
    log::Error("screen {}: {} is not a screen logic class", name, row.Type);
    return nullptr;
  }
  // The identity is set before the component joins its node. AddComponent takes over ownership,
  // and ui stays valid as a plain pointer to the same object.
  ui->SetIdentity(type, row.ResourcePath);
  node->AddComponent(std::move(logic));
  return ui;
}

scene::Node* UIManager::LoadView(const std::string& path, scene::Node* parent) {
  if (!_loader) {
    log::Error("no view loader to load {}", path);
    return nullptr;
  }
  return _loader(path, parent);
}

BaseUI* UIManager::GetShowingUILogic(UIType type) const {
  auto it = _showingUI.find(type);
  return it == _showingUI.end() ? nullptr : it->second.Get();
}

scene::Node* UIManager::GetExportUIView(UIType type, ExportUI ui, const std::any& argument) const {
  BaseUI* screen = GetShowingUILogic(type);
  return screen ? screen->GetExportUIView(ui, argument) : nullptr;
}

std::vector<UIType> UIManager::ShowingTypes() const {
  return _showOrder;
}

// Takes the first live entry as the newest, so it relies on ForEach going from the top of the
// stack down. With dialog D opened before page P, the answer is D while D is visible and P once D
// is hidden.
std::optional<UIType> UIManager::TopOfBackStack() const {
  // The back key belongs to the screen drawn on top. Dialogs are drawn above every page, so a
  // page shown after a dialog (the home page opening behind a kept result at launch) goes
  // beneath it: the newest visible dialog comes first, else the newest screen.
  std::optional<UIType> newest, dialog;
  _uIStack.ForEach([&](UIType t, const scene::Ref<BaseUI>& screen) {
    if (!screen || dialog) return;
    if (!newest) newest = t;
    const UIAttribute* row = GetAttribute(t);
    const scene::Node* node = screen->GetNode();
    if (row && row->LayerId == UILayer::Dialog && node->Shown() && node->ActiveInHierarchy()) dialog = t;
  });
  return dialog ? dialog : newest;
}

void UIManager::OnBackKey() {
  // A tap now would reach no screen; the back key neither waits for the screens to settle nor
  // acts on the screen that is leaving.
  if (!_gameModuleInit || InputHeld()) return;
  // Entries whose screen has gone are dropped, so the back key reaches the screen beneath.
  while (std::optional<scene::Ref<BaseUI>> top = _uIStack.Peek()) {
    if (*top) break;
    _uIStack.Pop();
  }
  if (std::optional<UIType> target = TopOfBackStack())
    if (BaseUI* screen = GetShowingUILogic(*target)) {
      // While this is set, ScreenAtInput names the screen handling the back key, so a screen it
      // opens in response records it as its opener, just as for a tap.
      const std::optional<UIType> outer = _backKeyFor;
      _backKeyFor = target;
      screen->ProcessBackClicked();
      _backKeyFor = outer;
    }
}

// Walks up from the touched node to the nearest node whose logic is the one now showing for its
// type. Comparing the pointers passes over a closed screen that still sits in the cache.
std::optional<UIType> UIManager::ScreenAtInput() const {
  if (_backKeyFor) return _backKeyFor;
  const scene::Node* touched = input::Input::Handling();
  if (!touched) return std::nullopt;
  for (const scene::Node* n = touched; n; n = n->Parent())
    if (const BaseUI* screen = n->Get<BaseUI>(); screen && GetShowingUILogic(screen->Type()) == screen)
      return screen->Type();
  return std::nullopt;
}

void UIManager::NoteOrigin(UIType type, Origin origin) {
  origin.Over = _showOrder;
  _origins[type] = std::move(origin);
}

UIManager::Origin UIManager::OriginOf(UIType type) const {
  auto it = _origins.find(type);
  return it == _origins.end() ? Origin{} : it->second;
}

bool UIManager::InputHeld() const {
  if (_playingTransitions || !_showsUnderWay.empty()) return true;
  // The transition takes touches until it has faded out, a little after the screens changed.
  if (_transition && _transition->ActiveInHierarchy()) return true;
  if (_maskUI && _maskUI->ActiveInHierarchy()) return true;
  const std::optional<UIType> top = TopOfBackStack();
  const BaseUI* screen = top ? GetShowingUILogic(*top) : nullptr;
  return screen && screen->HoldsInput();
}

// ---- Transition ----

void UIManager::DoPlayTransitions(std::function<void()> callback) {
  _tasks.Start(PlayTransitions(std::move(callback)));
}

Task UIManager::PlayTransitions(std::function<void()> callback) {
  _playingTransitions = true;
  StartTransitionWidget();
  co_await Seconds(TRANSITION_HALF);
  // The callback runs at the half-way point, so a caller can change what lies beneath the cover.
  if (callback) callback();
  co_await Seconds(TRANSITION_HALF);
  _playingTransitions = false;
}

void UIManager::StartTransitionWidget() {
  if (!_transition) {
    scene::Node* node = LoadView(TRANSITION_PATH, GetNode());
    if (!node) return;
    node->SetName("Transition");
    node->SetOrder(TRANSITION_ORDER);
    _transition = node;
  }
  scene::Node* node = _transition.Get();
  node->SetActive(true);
  node->SetAsLastSibling();
  // The sequence is built once and restarted for each transition. Its steps hold a Ref to the node
  // and test it, since the node can be destroyed while the tween is running.
  if (!_transitionTween) {
    scene::Ref<scene::Node> target(node);
    auto setAlpha = [target](float a) {
      if (target) target->SetAlpha(a);
    };
    auto seq = std::make_shared<anim::Sequence>();
    seq->Append(anim::To<float>(setAlpha, 0.0f, 1.0f, TRANSITION_FADE_IN))
        .AppendInterval(TRANSITION_HOLD)
        .Append(anim::To<float>(setAlpha, 1.0f, 0.0f, TRANSITION_FADE_OUT))
        .AppendCallback([target] {
          if (target) target->SetActive(false);
        });
    seq->BindTo({node, [target] { return static_cast<bool>(target); }});
    _transitionTween = seq;
  }
  node->SetAlpha(0);
  _transitionTween->Restart(true);
}

// ---- Full-screen screens ----

void UIManager::CloseOthersFullscreen(UIType type, BaseUI* ui) {
  // Hiding other screens needs a UICanvas on the new one. Cached screens got theirs in AddToCache;
  // without one the screen only joins the stack and the others stay visible.
  auto* canvas = ui->GetNode()->Get<UICanvas>();
  if (!canvas) {
    _fullscreenUiStack.push_back(type);
    return;
  }
  for (UIType k : _fullscreenUiStack) {
    BaseUI* other = GetShowingUILogic(k);
    if (!other || other == ui) continue;
    auto* otherCanvas = other->GetNode()->Get<UICanvas>();
    if (!otherCanvas) continue;
    // Orders are compared only when both canvases override sorting. A new screen at 5 leaves one
    // at 8 alone, since that draws above it, while a new one at 8 hides those at 5 or 8.
    if (canvas->OverrideSorting() && otherCanvas->OverrideSorting() &&
        canvas->SortingOrder() < otherCanvas->SortingOrder())
      continue;
    const UIAttribute* row = GetAttribute(k);
    if (row && row->DeactivateIfCache)
      other->GetNode()->SetActive(false);
    else
      otherCanvas->SetEnabled(false);
  }
  canvas->SetEnabled(true);
  _fullscreenUiStack.push_back(type);
}

// Only the closing of the topmost full-screen screen uncovers the one beneath. One lower in the
// stack is just taken out, because the screen above it still covers everything.
void UIManager::ShowLastFullscreen(UIType type) {
  if (_fullscreenUiStack.empty()) return;
  if (_fullscreenUiStack.back() != type) {
    auto it = std::find(_fullscreenUiStack.begin(), _fullscreenUiStack.end(), type);
    if (it != _fullscreenUiStack.end()) _fullscreenUiStack.erase(it);
    return;
  }
  _fullscreenUiStack.pop_back();
  if (_fullscreenUiStack.empty()) return;
  UIType k = _fullscreenUiStack.back();
  BaseUI* below = GetShowingUILogic(k);
  if (!below) return;
  auto* canvas = below->GetNode()->Get<UICanvas>();
  if (!canvas) return;
  const UIAttribute* row = GetAttribute(k);
  // Must undo the same switch that CloseOthersFullscreen used for this row, the node or the
  // canvas; otherwise the screen would stay hidden.
  if (row && row->DeactivateIfCache)
    below->GetNode()->SetActive(true);
  else
    canvas->SetEnabled(true);
}

// ---- Cache ----

void UIManager::AddToCache(UIType type, BaseUI* ui) {
  scene::Node* node = ui->GetNode();
  CacheInfo info;
  info.UI = ui;
  // GetOrAdd keeps a canvas or raycaster that the layout already carries, along with its settings.
  info.Canvas = node->GetOrAdd<UICanvas>();
  info.CanvasRaycaster = node->GetOrAdd<UIRaycaster>();
  _cacheInfos[type] = info;
}

// Puts a closed screen away in one of two ways: DeactivateIfCache switches the whole node off,
// while otherwise only touches and drawing stop and the node keeps updating.
void UIManager::ToCache(UIType type, const UIAttribute& row) {
  auto it = _cacheInfos.find(type);
  if (it == _cacheInfos.end() || !it->second.UI) return;
  CacheInfo& info = it->second;
  if (row.DeactivateIfCache) {
    info.UI->GetNode()->SetActive(false);
    return;
  }
  if (info.CanvasRaycaster) info.CanvasRaycaster->SetEnabled(false);
  if (info.Canvas) info.Canvas->SetEnabled(false);
}

// Mirrors ToCache. ShowTask calls it only after finding a live cache entry, which matters because
// info.UI is used here without a test.
void UIManager::ReshowFromCache(UIType type, const UIAttribute& row) {
  CacheInfo& info = _cacheInfos[type];
  if (row.DeactivateIfCache) {
    info.UI->GetNode()->SetActive(true);
    return;
  }
  if (info.Canvas) info.Canvas->SetEnabled(true);
  if (info.CanvasRaycaster) info.CanvasRaycaster->SetEnabled(true);
}

}  // namespace tessgrid
