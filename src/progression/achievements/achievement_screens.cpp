/*
 * Fills and drives the achievement views: the board with its level sections and tiles, the popup,
 * the bubble and the entry button. They read AchievementSystemManager, and ShowProgress draws
 * icon, bar and count for tiles, popup and bubble alike. When the board opens with completed
 * achievements waiting, it has the handler receive the reward, draws the final state and opens the
 * popup with a callback; closing the popup runs that callback, which replays the bar from the old
 * score. Animations run as coroutines in each view's _tasks, and cancelling those stops the steps
 * still to come.
 */
#include "progression/achievements/achievement_screens.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/show_hide_helper.h"
#include "core/widgets/ui_button.h"
#include "data/config/config_records.h"
#include "data/resources/resource_manager.h"
#include "engine/anim/await.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "progression/achievements/achievement_helper.h"
#include "progression/achievements/achievement_system_handler.h"
#include "progression/achievements/achievement_system_manager.h"
#include "progression/rotate_manager.h"
#include "screens/screens_hooks.h"

namespace tessgrid {

namespace {
AchievementSystemManager& Model() {
  return AchievementSystemManager::Instance();
}

template <class T>
T* Child(scene::Node* root, std::string_view name) {
  // A missing widget is logged and gives null, and callers test for null, so a view that lacks one
  // part can still show the others. A null root gives null without a log line, as there is no name
  // to report.
  if (!root) return nullptr;
  scene::Node* n = root->FindDeep(name);
  T* t = n ? n->Get<T>() : nullptr;
  if (!t) log::Error("achievement view {}: missing widget '{}'", root->Name(), name);
  return t;
}

scene::Node* ChildNode(scene::Node* root, std::string_view name) {
  scene::Node* n = root ? root->FindDeep(name) : nullptr;
  if (!n) log::Error("achievement view: missing node '{}'", name);
  return n;
}

void SetText(widgets::Text* text, const std::string& s) {
  if (text) text->SetText(s);
}

// The shared look of an item, the popup and the bubble: the coloured icon and the date once
// finished, else the grey icon, the bar and the count.
void ShowProgress(const AchievementData& data, widgets::Image* color, widgets::Image* grey, widgets::Slider* bar,
                  widgets::Text* progressText, widgets::Text* finishDate) {
  // A null widget stands for a part the view lacks, and two of them change how the rest behaves.
  // Without a grey icon the coloured one stays on for unfinished achievements too; without a date
  // text the bar and the count stay on after the finish.
  const std::string sprite = AchievementHelper::SpriteOf(data);
  const bool finished = data.IsMarkedAsFinished();
  if (color) {
    color->SetSprite(sprite);
    color->GetNode()->SetActive(finished || !grey);
  }
  if (grey) {
    grey->SetSprite(sprite);
    grey->GetNode()->SetActive(!finished);
  }
  // At least 1, so that a target of 0 cannot lead to a division by zero; the text below still
  // prints the stored target. Progress 7 of 20 sets the bar to 0.35 and the text to "7/20"; once
  // finished they are 1 and "20/20", whatever progress is stored.
  const int target = std::max(1, data.GetTargetProgress());
  if (bar) {
    bar->GetNode()->SetActive(!finished || !finishDate);
    bar->SetValue(finished ? 1.0f : static_cast<float>(data.GetCurrentProgress()) / target, false);
  }
  if (progressText) {
    progressText->GetNode()->SetActive(!finished || !finishDate);
    progressText->SetText(fmt::format("{}/{}", finished ? data.GetTargetProgress() : data.GetCurrentProgress(),
                                      data.GetTargetProgress()));
  }
  if (finishDate) {
    finishDate->GetNode()->SetActive(finished);
    finishDate->SetText(AchievementHelper::FinishDateText(data.GetFinishDate()));
  }
}

std::string SourceOf(EGameMode mode) {
  switch (mode) {
    case EGameMode::Tradition: return "main_scr";
    case EGameMode::Dc: return "dc_main_scr";
    case EGameMode::Iq: return "iq_main_scr";
    // Other modes have no analytics source; SendShow and OnTap take the empty string as a sign to
    // report nothing.
    default: return {};
  }
}

void OpenBoard() {
  if (UIManager* ui = UIManager::Instance())
    ui->Show(UIType::AchievementBoard, {}, false, UISourceType::Unknown, UIActiveType::UserClick);
}
}  // namespace

// ---- AchievementBoardItem

void AchievementBoardItem::OnCreated() {
  scene::Node* root = GetNode();
  _colorIcon = Child<widgets::Image>(root, "ColorIcon");
  _greyIcon = Child<widgets::Image>(root, "GreyIcon");
  _desc = Child<widgets::Text>(root, "Desc");
  _progress = Child<widgets::Slider>(root, "Progress");
  _progressText = Child<widgets::Text>(root, "ProgressText");
  _finishDate = Child<widgets::Text>(root, "FinishDate");
  _button = root->Get<UIButton>();
  _line = ChildNode(root, "Line");
  if (_button)
    _click = _button->OnClickAsObservable().connect([this] {
      // The id goes out as an int, which AchievementPopupLogic::OnShow recognises by its type as a
      // request for this one achievement. _id is read at the click, so Init may run after the
      // connection is made.
      if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::AchievementPopup, _id);
    });
}

void AchievementBoardItem::OnDestroyed() {
  // The click handler captures this, so the connection must not outlive the component.
  _click.disconnect();
}

void AchievementBoardItem::Init(int id) {
  _id = id;
  UpdateProgress();
}

void AchievementBoardItem::UpdateProgress() {
  // Only the id is stored and the data is looked up on each refresh; an unknown id leaves the tile
  // as it was.
  const AchievementData* data = Model().GetAchievementDataByID(_id);
  if (!data) return;
  AchievementHelper::ShowDescription(_desc, *data);
  ShowProgress(*data, _colorIcon, _greyIcon, _progress, _progressText, _finishDate);
}

void AchievementBoardItem::ShowLine(bool on) {
  if (_line) _line->SetActive(on);
}

// ---- AchievementBoardLevel

void AchievementBoardLevel::Init(int level, const std::vector<const AchievementData*>& achievements) {
  scene::Node* root = GetNode();
  _title = ChildNode(root, "Title");
  _grid = ChildNode(root, "Grid");
  if (auto* title = _title ? _title->Get<widgets::Text>() : nullptr)
    title->SetText(i18n::Localization::Get().Translate(fmt::format("ui_Achi_title{}", level)));
  if (!_grid) return;
  ResourceManager* rm = ResourceManager::Instance();
  const float cellW = _grid->Size().x / Col;
  const int count = static_cast<int>(achievements.size());
  // Rounds up: with Col at 3, seven achievements give (7 + 2) / 3 = 3 rows.
  _rows = (count + Col - 1) / Col;
  float cellH = 0;
  for (int i = 0; i < count; ++i) {
    scene::Node* view = rm ? rm->LoadViewAndCreate(AchievementBoardItem::ResourcePath, _grid) : nullptr;
    auto* item = view ? view->Get<AchievementBoardItem>() : nullptr;
    if (!item) continue;
    cellH = view->Size().y;
    // Tiles hang by their top centre from the grid's top left corner, so y runs negative
    // downwards. With Col at 3, item 4 falls in column 1 of row 1, at x = 1.5 * cellW and y =
    // -cellH. A tile that fails to load leaves its slot empty, because the place comes from i and
    // not from the number of tiles made.
    view->SetAnchor({0, 1});
    view->SetPivot({0.5f, 1});
    view->SetPosition({cellW * (i % Col + 0.5f), -cellH * (i / Col)});
    item->Init(achievements[static_cast<std::size_t>(i)]->GetAchievementID());
    // A line under a row of three that another row follows.
    item->ShowLine(i % Col == 0 && i / Col < _rows - 1);
    _items.emplace_back(item);
  }
  // cellH is the height of the last tile made, so the layout relies on tiles of equal height. The
  // grid must be sized before the root, because GetHeight adds the grid's height to the title's,
  // and the board stacks its sections by that sum.
  _grid->SetHeight(cellH * _rows);
  root->SetHeight(GetHeight());
}

void AchievementBoardLevel::UpdateProgress() {
  for (auto& item : _items)
    if (AchievementBoardItem* i = item.Get()) i->UpdateProgress();
}

float AchievementBoardLevel::GetHeight() const {
  const float titleH = _title ? _title->Size().y : 0;
  return (_grid ? _grid->Size().y : 0) + titleH;
}

// ---- AchievementBoardLogic

float AchievementBoardLogic::BarValue(int earned, int leftScore, int rightScore, bool hasLeft) {
  // Places the earned score between the two markers. With 10 on the left, 30 on the right and 20
  // earned, the value is halfway between SliderLeftOffset and 1; with no left marker, 15 of 30
  // gives 0.5. The clamp then caps the result at SliderRightOffset. Equal scores, as past the last
  // reward level, take that cap directly, which also avoids dividing by zero.
  float value = 0;
  if (rightScore <= leftScore)
    value = SliderRightOffset;
  else if (hasLeft)
    value = SliderLeftOffset + (1 - SliderLeftOffset) * static_cast<float>(earned - leftScore) /
                                   static_cast<float>(rightScore - leftScore);
  else
    value = static_cast<float>(earned) / static_cast<float>(rightScore);
  return std::clamp(value, 0.0f, SliderRightOffset);
}

void AchievementBoardLogic::OnCreate() {
  _ui.closeBtn = Bind<UIButton>("Dialog/Panel/Close");
  _ui.earnedScore = Bind<widgets::Text>("EarnedScore/Value");
  _ui.leftMarker = BindNode("LeftMarker");
  _ui.leftText = Bind<widgets::Text>("LeftMarker/Score");
  _ui.rightMarker = BindNode("RightMarker");
  _ui.rightText = Bind<widgets::Text>("RightMarker/Face/Score");
  _ui.rightBtn = Bind<UIButton>("RightMarker");
  _ui.rewardTip = Bind<ShowHideHelper>("RewardTip");
  _ui.rewardTipText = Bind<widgets::Text>("RewardTip/Text");
  _ui.rewardBar = Bind<widgets::Slider>("RewardBar");
  _ui.barEffect = BindNode("RewardBar/Effect");
  _ui.rotateCount = Bind<widgets::Text>("RotateCount/Value");
  _ui.leftBoxOpen = BindNode("LeftMarker/Open");
  _ui.leftBoxClosed = BindNode("LeftMarker/Closed");
  _ui.leftAnim = BindNode("LeftMarker/Anim");
  _ui.coin = BindNode("Coin");
  _ui.coinStart = BindNode("CoinStart");
  _ui.coinTarget = BindNode("CoinTarget");
  _ui.scroll = Bind<widgets::ScrollView>("Scroll");
  _ui.levelRoot = BindNode("Scroll/Content");
  // Both stay hidden until needed: RunBar shows the coin for its flight, and OnRightUiButtonClick
  // shows the tip.
  if (_ui.coin) _ui.coin->SetActive(false);
  if (_ui.rewardTip) _ui.rewardTip->GetNode()->SetActive(false);

  // The sections, once: levels 1 to 3 in order, each with its achievements in table order.
  if (!_ui.levelRoot) return;
  ResourceManager* rm = ResourceManager::Instance();
  float top = 0;
  for (int level = 1; level <= 3; ++level) {
    std::vector<const AchievementData*> rows;
    for (const AchievementData& a : Model().GetAchievementList())
      if (static_cast<int>(a.GetAchievementLevel()) == level) rows.push_back(&a);
    if (rows.empty() || !rm) continue;
    scene::Node* view = rm->LoadViewAndCreate(AchievementBoardLevel::ResourcePath, _ui.levelRoot);
    auto* section = view ? view->Get<AchievementBoardLevel>() : nullptr;
    if (!section) continue;
    view->SetAnchor({0.5f, 1});
    view->SetPivot({0.5f, 1});
    // Sections are stacked downwards by the heights of those already made, so a level without
    // achievements, or one whose view fails to load, leaves no gap.
    view->SetPosition({0, -top});
    section->Init(level, rows);
    top += section->GetHeight();
    _levels.emplace_back(section);
  }
  _ui.levelRoot->SetHeight(top);
}

void AchievementBoardLogic::OnShow(bool) {
  PlayInAnimation();
  _tasks.CancelAll();
  // The old score is kept before the handler updates it, since the popup callback needs it to tell
  // whether a reward level was crossed. The reward is received before ShowTopView, so the board
  // first draws the final totals and the callback then winds them back for the animation.
  _preEarnedScore = Model().GetPreAchievementScore();
  AchievementSystemHandler::Instance().UpdatePreAchievementScore();
  const bool completeEffect = Model().NeedToPlayCompleteEffect();
  if (completeEffect) AchievementSystemHandler::Instance().ReceiveAchievementReward();
  ShowTopView();
  ShowBottomView();
  if (completeEffect) {
    // Held as a Ref, since the board may be gone when the popup closes. The callback's type is
    // spelled out because the popup's any_cast matches std::function<void()> exactly; a bare
    // lambda would not be recognised.
    scene::Ref<AchievementBoardLogic> self(this);
    std::function<void()> onClose = [self] {
      if (AchievementBoardLogic* board = self.Get()) board->OnAchievementCompletePopupClose();
    };
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::AchievementPopup, onClose);
  }
}

void AchievementBoardLogic::ShowTopView() {
  AchievementSystemManager& m = Model();
  const int earned = m.GetEarnedAchievementScore();
  SetText(_ui.earnedScore, std::to_string(earned));
  if (RotateManager* rm = RotateManager::Instance()) SetText(_ui.rotateCount, std::to_string(rm->ItemCount()));
  const int last = m.GetLastRewardLevelID();
  const AchievementRewardConfig* left = last != 0 ? m.GetRewardConfigByID(last) : nullptr;
  // The reward level after `last` is looked up as last + 1, and 0 means that none has been
  // reached: the bar then runs from 0 to the score of level 1 and the left marker is hidden.
  const AchievementRewardConfig* right = m.GetRewardConfigByID(last + 1);
  _leftScore = left ? left->RequiredScore : 0;
  // Past the last reward level the right marker stays on that level, and the bar stays full.
  _rightScore = right ? right->RequiredScore : _leftScore;
  if (_ui.leftMarker) _ui.leftMarker->SetActive(left != nullptr);
  SetText(_ui.leftText, std::to_string(_leftScore));
  SetText(_ui.rightText, std::to_string(_rightScore));
  if (_ui.rightMarker) _ui.rightMarker->SetActive(right != nullptr || left != nullptr);
  SetLeftBox(true);
  _targetValue = BarValue(earned, _leftScore, _rightScore, left != nullptr);
  if (_ui.rewardBar) _ui.rewardBar->SetValue(_targetValue, false);
}

void AchievementBoardLogic::ShowBottomView() {
  if (_ui.scroll) _ui.scroll->SetNormalizedPosition({0, 1});
  for (auto& level : _levels)
    if (AchievementBoardLevel* l = level.Get()) l->UpdateProgress();
}

void AchievementBoardLogic::SetLeftBox(bool open) {
  if (_ui.leftBoxOpen) _ui.leftBoxOpen->SetActive(open);
  if (_ui.leftBoxClosed) _ui.leftBoxClosed->SetActive(!open);
}

void AchievementBoardLogic::OnAchievementCompletePopupClose() {
  if (!IsActive()) return;
  SetLeftBox(false);
  AchievementSystemManager& m = Model();
  // The left marker already stands on the newest reward level, so an old score below it means that
  // the level was reached since. With _leftScore at 30, an old score of 25 plays the reward, while
  // 32 just moves the bar.
  const bool rewardReached = _preEarnedScore < _leftScore;
  float from = 0;
  if (rewardReached) {
    // Several levels can be passed at once: with 2 as the earlier level and 4 as the last, the
    // rewards of rows 3 and 4 are added, then capped at the limit. The label shows the item count
    // less this sum until RunBar ends with the full count. The handler's update has to follow the
    // loop, which still needs the earlier id.
    int paid = 0;
    for (int id = m.GetPreLastRewardLevelID() + 1; id <= m.GetLastRewardLevelID(); ++id)
      if (const AchievementRewardConfig* row = m.GetRewardConfigByID(id)) paid += row->RewardCount;
    paid = std::min(paid, AchievementSystemDefine::RewardReceivedLimitEachTime);
    if (RotateManager* rm = RotateManager::Instance()) SetText(_ui.rotateCount, std::to_string(rm->ItemCount() - paid));
    AchievementSystemHandler::Instance().UpdatePreLastRewardLevelID();
    // The old score lies before this stretch of the bar, so the fill starts at the left marker.
    from = SliderLeftOffset;
  } else {
    SetLeftBox(true);
    from = BarValue(_preEarnedScore, _leftScore, _rightScore, m.GetLastRewardLevelID() != 0);
  }
  _tasks.Start(RunBar(from, rewardReached));
}

Task AchievementBoardLogic::RunBar(float from, bool rewardReached) {
  // The steps run strictly one after another, each awaiting the one before: the fill, then for a
  // reached reward the box burst, the coin's flight and the full item count. Without a reward the
  // coroutine ends after the fill.
  widgets::Slider* bar = _ui.rewardBar;
  if (!bar) co_return;
  std::function<void(float)> set = [bar](float v) { bar->SetValue(v, false); };
  auto fill = anim::ValueOn<float>(*bar->GetNode(), set, from, _targetValue, SliderIncreaseDuring);
  if (_ui.barEffect) _ui.barEffect->SetActive(true);
  co_await anim::Finished(fill);
  if (_ui.barEffect) _ui.barEffect->SetActive(false);
  if (!rewardReached) co_return;
  // Both box pictures go off during the burst, so that the animation node alone stands in their
  // place; the open box follows it.
  if (_ui.leftBoxOpen) _ui.leftBoxOpen->SetActive(false);
  if (_ui.leftBoxClosed) _ui.leftBoxClosed->SetActive(false);
  if (_ui.leftAnim) {
    _ui.leftAnim->SetActive(true);
    auto burst = anim::PunchScale(*_ui.leftAnim, {0.35f, 0.35f}, 0.6f, 6);
    co_await anim::Finished(burst);
    _ui.leftAnim->SetActive(false);
  }
  SetLeftBox(true);
  if (_ui.coin && _ui.coinStart && _ui.coinTarget) {
    _ui.coin->SetActive(true);
    _ui.coin->SetPosition(_ui.coinStart->Position());
    auto fly = anim::OffsetTo(*_ui.coin, _ui.coinTarget->Position(), 1.0f);
    fly->SetEase(anim::Ease::InCubic);
    co_await anim::Finished(fly);
    _ui.coin->SetActive(false);
  }
  if (RotateManager* rm = RotateManager::Instance()) SetText(_ui.rotateCount, std::to_string(rm->ItemCount()));
}

void AchievementBoardLogic::AddEvents() {
  OnClick(_ui.closeBtn, [this] { OnCloseClick(); });
  OnClick(_ui.rightBtn, [this] { OnRightUiButtonClick(); });
}

void AchievementBoardLogic::OnCloseClick() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::AchievementBoard);
}

void AchievementBoardLogic::OnRightUiButtonClick() {
  if (!_ui.rewardTip) return;
  // Past the last reward level there is no next row, and the tip switches to a text without a
  // count.
  const AchievementRewardConfig* next = Model().GetRewardConfigByID(Model().GetLastRewardLevelID() + 1);
  const std::string count = next ? std::to_string(next->RewardCount) : std::string();
  SetText(_ui.rewardTipText, next ? i18n::Localization::Get().Format("ui_Achi_reward_tip", {count})
                                  : i18n::Localization::Get().Translate("ui_Achi_reward_all"));
  _ui.rewardTip->ShowAndAutoHide(ShowHideHelper::VarietyType::GraduallyBySize,
                                 ShowHideHelper::VarietyType::GraduallyByAlpha, 2.0f);
}

bool AchievementBoardLogic::OnBackClicked() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::AchievementBoard, true);
  return true;
}

// ---- AchievementPopupLogic

void AchievementPopupLogic::OnCreate() {
  _ui.colorIcon = Bind<widgets::Image>("ColorIcon");
  _ui.greyIcon = Bind<widgets::Image>("GreyIcon");
  _ui.light = BindNode("Light");
  _ui.desc = Bind<widgets::Text>("Desc");
  _ui.progress = Bind<widgets::Slider>("Progress");
  _ui.progressText = Bind<widgets::Text>("ProgressText");
  _ui.ok = Bind<UIButton>("Ok");
  _ui.next = Bind<UIButton>("Next");
  _ui.skip = Bind<UIButton>("Skip");
  _ui.card = BindNode("Card");
}

void AchievementPopupLogic::OnShow(bool) {
  // The same object is shown repeatedly, so state from the last time is cleared first. A close in
  // the middle of a fade cancels Next() and leaves the card partly transparent and _fading set;
  // without this reset the card would stay faint and the Next button would do nothing.
  _closeCallback = nullptr;
  _achievements.clear();
  _index = 0;
  _fading = false;
  if (_ui.card) _ui.card->SetAlpha(1);
  // The type of the argument picks the mode. An int shows that single achievement with the Ok
  // button; a std::function<void()> steps through the newly completed ones and is called when the
  // popup closes.
  if (const int* id = std::any_cast<int>(&_arg)) {
    _achievements.push_back(*id);
    ShowAchievement(*id, false);
  } else if (auto* callback = std::any_cast<std::function<void()>>(&_arg)) {
    _closeCallback = *callback;
    // Copied before the handler clears the waiting list, so the popup has its own list to step
    // through.
    _achievements = Model().GetCopyOfAchievementsNeedToPlayCompleteEffect();
    AchievementSystemHandler::Instance().ClearAchievementsNeedToPlayCompleteEffect();
    if (_achievements.empty())
      log::Error("有新完成的成就需要展示，但没获取到，异常");
    else
      ShowAchievement(_achievements.front(), _achievements.size() > 1);
  }
  PlayInAnimation();
}

void AchievementPopupLogic::ShowAchievement(int id, bool moreFollow) {
  // Ok and the pair Next and Skip exclude each other: Ok appears on the last or only achievement,
  // the pair while more follow.
  if (_ui.ok) _ui.ok->GetNode()->SetActive(!moreFollow);
  if (_ui.next) _ui.next->GetNode()->SetActive(moreFollow);
  if (_ui.skip) _ui.skip->GetNode()->SetActive(moreFollow);
  const AchievementData* data = Model().GetAchievementDataByID(id);
  if (!data) return;
  SetText(_ui.desc, AchievementHelper::GetDescriptionByHandle(*data));
  ShowProgress(*data, _ui.colorIcon, _ui.greyIcon, _ui.progress, _ui.progressText, nullptr);
}

void AchievementPopupLogic::Update(float dt) {
  // Scaled by dt, so the light turns at the same speed at any frame rate.
  if (_isActive && _ui.light) _ui.light->SetRotation(_ui.light->Rotation() - LightRotateSpeed * dt);
}

Task AchievementPopupLogic::Next() {
  // Taps during a running fade are dropped, so _index moves one step per fade and two fades do not
  // pull at the card's alpha together.
  if (_fading || !_ui.card) co_return;
  _fading = true;
  auto hide = anim::FadeTo(*_ui.card, 0, HideDuring);
  co_await anim::Finished(hide);
  // The content changes while the card is fully transparent. With three achievements, the step to
  // index 1 keeps Next and Skip, since 2 < 3, and the step to index 2 brings up Ok.
  ++_index;
  if (_index < _achievements.size())
    ShowAchievement(_achievements[_index], _index + 1 < _achievements.size());
  else
    log::Warn("不存在下一个需要展示的成就却能点NextButton，异常");
  auto show = anim::FadeTo(*_ui.card, 1, ShowDuring);
  co_await anim::Finished(show);
  _fading = false;
}

void AchievementPopupLogic::AddEvents() {
  OnClick(_ui.ok, [this] { Close(); });
  OnClick(_ui.skip, [this] { Close(); });
  OnClick(_ui.next, [this] { _tasks.Start(Next()); });
}

bool AchievementPopupLogic::OnBackClicked() {
  Close();
  return true;
}

void AchievementPopupLogic::Close() {
  // Ok, Skip and the back key all end here; asking first keeps a late tap from closing a popup
  // that is no longer open.
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::AchievementPopup))
    ui->Close(UIType::AchievementPopup);
}

void AchievementPopupLogic::OnClose() {
  PlayOutAnimation();
  // A pending Next() has to stop before the list it indexes is cleared below.
  _tasks.CancelAll();
  // Dropped before the call, so that a second close cannot call it again.
  std::function<void()> callback = std::move(_closeCallback);
  _closeCallback = nullptr;
  _achievements.clear();
  if (callback) callback();
}

// ---- AchievementBubble

void AchievementBubble::OnCreated() {
  scene::Node* root = GetNode();
  _showHide = Child<ShowHideHelper>(root, "Card");
  _ui.icon = Child<widgets::Image>(root, "Icon");
  _ui.desc = Child<widgets::Text>(root, "Desc");
  _ui.progress = Child<widgets::Slider>(root, "Progress");
  _ui.progressText = Child<widgets::Text>(root, "ProgressText");
  _ui.button = Child<UIButton>(root, "Card");
  _ui.checkMark = ChildNode(root, "CheckMark");
  _ui.outside = Child<UIButton>(root, "Outside");
  if (_ui.button) _clicks.push_back(_ui.button->OnClickAsObservable().connect([this] { OnTap(); }));
  // A tap anywhere outside the card closes it.
  if (_ui.outside) _clicks.push_back(_ui.outside->OnClickAsObservable().connect([this] { Close(); }));
}

void AchievementBubble::OnDisabled() {
  // A bar still moving loses its completion step with the bubble.
  if (_bar) _bar->Kill();
  // CompletionForm tests _bar after its wait and takes an empty one as a sign to stop.
  _bar.reset();
  _tasks.CancelAll();
}

void AchievementBubble::OnDestroyed() {
  for (auto& c : _clicks) c.disconnect();
  _tasks.CancelAll();
}

void AchievementBubble::Show(AchievementBubbleShowInfo info) {
  _info = std::move(info);
  AchievementData* data = Model().GetAchievementDataByID(_info.AchievementId);
  if (!data) return;
  const bool wasShowing = _showHide && _showHide->IsShowing();
  if (_info.Type == ShowType::ShowOnAchievementComplete) {
    if (_showHide) _showHide->Show(ShowHideHelper::VarietyType::GraduallyBySize);
    // An earlier run is cancelled first, so that its check mark and follow-up tip do not cut into
    // the new one.
    _tasks.CancelAll();
    _tasks.Start(CompletionForm(*data));
    return;
  }
  ShowTipForm(*data);
  // A second tip while one shows keeps the first one's time to go.
  if (wasShowing) return;
  if (_showHide)
    _showHide->ShowAndAutoHide(ShowHideHelper::VarietyType::GraduallyBySize,
                               ShowHideHelper::VarietyType::GraduallyByAlpha, TipStayTime);
}

void AchievementBubble::ShowTipForm(const AchievementData& data) {
  if (_ui.checkMark) _ui.checkMark->SetActive(false);
  AchievementHelper::ShowDescription(_ui.desc, data);
  ShowProgress(data, _ui.icon, nullptr, _ui.progress, _ui.progressText, nullptr);
  // The bubble has one icon: an achievement still to finish shows it in grey, as the board does.
  ShowIconColoured(data.IsMarkedAsFinished());
  SendShow(data.GetAchievementID());
}

void AchievementBubble::ShowIconColoured(bool coloured) {
  if (!_ui.icon) return;
  // Effect and alpha are set in both cases, because the same icon serves finished and unfinished
  // achievements in turn and would otherwise keep the last look.
  _ui.icon->SetEffect(coloured ? render::Effect::None : render::Effect::Greyscale);
  _ui.icon->GetNode()->SetAlpha(coloured ? 1.0f : GreyIconAlpha);
}

Task AchievementBubble::CompletionForm(const AchievementData& data) {
  // Plays the completion in steps: the bar fills, the check mark shows for a while, the card
  // hides, and the bubble comes back as a tip if the model names an almost complete achievement
  // for this mode. `data` is not used after the first wait; the later steps work from a fresh
  // lookup.
  if (_ui.checkMark) _ui.checkMark->SetActive(false);
  AchievementHelper::ShowDescription(_ui.desc, data);
  if (_ui.icon) _ui.icon->SetSprite(AchievementHelper::SpriteOf(data));
  ShowIconColoured(true);
  SetText(_ui.progressText, fmt::format("{}/{}", data.GetTargetProgress(), data.GetTargetProgress()));
  SendShow(data.GetAchievementID());
  if (widgets::Slider* bar = _ui.progress) {
    bar->GetNode()->SetActive(true);
    std::function<void(float)> set = [bar](float v) { bar->SetValue(v, false); };
    _bar = anim::ValueOn<float>(*bar->GetNode(), set, DefaultPreValue, 1.0f, SliderIncreaseTime);
    co_await anim::Finished(_bar);
    // OnDisabled empties _bar and Close leaves it killed. Either way the show was broken off, and
    // neither the check mark nor the next tip may appear.
    if (!_bar || _bar->IsKilled()) co_return;
  }
  if (_ui.checkMark) _ui.checkMark->SetActive(true);
  co_await Seconds(CheckMarkShowingTime);
  if (_showHide) _showHide->Hide(ShowHideHelper::VarietyType::Immediately);
  const AchievementData* next = Model().GetAlmostCompleteAchievementAtMode(_info.Mode);
  if (!next) co_return;
  // _info is rewritten so that it describes the achievement now on show. Mode and Timing stay, and
  // SendShow reports the tip under them.
  _info.Type = ShowType::ShowForTip;
  _info.AchievementId = next->GetAchievementID();
  ShowTipForm(*next);
  if (_showHide)
    _showHide->ShowAndAutoHide(ShowHideHelper::VarietyType::Immediately, ShowHideHelper::VarietyType::GraduallyByAlpha,
                               TipStayTime);
}

void AchievementBubble::SendShow(int id) const {
  const std::string source = SourceOf(_info.Mode);
  if (!source.empty()) AnalyticsAchievement::ShowAchievementBubble(id, source, _info.Timing);
}

void AchievementBubble::OnTap() {
  // The source comes from the mode given to the last Show. In a mode without one the tap goes
  // unreported but still opens the board.
  const std::string source = SourceOf(_info.Mode);
  if (!source.empty()) {
    AnalyticsBtnClick::ClickBtn("achievement_popup_btn", source);
    AnalyticsScrShow::ShowScr("achievement_scr", source);
  }
  OpenBoard();
  Close();
}

void AchievementBubble::Close() {
  // Cancelling also drops the follow-up tip of CompletionForm, so a bubble that was closed during
  // the completion does not come back by itself.
  _tasks.CancelAll();
  if (_bar) _bar->Kill();
  if (_showHide) _showHide->Hide(ShowHideHelper::VarietyType::Immediately);
}

// ---- AchievementButton

void AchievementButton::OnCreated() {
  UIButton* button = GetNode()->Get<UIButton>();
  // The button may sit on this node or on a child named "Button"; with neither, no click is
  // connected but the red dot still works.
  if (!button)
    if (scene::Node* child = GetNode()->Find("Button")) button = child->Get<UIButton>();
  if (button)
    _click = button->OnClickAsObservable().connect([this] {
      // onClick is read at the tap, so it can be set or changed after creation; while it is unset
      // a tap does nothing.
      if (onClick) onClick();
    });
  Refresh();
}

void AchievementButton::OnDestroyed() {
  _click.disconnect();
}

void AchievementButton::Refresh() {
  // The count is taken at creation and on each call, with no subscription to the model here, so
  // code that changes the waiting list has to call Refresh to bring the dot up to date. At 0 the
  // dot is hidden.
  const int waiting = static_cast<int>(Model().GetAchievementsNeedToPlayCompleteEffect().size());
  if (scene::Node* dot = GetNode()->FindDeep("RedPoint")) {
    dot->SetActive(waiting > 0);
    if (auto* count = dot->Find("Count") ? dot->Find("Count")->Get<widgets::Text>() : nullptr)
      count->SetText(std::to_string(waiting));
  }
}

void RegisterAchievementScreens(scene::ComponentRegistry& registry) {
  // Each class is registered under its own name. The board and its sections look for the section
  // and tile types on the views they load, and skip a view that lacks them.
  registry.Register<AchievementBoardLogic>("AchievementBoardLogic");
  registry.Register<AchievementPopupLogic>("AchievementPopupLogic");
  registry.Register<AchievementBoardLevel>("AchievementBoardLevel");
  registry.Register<AchievementBoardItem>("AchievementBoardItem");
  registry.Register<AchievementBubble>("AchievementBubble");
  registry.Register<AchievementButton>("AchievementButton");
}

}  // namespace tessgrid
