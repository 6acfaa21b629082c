/*
 * Drives the single-page home page: a shared base handles the classic start, the menu and the
 * rotate counter, and HomePageLogicNew adds the last-played and featured cards and the more-modes
 * page. OnShow rebuilds the two home cards, while the more page's cards are filled and refreshed
 * when that page opens. A tap runs from the card's listener through the click analytics to
 * StartMode or ShowPreview, and all starts share one _transition, so a second is ignored while the
 * first is under way. Card connections gather in _disposables; once RemoveEvents has emptied it,
 * cards need connecting again.
 */
#include "screens/home/home_page_logic.h"

#include <cmath>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/events/message_broker.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/number_utils.h"
#include "core/widgets/rtl_adapter.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/tween_component.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "engine/widgets/text.h"
#include "screens/home/base_mode_btn.h"
#include "screens/home/home_page_args.h"
#include "screens/home/home_page_hooks.h"
#include "screens/home/home_rotate.h"
#include "screens/home/mode_display_manager.h"
#include "screens/screens_hooks.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {

// Modes without a position of their own in the list are reported as MoreChallenge.
ModeBtnPosEnum MorePosOf(EGameMode mode) {
  switch (mode) {
    case EGameMode::Dc: return ModeBtnPosEnum::MoreDc;
    case EGameMode::Jigsaw: return ModeBtnPosEnum::MoreJigsaw;
    case EGameMode::Puzzle: return ModeBtnPosEnum::MorePuzzle;
    case EGameMode::Iq: return ModeBtnPosEnum::MoreIq;
    default: return ModeBtnPosEnum::MoreChallenge;
  }
}

// The click analytics that the page sends for a card before the mode takes over.
void SendCardClick(EGameMode mode, const std::string& name, ModeBtnPosEnum pos) {
  // Dc and Iq send the ordinary click on top of the featured or last-played one on the home page.
  // Dc as the home page's featured card thus sends two events and Puzzle one; in the more page's
  // list Dc sends one and Puzzle none from here.
  const bool dcOrIq = mode == EGameMode::Dc || mode == EGameMode::Iq;
  switch (pos) {
    case ModeBtnPosEnum::HomeFeature:
      AnalyticsBtnClick::FeatureClickBtn(name, "home_scr");
      if (dcOrIq) AnalyticsBtnClick::ClickBtn(name, "home_scr");
      break;
    case ModeBtnPosEnum::HomeLastTime:
      AnalyticsBtnClick::LastTimeClickBtn(name, "home_scr");
      if (dcOrIq) AnalyticsBtnClick::ClickBtn(name, "home_scr");
      break;
    case ModeBtnPosEnum::MoreFeature: AnalyticsBtnClick::FeatureClickBtn(name, "more_scr"); break;
    default:
      if (dcOrIq || mode == EGameMode::JigsawChallenge) AnalyticsBtnClick::ClickBtn(name, "more_scr");
      break;
  }
}

double RealTime() {
  return Context::Get().clock.realTime;
}
double GameTime() {
  return Context::Get().clock.gameTime;
}

}  // namespace

// ---- what both single-page forms share

void HomePageLogicAbstract::OnCreate() {
  _startBtn = Bind<UIButton>("Play");
  _menuBtn = Bind<UIButton>("Top/Menu");
  _rotateBtn = Bind<UIButton>("Top/Rotate");
  _rotateText = Bind<widgets::Text>("Top/Rotate/Face/Value");
  _rotateRedPoint = BindNode("Top/Rotate/RedPoint");
  _freeMarker = BindNode("Top/Rotate/Free");
  // Stays null when the marker is missing or carries no tween; Update checks before it restarts
  // it.
  _freeTween = _freeMarker ? _freeMarker->Get<anim::TweenComponent>() : nullptr;
  _bestText = Bind<widgets::Text>("Best/Value");
}

void HomePageLogicAbstract::AddEvents() {
  EventBus::Register(
      this, GameEventDef::UI_OPEN,
      [this](const std::any& p) {
        // The pointer form of any_cast gives null for a payload of another type, so such an event
        // is ignored instead of throwing.
        const UIType* t = std::any_cast<UIType>(&p);
        if (!t) return;
        // Update reads this flag to hold back the free marker's animation while the shop is open.
        if (*t == UIType::RotateItemShop) _isRotateShopShow = true;
        OnScreenOpened(*t);
      },
      Delivery::Immediate);
  EventBus::Register(
      this, GameEventDef::UI_CLOSE,
      [this](const std::any& p) {
        const UIType* t = std::any_cast<UIType>(&p);
        if (!t) return;
        if (*t == UIType::RotateItemShop) _isRotateShopShow = false;
        OnScreenClosed(*t);
      },
      Delivery::Immediate);
  // The listener's connections go into _disposables, so RemoveEvents cuts them with the rest.
  HomeRotate::Listen(
      *this, [this] { WriteRotateCount(); }, [this] { UpdateFreeAnimState(false); }, _disposables);
  OnClick(_startBtn, [this] { StartGame(); });
  OnClick(_menuBtn, [this] { ShowMenu(); });
  OnClick(_rotateBtn, [this] { OnRotateClick(); });
}

void HomePageLogicAbstract::RemoveEvents() {
  // Takes off every handler registered under `this`, including those a derived page added in its
  // own AddEvents.
  EventBus::Unregister(this);
  for (auto& c : _disposables) c.disconnect();
  // The taps that AddModeBtnListener connected are held here too, so the cards on show stop
  // answering until they are connected again.
  _disposables.clear();
}

void HomePageLogicAbstract::ShowShared() {
  // The argument may be a HomePageArgs or a bare bool; anything else, or no argument, counts as
  // not coming from the splash screen.
  const HomePageArgs* args = std::any_cast<HomePageArgs>(&_arg);
  const bool* fromSplash = std::any_cast<bool>(&_arg);
  _isFromSplash = args ? args->IsFromSplash : fromSplash && *fromSplash;
  if (_rotateBtn) {
    _rotateBtn->GetNode()->SetActive(true);
    // Without a shop the counter is a figure, not a button.
    _rotateBtn->SetInteractable(static_cast<bool>(HomePageHooks::openRotateShop));
  }
  // Forced, so that the marker and the red point are written at every show even when the free
  // state has not changed.
  UpdateFreeAnimState(true);
  WriteRotateCount();
  // Frees a guard left set by a transition whose step never ran; otherwise every later start would
  // be refused.
  _transition.Clear();
}

void HomePageLogicAbstract::StartMode(const ModeCard& card, ModeBtnPosEnum pos) {
  HomeActions::OpenCard(_transition, *this, card, pos);
}

void HomePageLogicAbstract::ShowPreview(const ModeCard& card, ModeBtnPosEnum pos) {
  HomeActions::PreviewCard(card, pos);
}

bool HomePageLogicAbstract::OnBackClicked() {
  HomeActions::AskToQuit();
  return true;
}

// ---- the current page

void HomePageLogicNew::OnCreate() {
  HomePageLogicAbstract::OnCreate();
  _wheelSlot = BindNode("Top/WheelSlot");
  _friendSlot = BindNode("Top/FriendSlot");
  _achievementSlot = BindNode("Top/AchievementSlot");
  _featuredParent = BindNode("Cards/Featured");
  _lastParent = BindNode("Cards/Last");
  _moreBtn = Bind<UIButton>("Cards/More");
  _collectionEntranceParent = BindNode("CollectionEntrance");
  _morePage = BindNode("MorePage");
  _moreCloseBtn = Bind<UIButton>("MorePage/Close");
  _moreFeaturedParent = BindNode("MorePage/Featured");
  _moreList = BindNode("MorePage/List/Content");
}

void HomePageLogicNew::AddEvents() {
  HomePageLogicAbstract::AddEvents();
  // Registered under `this` like the base's events, so the base's RemoveEvents takes these off as
  // well.
  EventBus::Register(this, GameEventDef::CollectionActivityOpen, [this](const std::any&) {
    if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(_collectionEntranceParent.Get(), true);
  });
  EventBus::Register(this, GameEventDef::CollectionActivityClose, [this](const std::any&) {
    if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(_collectionEntranceParent.Get(), false);
  });
  OnClick(_moreBtn, [this] { OpenMoreModePage(); });
  OnClick(_moreCloseBtn, [this] { CloseMoreModePage(); });
}

void HomePageLogicNew::OnScreenClosed(UIType type) {
  // When this popup closes, the screen it uncovers is reported as shown again: the more page if it
  // is open, otherwise the home page.
  if (type == UIType::Puzzle_PopUp)
    AnalyticsScrShow::ShowScr(MorePageOpen() ? "more_scr" : "home_scr", "weekreward_dlg");
}

void HomePageLogicNew::OnShow(bool) {
  ShowShared();
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ResetLastGlobalInterTime();
  EventBus::Call(GameEventDef::ShowHomePage);
  BlockManager& board = BlockManager::Instance();
  // The best score is read only from an initialised board; before that the page shows 0.
  if (_bestText) _bestText->SetText(std::to_string(board.Initialised() ? board.BestScore() : 0));
  // The flag is set only once both the hook and the slot exist, so a hook that arrives late is
  // still served at a later show.
  if (!_wheelFilled && HomePageHooks::fillWheelSlot && _wheelSlot) {
    HomePageHooks::fillWheelSlot(_wheelSlot.Get());
    _wheelFilled = true;
  }
  if (HomePageHooks::fillFriendSlot && _friendSlot) HomePageHooks::fillFriendSlot(_friendSlot.Get());
  if (HomePageHooks::achievementSlot && _achievementSlot) HomePageHooks::achievementSlot(_achievementSlot.Get());

  if (_morePage) _morePage->SetActive(false);

  // The last mode first: its answer may replace the stored last mode, which the featured
  // choice then avoids.
  ModeDisplayManager& display = ModeDisplayManager::Instance();
  const EGameMode last = display.GetLastMode();
  const EGameMode featured = display.GetRecommendedMode();
  // With a single mode to offer both answers name it, and both cards show it.
  DisplayModeBtn(_lastParent.Get(), _lastModeBtn, last, BtnPosition::HomepageLastTime);
  DisplayModeBtn(_featuredParent.Get(), _featuredModeBtn, featured, BtnPosition::HomepageFeature);
  // Has to follow both DisplayModeBtn calls, because the button's place depends on whether either
  // card was made.
  PlaceMoreButton();

  if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(_collectionEntranceParent.Get(), true);
  HomeActions::RunPopupChain(UISourceType::HomeScr);
  // Lets the next opening of the more page connect its list cards again, since their earlier
  // connections end with RemoveEvents.
  _hasAddedMoreBtnEvents = false;
}

void HomePageLogicNew::OnClose() {
  if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(_collectionEntranceParent.Get(), false);
}

BaseModeBtn* HomePageLogicNew::DisplayModeBtn(scene::Node* parent, scene::Ref<BaseModeBtn>& slot, EGameMode mode,
                                              BtnPosition shape) {
  // The old card goes first, whatever follows: a disabled mode or a failed Create leaves the slot
  // empty and returns null, and the callers take an empty slot to mean that there is no card.
  if (BaseModeBtn* old = slot.Get()) old->GetNode()->Destroy();
  slot.Reset();
  if (!parent || !ModeDisplayManager::Instance().IsModeEnable(mode)) return nullptr;
  BaseModeBtn* btn = BaseModeBtn::Create(mode, parent);
  if (!btn) return nullptr;
  ModeBtnPosEnum pos = ModeBtnPosEnum::MoreFeature;
  switch (shape) {
    case BtnPosition::HomepageFeature:
      // Shaping comes after Create, whose activation runs OnEnabled and would undo the shape's
      // position and flag.
      btn->SetShapeAsHomepageFeaturedModeBtn();
      pos = ModeBtnPosEnum::HomeFeature;
      break;
    case BtnPosition::HomepageLastTime:
      btn->SetShapeAsHomepageLastModeBtn();
      pos = ModeBtnPosEnum::HomeLastTime;
      break;
    default: btn->SetShapeAsModeModePageFeaturedModeBtn(); break;
  }
  slot = btn;
  AddModeBtnListener(*btn, pos);
  return btn;
}

void HomePageLogicNew::AddModeBtnListener(BaseModeBtn& btn, ModeBtnPosEnum pos) {
  UIButton* button = btn.GetUIButton();
  const ModeBtnState state = btn.GetBtnState();
  // A locked card gets no listener at all, so the handler below only has to tell unlocked from
  // preview.
  if (!button || state == ModeBtnState::Locked) return;
  const EGameMode mode = btn.GetBtnGameMode();
  // The state is captured, so the tap follows the face the card had when it was connected. The
  // card itself is looked up by mode at tap time, because its registration may have changed or
  // gone.
  _disposables.push_back(button->OnClickAsObservable().connect([this, mode, state, pos] {
    const ModeCard* card = ModeCards::Find(mode);
    if (!card) return;
    SendCardClick(mode, card->buttonName, pos);
    if (state == ModeBtnState::Unlocked)
      StartMode(*card, pos);
    else
      ShowPreview(*card, pos);
  }));
}

void HomePageLogicNew::StartGame() {
  AnalyticsBtnClick::ClickBtn("start_game_btn", "home_scr");
  HomeActions::StartClassic(_transition, *this, _isFromSplash, "home_scr");
}

// ---- more modes

void HomePageLogicNew::PlaceMoreButton() {
  scene::Node* more = _moreBtn ? _moreBtn->GetNode() : nullptr;
  if (!more) return;
  // Beside the cards, under the last-played one; alone, it takes the cards' place.
  const bool cards = _featuredModeBtn || _lastModeBtn;
  // It is placed on every visit, after the page was mirrored once, so it takes the mirrored
  // corner itself.
  glm::vec2 corner = cards ? glm::vec2(1, 0) : glm::vec2(0.5f, 1);
  // The mirrored corner with cards is (0, 0) instead of (1, 0); the lone button's 0.5 mirrors to
  // itself.
  if (RTLManager::IsRtl()) corner.x = 1 - corner.x;
  more->SetAnchor(corner);
  // With the pivot equal to the anchor and the position at zero, the button's own corner sits
  // exactly on the parent's corner, whatever its size.
  more->SetPivot(corner);
  more->SetPosition({0, 0});
}

bool HomePageLogicNew::MorePageOpen() const {
  return _morePage && _morePage->ActiveSelf();
}

void HomePageLogicNew::FillMorePage() {
  if (!_moreList) return;
  // The page's own cards stay; a mode that registered since gets its card now.
  std::vector<scene::Ref<BaseModeBtn>> kept;
  // Refs whose card has been destroyed are dropped, so the loops after this can use each ref
  // without a check.
  for (auto& ref : _moreModeBtns)
    if (ref) kept.push_back(ref);
  _moreModeBtns = std::move(kept);
  for (const ModeCard* card : ModeCards::All()) {
    bool have = false;
    for (auto& ref : _moreModeBtns) have = have || ref->GetBtnGameMode() == card->mode;
    if (!have)
      if (BaseModeBtn* btn = BaseModeBtn::Create(card->mode, _moreList.Get())) {
        // Named after the mode's button, so that each card of the list has a path of its own.
        btn->GetNode()->SetName(card->buttonName);
        _moreModeBtns.push_back(btn);
      }
  }
}

// Fills the list before showing it, then rebuilds the featured card, fits the list below it and
// refreshes each card. Taps are connected last, because that step depends on which cards are
// active and on the state each one has just worked out.
void HomePageLogicNew::OpenMoreModePage() {
  if (!_morePage) return;
  FillMorePage();
  _morePage->SetActive(true);
  AnalyticsBtnClick::ClickBtn("more_btn", "home_scr");
  AnalyticsScrShow::ShowScr("more_scr", "home_scr");
  // The recommended mode is asked for again and may have no card to show; the slot is then empty
  // and the list's offset below takes account of it.
  DisplayModeBtn(_moreFeaturedParent.Get(), _moreFeaturedModeBtn, ModeDisplayManager::Instance().GetRecommendedMode(),
                 BtnPosition::MoreFeature);
  // Without a featured card the list rises into its place.
  if (_moreList)
    if (scene::Node* list = _moreList->Parent())
      list->SetOffsets(list->OffsetMin(),
                       {list->OffsetMax().x, -(_moreFeaturedModeBtn ? MORE_LIST_TOP : MORE_LIST_TOP_ALONE)});
  // Enabling a card works out its face again.
  for (auto& ref : _moreModeBtns) {
    scene::Node* node = ref->GetNode();
    const bool on = ModeCards::IsEnabled(ref->GetBtnGameMode());
    // Switching off first makes a card that is already on run OnEnabled again. The list's cards
    // are never shaped, so OnDisabled leaves their nodes alive.
    node->SetActive(false);
    node->SetActive(on);
  }
  // Connected once per show of the home page; without this check a second opening would connect
  // every list card twice and one tap would act twice.
  if (_hasAddedMoreBtnEvents) return;
  _hasAddedMoreBtnEvents = true;
  for (auto& ref : _moreModeBtns)
    if (ref->GetNode()->ActiveSelf()) AddModeBtnListener(*ref, MorePosOf(ref->GetBtnGameMode()));
}

void HomePageLogicNew::CloseMoreModePage() {
  // Only hides the page. The list's cards stay in _moreModeBtns, and their taps stay connected for
  // the next opening.
  if (_morePage) _morePage->SetActive(false);
}

bool HomePageLogicNew::OnBackClicked() {
  // Back leaves the more page first; only a further press on the home page itself asks about
  // quitting.
  if (MorePageOpen()) {
    CloseMoreModePage();
    return true;
  }
  return HomePageLogicAbstract::OnBackClicked();
}

// ---- menu and rotate counter

void HomePageLogicAbstract::ShowMenu() {
  HomeActions::ShowMenu("home_scr");
}

void HomePageLogicAbstract::OnRotateClick() {
  if (HomePageHooks::openRotateShop) HomePageHooks::openRotateShop();
}

void HomePageLogicAbstract::WriteRotateCount() {
  if (_rotateText) _rotateText->SetText(NumberUtils::GetNumberUnder(HomeRotate::ItemCount(), ROTATE_COUNT_UNDER));
}

// Shows the free marker when the next free ad is due, and otherwise plans the moment to look
// again. Without `force` the widgets are touched only when the state changes, but the planned
// moment is renewed on every call.
void HomePageLogicAbstract::UpdateFreeAnimState(bool force) {
  _updateAnimStateTime.reset();
  const std::int64_t d = HomeRotate::NextFreeAdTimeStamp() - DateExtension::TimestampMs();
  bool on = true;
  if (d > 0) {
    on = false;
    // Milliseconds are rounded up to whole seconds: 2,500 ms left plans the check 3 seconds ahead.
    // Rounding down would check too early, with time still remaining.
    _updateAnimStateTime = RealTime() + std::ceil(static_cast<double>(d) / 1000.0);
  }
  if (on == _freeInAnimation && !force) return;
  _freeInAnimation = on;
  if (_freeMarker) _freeMarker->SetActive(on);
  // The dot leads to the shop, so it waits for one.
  if (_rotateRedPoint) _rotateRedPoint->SetActive(!on && HomePageHooks::openRotateShop);
}

void HomePageLogicAbstract::Update(float) {
  if (!_isActive) return;
  // The marker's animation repeats on game time, while the check for the next free ad below runs
  // on real time.
  if (!_isRotateShopShow && _freeInAnimation && GameTime() >= _nextPlayTime) {
    if (_freeTween && _freeTween->Get()) _freeTween->Get()->Restart();
    _nextPlayTime = GameTime() + FREE_ANIM_DURATION;
  }
  // UpdateFreeAnimState clears the planned moment first, so this fires once per plan and not on
  // every later frame.
  if (_updateAnimStateTime && RealTime() >= *_updateAnimStateTime) UpdateFreeAnimState(false);
}

}  // namespace tessgrid
