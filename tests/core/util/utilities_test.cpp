/*
 * Checks the small core helpers by their results: stored preferences, number text, list clean-up
 * and shuffling, weighted picks and pools. The preference test runs on the core fixture because it
 * also reads the raw store through Context, while the others call the helpers directly. Random
 * tests seed their own engine, so a run can be repeated. The pools outlive a single test, so
 * counts there are taken from a known start.
 */
#include <random>

#include "core/util/list_extensions.h"
#include "core/util/number_utils.h"
#include "core/util/pools.h"
#include "core/util/prefs_tool.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

using UtilitiesTest = testing::CoreTest;

TEST_F(UtilitiesTest, PrefsToolKeepsLongsAsDecimalText) {
  PrefsTool::SetKey("t", std::int64_t{1700000000123});
  EXPECT_EQ(Context::Get().prefs.GetString("t"), "1700000000123");
  EXPECT_EQ(PrefsTool::GetKey("t", std::int64_t{7}), 1700000000123);
  // Leading digits are not enough: "12abc" gives the default 7, not 12.
  PrefsTool::SetKey("bad", "12abc");
  EXPECT_EQ(PrefsTool::GetKey("bad", std::int64_t{7}), 7);
  EXPECT_EQ(PrefsTool::GetKey("missing", std::int64_t{7}), 7);
  EXPECT_EQ(PrefsTool::GetKey("bad", 3), 3);  // text is not an int
  PrefsTool::SetKey("n", 5);
  EXPECT_TRUE(PrefsTool::HaveKey("n"));
  EXPECT_EQ(PrefsTool::GetKey("n", 0), 5);
}

TEST(NumberUtils, CapsCounts) {
  // The limit itself is already too much: 5 under 5 prints 4 and a plus. 99 still prints whole
  // below, and 100 is the first to be capped.
  EXPECT_EQ(NumberUtils::GetNumberUnder(5, 5), "4+");
  EXPECT_EQ(NumberUtils::GetNumberUnder(4, 5), "4");
  EXPECT_EQ(NumberUtils::GetNumStrUnder99(99), "99");
  EXPECT_EQ(NumberUtils::GetNumStrUnder99(100), "99+");
}

TEST(NumberUtils, FormatNumbersFillsNumberedAndPaddedPlaces) {
  struct Case {
    const char* format;
    std::initializer_list<long long> numbers;
    const char* expected;
  };
  // D2 pads the digits and not the sign, so -4 becomes -04. A place with no number for it, an
  // unknown name or format, or an unclosed brace stays in the text as written.
  for (const Case& c :
       {Case{"{0:D2}:{1:D2}:{2:D2}", {1, 5, 9}, "01:05:09"}, Case{" {0:D2}:{1:D2} ", {10, 40}, " 10:40 "},
        Case{" {0}/2 ", {1}, " 1/2 "}, Case{"x{0}", {20}, "x20"}, Case{"{1}{0}", {7, 3}, "37"},
        Case{"{0:D2}", {-4}, "-04"}, Case{"{2} {x} {0:N2}", {1}, "{2} {x} {0:N2}"}, Case{"{0", {1}, "{0"}})
    EXPECT_EQ(NumberUtils::FormatNumbers(c.format, c.numbers), c.expected) << c.format;
}

TEST(ListExtensions, RemoveDuplicateKeepsFirstOccurrences) {
  std::vector<int> v{3, 1, 3, 2, 1};
  EXPECT_EQ(ListExtensions::RemoveDuplicate(v), (std::vector<int>{3, 1, 2}));
  std::mt19937_64 rng(3);
  std::vector<int> s{1, 2, 3, 4, 5, 6};
  ListExtensions::Shuffle(s, rng);
  // Sorting undoes the shuffle, so this proves that no element was lost or doubled, whatever order
  // came out.
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

struct Pair {
  int x, y;
};

TEST(IntVector2Roll, PicksInProportionToWeight) {
  std::mt19937_64 rng(11);
  std::vector<Pair> weights{{10, 0}, {20, 1}, {30, 3}};
  int counts[3] = {};
  // x / 10 - 1 turns 10, 20 and 30 into slots 0, 1 and 2. The weights add up to 4, so 4000 rolls
  // should give about 1000 and 3000 for weights 1 and 3.
  for (int i = 0; i < 4000; ++i) counts[IntVector2Roll::Roll(weights, rng).x / 10 - 1]++;
  EXPECT_EQ(counts[0], 0);  // weight 0 is never picked
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[2], 3000, 120);
  // With nothing but zero weights the first entry comes back, and an empty list gives a zero pair
  // value instead of failing.
  EXPECT_EQ(IntVector2Roll::Roll(std::vector<Pair>{{4, 0}, {5, 0}}, rng).x, 4);
  EXPECT_EQ(IntVector2Roll::Roll(std::vector<Pair>{}, rng).y, 0);
}

TEST(Pools, ListPoolKeepsOneListAndObjectPoolReuses) {
  auto a = ListPool<int>::Get();
  auto b = ListPool<int>::Get();
  a.reserve(64);
  a.push_back(1);
  // A moved vector hands over its buffer, so the address tells later which of the two lists the
  // pool kept.
  const int* storage = a.data();
  ListPool<int>::Release(std::move(a));
  ListPool<int>::Release(std::move(b));  // the slot is taken: dropped
  auto c = ListPool<int>::Get();
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.data(), storage);

  // The pool lives for the whole run: start from an empty one.
  while (ObjectPool<std::string>::Count() > 0) ObjectPool<std::string>::Get();
  ObjectPool<std::string>::Init(2);
  EXPECT_EQ(ObjectPool<std::string>::Count(), 2u);
  auto s = ObjectPool<std::string>::Get();
  EXPECT_EQ(ObjectPool<std::string>::Count(), 1u);
  ObjectPool<std::string>::Release(std::move(s));
  // A null is not stored: the count returns to 2 through the string alone.
  ObjectPool<std::string>::Release(nullptr);
  EXPECT_EQ(ObjectPool<std::string>::Count(), 2u);
}

}  // namespace
}  // namespace tessgrid
