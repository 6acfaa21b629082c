/*
 * Loads the Puzzle index, groups its levels by difficulty and picks levels from those groups at
 * random. Create has to run first: it builds the owned rows and the full buckets, and leaves the
 * using buckets empty until FilterPuzzle fills them. RemoveFromUsingBucket then takes levels out
 * one at a time, while the picks read one set of buckets or the other. Board files are read
 * separately, when Get, Check or PrepareBoardData asks for them. The common settings live in their
 * own optional, loaded once and cleared by Reset.
 */
#include "data/config/puzzle_config.h"

#include <algorithm>
#include <random>

#include "data/config/config_manager.h"
#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid {

namespace {

constexpr std::size_t INDEX_ROOM = 256;
constexpr std::size_t BUCKET_ROOM = 32;

struct Index {
  // Owns the rows; the other members hold plain pointers to them. The unique_ptr keeps each row at
  // a fixed address even when this vector grows past its reserved room.
  std::vector<std::unique_ptr<PuzzleConfig>> rows;
  PuzzleConfig::List list;
  std::map<int, PuzzleConfig*> data;
  std::map<int, PuzzleConfig::List> difficultBucket;
  std::map<int, PuzzleConfig::List> difficultBucketUsing;
};

Index& TheIndex() {
  static Index index;
  return index;
}

PuzzleConfig::List& NewBucket(std::map<int, PuzzleConfig::List>& buckets, int difficulty) {
  auto [it, added] = buckets.try_emplace(difficulty);
  // Reserves only for a bucket that was just made; an existing one keeps its rows and capacity.
  if (added) it->second.reserve(BUCKET_ROOM);
  return it->second;
}

std::optional<PuzzleCommonConfig>& Common() {
  static std::optional<PuzzleCommonConfig> common;
  return common;
}

}  // namespace

void PuzzleConfig::Create() {
  Index& index = TheIndex();
  // Frees all earlier rows, so pointers and lists taken from the index before this call must not
  // be used afterwards.
  index = Index{};
  index.rows.reserve(INDEX_ROOM);
  auto text = TableSource::Read("GameConfig/puzzle");
  auto rows = text ? ParseTable<PuzzleConfig>(*text) : std::nullopt;
  if (!rows) {
    log::Error("Configuration table GameConfig/puzzle is missing or malformed");
    return;
  }
  for (PuzzleConfig& row : *rows) {
    index.rows.push_back(std::make_unique<PuzzleConfig>(std::move(row)));
    PuzzleConfig* p = index.rows.back().get();
    // The first row with an id wins. A second row with id 7 stays in rows but enters neither the
    // list nor a bucket, so no lookup finds it.
    if (!index.data.emplace(p->id, p).second) {
      log::Error("GameConfig/puzzle repeats id {}", p->id);
      continue;
    }
    index.list.push_back(p);
    NewBucket(index.difficultBucket, p->difficulty).push_back(p);
  }
}

bool PuzzleConfig::PrepareBoardData() const {
  if (board_data) return true;
  auto text = TableSource::Read("GameConfig/Puzzles/" + board_file);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject()) {
    // A failure is not remembered: board_data stays empty, and the next call reads the file again.
    log::Error("The board file {} of puzzle {} is missing or malformed", board_file, id);
    return false;
  }
  auto data = std::make_shared<BoardData>();
  FromJson(json->View(), *data);
  board_data = std::move(data);
  return true;
}

const PuzzleConfig* PuzzleConfig::Get(int id) {
  auto& data = TheIndex().data;
  auto it = data.find(id);
  if (it == data.end()) return nullptr;
  // A level whose board cannot be read is answered like an unknown id, so a non-null result has
  // its board_data set.
  if (!it->second->PrepareBoardData()) return nullptr;
  return it->second;
}

const std::map<int, PuzzleConfig*>& PuzzleConfig::GetDataSet() {
  return TheIndex().data;
}

const PuzzleConfig::List& PuzzleConfig::GetList() {
  return TheIndex().list;
}

const PuzzleConfig::List* PuzzleConfig::GetPuzzleConfigByDifficult(int difficulty, bool usingOut) {
  // With usingOut true the full set is read, and with false the set of levels still in use for
  // offers.
  auto& buckets = usingOut ? TheIndex().difficultBucket : TheIndex().difficultBucketUsing;
  auto it = buckets.find(difficulty);
  return it == buckets.end() ? nullptr : &it->second;
}

void PuzzleConfig::FilterPuzzle(const Filter& filter) {
  Index& index = TheIndex();
  // Appends without clearing, so call it once after each Create. An empty filter lets all levels
  // in.
  for (auto& [id, row] : index.data)
    if (!filter || !filter(id)) NewBucket(index.difficultBucketUsing, row->difficulty).push_back(row);
}

void PuzzleConfig::RemoveFromUsingBucket(int id) {
  const PuzzleConfig* row = Get(id);
  if (!row) return;
  auto& buckets = TheIndex().difficultBucketUsing;
  auto it = buckets.find(row->difficulty);
  if (it == buckets.end()) return;
  List& bucket = it->second;
  // Compares addresses, which works because the buckets and the id map point to the same row
  // objects.
  auto at = std::find(bucket.begin(), bucket.end(), row);
  if (at == bucket.end()) return;
  // The order of a bucket does not matter: the last row takes the place.
  *at = bucket.back();
  bucket.pop_back();
}

void PuzzleConfig::GetPuzzleByType(int type, const List* source, List& result, const Filter& filter) {
  // Clears before reading, so source must not point to result.
  result.clear();
  if (!source) return;
  for (const PuzzleConfig* row : *source)
    if (row->type == type && (!filter || !filter(row->id))) result.push_back(row);
}

PuzzleConfig::List PuzzleConfig::GetPuzzleInSameDifficultGroup(const PuzzleDifficultConfig& row) {
  List out;
  for (const PuzzleDifficultConfig& other : Config<PuzzleDifficultConfig>::Instance().GetDataList()) {
    // Skips the row itself, as GetPuzzleByDiffConf has already tried its bucket.
    if (other.id == row.id || other.group_id != row.group_id) continue;
    const List* bucket = GetPuzzleConfigByDifficult(other.difficulty, false);
    if (!bucket || bucket->empty()) continue;
    out.insert(out.end(), bucket->begin(), bucket->end());
  }
  return out;
}

namespace {
const PuzzleConfig* PickOne(const PuzzleConfig::List& candidates) {
  if (candidates.empty()) return nullptr;
  // Both ends are inclusive: five candidates give 0 to 4. The empty check above must stay first,
  // since 0 - 1 would wrap around to a huge index.
  std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
  return candidates[pick(Context::Get().random)];
}
}  // namespace

const PuzzleConfig* PuzzleConfig::GetPuzzleByDiffConf(const PuzzleDifficultConfig& row, const Filter& filter) {
  List candidates;
  GetPuzzleByType(row.type, GetPuzzleConfigByDifficult(row.difficulty, false), candidates, filter);
  if (candidates.empty()) {
    List group = GetPuzzleInSameDifficultGroup(row);
    GetPuzzleByType(row.type, &group, candidates, filter);
  }
  // The last resort reads the full set, so a level already removed from the using buckets can come
  // back, though the filter still applies.
  if (candidates.empty())
    GetPuzzleByType(row.type, GetPuzzleConfigByDifficult(row.difficulty, true), candidates, filter);
  // The picked row may not have its board yet; call Get or PrepareBoardData before reading
  // board_data.
  return PickOne(candidates);
}

const PuzzleConfig* PuzzleConfig::GetPuzzleByDiffAndType(int difficulty, int type, const Filter& filter) {
  List candidates;
  GetPuzzleByType(type, GetPuzzleConfigByDifficult(difficulty, true), candidates, filter);
  return PickOne(candidates);
}

bool PuzzleConfig::Check() const {
  if (!PrepareBoardData()) return false;
  bool ok = true;
  for (char c : board_data->board)
    if (c < '0' || c > '9') {
      log::Error("Find wrong grid num in:{}", id);
      ok = false;
    }
  // Shape 0 is accepted without a lookup; other values must be the id of a BlockConfig row.
  for (int shape : board_data->shapes)
    if (shape != 0 && !Config<BlockConfig>::Instance().GetData(shape)) {
      log::Error("wrong block id: {} found in puzzle config: {} ", shape, id);
      ok = false;
    }
  return ok;
}

const PuzzleCommonConfig& PuzzleCommonConfig::Instance() {
  static const PuzzleCommonConfig none;
  return Common() ? *Common() : none;
}

void PuzzleCommonConfig::Create(bool algorithmTest190, bool aaTest) {
  // The first successful load stays, so other switches take effect only after Reset. A failed load
  // leaves the optional empty and the next call tries again.
  if (Common()) return;
  // When both switches are on, algorithmTest190 wins.
  const char* path = algorithmTest190 ? "GameConfig/puzzle_common_c"
                     : aaTest         ? "GameConfig/puzzle_common_b"
                                      : "GameConfig/puzzle_common";
  auto text = TableSource::Read(path);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject()) {
    log::Error("Configuration table {} is missing or malformed", path);
    return;
  }
  PuzzleCommonConfig config;
  FromJson(json->View(), config);
  Common() = config;
}

void PuzzleCommonConfig::Reset() {
  Common().reset();
}

}  // namespace tessgrid
