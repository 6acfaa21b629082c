// The ad constants that the ad code shares: placements, positions, modes and times.
#pragma once

namespace tessgrid {

// Compile-time constants that the ad code passes around, with nothing to construct and no state. A
// placement text names the ad to load or show, and a position text names the point in the game
// where it appears. The bridge calls that take both carry them side by side as plain strings, so a
// changed letter here changes what the native half receives. The intervals are whole seconds and
// the banner margins are in dp.
struct GameAdsDefine {
  // LoadRewardAds() with no argument and LoadRotateRewardAds() both load RotateVideo; OtherVideo
  // is loaded only when its id is passed in.
  struct PlacementId {
    static constexpr const char* MainPageBanner = "mainPage_banner";
    static constexpr const char* MainPageInterstitial = "mainPage_interstitial";
    static constexpr const char* RotateVideo = "freeRotateVideo";
    static constexpr const char* OtherVideo = "freeRotateVideo_new";
  };
  struct Position {
    // Same text as PlacementId::MainPageBanner, yet a separate constant: placement and position
    // are separate arguments, so editing one leaves the other as it was.
    static constexpr const char* MainPageBanner = "mainPage_banner";
    static constexpr const char* RV_ITEM_SHOP = "item_shop_rv";
    static constexpr const char* RV_TARGET_REPLACE = "target_replace";
    static constexpr const char* RV_PUZZLE_BONUS = "puzzle_bonus_rv";
    static constexpr const char* RV_PUZZLE_TIPS = "puzzle_tips_rv";
    static constexpr const char* RV_PUZZLE_UNLOCK = "puzzle_unlock_rv";
    static constexpr const char* RV_JIGSAW_TIPS = "jigsaw_tips_rv";
    static constexpr const char* RV_INSPIRE = "rv_reward_rv";
    static constexpr const char* RV_DAILY_SPIN = "daily_spin_rv";
    static constexpr const char* RV_NO_ROTATER = "no_rotater_rv";
    static constexpr const char* INTER_START_GAME = "start_game_inter";
    static constexpr const char* INTER_END_GAME = "end_game_inter";
    static constexpr const char* INTER_START_DC = "start_dc_inter";
    static constexpr const char* INTER_END_DC = "end_dc_inter";
    static constexpr const char* INTER_START_PUZZLE = "start_puzzle_inter";
    static constexpr const char* INTER_END_PUZZLE = "end_puzzle_inter";
    static constexpr const char* INTER_START_JIGSAW = "start_jigsaw_inter";
    static constexpr const char* INTER_END_JIGSAW = "end_jigsaw_inter";
    static constexpr const char* INTER_START_IQ = "start_iqmode_inter";
    static constexpr const char* INTER_END_IQ = "end_iqmode_inter";
    static constexpr const char* INTER_HOMEPAGE_GAME = "game_homepage_inter";
    static constexpr const char* INTER_HOMEPAGE_DC = "dc_homepage_inter";
    static constexpr const char* INTER_HOMEPAGE_IQ = "iq_homepage_inter";
    static constexpr const char* INTER_HOMEPAGE_PUZZLE = "puzzle_homepage_inter";
    static constexpr const char* INTER_HOMEPAGE_JIGSAW = "jigsaw_homepage_inter";
    static constexpr const char* INTER_HOMEPAGE_CHALLENGE = "challenge_homepage_inter";
    static constexpr const char* INTER_BACKGROUND = "inter_background";
  };

  // Cool-downs between interstitials of one mode, in seconds.
  static constexpr int TraditionInterval = 60, DcInterval = 10, JigsawInterval = 10, IqInterval = 30,
                       PuzzleInterval = 10, JigsawChallengeInterval = 10, CollectionInterval = 10,
                       ChallengeInterval = 30;
  static constexpr int RewardInterstitialIntervalTime = 20;
  static constexpr int BackgroundIntervalTime = 15;
  // Density-independent units, to be converted before they are compared with pixel values such as
  // GetBannerTopPx(). At 320 dpi, where one dp is two pixels, 30 dp is 60 px and 5 dp is 10 px.
  static constexpr int BannerSafeHeightDp = 30, BannerSafeInteractiveDp = 5;
  static constexpr const char* Platform = "Android";
};

// The mode an interstitial belongs to, for the per-mode cool-downs.
enum class ModuleType { None = 0, Tradition, Dc, Iq, Jigsaw, Puzzle, Reward, Challenge, JigsawChallenge, Collection };

}  // namespace tessgrid
