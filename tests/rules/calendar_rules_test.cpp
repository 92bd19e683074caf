/*
 * Checks what CalendarRules hands out after each call that changes it: the rule sets, the
 * generation number, the equinox days and the range of rokuyou days. Each test parses short specs
 * or switches mode on a fresh object, then reads the state back, and JanuaryNames turns a rule set
 * into names to compare.
 */
#include "rules/calendar_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rokuyou/computed_lunar_table.h"

namespace velkoro {
namespace {

using std::chrono::January;
using std::chrono::year;

// Keeps the order InMonth yields, so the comparisons check order as well as content.
std::vector<std::string> JanuaryNames(const RuleSet& rules) {
  std::vector<std::string> names;
  for (const RuleSet::Rule& rule : rules.InMonth(January)) names.push_back(rule.name);
  return names;
}

TEST(CalendarRulesTest, AFailedParseLeavesTheRulesBeforeTheFaultCompiledAndInEffect) {
  CalendarRules rules;
  rules.ParseUserDates("01/05:a,01/09:b");
  EXPECT_EQ(JanuaryNames(rules.user_date_rule_set()), (std::vector<std::string>{"a", "b"}));
  // There is no rollback: a and b are already gone, c was compiled before the fault, and d, which
  // follows it, never gets in.
  EXPECT_ANY_THROW(rules.ParseUserDates("01/07:c,01/07:again,01/08:d"));  // a repeated spec
  EXPECT_EQ(JanuaryNames(rules.user_date_rule_set()), (std::vector<std::string>{"c"}));
  const HolidayList dates = MonthUserDates(year{2027} / January, rules.user_date_rule_set());
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_EQ(dates.front().text, "c");
}

TEST(CalendarRulesTest, EveryHolidayParseIsANewGenerationAndSaysWhetherTheLawDecides) {
  CalendarRules rules;
  const uint64_t before = rules.generation();
  rules.ParseHolidays(std::string("01/01:元日"), false);
  EXPECT_GT(rules.generation(), before);
  EXPECT_FALSE(rules.Inputs(true).by_law);
  EXPECT_EQ(JanuaryNames(*rules.Inputs(true).rules), (std::vector<std::string>{"元日"}));
  const uint64_t parsed = rules.generation();
  // With no spec and the law deciding, the set must come out empty; 元日 from the parse above may
  // not linger.
  rules.ParseHolidays(std::nullopt, true);
  EXPECT_GT(rules.generation(), parsed);
  EXPECT_TRUE(rules.Inputs(false).by_law);
  EXPECT_FALSE(rules.Inputs(false).holidays_on);
  EXPECT_TRUE(JanuaryNames(*rules.Inputs(true).rules).empty());
}

TEST(CalendarRulesTest, DesignTimeHasNoEquinoxDaysNorLunarTableUntilRunMode) {
  CalendarRules rules;
  EXPECT_FALSE(rules.in_run_mode());
  EXPECT_EQ(rules.Inputs(true).vernal, nullptr);
  rules.UseLunarRange(true);  // nothing to rebuild at design time
  EXPECT_EQ(rules.rokuyou_days().first, kBuiltInRokuyouDays.first);
  rules.EnterRunMode(true);
  EXPECT_TRUE(rules.in_run_mode());
  EXPECT_NE(rules.Inputs(true).vernal, nullptr);
  EXPECT_EQ(rules.rokuyou_days().first, kComputedRokuyouDays.first);
  // In run mode the switch takes effect at once, unlike the same call at design time above.
  rules.UseLunarRange(false);
  EXPECT_EQ(rules.rokuyou_days().first, kBuiltInRokuyouDays.first);
}

}  // namespace
}  // namespace velkoro
