// The behaviour-based generator: reads the board into lists of pieces sorted from the most to the
// least helpful, chooses an experience row for the behaviour level, and lets it pick three pieces
// from position ranges of those lists.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessgrid {

struct BehaviorLevelExperienceConfig;

class BlockGenerateEnvData {
 public:
  enum EnvType {
    AllSorted = 0,
    Impossible = 1,
    PossibleWithoutClear = 2,
    Possible = 3,
    Clear = 4,
    Combo1Only = 5,
    Combo3More = 6,
    Combo3MoreRotated = 7,
    Max = 8
  };
  std::map<int, std::vector<int>> allDic;
  // Empty for a list never set.
  const std::vector<int>& GetEnv(int type) const;
  void SetEnv(int type, std::vector<int> ids) { allDic[type] = std::move(ids); }
  std::string DumpStatus() const;
  // The difficulty grade of a listed piece as read when the lists were made; false when the
  // lists were set by hand, or the piece is not in them.
  bool KnownDifficulty(int id, int& difficulty) const;
  void KeepDifficulty(int id, int difficulty);
  // Forgets every grade; ids from `firstId` on may be kept.
  void ForgetDifficulties(int firstId, int count);

 private:
  int _firstId = 0;
  std::vector<int> _difficulties;  // by id from `_firstId`, -1 where unknown
};

class BlockGenerateBehaviorHandler {
 public:
  struct BlockEnvSortData {
    int Id = 0;
    int FillStatus = -1;
    int PossibleCount = 0;
    float Difficult = 0;
    const std::vector<int>* Rotated = nullptr;  // the turns of the piece, never null once collected
  };

  static BlockGenerateBehaviorHandler& Instance();

  std::vector<int> GenBlocks(int level);
  const std::vector<int>& GenBlocks(const std::vector<int>& ids) { return ids; }
  void CollectRotateBlockData();
  // The lists of the board as it is now; they stay valid until the next call.
  const BlockGenerateEnvData& CollectEnvironmentData();
  const BehaviorLevelExperienceConfig* SelectLevelExperience(int level);
  std::vector<int> GenerateBlocksFromLevelExperience(const BlockGenerateEnvData& env,
                                                     const BehaviorLevelExperienceConfig* row);
  int GenerateBlockFromExperience(const BlockGenerateEnvData& env, int type, int min, int max,
                                  const std::vector<int>& difficulties);
  static int SortBlockEnv(const BlockEnvSortData& x, const BlockEnvSortData& y);

  // How many deals had to be padded with single cells: a table defect when it is not 0.
  int paddedDeals = 0;
  int lastExperienceId = -1;
  int lastFailBlock = -1;

 private:
  std::map<int, std::vector<int>> _rotateBlocks;
  // Kept between deals so that dealing reuses their storage.
  std::vector<BlockEnvSortData> _sorted;
  BlockGenerateEnvData _env;
  std::vector<int> _filtered;
  std::vector<int> _generatedBlocks;
  std::set<int> _fallbackHistory;
  bool _failed = false;
};

}  // namespace tessgrid
