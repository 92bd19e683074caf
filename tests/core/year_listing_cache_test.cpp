// The cache of computed year listings: each year found as it was kept, whatever order the years
// came in, and a year past the cache's room never answered with another year's days.

#include "core/year_listing_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace velkoro {
namespace {

class YearListingCacheTest : public ::testing::Test {
 protected:
  // A listing whose one day says which year it was made for.
  YearHolidayListing ListingOf(int year) {
    const HolidayDay day{DateKey(std::chrono::year{year} / 1 / 1), "元日", false};
    return YearHolidayListing(source_, std::span(&day, 1));
  }
  // The year of the listing kept for `year`, or 0 when none is.
  int KeptYear(int year) const {
    const YearHolidayListing* kept = cache_.Find(year);
    if (!kept || kept->size() != 1) return 0;
    return static_cast<int>((*kept)[0].date.YearMonthDay().year());
  }

  std::shared_ptr<const YearHolidaySource> source_ =
      std::make_shared<YearHolidaySource>(HolidayInputs{}, RuleSet{});
  YearListingCache cache_;
};

TEST_F(YearListingCacheTest, EveryYearKeptIsFoundInAnyOrderUpToTheCachesRoom) {
  const std::vector<std::vector<int>> orders = {
      [] { std::vector<int> v; for (int y = 1970; y <= 2050; ++y) v.push_back(y); return v; }(),
      [] { std::vector<int> v; for (int y = 2993; y >= 1970; --y) v.push_back(y); return v; }(),
      {100, 9999, 2026, 101, 9998, 5000, 2027, 2025, 1123},
  };
  for (const std::vector<int>& years : orders) {
    cache_.Reset(1, true);
    for (int year : years) {
      EXPECT_EQ(KeptYear(year), 0) << year;
      cache_.Keep(year, ListingOf(year));
    }
    for (int year : years) EXPECT_EQ(KeptYear(year), year) << year;
    for (int never_kept : {50, 1969, 2994, -2026}) EXPECT_EQ(KeptYear(never_kept), 0) << never_kept;
  }
}

TEST_F(YearListingCacheTest, PastItsRoomAYearTakesTheSlotOfAnotherWhichIsThenComputedAgain) {
  for (int year = 1000; year < 3048; ++year) cache_.Keep(year, ListingOf(year));
  // More years than the room: each is found or missing, never answered with another's days.
  int found = 0;
  for (int year = 1000; year < 3048; ++year) {
    const int kept = KeptYear(year);
    EXPECT_TRUE(kept == year || kept == 0) << year;
    found += kept == year;
  }
  EXPECT_GE(found, 1024);
  EXPECT_EQ(KeptYear(3047), 3047);  // the last kept is always there
  cache_.Keep(1000, ListingOf(1000));
  EXPECT_EQ(KeptYear(1000), 1000);
}

TEST_F(YearListingCacheTest, ResetForgetsEveryYearAndTakesTheNewRules) {
  cache_.Keep(2026, ListingOf(2026));
  cache_.Reset(7, false);
  EXPECT_EQ(KeptYear(2026), 0);
  EXPECT_EQ(cache_.generation(), 7u);
  EXPECT_FALSE(cache_.holidays_on());
}

}  // namespace
}  // namespace velkoro
