/*
 * Keeps one column of the page current at a time and treats each as a screen of its own. The page
 * logic gathers columns and buttons when created, picks the first column from the show argument,
 * and on a button press reports the change, closes the old column and shows the new one. The
 * collection column does the same one level down for its two sub-columns, with the last choice
 * kept in a process-wide manager. Mode cards are wired afresh at each show, and their clicks are
 * reported before the mode opens or a preview toast appears.
 */
#include "screens/home/multi_column_homepage.h"

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "screens/home/base_mode_btn.h"
#include "screens/home/home_page_hooks.h"
#include "screens/home/mode_display_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {

// Where a player came from, as the analytics name it.
const char* ScreenOf(ColumnType type) {
  switch (type) {
    case ColumnType::ModeColumn: return "modes_scr";
    case ColumnType::JigsawSubColumn:
    case ColumnType::CollectionColumn: return "jigsaw_list_scr";
    default: return "home_scr";
  }
}

// The position decides before the mode: a Jigsaw card in the HomepageFeature place gives
// HomeFeature, not MoreJigsaw. The mode counts only for the remaining positions, and one without a
// case of its own gives MoreChallenge.
ModeBtnPosEnum PosOf(BtnPosition position, EGameMode mode) {
  if (position == BtnPosition::HomepageFeature) return ModeBtnPosEnum::HomeFeature;
  if (position == BtnPosition::MoreFeature) return ModeBtnPosEnum::MoreFeature;
  switch (mode) {
    case EGameMode::Dc: return ModeBtnPosEnum::MoreDc;
    case EGameMode::Jigsaw: return ModeBtnPosEnum::MoreJigsaw;
    case EGameMode::Puzzle: return ModeBtnPosEnum::MorePuzzle;
    case EGameMode::Iq: return ModeBtnPosEnum::MoreIq;
    default: return ModeBtnPosEnum::MoreChallenge;
  }
}

// Opening and closing mirror each other: the node is switched on before ProcessShow and switched
// off after ProcessClose, so both run on an active node. A part whose view did not load is null
// and is skipped, and a part that is not active has its node switched off without a second
// ProcessClose.
void ShowPart(BaseUI* part, bool show, const std::any& arg = {}) {
  if (!part) return;
  if (show) {
    part->GetNode()->SetActive(true);
    part->ProcessShow(false, arg, UISourceType::HomeScr, UIActiveType::UserClick);
  } else {
    if (part->IsActive()) part->ProcessClose();
    part->GetNode()->SetActive(false);
  }
}

}  // namespace

MultiColumnHomepageManager& MultiColumnHomepageManager::Instance() {
  static MultiColumnHomepageManager manager;
  return manager;
}

MultiColumnHomepageHandler& MultiColumnHomepageHandler::Instance() {
  static MultiColumnHomepageHandler handler;
  return handler;
}

// ---- column buttons

void ColumnBtn::Configure(const scene::Markup& m) {
  // The current columnType is handed over as the fallback for a missing attribute. The number is
  // cast straight to the enum, so renumbering ColumnType changes which column existing markup
  // opens.
  columnType = static_cast<ColumnType>(m.attributes.Int("column", static_cast<int>(columnType)));
}

void ColumnBtn::OnCreated() {
  scene::Node* node = GetNode();
  btnComponent = node->Get<UIButton>();
  unselectedState = node->Find("Face/Unselected");
  selectedState = node->Find("Face/Selected");
}

void ColumnBtn::ChangeLightState(bool highlight) {
  if (selectedState) selectedState->SetActive(highlight);
  if (unselectedState) unselectedState->SetActive(!highlight);
}

// ---- the main column

void MainColumn::OnCreate() {
  traditionalBestScore = Bind<widgets::Text>("Best/Value");
  settingBtn = Bind<UIButton>("Top/Settings");
  traditionalModeBtn = Bind<UIButton>("Play");
  collectionActivityObj = BindNode("CollectionEntrance");
}

// The hook is read when an event arrives, not when it is registered, so one installed later is
// still used and an empty one is skipped. Both bus handlers are filed under this column and
// capture it, which is why RemoveEvents has to drop them by the same key.
void MainColumn::AddEvents() {
  OnClick(settingBtn, [] { HomeActions::ShowMenu("home_scr"); });
  OnClick(traditionalModeBtn, [this] { StartTraditional(); });
  EventBus::Register(this, GameEventDef::CollectionActivityOpen, [this](const std::any&) {
    if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(collectionActivityObj.Get(), true);
  });
  EventBus::Register(this, GameEventDef::CollectionActivityClose, [this](const std::any&) {
    if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(collectionActivityObj.Get(), false);
  });
}

void MainColumn::RemoveEvents() {
  EventBus::Unregister(this);
}

void MainColumn::OnShow(bool) {
  // StartTraditional does nothing while this transition plays, so one left from an earlier visit
  // is dropped before the button can be pressed.
  _transition.Clear();
  BlockManager& board = BlockManager::Instance();
  // The board may not be set up yet when the page is first shown; the score then reads 0 instead
  // of being asked for.
  if (traditionalBestScore) traditionalBestScore->SetText(std::to_string(board.Initialised() ? board.BestScore() : 0));
  // The entrance shows only while the activity is open, has begun and has not ended.
  if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(collectionActivityObj.Get(), true);
}

void MainColumn::OnClose() {
  if (HomePageHooks::collectionEntrance) HomePageHooks::collectionEntrance(collectionActivityObj.Get(), false);
}

void MainColumn::StartTraditional() {
  // A second press during the transition neither sends another report nor starts another game.
  if (_transition.Playing()) return;
  AnalyticsBtnClick::ClickBtn("start_game_btn", "home_scr");
  HomeActions::StartClassic(_transition, *this, _isFromSplash, "home_scr");
}

// ---- the mode column

void ModeColumn::OnCreate() {
  featuredModeBtnParent = BindNode("Featured");
  _list = BindNode("List/Content");
  if (!_list) return;
  for (EGameMode mode : ModeDisplayDefine::RecommendedModes) AddModeBtn(mode);
}

// A mode for which no button can be made is left out of modeBtns, so OnShow finds it absent and
// tries again at the next show.
void ModeColumn::AddModeBtn(EGameMode mode) {
  BaseModeBtn* btn = BaseModeBtn::Create(mode, _list.Get());
  if (!btn) return;
  // Each card is named after its mode's button, so that it can be told apart.
  if (const ModeCard* card = ModeCards::Find(mode)) btn->GetNode()->SetName(card->buttonName);
  modeBtns.emplace_back(btn);
}

void ModeColumn::OnShow(bool) {
  _transition.Clear();
  // Wire adds a connection for each usable card further down. Without dropping the old ones first,
  // a card kept from the last show would answer one press twice.
  for (auto& c : _disposables) c.disconnect();
  _disposables.clear();
  // A mode that registered its card since the column was made gets one now.
  for (EGameMode mode : ModeDisplayDefine::RecommendedModes) {
    // A reference whose button is gone does not count as having the mode, so such a card is made
    // anew.
    bool have = false;
    for (auto& ref : modeBtns) have = have || (ref && ref->GetBtnGameMode() == mode);
    if (!have && _list) AddModeBtn(mode);
  }

  // The recommended mode can differ from one show to the next, so the featured card is rebuilt and
  // not reused. When the mode is not enabled, its place stays empty.
  if (BaseModeBtn* old = _featuredModeBtn.Get()) old->GetNode()->Destroy();
  _featuredModeBtn.Reset();
  ModeDisplayManager& display = ModeDisplayManager::Instance();
  const EGameMode featured = display.GetRecommendedMode();
  if (featuredModeBtnParent && display.IsModeEnable(featured))
    if (BaseModeBtn* btn = BaseModeBtn::Create(featured, featuredModeBtnParent.Get())) {
      // Wire copies the card's state and position into its click handler, so whatever shapes the
      // card has to come before it.
      btn->SetShapeAsModeModePageFeaturedModeBtn();
      _featuredModeBtn = btn;
      Wire(*btn);
    }
  // Enabling a card works out its face again.
  for (auto& ref : modeBtns) {
    if (!ref) continue;
    scene::Node* node = ref->GetNode();
    const bool on = display.IsModeEnable(ref->GetBtnGameMode());
    // Switching off first makes the next line a real change even for a card that was already on.
    // Wire follows, because it reads the state that enabling has worked out.
    node->SetActive(false);
    node->SetActive(on);
    if (on) Wire(*ref);
  }
}

void ModeColumn::OnClose() {
  // Clearing the vector alone would not be enough: destroying a sigc::connection leaves its slot
  // connected, so each one is disconnected explicitly.
  for (auto& c : _disposables) c.disconnect();
  _disposables.clear();
}

// The handler keeps the state found at this moment. A card that unlocks while the column is open
// goes on acting by its old state until the next show wires it again. A locked card gets no
// handler at all.
void ModeColumn::Wire(BaseModeBtn& btn) {
  UIButton* button = btn.GetUIButton();
  const ModeBtnState state = btn.GetBtnState();
  if (!button || state == ModeBtnState::Locked) return;
  const EGameMode mode = btn.GetBtnGameMode();
  // Only the jigsaw and puzzle cards act in preview.
  if (state == ModeBtnState::Preview && mode != EGameMode::Jigsaw && mode != EGameMode::Puzzle) return;
  const BtnPosition position = btn.GetBtnPosition();
  // Plain values are captured and not the button, since the featured card is destroyed and
  // replaced at the next show.
  _disposables.push_back(button->OnClickAsObservable().connect(
      [this, mode, state, position] { OnModeBtnClicked(mode, state, position); }));
}

void ModeColumn::OnModeBtnClicked(EGameMode mode, ModeBtnState state, BtnPosition position) {
  const ModeCard* card = ModeCards::Find(mode);
  if (!card) return;
  const std::string& name = card->buttonName;
  if (position == BtnPosition::HomepageFeature || position == BtnPosition::MoreFeature)
    AnalyticsBtnClick::FeatureClickBtn(name, "modes_scr");
  if (position == BtnPosition::HomepageLastTime) AnalyticsBtnClick::LastTimeClickBtn(name, "home_scr");
  const bool dcOrIq = mode == EGameMode::Dc || mode == EGameMode::Iq;
  // This plain click can come on top of the reports above. A Dc card at HomepageFeature sends both
  // the feature click and this one, at MoreFeature just the feature click. JigsawChallenge sends
  // it from MoreNormal alone.
  if ((dcOrIq && position != BtnPosition::MoreFeature) ||
      (mode == EGameMode::JigsawChallenge && position == BtnPosition::MoreNormal))
    AnalyticsBtnClick::ClickBtn(name, "modes_scr");

  const ModeBtnPosEnum pos = PosOf(position, mode);
  const bool preview = state == ModeBtnState::Preview;
  // The first argument tells the two states apart: "0" for a card in preview, "1" for one that can
  // be opened.
  if (mode == EGameMode::Jigsaw) AnalyticsJigsaw::ClickJigsawBtn(preview ? "0" : "1", "modes_scr");
  if (mode == EGameMode::Puzzle) {
    AnalyticsPuzzle::ClickWeekRewardBtn(preview ? "0" : "1", "modes_scr");
    if (!preview) AnalyticsPuzzle::ShowWeekRewardDlg("click", "modes_scr", 0);
  }
  // A preview press ends with a toast and must not reach OpenCardQuietly below. Wire lets just
  // Jigsaw and Puzzle get here in this state.
  if (preview) {
    if (UIManager* ui = UIManager::Instance(); ui && card->lockedText) ui->Toast(card->lockedText());
    return;
  }
  HomeActions::OpenCardQuietly(_transition, *this, *card, pos);
}

// ---- the collection column

void CollectionColumn::OnCreate() {
  // Both views are loaded once and stay for the column's life, hidden until ShowSubColumn picks
  // one. If a holder, a view or its BaseUI is absent, the reference stays null and ShowPart passes
  // over it.
  jigsawSubColumn = BindNode("Jigsaw");
  achievementSubColumn = BindNode("Achievements");
  _switch = Bind<widgets::Toggle>("Switch/Toggle");
  UIManager* ui = UIManager::Instance();
  if (ui && jigsawSubColumn)
    if (scene::Node* view = ui->LoadView(JIGSAW_LIST_PATH, jigsawSubColumn.Get())) {
      if (BaseUI* list = view->Get<BaseUI>()) _jigsawListBaseUI = list;
    }
  if (ui && achievementSubColumn)
    if (scene::Node* view = ui->LoadView(ACHIEVEMENT_BOARD_PATH, achievementSubColumn.Get())) {
      // On the page the board is a sub-column, not a dialog: no shade and no way to close it.
      if (scene::Node* shade = view->Find("Dialog/Shade")) shade->SetActive(false);
      if (scene::Node* close = view->Find("Dialog/Panel/Close")) close->SetActive(false);
      if (BaseUI* board = view->Get<BaseUI>()) _achievementBoardBaseUI = board;
    }
  for (BaseUI* part : {_jigsawListBaseUI.Get(), _achievementBoardBaseUI.Get()})
    if (part) part->GetNode()->SetActive(false);
  if (jigsawSubColumn) jigsawSubColumn->SetActive(false);
  if (achievementSubColumn) achievementSubColumn->SetActive(false);
  // Makes SendColumnChange ask this column for its current sub-column instead of its own type.
  HasSubColumn = true;
}

// Anything but the achievements maps to the picture list, None included, so CloseSubColumn tests
// for None before calling this.
BaseUI* CollectionColumn::SubColumnOf(ColumnType type) const {
  return type == ColumnType::AchievementSubColumn ? _achievementBoardBaseUI.Get() : _jigsawListBaseUI.Get();
}

void CollectionColumn::OnShow(bool) {
  if (_switch) Subscribe(_switch->onChanged.connect([this](bool on) { ChangeSubColumn(on); }));
  ColumnType remembered = MultiColumnHomepageManager::Instance().GetLastCollectionSubColumnType();
  // None means that no sub-column has been chosen during this run. The default is shown but not
  // stored; the manager is written to only by a real change of the switch.
  if (remembered == ColumnType::None) remembered = MultiColumnHomepageDefine::DefaultCollectionSubColumnType;
  ShowSubColumn(remembered);
}

void CollectionColumn::OnClose() {
  CloseSubColumn();
}

void CollectionColumn::ShowSubColumn(ColumnType type) {
  // Set before the switch is moved: should a change handler run from there, ChangeSubColumn would
  // find the type already current and return.
  _currentSubColumnType = type;
  const bool achievements = type == ColumnType::AchievementSubColumn;
  if (_switch) _switch->SetOn(achievements, false);
  if (jigsawSubColumn) jigsawSubColumn->SetActive(!achievements);
  if (achievementSubColumn) achievementSubColumn->SetActive(achievements);
  ShowPart(SubColumnOf(type), true);
}

void CollectionColumn::CloseSubColumn() {
  // None marks that nothing is open, so closing twice does no harm.
  if (_currentSubColumnType == ColumnType::None) return;
  ShowPart(SubColumnOf(_currentSubColumnType), false);
  _currentSubColumnType = ColumnType::None;
}

void CollectionColumn::ChangeSubColumn(bool switchValue) {
  const ColumnType next = switchValue ? ColumnType::AchievementSubColumn : ColumnType::JigsawSubColumn;
  if (next == _currentSubColumnType) return;
  // The close must come first, because ShowSubColumn overwrites the type that tells CloseSubColumn
  // which part to close.
  CloseSubColumn();
  ShowSubColumn(next);
  MultiColumnHomepageHandler::Instance().SetLastCollectionSubColumnType(next);
}

// ---- the page

void MultiColumnHomepageLogic::OnCreate() {
  std::vector<BaseColumn*> columns;
  GetNode()->GetInSubtree(columns, true);
  for (BaseColumn* column : columns) {
    _ui.columns.emplace_back(column);
    // The map holds one column per type, so a later column of the same type replaces the earlier
    // one here, while the list keeps both.
    _columnDictionary[column->GetColumnType()] = column;
    // All columns start switched off; from then on ShowColumn and CloseColumn turn them on and
    // off.
    column->GetNode()->SetActive(false);
  }
  std::vector<ColumnBtn*> buttons;
  GetNode()->GetInSubtree(buttons, true);
  for (ColumnBtn* b : buttons) _ui.columnBtns.emplace_back(b);
}

BaseColumn* MultiColumnHomepageLogic::Column(ColumnType type) const {
  auto it = _columnDictionary.find(type);
  return it == _columnDictionary.end() ? nullptr : it->second.Get();
}

void MultiColumnHomepageLogic::AddEvents() {
  for (auto& ref : _ui.columnBtns) {
    ColumnBtn* b = ref.Get();
    // A button without a UIButton gets no click handler, though LightButtons still changes its
    // look.
    if (!b || !b->GetBtnComponent()) continue;
    const ColumnType type = b->GetColumnType();
    Subscribe(b->GetBtnComponent()->OnClickAsObservable().connect([this, type] { OnColumnBtnClicked(type); }));
  }
}

void MultiColumnHomepageLogic::OnShow(bool) {
  // Both fields go back to their defaults first, since the argument may set one, both or neither.
  // The pointer form of any_cast gives null for another type instead of throwing, and it matches
  // the exact type.
  _currentColumnType = ColumnType::MainColumn;
  _isFromSplash = false;
  if (const HomePageArgs* args = std::any_cast<HomePageArgs>(&_arg)) {
    _isFromSplash = args->IsFromSplash;
    _currentColumnType = args->ColumnType;
  } else if (const bool* fromSplash = std::any_cast<bool>(&_arg)) {
    _isFromSplash = *fromSplash;
  }
  // A requested type without a column falls back to the main one. JigsawSubColumn, for instance,
  // is the type of a part and not of a column on this page.
  if (!Column(_currentColumnType)) _currentColumnType = ColumnType::MainColumn;
  ShowColumn(_currentColumnType, ColumnType::None);
  LightButtons();
  ShowPopups();
  // Paired with the call in OnClose that brings the banner back; a change to one needs the other.
  if (GameAdManager* ads = GameAdManager::Instance()) ads->HideBannerFromHomepage();
}

void MultiColumnHomepageLogic::OnClose() {
  CloseColumn(_currentColumnType);
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowBannerFromHomepage();
}

void MultiColumnHomepageLogic::ShowColumn(ColumnType type, ColumnType previous) {
  BaseColumn* column = Column(type);
  if (!column) return;
  column->GetNode()->SetActive(true);
  // The flag has to be set before the show, and the main column alone takes it, for use when a
  // classic game starts.
  if (auto* main = dynamic_cast<MainColumn*>(column)) main->SetFromSplash(_isFromSplash);
  column->ProcessShow(false, previous, UISourceType::HomeScr, UIActiveType::Unknown);
}

void MultiColumnHomepageLogic::CloseColumn(ColumnType type) {
  BaseColumn* column = Column(type);
  if (!column) return;
  if (column->IsActive()) column->ProcessClose();
  column->GetNode()->SetActive(false);
}

void MultiColumnHomepageLogic::LightButtons() {
  for (auto& ref : _ui.columnBtns)
    if (ColumnBtn* b = ref.Get()) b->ChangeLightState(b->GetColumnType() == _currentColumnType);
}

void MultiColumnHomepageLogic::OnColumnBtnClicked(ColumnType type) {
  if (type == _currentColumnType || !Column(type)) return;
  const ColumnType old = _currentColumnType;
  _currentColumnType = type;
  // Must run before CloseColumn. Closing the collection column resets its sub-column to None, and
  // a change made from the pictures would then be reported as coming from "home_scr" instead of
  // "jigsaw_list_scr".
  SendColumnChange(Column(old), type);
  CloseColumn(old);
  ShowColumn(type, old);
  LightButtons();
}

void MultiColumnHomepageLogic::SendColumnChange(const BaseColumn* from, ColumnType to) {
  ColumnType fromType = ColumnType::MainColumn;
  if (from) fromType = from->CheckHasSubColumn() ? from->GetCurrentSubColumnType() : from->GetColumnType();
  const std::string source = ScreenOf(fromType);
  // The source here can only be the mode column or home, as a press on the column already shown is
  // ignored. Going from modes to the collection sends the "jigsaw_list_scr" screen and the
  // "collect_btn" click, both with "modes_scr" as source.
  if (to == ColumnType::CollectionColumn) {
    AnalyticsScrShow::ShowScr("jigsaw_list_scr", fromType == ColumnType::ModeColumn ? "modes_scr" : "home_scr");
    AnalyticsBtnClick::ClickBtn("collect_btn", source);
    return;
  }
  AnalyticsScrShow::ShowScr(to == ColumnType::ModeColumn ? "modes_scr" : "home_scr", source);
  AnalyticsBtnClick::ClickBtn(to == ColumnType::ModeColumn ? "modes_btn" : "home_btn", source);
}

void MultiColumnHomepageLogic::ShowPopups() {
  // The dialogs opened here name the column they open over.
  const UISourceType source = UISourceType::HomeScr;
  HomeActions::RunPopupChain(source);
}

// Back asks about quitting from whichever column is open; it does not return to the column shown
// before.
bool MultiColumnHomepageLogic::OnBackClicked() {
  HomeActions::AskToQuit();
  return true;
}

}  // namespace tessgrid
