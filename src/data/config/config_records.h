// The records of the configuration tables. Each lists its JSON members once; the member names
// are the field names, as the shipped tables spell them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/table_vo.h"

namespace tessgrid {

// Holds the rows of the configuration tables as plain structs that are filled through an Archive.
// Each struct names its members in Fields, and a row type first calls the Fields of its base,
// which ends in TableVO and so brings in the id. Fields is not virtual, so the static type of the
// object decides which members are handled. ConstantsConfig and TaskRuleConfig have no TableVO
// base and are reached as single objects through Instance. A few types add lookups on top of the
// data: weights by column, parsed conditions, score bands and rotation chains.
enum class BlockType { All = 0, Only10x10 = 1, Only8x8 = 2 };

struct BlockConfig : TableVO {
  std::string shape;
  int value = 0;
  int block_level = 0;
  int rate_level1 = 0, rate_level2 = 0, rate_level3 = 0, rate_level4 = 0, rate_level5 = 0;
  BlockType type = BlockType::All;
  int block_rotate = 0;

  // The weight column 1 to 5; any other column weighs 0.
  int RateLevel(int column) const;
  // Adds the five columns as they stand, so weights 5, 3, 2, 0 and 0 give 10. A row left at its
  // defaults sums to 0, so test for that before using the sum as a divisor or as the bound of a
  // random draw.
  int RateSum() const { return rate_level1 + rate_level2 + rate_level3 + rate_level4 + rate_level5; }

  // Hides TableVO::Fields rather than overriding it, so the base call has to stay. Without it the
  // id would not be handled and the row would keep id 0.
  void Fields(Archive& a) {
    TableVO::Fields(a);
    // The compiler does not tie a name to its member. Pairing "rate_level1" with rate_level2 would
    // still build and would put the weights in the wrong columns, so add or rename both halves
    // together.
    a("shape", shape)("value", value)("block_level", block_level)("rate_level1", rate_level1)(
        "rate_level2", rate_level2)("rate_level3", rate_level3)("rate_level4", rate_level4)("rate_level5", rate_level5)(
        "type", type)("block_rotate", block_rotate);
  }
};

struct BlockTypeConfig : TableVO {
  int block_level = 0;
  int rate_level1 = 0, rate_level2 = 0, rate_level3 = 0, rate_level4 = 0, rate_level5 = 0;
  int RateLevel(int column) const;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("block_level", block_level)("rate_level1", rate_level1)("rate_level2", rate_level2)("rate_level3", rate_level3)(
        "rate_level4", rate_level4)("rate_level5", rate_level5);
  }
};

struct BlockDifficultyConfig : TableVO {
  int difficulty = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("difficulty", difficulty);
  }
};

struct BlockIce : TableVO {
  // These bounds are whole numbers, while the min and max of ScoreRulesConfig are floats. Shared
  // range code must not cut the latter to int.
  int min = 0, max = 0;
  float ice0 = 0, ice1 = 0, ice2 = 0, ice3 = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("min", min)("max", max)("ice0", ice0)("ice1", ice1)("ice2", ice2)("ice3", ice3);
  }
};

struct ScoreRulesConfig : TableVO {
  float min = 0, max = 0;
  int type_rate_level = 0;
  int block_rate_level = 0;
  float aha_rate = 0;
  // Two settings come in pairs, a plain one and one ending in _new_user. The record carries both
  // and chooses neither, so the code that reads it has to decide which applies.
  float block_rate = 0, block_rate_new_user = 0;
  float block_star = 0, block_star_new_user = 0;
  float rotate_rate = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("min", min)("max", max)("type_rate_level", type_rate_level)("block_rate_level", block_rate_level)(
        "aha_rate", aha_rate)("block_rate", block_rate)("block_rate_new_user", block_rate_new_user)(
        "block_star", block_star)("block_star_new_user", block_star_new_user)("rotate_rate", rotate_rate);
  }
};

// The one-object table of dealing, scoring and offer constants.
struct ConstantsConfig {
  int value_min = 0, value_max = 0;
  float happy_mode = 0;
  int virgin_best = 0, max_best = 0;
  int avoid_repetition_block = 0, avoid_repetition_value = 0;
  int avoid_holder_block = 0, avoid_holder_value = 0;
  int free_holder = 0;
  int score_bonuses = 0;
  int free_rotate_cd = 0;
  int free_rotate_num = 0;
  float block_item = 0;

  // Gives read access only. The reference is const, so the values are replaced through Create and
  // not through a caller.
  static const ConstantsConfig& Instance();
  // Reads the constants file chosen by the switches; keeps the defaults when it cannot.
  static bool Create();

  // No base call here, because the struct has no TableVO base and its table is one object without
  // a row id.
  void Fields(Archive& a) {
    a("value_min", value_min)("value_max", value_max)("happy_mode", happy_mode)("virgin_best", virgin_best)(
        "max_best", max_best)("avoid_repetition_block", avoid_repetition_block)(
        "avoid_repetition_value", avoid_repetition_value)("avoid_holder_block", avoid_holder_block)(
        "avoid_holder_value", avoid_holder_value)("free_holder", free_holder)("score_bonuses", score_bonuses)(
        "free_rotate_cd", free_rotate_cd)("free_rotate_num", free_rotate_num)("block_item", block_item);
  }
};

struct BehaviorLevelConfig : TableVO {
  int endScore = 0;
  // Like combo below, a list as long as the table makes it. Nothing here ties the two lengths
  // together or sets a minimum, so check the size before indexing.
  std::vector<int> scoreLimits;
  int base_score = 0;
  int clear = 0;
  std::vector<int> combo;
  int streak = 0;
  int in_holder = 0, out_holder = 0;
  int put_rotated = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("endScore", endScore)("scoreLimits", scoreLimits)("base_score", base_score)("clear", clear)("combo", combo)(
        "streak", streak)("in_holder", in_holder)("out_holder", out_holder)("put_rotated", put_rotated);
  }
};

struct BehaviorLevelExperienceConfig : TableVO {
  int level = 0;
  int experience = 0;
  // The first of four min and max pairs. Fields takes both ends as they come and neither orders
  // them nor says whether the ends count, so the code that tests a value against a pair sets that
  // rule.
  int min_behavior = 0, max_behavior = 0;
  int base_score_rate_min = 0, base_score_rate_max = 0;
  int fill_min = 0, fill_max = 0;
  int iq_score_min = 0, iq_score_max = 0;
  int rate = 0;
  int priority = 0;
  int fallback = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("level", level)("experience", experience)("min_behavior", min_behavior)("max_behavior", max_behavior)(
        "base_score_rate_min", base_score_rate_min)("base_score_rate_max", base_score_rate_max)("fill_min", fill_min)(
        "fill_max", fill_max)("iq_score_min", iq_score_min)("iq_score_max", iq_score_max)("rate", rate)(
        "priority", priority)("fallback", fallback);
  }
};

struct BehaviorExperienceConfig : TableVO {
  // The digit at the end of a name binds a group: type1, min1, max1 and difficulties1 belong
  // together, and so on up to 3. A fourth group needs new members, new entries in Fields and a
  // change in the code that walks the groups.
  int type1 = 0, min1 = 0, max1 = 0;
  std::vector<int> difficulties1;
  int type2 = 0, min2 = 0, max2 = 0;
  std::vector<int> difficulties2;
  int type3 = 0, min3 = 0, max3 = 0;
  std::vector<int> difficulties3;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("type1", type1)("min1", min1)("max1", max1)("difficulties1", difficulties1)("type2", type2)("min2", min2)(
        "max2", max2)("difficulties2", difficulties2)("type3", type3)("min3", min3)("max3", max3)("difficulties3",
                                                                                                  difficulties3);
  }
};

// The values are written out because they stand for numbers in data, so a new kind should take a
// new number and leave the old ones alone. None is 0, which is also what a value-initialized
// ConditionType holds.
enum class ConditionType {
  None = 0,
  RoundCount = 1,
  RatioOfScoreToDailyBestScore = 2,
  RatioOfScoreToWeeklyBestScore = 3
};
enum class ConditionGameCountType { LastFewGames = 0, Accumulated = 1 };

struct BehaviorLevelRuleConfig : TableVO {
  int player_level = 0;
  int experience_level = 0;
  int conditions_playcount = 0;
  // Kept as the raw text of the table. The getters below work on its split form, so set this
  // before the first of them is called; a later change would not reach a split that was already
  // made.
  std::string conditions;

  // The four "|"-separated fields of `conditions`, split once.
  ConditionType GetConditionType() const;
  ConditionGameCountType GetConditionGameCountType() const;
  int GetRequiredGameCountToday() const;
  float GetConditionValue() const;

  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("player_level", player_level)("experience_level", experience_level)("conditions_playcount", conditions_playcount)(
        "conditions", conditions);
  }

 private:
  const std::vector<std::string>& Split() const;
  // Mutable so that const getters can keep the split on a const row. The optional tells "not split
  // yet" apart from a split that gave an empty list. Copying a row copies the kept split along
  // with the text.
  mutable std::optional<std::vector<std::string>> _split;
};

// Level rules order by the level they grant, then by id.
struct BehaviorLevelRuleConfigComparer {
  // A three-way result: negative puts x first, positive puts y first, and 0 means neither goes
  // before the other. The operator below relies on the sign only.
  int Compare(const BehaviorLevelRuleConfig& x, const BehaviorLevelRuleConfig& y) const;
  // Turns the three-way result into the "less than" that std::sort and the ordered containers
  // expect. Equal rows compare as 0 and so give false both ways, which a strict weak ordering
  // requires; testing with <= would break it.
  bool operator()(const BehaviorLevelRuleConfig& x, const BehaviorLevelRuleConfig& y) const {
    return Compare(x, y) < 0;
  }
};

// The constants are static and absent from Fields, so the table cannot change them. BuildFromScore
// returns its band by value in an optional: test it before use, and expect no change made to it to
// reach the rows.
struct IqRewardConfig : TableVO {
  static constexpr int MAX_BOARD = 50000;
  static constexpr int SCROE_PER_LEVEL = 10000;
  static constexpr int CROSS_REWARD = 5;
  static constexpr int CROSS_ID = -1;

  int rewardLowerLimit = 0, rewardUpperLimit = 0;
  int reward = 0;

  // The band of a score, with the rewards of every band up to it and the reward of the next.
  static std::optional<IqRewardConfig> BuildFromScore(const std::vector<IqRewardConfig>& rows, int score,
                                                      int& allReward, int& nextReward);

  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("rewardLowerLimit", rewardLowerLimit)("rewardUpperLimit", rewardUpperLimit)("reward", reward);
  }
};

struct BoxItemConfig : TableVO {
  // Compare it with the type member, which is a std::string, so that == looks at the characters.
  // Against another const char* the same operator would compare addresses.
  static constexpr const char* ROTATE = "rotate";
  std::string box_name;
  std::string type;
  int min = 0, max = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("box_name", box_name)("type", type)("min", min)("max", max);
  }
};

// A Puzzle difficulty row: which goal and difficulty to offer, and its weights per offer place.
struct PuzzleDifficultConfig : TableVO {
  // Written in the same form as the paths given to TableSource::Read in puzzle_config.cpp: the
  // folder and the table name, without an extension.
  static constexpr const char* TablePath = "GameConfig/puzzle_difficult_type";
  int type = 0;
  int difficulty = 0;
  int new_user_d1 = 0;
  // Links rows that can stand in for each other. When PuzzleConfig finds no level for a row of
  // difficulty 3 in group 2, it goes on to the difficulties of the other rows in group 2.
  int group_id = 0;
  std::vector<int> item_1;
  std::vector<int> daily_percent;
  std::vector<std::string> push_des;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("type", type)("difficulty", difficulty)("new_user_d1", new_user_d1)("group_id", group_id);
    a("item_1", item_1)("daily_percent", daily_percent)("push_des", push_des);
  }
};

struct RewardCupConfig : TableVO {
  int score = 0;
  std::string reward_name;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("score", score)("reward_name", reward_name);
  }
};

struct TodayScoreConfig : TableVO {
  // Here reward_name is a number, while in RewardCupConfig the member of the same name is text, so
  // the two cannot be swapped or compared directly.
  int level = 0, score = 0, type = 0, reward_name = 0, score_test = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("level", level)("score", score)("type", type)("reward_name", reward_name)("score_test", score_test);
  }
};

struct TargetTaskConfig : TableVO {
  int type = 0;
  std::string des1, des2, des3;
  int reward = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("type", type)("des1", des1)("des2", des2)("des3", des3)("reward", reward);
  }
};

struct TasksConfig : TableVO {
  int type = 0;
  // The block_id is text here, whereas the id of a BlockConfig row is an int, so it needs
  // converting before a lookup by id.
  std::string name, desc, puzzle, block_id;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("type", type)("name", name)("desc", desc)("puzzle", puzzle)("block_id", block_id);
  }
};

// A one-object table read on first use; nothing in this version asks for it.
struct TaskRuleConfig {
  static constexpr const char* TablePath = "GameConfig/task_rules";
  // Declares and lists its own id, since no TableVO base supplies one.
  int id = 0, type = 0;
  std::string task_id;
  void Fields(Archive& a) { a("id", id)("type", type)("task_id", task_id); }

  // Loads the table on the first call; a missing or malformed table gives an empty rule.
  static const TaskRuleConfig& Instance();
};

struct BotDataConfig : TableVO {
  std::string botName, avatarID;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("botName", botName)("avatarID", avatarID);
  }
};

enum class EPushRuleType { FixedTime = 0, FixedTimeDelayOneDay = 1, SubscribeGift = 2 };

struct PushRulesConfig : TableVO {
  EPushRuleType type = EPushRuleType::FixedTime;
  // The lists day, txt_key and time are read independently and may differ in length, so an index
  // that fits one need not fit another.
  std::vector<int> day;
  std::string title;
  std::vector<std::string> txt_key;
  std::vector<int> time;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("type", type)("day", day)("title", title)("txt_key", txt_key)("time", time);
  }
};

struct NewGuideConfig : TableVO {
  std::string dialog_start, dialog_end, title;
  int next_id = 0;
  std::string block_id;
  int drag_target = 0;
  std::string drop_to;
  // An int rather than a bool, as is if_refresh, while if_holder in the derived rotate guide is a
  // bool. Test the int flags against 0.
  int if_clean = 0;
  int size = 0;
  std::string playground;
  int if_refresh = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("dialog_start", dialog_start)("dialog_end", dialog_end)("title", title)("next_id", next_id)("block_id", block_id)(
        "drag_target", drag_target)("drop_to", drop_to)("if_clean", if_clean)("size", size)("playground", playground)(
        "if_refresh", if_refresh);
  }
};

struct NewGuideWithRotateConfig : NewGuideConfig {
  int if_rotate = 0;
  int rotated_id = 0;
  bool if_holder = false;
  int holder_target = 0;
  std::string holder_start_title, holder_end_title;
  void Fields(Archive& a) {
    // NewGuideConfig::Fields already calls TableVO::Fields, so one call covers both levels.
    // Calling the TableVO one here as well would handle the id twice.
    NewGuideConfig::Fields(a);
    a("if_rotate", if_rotate)("rotated_id", rotated_id)("if_holder", if_holder)("holder_target", holder_target)(
        "holder_start_title", holder_start_title)("holder_end_title", holder_end_title);
  }
};

// A sibling of NewGuideWithRotateConfig, not a child: both extend NewGuideConfig, so the rotation
// and holder members of the other are not available here.
struct FirstPhaseGuideConfig : NewGuideConfig {
  // The flags are independent and start as false. Fields does not check how they combine, so
  // show_tip and only_tip can both be set in one row.
  bool force_guide = false, show_tip = false, only_tip = false, show_finger = false;
  bool drag_to_board = false, drag_to_holder = false, tip_mask = false, mask_block_events = false;
  std::string tips;
  int step = 0;
  bool fresh_slots = false, fill_expected = false, is_start = false;
  void Fields(Archive& a) {
    NewGuideConfig::Fields(a);
    a("force_guide", force_guide)("show_tip", show_tip)("only_tip", only_tip)("show_finger", show_finger)(
        "drag_to_board", drag_to_board)("drag_to_holder", drag_to_holder)("tip_mask", tip_mask)(
        "mask_block_events", mask_block_events)("tips", tips)("step", step)("fresh_slots", fresh_slots)(
        "fill_expected", fill_expected)("is_start", is_start);
  }
};

struct AchievementConfig : TableVO {
  int AchievementType = 0, AchievementLevel = 0, AchievementTarget = 0;
  std::string SpriteName, DescriptionTextKey;
  int AchievementScore = 0;
  std::vector<int> DisplayGameMode;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("AchievementType", AchievementType)("AchievementLevel", AchievementLevel)("AchievementTarget", AchievementTarget)(
        "SpriteName", SpriteName)("DescriptionTextKey", DescriptionTextKey)("AchievementScore", AchievementScore)(
        "DisplayGameMode", DisplayGameMode);
  }
};

struct AchievementRewardConfig : TableVO {
  int RequiredScore = 0, RewardCount = 0;
  void Fields(Archive& a) {
    TableVO::Fields(a);
    a("RequiredScore", RequiredScore)("RewardCount", RewardCount);
  }
};

// The piece ids linked by rotation, one shared list per chain, in rotation order.
class BlockRotateChain {
 public:
  static void Initialize();
  // Takes the rows from the caller, so chains can be built from a list that is already at hand.
  static void Initialize(const std::vector<BlockConfig>& rows);
  // The pointer does not own the list, so do not delete it or keep it beyond the life of the chain
  // data.
  static const std::vector<int>* GetChain(int blockId);

 private:
  // With shared pointers, several ids can map to one vector. For a chain of pieces 1, 2, 3 and 4,
  // four entries hold the same list, and it is freed when the last of them goes.
  static std::unordered_map<int, std::shared_ptr<std::vector<int>>>& Map();
};

}  // namespace tessgrid
