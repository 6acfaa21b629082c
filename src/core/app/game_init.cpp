#include "core/app/game_init.h"
#include "board/screens/board_screens.h"
#include "board/view/draggable.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_handler.h"
#include "board/dealing/block_generate_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/dealing/iq_reward_handler.h"
#include "board/dealing/level_reward_handlers.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/dc_block_module.h"
#include "board/rules/game_module.h"
#include "board/rules/iq_block_module.h"
#include "board/rules/puzzle_block_module.h"
#include "board/screens/cool_effect.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_game_services.h"
#include "core/app/analytics_wiring.h"
#include "core/app/game_manager.h"
#include "core/app/screens_wiring.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/time/scheduler.h"
#include "core/time/time_manager.h"
#include "core/ui/ui_components.h"
#include "core/ui/ui_data_storage.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/view_pool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/downloads/file_downloader.h"
#include "data/resources/resource_manager.h"
#include "data/save/game_info.h"
#include "data/save/save_hooks.h"
#include "data/text_string.h"
#include "engine/app/game_loop.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_manager.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/i18n/localization.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "experiments/ab_test_debug_tool.h"
#include "experiments/game_ab_test.h"
#include "experiments/game_ab_test_hooks.h"
#include "modes/activity/activity_wiring.h"
#include "modes/activity/collection/collection_wiring.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_wiring.h"
#include "modes/jigsaw/jigsaw_wiring.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/level_hooks.h"
#include "modes/levels/level_modules.h"
#include "modes/levels/level_screens.h"
#include "modes/levels/puzzle/game_module_puzzle.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "modes/levels/puzzle/puzzle_screens.h"
#include "online/online_wiring.h"
#include "online/rank/rank_wiring.h"
#include "platform/ad_presentation.h"
#include "platform/native_bridge.h"
#include "progression/achievements/achievement_system_handler.h"
#include "progression/medals/medal_manager.h"
#include "progression/no_rotate/no_rotate_reward.h"
#include "progression/progression_screens.h"
#include "progression/rotate_manager.h"
#include "progression/tasks/game_task_manager.h"
#include "progression/today_score/today_score_manager.h"
#include "progression/wheel/daily_reward_handler.h"
#include "screens/dialogs/common_dialogs.h"
#include "screens/screens_registry.h"
#include "services/ad_tracker_manager.h"
#include "services/ads/game_ad_manager.h"
#include "services/crash_reporter.h"
#include "services/game_notification.h"
#include "services/platform_services.h"
#include "services/privacy_policy_manager.h"
#include "services/screen_helper.h"
#include "services/screens/ad_dialogs.h"
#include "services/screens/house_ad_view.h"
#include "services/sdk_manager.h"
#include "services/services_hooks.h"
#include "services/services_wiring.h"
#include "tutorial/first_phase_tutorial.h"
#include "tutorial/game_tutorial.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {
namespace {

constexpr int SPLASH_FRAMES = 3;
constexpr int CONTENT_DOWNLOADS_AT_ONCE = 5;
constexpr const char* SAVE_REFUSED_TERM = "ui_save_refused";

std::string LaunchLink() {
  return GameAppLaunch::link;
}

// The board screens reach the game manager's first-rotate hint and free-rotate offer here.
class GameManagerBoardServices final : public IBoardGameServices {
 public:
  void CheckPlayFirstRotateTutorial() override {
    if (GameManager* gm = GameManager::Instance()) gm->CheckPlayFirstRotateTutorial();
  }
  void CancelFirstRotateTutorial() override {
    if (GameManager* gm = GameManager::Instance()) gm->CancelFirstRotateTutorial();
  }
  void StopFirstRotateTutorial() override {
    if (GameManager* gm = GameManager::Instance()) gm->StopFirstRotateTutorial();
  }
  bool IsShowingFirstRotateTutorial() const override {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsShowingFirstRotateTutorial();
  }
  ProtoGameData* OfferRecord() override {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->CurGameData() : nullptr;
  }
  bool CanShowInspire(int starCount, int comboCount, int streakCount) override {
    GameManager* gm = GameManager::Instance();
    return gm && gm->CanShowInspire(starCount, comboCount, streakCount);
  }
  bool ShouldModeShowInspire() const override {
    GameManager* gm = GameManager::Instance();
    return gm && gm->ShouldModeShowInspire();
  }
  void StartInspire() override {
    if (GameManager* gm = GameManager::Instance()) gm->StartInspire();
  }
  void InspireTimeStart() override {
    if (GameManager* gm = GameManager::Instance()) gm->InspireTimeStart();
  }
  void CheckInspireStart() override {
    if (GameManager* gm = GameManager::Instance()) gm->CheckInspireStart();
  }
  void EndInspire(bool hasCollect) override {
    if (GameManager* gm = GameManager::Instance()) gm->EndInspire(hasCollect);
  }
  std::string InspireAdShowId() const override {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetInspireAdShowId() : std::string();
  }
};

// What the game manager asks of the rotate items: the star meter, the first-rotate hint's target,
// and the rotate button's reset after the first-run tutorial.
void ConnectRotateItems(GameManager& gm) {
  gm.hooks.rotateStarCount = [] {
    RotateManager* rotate = RotateManager::Instance();
    return rotate ? rotate->StarCount() : 0;
  };
  gm.hooks.allowFirstRotateTutorial = [] {
    RotateManager* rotate = RotateManager::Instance();
    return rotate && rotate->AllowFirstRotateTutorial();
  };
  gm.hooks.firstRotatableSlot = []() -> BlockSlot* {
    auto& slots = BlockSlotDataManager::Instance();
    for (BlockSlot* slot : slots.Slots())
      if (slot && slot->CanRotate()) return slot;
    BlockSlot* holder = slots.Holder();
    return holder && holder->CanRotate() ? holder : nullptr;
  };
  gm.hooks.showRotateButtonStateOff = BoardActionTemp::InvokeActionShowRotateButtonStateOff;
  gm.createAdShowId = [] { return GameAdManager::CreateAdShowId(); };
  static GameManagerBoardServices services;
  IBoardGameServices::Set(&services);
}

// The IQ mode and the Daily Challenge: their rule modules, item handlers, mode entries, saves,
// round records and the IQ game clock.
void ConnectLevelModes(GameManager& gm) {
  BlockManager::Instance().RegisterMode(EGameMode::Iq, std::make_unique<IqBlockModule>());
  BlockManager::Instance().RegisterMode(EGameMode::Dc, std::make_unique<DcBlockModule>());
  BlockItemRewardManager::Instance().Register(EGameMode::Iq, std::make_unique<IqRewardHandler>());
  BlockItemRewardManager::Instance().Register(EGameMode::Dc, std::make_unique<DcRewardHandler>());
  gm.RegisterModule(EGameMode::Iq, std::make_unique<GameModuleIq>());
  gm.RegisterModule(EGameMode::Dc, std::make_unique<GameModuleDc>());
  gm.RegisterSave(SaveStep::Iq, [] { IqGameHandler::SaveGame(); });
  gm.RegisterSave(SaveStep::DailyChallenge, [] { DCHandler::SaveGame(); });
  gm.hooks.modeRounds[EGameMode::Iq] = []() -> RoundInfo* {
    return IqGameManager::Instance() ? &IqGameManager::Instance()->Round() : nullptr;
  };
  gm.hooks.modeFrames[EGameMode::Iq] = [](float seconds) { IqGameHandler::UpdateGameTime(seconds); };
  LevelHooks::startIq = [](StartGameSource source) {
    if (GameManager* m = GameManager::Instance()) m->StartIq(ModuleIqArgs{source});
  };
  LevelHooks::startDc = [](std::int64_t day, StartGameSource source) {
    if (GameManager* m = GameManager::Instance()) m->StartDc(ModuleDcArgs{day, source});
  };
  LevelHooks::restartGame = [](StartGameSource source) {
    if (GameManager* m = GameManager::Instance()) m->RestartGame(source);
  };
  // While the IQ mode runs, its own record counts the stars and rotate items the player gets.
  if (RotateManager* rotate = RotateManager::Instance())
    rotate->countInModeStorage = [](RotateCounter counter) {
      GameManager* m = GameManager::Instance();
      IqGameManager* iq = IqGameManager::Instance();
      if (!m || !iq || m->CurMode() != EGameMode::Iq) return false;
      switch (counter) {
        case RotateCounter::StarGet: ++iq->Storage.StarGet; break;
        case RotateCounter::BlockRotateGet: ++iq->Storage.BlockRotateGet; break;
        case RotateCounter::BlockRotateGetByStar: ++iq->Storage.BlockRotateGetByStar; break;
      }
      return true;
    };
  RegisterLevelCards();
  PushModeQueries::DcPlayedToday = [] {
    return DcManager::Instance() && DcManager::Instance()->IsPlayed(DateExtension::Now());
  };
}

// The achievement records and today's score: the rules report new classic bests, big clears and
// streaks, and the achievement store is saved with the other stores.
void ConnectProgressRecords(GameManager& gm) {
  BoardContext& board = BoardContext::Get();
  board.ClassicBestRaised.connect(
      [] { AchievementSystemHandler::Instance().CheckNewFinishedAchievement(AchievementType::TraditionBestScore); });
  board.GroupsCleared.connect(
      [](int groups) { AchievementSystemHandler::Instance().RecordCombo(BoardContext::Get().currentMode, groups); });
  board.StreakAfterPlacement.connect(
      [](int streak) { AchievementSystemHandler::Instance().RecordStreak(BoardContext::Get().currentMode, streak); });
  gm.RegisterSave(SaveStep::Achievements, [] { AchievementSystemHandler::Instance().SaveStorage(); });
  SaveHooks::medalExp = [] { return MedalManager::Instance() ? MedalManager::Instance()->GetExp() : 0; };
  // Today's score starts a new day at the first classic game of the calendar day; it lives in
  // the game record and is saved with it.
  BlockManager::Instance().OnNewGameBegin.connect([] {
    TodayScoreManager* today = TodayScoreManager::Instance();
    if (today && BoardContext::Get().currentMode == EGameMode::Tradition) today->UpdateDate();
  });
}

// The tutorial's place in the game: the first classic or Daily Challenge game goes through it,
// the tutorial mode starts it (once the home page is gone), and the ads wait for its end.
void ConnectTutorial(GameManager& gm) {
  gm.hooks.tutorialExists = [] { return GameTutorial::Instance() != nullptr; };
  gm.hooks.checkStartTutorial = [] { return GameTutorial::CheckStartTutorial(); };
  gm.hooks.tutorialCompleted = [] { return GameTutorial::IsCompleted(); };
  gm.hooks.stopFirstPhaseGuide = [] {
    if (GameTutorial* t = GameTutorial::Instance()) t->FreedomTutorial = t->ForceFinished = false;
  };
  gm.hooks.startFirstPhaseGuide = [] {
    TutorialUI::Instance().HideFinger();
    auto& stage = TutorialManager::Create().GetOrCreateStage<FirstPhaseTutorial>();
    stage.FromNewGuide = true;
    stage.Start(nullptr);
  };
  FirstPhaseTutorial::onStopped = [&gm](bool fromNewGuide) { gm.StopFirstPhaseGuide(fromNewGuide); };
  gm.hooks.loadAdsAfterTutorial = [] {
    if (GameAdManager* ads = GameAdManager::Instance()) Scheduler::RunTask(ads->LoadAdsAfterTutorial());
  };
  auto module = std::make_unique<GameModuleTutorial>();
  module->startTutorial = [](std::function<void()> done) {
    static const int waitingForHome = 0;
    EventBus::Unregister(&waitingForHome);
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsUiOpened(UIType::HomePage)) {
      GameTutorial::StartTutorial(std::move(done));
      return;
    }
    EventBus::Register(&waitingForHome, GameEventDef::UI_CLOSE, [done](const std::any& p) {
      if (const UIType* t = PayloadAs<UIType>(p); !t || *t != UIType::HomePage) return;
      EventBus::Unregister(&waitingForHome);
      GameTutorial::StartTutorial(done);
    });
  };
  gm.RegisterModule(EGameMode::Tutorial, std::move(module));
  ServicesHooks::Get().tutorialPlayingOrDue = [] {
    return GameTutorial::IsPlayingTutorial() || !GameTutorial::IsCompleted();
  };
}

// The Puzzle mode: its rule module, flower handler and mode entry, its weekly rotate items, its
// save, the level resumed at launch and the push rule's count. The manager starts here, after the
// classic best score is known.
void ConnectPuzzleMode(GameManager& gm) {
  PuzzleManager* puzzles = PuzzleManager::Instance();
  if (!puzzles) return;
  BlockManager::Instance().RegisterMode(EGameMode::Puzzle, std::make_unique<PuzzleBlockModule>());
  BlockItemRewardManager::Instance().Register(EGameMode::Puzzle, std::make_unique<PuzzleRewardHandler>());
  gm.RegisterModule(EGameMode::Puzzle, std::make_unique<GameModulePuzzle>());
  PuzzleManager::hooks.addRotateFromPuzzleWeek = [](int n) {
    if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromPuzzleWeek(n);
  };
  PuzzleManager::hooks.addRotateFromPuzzle = [](int n, bool fromAd) {
    if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromPuzzle(n, fromAd);
  };
  puzzles->Init();
  gm.RegisterSave(SaveStep::Puzzle, [] {
    if (PuzzleManager* m = PuzzleManager::Instance()) m->SaveData();
  });
  gm.hooks.resumeLastPuzzle = [] { return PuzzleManager::Instance() && PuzzleManager::Instance()->CheckLastPuzzle(); };
  PushModeQueries::UnCompletePuzzleCount = [] {
    return PuzzleManager::Instance() ? PuzzleManager::Instance()->GetUnCompletePuzzleCount() : 0;
  };
}

// A save that the disk refused (a full disk, a folder that cannot be written) is told to the
// player once a run, by a toast once the game has started; play goes on, and every later save
// tries again. Writes are told from any thread, so the game's side only raises a flag.
std::atomic<bool> g_saveRefused{false};
bool g_saveRefusalTold = false;

void ConnectSaveRefusals(const std::filesystem::path& dataDir) {
  g_saveRefused = false;
  g_saveRefusalTold = false;
  files::writeFailed = [folder = dataDir.lexically_normal()](const std::filesystem::path& path) {
    // Only the player's own folder: a screenshot elsewhere is no save.
    std::filesystem::path inside = path.lexically_normal().lexically_relative(folder);
    if (!inside.empty() && *inside.begin() != "..") g_saveRefused = true;
  };
}

void TellRefusedSave() {
  if (g_saveRefusalTold || !g_saveRefused || !GameInit::Ready()) return;
  UIManager* ui = UIManager::Instance();
  // One toast at a time, and none under an ad: the notice waits for both to pass.
  if (!ui || ui->ToastShowing() || PreAdLoadDialog::IsShowing()) return;
  if (AdPresentation::showing && AdPresentation::showing()) return;
  g_saveRefusalTold = true;
  ui->Toast(i18n::Localization::Get().Translate(SAVE_REFUSED_TERM));
}

}  // namespace

// ---- LoadingUI

void LoadingUI::ShowTip() {
  scene::Node* node = GetNode();
  if (scene::Node* title = node ? node->Find("Title") : nullptr)
    if (auto* text = title->Get<widgets::Text>()) text->SetText(TextString::game_name());
  SloganInfo::ShowTip();
}

// ---- GameInit

void GameInit::OnCreated() {
  ready_ = false;
  state_ = -1;
  // Start-up's steps are timed from the moment the platform launched the game.
  PerformanceHelper::Init();
  PerformanceHelper::LogPerformance("GameInitCreated", true);
  RxFrameRunner::Run();
  CrashReporter::Init();
  AnalyticsPrefMonitor::Init();
  // Players' stores and the built data are read by the resource layer from here on.
  if (!assets::AssetManager::Instance()) {
    std::string error;
    assets::AssetManager::Create(
        assets::AssetSettings().SetMainAssetBundlePath(assets::Bundle::MainBundlePath(Context::Get().assetDir)),
        &error);
    if (!error.empty()) log::Warn("bundles: {}", error);
  }
}

void GameInit::OnStart() {
  Env::Init();
  SDKManager::Instance().InitAnalyze();
  PushHelper::Init();
  SDKManager::Instance().InitWexu();
  ScreenHelper::SetResolution();
  ResourceManager::Create();
  // The house ads and the banner lie over every screen; their view loads once views can.
  if (scene::Node* node = GetNode(); node && node->Parent()) HouseAdView::Attach(node->Parent());
  FileDownloader::Create(CONTENT_DOWNLOADS_AT_ONCE);
  ResServer::Create(false);
  AudioSystem::Create();
  _tasks.Start(Run());
}

void GameInit::Update(float dt) {
  if (TimeManager* tm = TimeManager::Instance()) tm->Update(dt);
  if (GameManager* gm = GameManager::Instance()) gm->Update(dt);
  RxFrameRunner::Update();
  http::Client::Get().Poll();
  TellRefusedSave();
}

void GameInit::OnDestroyed() {
  _tasks.CancelAll();
}

void GameInit::ShowLoading() {
  scene::Node* node = GetNode();
  if (!node) return;
  _loadingContainer = node;
  scene::Node* view = ResourceManager::Instance()->LoadViewAndCreate(LOADING_PATH, node);
  if (!view) return;
  _loading = view;
  if (!view->Get<LoadingUI>()) view->AddComponent(std::make_unique<LoadingUI>());
  view->Get<LoadingUI>()->ShowTip();
  AnalyticsScrShow::ShowScr("loading_scr", "splash_scr");
}

void GameInit::HideLoading() {
  if (scene::Node* view = _loading.Get()) view->Destroy();
  _loading.Reset();
  AnalyticsPrefMonitor::SendPerfMonitor(AnalyticsPrefMonitor::LoadingEnd);
}

Task GameInit::Run() {
  failed_ = false;
  Task steps = Steps();
  co_await steps;
  if (!steps.Failed() || ready_) co_return;
  // A step that threw has left managers half made: the game does not play on them, nor save
  // over the player's files from them. The launch ends, saying where.
  failed_ = true;
  log::Error("start-up failed at its step {}; the game cannot start", state_);
  if (endLaunch) endLaunch();
}

Task GameInit::Steps() {
  // 0: the loading screen over the splash.
  state_ = 0;
  ShowLoading();
  for (int i = 0; i < SPLASH_FRAMES; ++i) co_await EndOfFrame();
  co_await NextFrame();
  AnalyticsPrefMonitor::SendPerfMonitor(AnalyticsPrefMonitor::SplashEnd);

  // 1: nothing goes on without the privacy consent.
  state_ = 1;
  if (!PrivacyPolicyManager::IsAgreed(PrivacyPolicyManager::CCPA_KEY)) co_await PrivacyPolicyManager::LaunchStep();

  // 2: experiments, screens and platform services.
  state_ = 2;
  GameABTest::Init(false);
  GameABTest::InitAbTestData();
  GameABTest::InitAllAbTestParam();
  Scheduler::RunTask(GameABTest::Request());
  if (scene::Node* view = _loading.Get())
    if (auto* ui = view->Get<LoadingUI>()) ui->ShowTip();
  if (UIManager* ui = UIManager::Instance()) ui->InitUiInfoAttributes(GameABTest::IsMultiColumnHomepageTest());
  ResourceManager::Instance()->Init(_loadingContainer.Get());
  OnlineWiring::CreateSignIn();
  co_await SDKManager::Instance().Init();

  // 3: records and managers.
  state_ = 3;
  RoundInfo::LoadRound();
  GameInfo::LoadGame();
  TimeManager::Create();
  BoardContext::Get().switches = BoardSwitches::FromExperiments();
  NativeApiManager::Create();
  RotateManager::Create();
  IqGameManager::Create();
  DcManager::Create();
  PuzzleManager::Create();
  AchievementSystemManager::Instance();
  TodayScoreManager::Create();
  GameTaskManager::Create();
  MedalManager::Create();
  HolderManager::Create();
  HomeScreens::CreateManagers();
  RegisterPuzzleModeCard();
  ConnectPuzzleHomePage();
  DailyRewardHandler::Create();
  NoRotateRewardHandler::Create();
  JigsawWiring::CreateManager();
  // Each kind of activity says how its player is made before the manager makes the players.
  CollectionWiring::RegisterPlayerType();
  JigsawChallengeWiring::CreateManagers();
  ActivityWiring::CreateManager();
  OnlineWiring::CreateManagers();
  RankWiring::CreateManagers();
  AdTrackerManager::Create().Init();
  if (GameAdManager* ads = GameAdManager::Instance()) _tasks.Start(ads->StartupLoad());
  StartGrowthAnalytics();
  AnalyticsScrShow::ShowScr("splash_scr", "app_start");
  GameStatistics::Instance().Report(GameStatistics::DataKind::SCREEN_SPLASH, 1);

  // 4: the slogan stays up for its time before the game manager comes.
  state_ = 4;
  while (true) {
    scene::Node* view = _loading.Get();
    LoadingUI* ui = view ? view->Get<LoadingUI>() : nullptr;
    if (!ui || ui->GetSloganShowTime() > ui->duration) break;
    co_await NextFrame();
  }
  if (scene::Node* view = _loading.Get())
    if (auto* ui = view->Get<LoadingUI>()) ui->HideTip();
  GameManager& gm = GameManager::Create();
  // The praise over the boards, one for the whole run, over the screens' layers.
  if (UIManager* screens = UIManager::Instance()) CoolEffect::Create(screens->GetNode());
  ConnectRotateItems(gm);
  gm.RegisterSave(SaveStep::DailyReward, [] { DailyRewardHandler::Instance().SaveStorage(); });
  gm.RegisterSave(SaveStep::NoRotateReward, [] { NoRotateRewardHandler::Instance().SaveStorage(); });
  ConnectProgressRecords(gm);
  ConnectTutorial(gm);
  if (std::string link = LaunchLink(); !link.empty()) {
    GameDeepLinkReceiver::Handle(link);
    DeeplinkManager::SetupDeepLink(link);
  }
  co_await NextFrame();

  // 5: tables, the second set-up, links and the game manager.
  state_ = 5;
  gm.FirstFrame();
  ConfigSelectors selectors;
  selectors.isAlgorithmTest190 = GameABTest::IsAlgorithmTest190();
  selectors.behaviorLevel = GameABTest::GetBehaviorLevel();
  selectors.behaviorLevelExperience = GameABTest::GetBehaviorLevelExperience();
  selectors.firstLaunchVersion = Env::FirstLaunchVersion();
  selectors.daysSinceFirstLaunch = Env::DaysSinceFirstLaunch();
  selectors.isNewUserRecordTest = GameABTest::IsNewUserRecordTest();
  selectors.isNewUserRecordTest2 = GameABTest::IsNewUserRecordTest2();
  selectors.isAATest = GameABTest::IsAATest();
  ConfigManager::SetSelectors(selectors);
  ConfigManager::Initialize();
  GamePersistence::isKnownPiece = [](int id) { return Config<BlockConfig>::Instance().GetData(id) != nullptr; };
  if (TodayScoreManager* today = TodayScoreManager::Instance()) today->InitAfterAbTest();
  BlockDataManager::Instance().InitAfterAbTest();
  // One parked view of every piece, made once the piece table is read (a view builds its cells
  // from it), so that no deal loads or builds one.
  if (ResourceManager* resources = ResourceManager::Instance()) {
    resources->onSpawn = [](scene::Node& view) {
      if (auto* piece = view.Get<Draggable>()) piece->OnSpawn();
    };
    resources->onDespawn = [](scene::Node& view) {
      if (auto* piece = view.Get<Draggable>()) {
        piece->OnDeSpawn();
        DragManager::Instance().RemoveDrag(piece);
      }
    };
    std::vector<int> pieces;
    for (const BlockConfig& row : Config<BlockConfig>::Instance().GetDataList()) pieces.push_back(row.id);
    resources->InitAfterAbTest(pieces);
  }
  BlockGenerateHandler::Instance().InitAfterAbTest();
  BlockGenerateDataManager::Instance().InitAfterAbTest();
  BlockItemRewardManager::Instance().InitAfterAbTest();
  if (RotateManager* rotate = RotateManager::Instance()) rotate->InitAfterAbTest();
  BehaviorScoreManager::Instance().InitAfterAbTest();
  if (GameAdManager* ads = GameAdManager::Instance()) ads->InitAfterAbTest();
  AchievementSystemManager::Instance().InitAfterAbTest();
  AchievementSystemHandler::Instance().StartMonitorPlayDayCount();
  DeeplinkManager::CheckDeepLink();
  // A pause lets go of any piece that is pressed or carried, and of the hints it lit.
  gm.hooks.dragManagerPause = [] { DragManager::Instance().OnApplicationPause(); };
  ConnectServicesToGameManager(gm);
  ConnectScreensToGame(gm);
  ConnectAnalytics(gm);
  JigsawWiring::ConnectGameManager(gm);
  ActivityWiring::ConnectGameManager(gm);
  OnlineWiring::ConnectGameManager(gm);
  RankWiring::ConnectGameManager(gm);
  gm.Init();
  ConnectLevelModes(gm);
  ConnectPuzzleMode(gm);
  CollectionWiring::ConnectGameManager(gm);
  JigsawChallengeWiring::ConnectGameManager(gm);
  co_await NextFrame();

  // 6: the first mode.
  state_ = 6;
  if (GameAdManager* ads = GameAdManager::Instance()) ads->CheckBannerAd();
  gm.InitGameMode();
  HideLoading();
  if (UIManager* ui = UIManager::Instance()) ui->OnInit();
  ready_ = true;
  co_await Seconds(JIGSAW_CHECK_DELAY);
  if (checkJigsawResources) checkJigsawResources();
}

// ---- GameApp

namespace GameApp {

namespace {
std::optional<std::string> ReadLayout(std::string_view name) {
  std::string path(name);
  std::size_t slash = path.rfind('/');
  std::string bundle = slash == std::string::npos ? "layouts.ab" : "layouts/" + path.substr(0, slash) + ".ab";
  std::string entry = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".xml";
  auto file = assets::Bundle::PlatformDistPath(Context::Get().assetDir) / bundle;
  // Pieces, markers and effects are made from layouts again and again in play: each bundle is
  // opened once, not once a view.
  static std::map<std::filesystem::path, std::shared_ptr<assets::AssetBundle>> opened;
  auto& b = opened[file];
  if (!b) b = assets::AssetBundle::Open(file);
  if (!b) return std::nullopt;
  return b->Read(entry);
}
}  // namespace

void InstallLayoutSource() {
  auto& library = layout::LayoutLibrary::Get();
  library.SetSource(ReadLayout);
  std::string error;
  if (auto theme = ReadLayout("theme"); theme && !library.AddDefinitions(*theme, "theme.xml", &error))
    log::Error("theme: {}", error);
  auto templates =
      assets::AssetBundle::Open(assets::Bundle::PlatformDistPath(Context::Get().assetDir) / "layouts/templates.ab");
  if (templates)
    for (const std::string& entry : templates->Entries())
      if (auto text = templates->Read(entry); text && !library.AddDefinitions(*text, entry, &error))
        log::Error("templates {}: {}", entry, error);
}

void Start(scene::Scene& scene, app::GameLoop& loop) {
  Context& ctx = Context::Get();
  // Every button clicks audibly, and none acts while a piece is pressed or carried.
  UIButton::PlayClickSound = [] { AudioPlayer::PlayAudio(GameAudioType::BtnClick); };
  UIButton::CanClickMenu = [] { return DragManager::Instance().CanClickMenu(); };
  // What the records and counters ask of the features above them.
  SaveHooks::isPlayingTutorial = [] { return BoardContext::Get().playingTutorial; };
  SaveHooks::currentMode = [] {
    GameManager* gm = GameManager::Instance();
    return static_cast<int>(gm ? gm->CurMode() : EGameMode::None);
  };
  SaveHooks::classicBest = [] {
    return BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
  };
  SaveHooks::currentScore = [] { return BlockManager::Instance().CurScore; };
  SaveHooks::prevBestScore = [] { return BlockSlotsManager::PrevBestScore(); };
  GameStatistics::Instance().isPlayingTutorial = [] { return BoardContext::Get().playingTutorial; };
  BoardContext::Get().roundInfo = []() -> RoundInfo& {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetRoundInfo() : RoundInfo::Instance();
  };
  BoardContext::Get().modeScore = [] {
    GameManager* gm = GameManager::Instance();
    switch (gm ? gm->CurMode() : EGameMode::None) {
      case EGameMode::Collection: return BlockManager::Instance().CurScore;
      case EGameMode::JigsawChallenge: {
        ChallengeGameManager* challenge = ChallengeGameManager::Instance();
        return challenge ? challenge->Storage.CurrentLevelInfo.CurScore : 0;
      }
      default: {
        IqGameManager* iq = IqGameManager::Instance();
        return iq ? iq->Storage.IqScore : 0;
      }
    }
  };
  Env::bestScoreSource = [] {
    return BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
  };
  // What saves cut short left behind goes before anything reads or writes the folder.
  files::RemoveLeftovers(ctx.dataDir);
  ConnectSaveRefusals(ctx.dataDir);
  GameInit::endLaunch = [&loop] { loop.RequestQuit(); };
  ctx.prefs.Open(ctx.dataDir / "preferences.json");
  i18n::Localization::Get().SetLanguage(ctx.language);
  if (auto texts = assets::AssetBundle::Open(assets::Bundle::PlatformDistPath(ctx.assetDir) / "texts.ab"))
    i18n::AddTermsFromBundle(*texts);
  GameABTestHooks::textAsset = [](const std::string& path) -> std::optional<std::string> {
    if (ResourceManager* rm = ResourceManager::Instance()) return rm->LoadTextAsset(path);
    return std::nullopt;
  };
  // Every feature's layout components, so that screens from layouts find their logic.
  scene::ComponentRegistry& registry = scene::ComponentRegistry::Get();
  registry.Register<LoadingUI>("LoadingUI");
  registry.Register<ViewPoolDespawner>("ViewPoolDespawner");
  registry.Register<ABTest::ABTestDebugTool>("ABTestDebugTool");
  RegisterCoreUIComponents(registry);
  RegisterServicesScreens(registry);
  RegisterBoardScreens(registry);
  RegisterLevelScreens(registry);
  RegisterHomeScreens(registry);
  RegisterDialogScreens(registry);
  RegisterPuzzleScreens(registry);
  RegisterProgressionScreens(registry);
  ConnectRewardsToHomePage();
  JigsawWiring::RegisterComponents(registry);
  OnlineWiring::RegisterScreens(registry);
  CollectionWiring::RegisterComponents(registry);
  RankWiring::RegisterComponents(registry);
  JigsawChallengeWiring::RegisterComponents(registry);
  registry.Register<SessionMask>("SessionMask");
  InstallLayoutSource();

  // The loading screen lies under the screens, so the consent dialog shows over it.
  auto init = std::make_unique<scene::Node>("GameInit");
  // Both roots cover the screen exactly: a node's default size would reach past every edge.
  init->Stretch();
  scene::Node* initNode = scene.Root().AddChild(std::move(init));
  initNode->AddComponent(std::make_unique<GameInit>());
  initNode->AddComponent(std::make_unique<GameTutorial>());

  auto uiRoot = std::make_unique<scene::Node>("UIRoot");
  uiRoot->Stretch();
  scene::Node* ui = scene.Root().AddChild(std::move(uiRoot));
  UIManager* manager = static_cast<UIManager*>(ui->AddComponent(std::make_unique<UIManager>()));
  manager->SetViewLoader([](const std::string& path, scene::Node* parent) -> scene::Node* {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) log::Error("no view {} before the resource manager exists", path);
    return rm ? rm->LoadViewAndCreate(path, parent) : nullptr;
  });
  ConnectServicesToGame();

  loop.hooks.events = [] {
    // Answers of the native halves arrive here, on the main thread, never inside their call.
    native::Bridge::Get().Pump();
    AnalyticsEngineHelper::Update();
    if (assets::AssetManager* assets = assets::AssetManager::Instance()) assets->Tick(FrameClock::STEP);
    Scheduler::Update();
    EventBus::Update();
  };
  loop.hooks.back = [] {
    // A card of the ad half has the screen: the back key closes it, not the game under it.
    if (AdPresentation::close && AdPresentation::close()) return;
    // The notice before an ad takes every touch until the ad comes: the back key waits too.
    if (PreAdLoadDialog::IsShowing()) return;
    if (UIManager* m = UIManager::Instance()) m->OnBackKey();
  };
  loop.hooks.paused = [](bool paused) {
    if (paused)
      PlayerLifeCycle::ApplicationPause();
    else
      PlayerLifeCycle::ApplicationResume();
    if (GameManager* gm = GameManager::Instance()) gm->OnApplicationPause(paused);
    if (paused) PrefsTool::Save();
  };
  loop.hooks.quit = [] {
    // Only what was loaded is saved: a quit while start-up waits saves no empty records, nor
    // does a start-up that failed half way.
    if (GameInit::Failed()) return;
    if (GameManager* gm = GameManager::Instance()) gm->OnApplicationQuit();
    PrefsTool::Save();
  };
}

}  // namespace GameApp

}  // namespace tessgrid
