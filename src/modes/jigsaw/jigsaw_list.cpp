/*
 * Drives two screens of jigsaw levels, a paged list and a two-column list on the home page, both
 * built from slots that pick a panel from the level's progress. On showing, a list reads the level
 * configurations and the last finished id from JigsawManager, fills its slots, and runs the finish
 * effect if that id is not -1. The shared base flies the finished picture into its slot, clears
 * the id, refreshes the slot and then pays out through a chest or a rewarded-video popup.
 * Subclasses supply the slot lookup and the refresh, because only they know how levels map to
 * slots. Effects run as tasks that RemoveEvents cancels, and the next showing resets their nodes.
 */
#include "modes/jigsaw/jigsaw_list.h"

#include <algorithm>
#include <ctime>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/rtl_adapter.h"
#include "data/text_string.h"
#include "engine/anim/await.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "progression/rewards/extra_reward_popup.h"
#include "progression/rotate_manager.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {

// Looks up a widget by path and logs an error when the node or the component is absent. It then
// returns null rather than stopping, so a prefab lacking one widget still loads; code using the
// result has to allow for null.
template <class T>
T* Child(scene::Node* root, std::string_view path) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  T* c = n ? n->Get<T>() : nullptr;
  if (!c) log::Error("jigsaw list: missing widget '{}'", path);
  return c;
}

scene::Node* ChildNode(scene::Node* root, std::string_view path) {
  scene::Node* n = root ? root->Find(path) : nullptr;
  if (!n) log::Error("jigsaw list: missing node '{}'", path);
  return n;
}

}  // namespace

// ---- A slot

void JigsawListItem::OnCreated() {
  // The paths are relative to the slot's own node and have to match the prefab's node names. Five
  // sibling panels hold the states, and Show switches between them.
  scene::Node* root = GetNode();
  _unlockRoot = ChildNode(root, "Unlocked");
  _lockRoot = ChildNode(root, "Locked");
  _finishRoot = ChildNode(root, "Finished");
  _finishAnimRoot = ChildNode(root, "JustFinished");
  _loadingRoot = ChildNode(root, "Loading");
  _playBtnGo = Child<widgets::Button>(root, "Unlocked/Play");
  _unlockBtnGo = Child<widgets::Button>(root, "Locked/Unlock");
  _replayBtnGo = Child<widgets::Button>(root, "Finished/Replay");
  _levelTitleText = Child<widgets::Text>(root, "Title");
  _finishTimeText = Child<widgets::Text>(root, "Finished/Date");
  _finishTimeText2 = Child<widgets::Text>(root, "JustFinished/Date");
  _unlockDescText = Child<widgets::Text>(root, "Locked/Desc");
  _unlockImage = Child<widgets::Image>(root, "Unlocked/Picture");
  _finishedImage = Child<widgets::Image>(root, "Finished/Picture");
  for (widgets::Button* b : {_playBtnGo, _unlockBtnGo, _replayBtnGo})
    if (b)
      _disposables.push_back(b->onClick.connect([this] {
        // The listener and the level id are read at click time, not when connecting. One
        // connection per button made here therefore keeps working when UpdateView gives the slot
        // another level.
        if (_onClickListener) _onClickListener(_levelId);
      }));
}

void JigsawListItem::OnDestroyed() {
  for (auto& c : _disposables) c.disconnect();
  _disposables.clear();
  EventBus::Unregister(this);
}

void JigsawListItem::OnEnabled() {
  // Downloads are reported by folder, not by level, so the slot compares its level's folder with
  // the payload. On a match it runs UpdateView again, which can take it from the loading panel to
  // a playable one. A payload of another type or an unknown level is ignored.
  EventBus::Register(this, GameEventDef::JigsawFolderDownloaded, [this](const std::any& p) {
    const int* folder = PayloadAs<int>(p);
    JigsawManager* m = JigsawManager::Instance();
    const JigsawConfig* c = m ? m->GetLevelConfig(_levelId) : nullptr;
    if (folder && c && c->Folder == *folder) UpdateView(*c);
  });
}

void JigsawListItem::OnDisabled() {
  EventBus::Unregister(this);
}

// Makes one of the five panels visible and hides the others, so states cannot overlap. The title
// is set here as well, which is why _levelId must be assigned before a SetState method runs.
void JigsawListItem::Show(scene::Node* panel, const char* state) {
  for (scene::Node* n : {_unlockRoot, _lockRoot, _finishRoot, _finishAnimRoot, _loadingRoot})
    if (n) n->SetActive(n == panel);
  _state = state;
  JigsawManager* m = JigsawManager::Instance();
  if (_levelTitleText && m) _levelTitleText->SetText(m->GetJigsawTitle(_levelId));
}

// Formats the finish time in the device's local time zone, or gives an empty string when the
// manager is absent or reports a negative time. The stored value is in milliseconds, hence the
// division by 1000; tm_year counts from 1900 and tm_mon from 0, so month 0 prints as 01.
std::string JigsawListItem::FinishDate() const {
  JigsawManager* m = JigsawManager::Instance();
  std::int64_t ms = m ? m->GetLevelFinishedTime(_levelId) : -1;
  if (ms < 0) return {};
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  return fmt::format("{:04}.{:02}.{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Sets only the date and no picture, since FinishEffect brings the picture in as a separate flying
// node. Once that lands, a refresh moves the slot on to the finished state.
void JigsawListItem::SetStateFinishAnim() {
  Show(_finishAnimRoot, "finish_anim");
  if (_finishTimeText2) _finishTimeText2->SetText(FinishDate());
}

void JigsawListItem::SetStateFinished() {
  Show(_finishRoot, "finished");
  if (_finishTimeText) _finishTimeText->SetText(FinishDate());
  JigsawHelper::SetJigsawSprite(_finishedImage, _levelId);
}

void JigsawListItem::SetStateUnlocked() {
  Show(_unlockRoot, "unlocked");
  JigsawHelper::SetJigsawMask(_unlockImage, _levelId);
}

void JigsawListItem::SetStateLock() {
  Show(_lockRoot, "lock");
  JigsawManager* m = JigsawManager::Instance();
  // The description tells how much score is still missing, as a number placed into the localized
  // text.
  if (_unlockDescText && m)
    _unlockDescText->SetText(i18n::Localization::Get().Format(
        TextKey::ui_jigsaw_unlockdes2, {std::to_string(m->GetLevelUnlockedRemainScore(_levelId))}));
  if (_unlockBtnGo) _unlockBtnGo->GetNode()->SetActive(true);
}

// Uses the same panel as SetStateLock but with an empty description. The button stays active so
// that a tap still reaches OnClickPlayJigsaw, which answers with a toast while the preceding level
// is locked.
void JigsawListItem::SetStateCannotUnlock() {
  Show(_lockRoot, "cannot");
  if (_unlockDescText) _unlockDescText->SetText("");
  if (_unlockBtnGo) _unlockBtnGo->GetNode()->SetActive(true);
}

void JigsawListItem::SetStateLoading() {
  Show(_loadingRoot, "loading");
}

// Passes -1 in place of a level id for both pictures. A later UpdateView sets the one its state
// needs again.
void JigsawListItem::ReleasePictures() {
  JigsawHelper::SetJigsawSprite(_finishedImage, -1);
  JigsawHelper::SetJigsawMask(_unlockImage, -1);
}

// Binds the slot to a level and chooses its state. The id is stored first because the SetState
// methods and the click handler read it. Calling this again for the same level is the normal way
// to refresh after a download or a finished effect.
void JigsawListItem::UpdateView(const JigsawConfig& config) {
  _levelId = config.ID;
  GetNode()->SetActive(true);
  _onClickListener = [this](int id) { OnClickPlayJigsaw(id); };
  JigsawManager* m = JigsawManager::Instance();
  if (!m) return;
  int id = _levelId;
  if (m->IsJigsawLevelResReady(id)) {
    // This test has to precede IsLevelFinished: a level that was just completed would otherwise go
    // straight to its finished picture, before the flying one arrives. After ClearLastFinishedId
    // the same call falls through to the later tests.
    if (id == m->GetLastFinishedId())
      SetStateFinishAnim();
    else if (m->IsLevelFinished(id))
      SetStateFinished();
    else if (m->IsLevelUnlocked(id))
      SetStateUnlocked();
    else if (m->IsLastLevelUnlocked(id))
      SetStateLock();
    else
      SetStateCannotUnlock();
    return;
  }
  // From here the level's resources are not ready. An unlocked level shows the loading panel, the
  // next one in line shows its lock, and both go on to request the download; a level further on
  // returns without requesting anything.
  if (m->IsLevelUnlocked(id)) {
    SetStateLoading();
  } else if (m->IsLastLevelUnlocked(id)) {
    SetStateLock();
  } else {
    SetStateCannotUnlock();
    return;
  }
  // The next picture to open is fetched before it opens.
  m->RequestJigsawLevelRes(id);
}

// Handles a tap from the play, replay and unlock buttons alike, deciding by the level's progress
// rather than by which button was pressed. An unlocked level starts, the next one to open gets the
// unlock dialog, and others get a toast.
void JigsawListItem::OnClickPlayJigsaw(int levelId) {
  JigsawManager* m = JigsawManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!m || !ui) return;
  if (m->IsLevelUnlocked(levelId)) {
    GameManager* gm = GameManager::Instance();
    // A level that cannot be played yet is refused before the list closes.
    if (!gm || !m->CanStartLevel(levelId)) return;
    ui->Close(UIType::JigsawList);
    gm->StartJigsaw(levelId);
    AnalyticsJigsaw::SendJigsawStartEvent(levelId, "jigsaw_list_scr");
    AnalyticsScrShow::ShowScr("jigsaw_scr", "jigsaw_list_scr");
    EventBus::Call(GameEventDef::JigsawStartGame, levelId);
  } else if (levelId - 1 <= 0 || m->IsLevelUnlocked(levelId - 1)) {
    // Reached for a locked level that is first or whose predecessor is unlocked. Level 1 passes
    // because 1 - 1 is 0, so the manager is not asked about a level 0.
    AnalyticsDlgShow::ShowDlg("jigsaw_unlock_dlg", "jigsaw_list_scr", "click");
    ui->Show(UIType::JigsawLockConfirm, levelId);
  } else {
    ui->Toast(TextString::ui_jigsaw_des1());
  }
  // Tells the manager that the tap came from the home page's column. The early returns above skip
  // this, so a refused start leaves the flag as it was.
  if (_isHomepageEntry) m->SetIsStartFromJigsawColumn(true);
}

// ---- A page

void JigsawListPage::OnCreated() {
  scene::Node* root = GetNode();
  _itemsPageObj = ChildNode(root, "Items");
  _comingSoonPageObj = ChildNode(root, "ComingSoon");
  for (int i = 0; i < SLOTS; ++i)
    _items[static_cast<std::size_t>(i)] = Child<JigsawListItem>(root, fmt::format("Items/Slot{}", i + 1));
}

// Fills the slots from the page's data in order and hides those past its end, so a page of 4
// levels leaves the slots from index 4 on inactive. Slots get reactivated by the item's own
// UpdateView.
void JigsawListPage::UpdateView() {
  if (_itemsPageObj) _itemsPageObj->SetActive(true);
  if (_comingSoonPageObj) _comingSoonPageObj->SetActive(false);
  const JigsawPageData& page = _data;
  for (int i = 0; i < SLOTS; ++i) {
    JigsawListItem* item = _items[static_cast<std::size_t>(i)];
    if (!item) continue;
    if (i < static_cast<int>(page.size()))
      item->UpdateView(page[static_cast<std::size_t>(i)]);
    else
      item->GetNode()->SetActive(false);
  }
  JigsawManager* m = JigsawManager::Instance();
  if (m && !m->GetJigsawList().empty() && !page.empty() && _comingSoonPageObj) {
    // The coming-soon panel belongs to whichever page holds the last level of the whole list. It
    // is hidden above first, so a page object given other data does not keep it.
    int lastId = m->GetJigsawList().back().ID;
    bool hasLast = std::any_of(page.begin(), page.end(), [&](const JigsawConfig& c) { return c.ID == lastId; });
    _comingSoonPageObj->SetActive(hasLast);
  }
}

void JigsawListPage::OnClose() {
  for (JigsawListItem* item : _items)
    if (item) item->ReleasePictures();
}

// Relies on slot i showing _data[i], as UpdateView arranges. Returns null for an id that is not on
// this page.
JigsawListItem* JigsawListPage::GetItemFromId(int id) const {
  for (std::size_t i = 0; i < _data.size() && i < _items.size(); ++i)
    if (_data[i].ID == id) return _items[i];
  return nullptr;
}

// ---- Page numbers

void JigsawPageNums::UpdatePageNums(int c) {
  // A count of -1 means SetPageCount has not been called yet. Page callbacks arriving before that
  // are dropped, and OnShow updates the numbers itself once the count is known.
  if (_pageCount == -1) return;
  _currentPageNum = c;
  for (int slot = 0; slot < 5; ++slot) {
    // The zero-based page c lands in the middle slot as c + 1. For c = 0 the slots compute -1, 0,
    // 1, 2, 3, and with 3 or more pages they read blank, blank, 1, 2, 3.
    int number = c - 1 + slot;  // 1-based page shown in this slot
    widgets::Text* t = texts[static_cast<std::size_t>(slot)];
    if (t) t->SetText(number >= 1 && number <= _pageCount ? std::to_string(number) : std::string());
  }
}

// ---- The list screen

// ---- What both lists share

void JigsawListBase::OnCreate() {
  // These paths are bound for both lists, so the paged screen and the home page's list need the
  // same node names for the counter, the flying picture and the chest.
  _ui.rotateItemCount = Bind<widgets::Text>("Top/Counter/Value");
  _ui.rotateIcon = BindNode("Top/Counter/Icon");
  _ui.rotateCountTextAdded = Bind<widgets::Text>("Top/Added");
  _ui.finishFakeTrs = BindNode("FinishFake");
  _ui.finishFakeImage = Bind<widgets::Image>("FinishFake/Picture");
  _ui.chestGo = BindNode("Chest");
  _ui.chestItemTrs = BindNode("Chest/Box");
  _ui.chestClosed = BindNode("Chest/Box/Closed");
  _ui.chestOpen = BindNode("Chest/Box/Open");
  _ui.chestCoinTrs = BindNode("Chest/Coin");
}

void JigsawListBase::AddEvents() {
  if (RotateManager* rotate = RotateManager::Instance())
    Subscribe(rotate->AddRotateCountListener([this](RotateSourceType, int count) { SetCounter(count); }));
  // The popup's two hooks are plain assignments, not subscriptions, so they hold one handler at a
  // time and RemoveEvents has to clear them. The first only records that the video was watched;
  // the payout is shown when the coin animation completes.
  ExtraRewardPopupLogic::OnAdShowSuccess = [this] { _hasGotExtraReward = true; };
  ExtraRewardPopupLogic::OnFlyCoinAnimComplete = [this] { OnExtraRewardLanded(); };
}

void JigsawListBase::RemoveEvents() {
  ExtraRewardPopupLogic::OnAdShowSuccess = nullptr;
  ExtraRewardPopupLogic::OnFlyCoinAnimComplete = nullptr;
  // Stops running effects, which may leave the flying picture or the chest visible halfway.
  // ResetEffects hides them on the next showing.
  _tasks.CancelAll();
}

void JigsawListBase::OnClose() {
  if (_ui.finishFakeImage) JigsawHelper::SetJigsawSprite(_ui.finishFakeImage, -1);
}

// Restores the nodes the effects touch and shows the true item count. It must run before
// FinishEffect starts, because that effect lowers the counter again and shows the picture.
void JigsawListBase::ResetEffects() {
  if (_ui.finishFakeTrs) _ui.finishFakeTrs->SetActive(false);
  if (_ui.chestGo) _ui.chestGo->SetActive(false);
  SetCounter(ItemCount());
  if (_ui.rotateCountTextAdded) _ui.rotateCountTextAdded->SetText("");
}

JigsawListLogic::~JigsawListLogic() = default;

void JigsawListLogic::OnCreate() {
  JigsawListBase::OnCreate();
  _ui.backBtn = Bind<widgets::Button>("Top/Back");
  _ui.listItemRoot = BindNode("Pages/Content");
  _ui.listItemTemplate = BindNode("PageTemplate");
  _ui.leftArrow = Bind<widgets::Button>("LeftArrow");
  _ui.rightArrow = Bind<widgets::Button>("RightArrow");
  for (int i = 0; i < 5; ++i)
    _pageNums.texts[static_cast<std::size_t>(i)] = Bind<widgets::Text>(fmt::format("PageNums/N{}", i + 1));
  // The template is only a source for pages and stays hidden itself. Without both the root and the
  // template no table view is made, and OnShow then returns early.
  if (_ui.listItemTemplate) _ui.listItemTemplate->SetActive(false);
  if (_ui.listItemRoot && _ui.listItemTemplate)
    _tableView =
        std::make_unique<ExLimitTableView<JigsawPageData, JigsawListPage>>(_ui.listItemRoot, _ui.listItemTemplate);
}

int JigsawListBase::ItemCount() const {
  RotateManager* rotate = RotateManager::Instance();
  return rotate ? rotate->ItemCount() : 0;
}

void JigsawListBase::SetCounter(int count) {
  if (_ui.rotateItemCount) _ui.rotateItemCount->SetText(std::to_string(count));
}

int JigsawListLogic::CurrentPage() const {
  return _tableView ? _tableView->GetCurPage() : 0;
}

int JigsawListLogic::PageCount() const {
  return static_cast<int>(_displayConfigList.size());
}

JigsawListPage* JigsawListLogic::LivePage(int page) const {
  return _tableView ? _tableView->GetItem(page) : nullptr;
}

void JigsawListLogic::UpdateArrows(int page) {
  if (_ui.leftArrow) _ui.leftArrow->GetNode()->SetActive(page > 0);
  if (_ui.rightArrow) _ui.rightArrow->GetNode()->SetActive(page < PageCount() - 1);
}

// Rebuilds the pages if the number of levels changed, chooses the page to open on, and starts the
// finish effect if a level was just completed. The JigsawLevelUpdate handler also calls it while
// the list is already visible.
void JigsawListLogic::OnShow(bool) {
  JigsawManager* m = JigsawManager::Instance();
  if (!m || !_tableView) return;
  _lastFinishId = m->GetLastFinishedId();
  int lastOpened = m->GetLastOpenedId();
  _configList = m->GetJigsawList();
  // Levels that arrived from the server since the last showing join the pages.
  std::size_t listed = 0;
  for (const auto& p : _displayConfigList) listed += p.size();
  if (listed != _configList.size()) _displayConfigList.clear();
  // Cuts the flat list into pages of DisplayPageCount, the last one taking the remainder. If the
  // page size were 6, then 14 levels would give pages of 6, 6 and 2.
  if (_displayConfigList.empty())
    for (std::size_t i = 0; i < _configList.size(); i += DisplayPageCount)
      _displayConfigList.emplace_back(
          _configList.begin() + static_cast<std::ptrdiff_t>(i),
          _configList.begin() + static_cast<std::ptrdiff_t>(std::min(i + DisplayPageCount, _configList.size())));
  auto indexOf = [&](int id) {
    for (std::size_t i = 0; i < _configList.size(); ++i)
      if (_configList[i].ID == id) return static_cast<int>(i);
    return -1;
  };
  // A level just finished takes precedence, then the level last opened, and with neither the first
  // unfinished one. The remembered id is reset to -1 once used, so it steers a single showing.
  int index;
  if (_lastFinishId != -1) {
    index = indexOf(_lastFinishId);
    m->SetLastOpenedId(-1);
  } else if (lastOpened == -1) {
    index = -1;
    for (std::size_t i = 0; i < _configList.size(); ++i)
      if (!m->IsLevelFinished(_configList[i].ID)) {
        index = static_cast<int>(i);
        break;
      }
  } else {
    index = indexOf(lastOpened);
    m->SetLastOpenedId(-1);
  }
  // An index of -1, from an unknown id or because everything is finished, becomes 0 and opens the
  // first page. Otherwise integer division gives the page: with a page size of 6, index 13 is on
  // page 2.
  _currentShowPage = std::max(0, index) / DisplayPageCount;
  UpdateArrows(_currentShowPage);
  // The view receives the address of the member list, so the list is filled before this call and
  // has to live as long as the view uses it.
  _tableView->SetDatas(&_displayConfigList);
  auto onPage = [this](int page) {
    _pageNums.UpdatePageNums(page);
    UpdateArrows(page);
  };
  _tableView->InitCenterOnChild(BindNode("Pages"), 1, onPage, onPage);
  _tableView->MoveToPage(_currentShowPage);
  _tableView->UpdateCurrentView();
  _pageNums.SetPageCount(PageCount());
  _pageNums.UpdatePageNums(_currentShowPage);
  ResetEffects();
  if (_lastFinishId != -1) _tasks.Start(FinishEffect(_lastFinishId));
}

// An unknown id leaves the index at -1 and so asks for page 0, where GetItemFromId finds no match
// and returns null. The result is also null when the table view has no item for that page.
JigsawListItem* JigsawListLogic::SlotOf(int levelId) {
  int index = -1;
  for (std::size_t i = 0; i < _configList.size(); ++i)
    if (_configList[i].ID == levelId) index = static_cast<int>(i);
  JigsawListPage* page = LivePage(std::max(0, index) / DisplayPageCount);
  return page ? page->GetItemFromId(levelId) : nullptr;
}

void JigsawListLogic::AfterFinishLanded(int) {
  if (_tableView) _tableView->UpdateCurrentView();
}

void JigsawListLogic::AddEvents() {
  JigsawListBase::AddEvents();
  if (_ui.backBtn) Subscribe(_ui.backBtn->onClick.connect([this] { Leave(); }));
  if (_ui.leftArrow)
    Subscribe(_ui.leftArrow->onClick.connect([this] {
      // The arrows ask for the neighbouring page without a range check here; UpdateArrows hides
      // the left one on page 0 and the right one on the last page.
      if (_tableView) _tableView->ScrollToPage(_tableView->GetCurPage() - 1);
    }));
  if (_ui.rightArrow)
    Subscribe(_ui.rightArrow->onClick.connect([this] {
      if (_tableView) _tableView->ScrollToPage(_tableView->GetCurPage() + 1);
    }));
  EventBus::Register(this, GameEventDef::JigsawLevelUpdate, [this](const std::any&) {
    // A served manifest arrived while the list shows: show its levels at once.
    if (_tasks.Running() == 0) OnShow(true);
  });
}

void JigsawListLogic::OnClose() {
  JigsawListBase::OnClose();
  EventBus::Unregister(this);
  if (_tableView) _tableView->OnClose();
}

// Lifts a free copy of the finished picture from the centre, flies it into its slot and then hands
// over to the reward. It suspends several times, and RemoveEvents can cancel it at those points.
Task JigsawListBase::FinishEffect(int levelId) {
  co_await NextFrame();
  JigsawManager* m = JigsawManager::Instance();
  if (!m) co_return;
  int reward = m->GetRotateRewardCount(levelId);
  // The item count already includes the reward, so the counter starts lower and catches up when
  // the reward lands. With 12 items and a reward of 2 it shows 10 until then.
  SetCounter(ItemCount() - reward);
  JigsawListItem* target = SlotOf(levelId);
  scene::Node* fake = _ui.finishFakeTrs;
  if (!target || !fake) co_return;
  scene::Node* slot = target->GetNode();
  fake->SetActive(true);
  fake->SetScale(1.0f);
  fake->SetPosition({0, 0});
  JigsawHelper::SetJigsawSprite(_ui.finishFakeImage, levelId);
  co_await Seconds(FLY_LIFT_DELAY);
  anim::ScaleTo(*fake, {FLY_LIFT_SCALE, FLY_LIFT_SCALE}, static_cast<float>(FLY_LIFT_TIME));
  anim::MoveTo(*fake, fake->Position() + glm::vec2(0, FLY_LIFT_HEIGHT), static_cast<float>(FLY_LIFT_TIME));
  // FLY_HOME_DELAY is measured from the start of the effect, so the lift delay already waited is
  // subtracted. If the two were 0.5 and 1.5 seconds, this would wait 1.0.
  co_await Seconds(FLY_HOME_DELAY - FLY_LIFT_DELAY);
  // Into the slot: its picture's place and size, seen from the free picture's parent.
  scene::Node* picture = slot->Find("Finished/Picture");
  scene::Node* aim = picture ? picture : slot;
  glm::vec2 to = aim->LocalToNode({0, 0}, *fake->Parent());
  // Matches widths, so a picture 500 wide aimed at a slot picture 200 wide ends at scale 0.4. The
  // max keeps a zero width from dividing by zero.
  float scale = aim->Size().x / std::max(1.0f, fake->Size().x);
  anim::ScaleTo(*fake, {scale, scale}, static_cast<float>(FLY_HOME_TIME))->SetEase(anim::Ease::InOutCubic);
  auto move = anim::MoveTo(*fake, to, static_cast<float>(FLY_HOME_TIME));
  move->SetEase(anim::Ease::InOutCubic);
  co_await anim::Finished(move);
  fake->SetActive(false);
  // The id has to be cleared before the refresh below. UpdateView would otherwise still see this
  // level as the last finished one and choose the JustFinished panel again.
  m->ClearLastFinishedId();
  AfterFinishLanded(levelId);
  if (reward > 0) RewardEffect(levelId, slot);
}

void JigsawListBase::RewardEffect(int levelId, scene::Node* slot) {
  JigsawManager* m = JigsawManager::Instance();
  int reward = m ? m->GetRotateRewardCount(levelId) : 0;
  GameAdManager* ads = GameAdManager::Instance();
  // Outside the experiment, or without an ad manager, the chest pays at once. Otherwise the choice
  // waits for the answer on whether a video is available.
  if (!GameABTest::IsExtraRewardTest() || !ads) {
    _tasks.Start(ChestEffect(reward, slot));
    return;
  }
  // With a video at hand the player may double up; without one the chest pays as it is.
  std::string adShowId = GameAdManager::CreateAdShowId();
  AnalyticsAd::RewardAdShowTiming(adShowId, PLACEMENT, POSITION_BONUS);
  // The popup's hooks carry no level id, so it is kept here for OnExtraRewardLanded to work out
  // the amount.
  _rewardLevel = levelId;
  scene::Ref<JigsawListBase> self(this);
  scene::Ref<scene::Node> target(slot);
  ads->IsRewardAdValid(PLACEMENT, POSITION_CHECK, [self, target, reward, adShowId](bool valid) {
    JigsawListBase* list = self.Get();
    // The answer can come after the list was destroyed or hidden. A destroyed list ends here, and
    // so does an inactive one unless its ActsOnLateAdAnswer allows it to go on.
    if (!list || (!list->_isActive && !list->ActsOnLateAdAnswer())) return;
    UIManager* ui = UIManager::Instance();
    if (valid && ui && list->_ui.rotateIcon) {
      FlyCoinAnimData data;
      data.TargetPosition = list->_ui.rotateIcon->WorldPosition();
      data.RotateCountAdded = reward;
      data.GameMode = EGameMode::Jigsaw;
      data.AdShowId = adShowId;
      ui->Show(UIType::ExtraRewardPopup, data);
    } else if (scene::Node* slotNode = target.Get()) {
      list->_tasks.Start(list->ChestEffect(reward, slotNode));
    }
  });
}

// Shows the base reward, plus EXTRA_REWARD if the video was watched. The flag is cleared right
// after the sum so that the next popup starts without it.
void JigsawListBase::OnExtraRewardLanded() {
  JigsawManager* m = JigsawManager::Instance();
  int count = (m ? m->GetRotateRewardCount(_rewardLevel) : 0) + (_hasGotExtraReward ? EXTRA_REWARD : 0);
  _hasGotExtraReward = false;
  _tasks.Start(ShowAdded(count));
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::ExtraRewardPopup);
}

// Shows the gained amount, fades it out and then brings the counter up to the real count. Alpha
// returns to 1 only after the text is emptied, so the label does not flash back.
Task JigsawListBase::ShowAdded(int count) {
  widgets::Text* added = _ui.rotateCountTextAdded;
  if (!added) co_return;
  added->SetText(fmt::format("+{}", count));
  scene::Node* n = added->GetNode();
  n->SetAlpha(1);
  co_await Seconds(ADDED_FADE_DELAY);
  co_await anim::Finished(anim::FadeTo(*n, 0, static_cast<float>(ADDED_FADE_TIME)));
  added->SetText("");
  n->SetAlpha(1);
  SetCounter(ItemCount());
}

Task JigsawListBase::ChestEffect(int reward, scene::Node* slot) {
  scene::Node* chest = _ui.chestGo;
  scene::Node* box = _ui.chestItemTrs;
  scene::Node* coin = _ui.chestCoinTrs;
  if (!chest || !box || !coin || !_ui.rotateIcon) co_return;
  chest->SetActive(true);
  // The slot's origin is converted into the chest's coordinates, since the box is placed relative
  // to the chest. It grows there from a scale of 0.3 during the first half of CHEST_OPEN_TIME.
  box->SetPosition(slot->LocalToNode({0, 0}, *chest));
  box->SetScale(0.3f);
  if (_ui.chestClosed) _ui.chestClosed->SetActive(true);
  if (_ui.chestOpen) _ui.chestOpen->SetActive(false);
  coin->SetActive(false);
  AudioPlayer::PlayAudio(GameAudioType::BoxOpen);
  anim::ScaleTo(*box, {1, 1}, static_cast<float>(CHEST_OPEN_TIME / 2))->SetEase(anim::Ease::OutBack);
  co_await Seconds(CHEST_OPEN_TIME);
  if (_ui.chestClosed) _ui.chestClosed->SetActive(false);
  if (_ui.chestOpen) _ui.chestOpen->SetActive(true);
  coin->SetActive(true);
  coin->SetPosition(box->Position() + glm::vec2(0, 60));
  auto fly = anim::MoveTo(*coin, _ui.rotateIcon->LocalToNode({0, 0}, *chest), static_cast<float>(COIN_TIME));
  fly->SetEase(anim::Ease::InCubic);
  co_await anim::Finished(fly);
  chest->SetActive(false);
  // Closes the gap opened in FinishEffect, at the moment the coin reaches the counter's icon.
  SetCounter(ItemCount());
  co_await ShowAdded(reward);
}

// Both the back button and the system's back action end here. The home page is shown before the
// list is closed, and a missing ad manager only skips the ad.
void JigsawListLogic::Leave() {
  AnalyticsScrShow::ShowScr("home_scr", "jigsaw_list_scr");
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowJigsawInterAd(POSITION_HOME_INTER, POSITION_HOME_INTER, POSITION_HOME_INTER);
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
  ui->Close(UIType::JigsawList);
}

bool JigsawListLogic::OnBackClicked() {
  Leave();
  return true;
}

// ---- The home page's list

void HomepageJigsawListLogic::OnCreate() {
  JigsawListBase::OnCreate();
  _ui.listItemRoot = BindNode("Items");
  _ui.listItemTemplate = BindNode("ItemTemplate");
  if (_ui.listItemTemplate) _ui.listItemTemplate->SetActive(false);
  if (JigsawManager* m = JigsawManager::Instance()) _configList = m->GetJigsawList();
  // A first batch is built along with the screen; CreateRest adds the remainder from OnShow. The
  // size check covers a list shorter than that batch.
  for (int i = 0; i < PreCreateEntryCount && _createdEntryCount < static_cast<int>(_configList.size()); ++i)
    CreateEntry();
}

void HomepageJigsawListLogic::CreateEntry() {
  if (!_ui.listItemRoot || !_ui.listItemTemplate) return;
  std::size_t index = static_cast<std::size_t>(_createdEntryCount);
  scene::Node* node = _ui.listItemRoot->AddChild(_ui.listItemTemplate->Clone());
  node->SetActive(true);
  // Two to a row, rows of RowHeight from the top; a row reads from the right in Arabic.
  float column = (index % 2 == 0) ? -1.0f : 1.0f;
  if (RTLManager::IsRtl()) column = -column;
  node->SetAnchor({0.5f, 1});
  node->SetPivot({0.5f, 1});
  // The anchor and pivot are at the top centre, so x is the offset of the column's middle: 0.53 of
  // the width to either side leaves a gap of 0.06 widths. Index 5 goes to row 2, at minus two row
  // heights.
  node->SetPosition({column * node->Size().x * 0.53f, -RowHeight * static_cast<float>(index / 2)});
  JigsawListItem* item = node->Get<JigsawListItem>();
  if (!item) return;
  item->SetAsHomepageEntry();
  item->UpdateView(_configList[index]);
  _jigsawListItems.emplace_back(item);
  ++_createdEntryCount;
  // Rounds up so that a half-filled last row counts in the height: 3 entries take 2 rows.
  _ui.listItemRoot->SetSize({_ui.listItemRoot->Size().x, RowHeight * static_cast<float>((_createdEntryCount + 1) / 2)});
}

// Builds one entry per frame, spreading the cost of cloning. Progress is kept in
// _createdEntryCount, so after OnClose cancels the task the next OnShow resumes where it stopped.
Task HomepageJigsawListLogic::CreateRest() {
  while (_createdEntryCount < static_cast<int>(_configList.size())) {
    CreateEntry();
    co_await NextFrame();
  }
}

void HomepageJigsawListLogic::OnShow(bool) {
  ResetEffects();
  for (std::size_t i = 0; i < _jigsawListItems.size() && i < _configList.size(); ++i)
    if (JigsawListItem* item = _jigsawListItems[i].Get()) item->UpdateView(_configList[i]);
  if (_createdEntryCount < static_cast<int>(_configList.size())) _creationTask.Start(CreateRest());
  JigsawManager* m = JigsawManager::Instance();
  _lastFinishId = m ? m->GetLastFinishedId() : -1;
  if (_lastFinishId == -1) return;
  // The row of the picture just finished comes to the top.
  if (_ui.listItemRoot) {
    glm::vec2 p = _ui.listItemRoot->Position();
    // Integer division turns the id into a row: id 5 gives 4 / 2 = 2, so the content shifts by two
    // row heights.
    _ui.listItemRoot->SetPosition({p.x, static_cast<float>((_lastFinishId - 1) / 2) * RowHeight});
  }
  _tasks.Start(FinishEffect(_lastFinishId));
}

void HomepageJigsawListLogic::OnClose() {
  JigsawListBase::OnClose();
  _creationTask.CancelAll();
}

JigsawListItem* HomepageJigsawListLogic::SlotOf(int levelId) {
  // Level ids are places in the list plus one.
  std::size_t index = static_cast<std::size_t>(levelId - 1);
  // The check on levelId covers an id of 0 or -1, for which the subtraction above wraps to a huge
  // unsigned index. Entries not created yet give null.
  return levelId >= 1 && index < _jigsawListItems.size() ? _jigsawListItems[index].Get() : nullptr;
}

void HomepageJigsawListLogic::AfterFinishLanded(int levelId) {
  std::size_t index = static_cast<std::size_t>(levelId - 1);
  // SlotOf is tested first, so the index is known to come from an id of at least 1 before it is
  // used on the configuration list.
  if (JigsawListItem* item = SlotOf(levelId); item && index < _configList.size()) item->UpdateView(_configList[index]);
}

}  // namespace tessgrid
