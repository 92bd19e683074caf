/*
 * Checks writing and reading of Japanese-era dates in three forms, the naming of fiscal years, and
 * era tables that callers can extend. Each era boundary is written and read back, so both
 * directions must agree on the day an era changes. ParseWareki returns either a day or a message,
 * and the tests look at which of the two it holds before taking it out. Functions called without a
 * table use the built-in one, which must stay as it was after another table gets an era.
 */
#include "platform/wareki.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>

#include "platform/japanese_era.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

// The year must be a chrono year before the first slash; with three plain integers the slashes
// would be divisions.
DateKey D(int y, int m, int d) { return DateKey(chr::year{y} / m / d); }

// A day outside the eras becomes a visible "(none)", so a failed comparison prints readable text.
// No table is passed, so the built-in one applies.
std::string Format(DateKey day, WarekiForm form) {
  return FormatWareki(day, form).value_or("(none)");
}

// The first and the last day of every era, both ways: written in each form and read back.
TEST(Wareki, EraBoundariesBothWays) {
  struct Case {
    DateKey day;
    const char* long_form;
    const char* short_form;
    const char* numeric;
  };
  // Neighbouring rows are the last day of one era and the first of the next. The numeric form is
  // the era's code, then two digits each for year, month and day: 5, 08, 12, 22 for the last row.
  // The first year is 元 in the long form, 1 in the short and 01 in the numeric one.
  const Case kCases[] = {
      {D(1868, 1, 1), "明治元年1月1日", "M1.1.1", "1010101"},
      {D(1912, 7, 29), "明治45年7月29日", "M45.7.29", "1450729"},
      {D(1912, 7, 30), "大正元年7月30日", "T1.7.30", "2010730"},
      {D(1926, 12, 24), "大正15年12月24日", "T15.12.24", "2151224"},
      {D(1926, 12, 25), "昭和元年12月25日", "S1.12.25", "3011225"},
      {D(1989, 1, 7), "昭和64年1月7日", "S64.1.7", "3640107"},
      {D(1989, 1, 8), "平成元年1月8日", "H1.1.8", "4010108"},
      {D(2019, 4, 30), "平成31年4月30日", "H31.4.30", "4310430"},
      {D(2019, 5, 1), "令和元年5月1日", "R1.5.1", "5010501"},
      {D(2026, 12, 22), "令和8年12月22日", "R8.12.22", "5081222"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Format(c.day, WarekiForm::kLong), c.long_form);
    EXPECT_EQ(Format(c.day, WarekiForm::kShort), c.short_form);
    EXPECT_EQ(Format(c.day, WarekiForm::kNumeric), c.numeric);
    for (const char* text : {c.long_form, c.short_form, c.numeric}) {
      const auto read = ParseWareki(text);
      // The check comes first because std::get throws on the wrong alternative. The message on the
      // right is evaluated only when the check has failed.
      ASSERT_TRUE(std::holds_alternative<DateKey>(read)) << text << ": " << std::get<std::string>(read);
      EXPECT_EQ(std::get<DateKey>(read), c.day) << text;
    }
  }
  EXPECT_FALSE(FormatWareki(D(1867, 12, 31), WarekiForm::kLong));
  EXPECT_NE(NoEraMessage().find("1868/01/01"), std::string::npos);
}

TEST(Wareki, ReadsEveryFormAndRefusesDatesOutsideTheirEra) {
  struct Case {
    const char* text;
    std::optional<DateKey> day;  // nothing: refused
    const char* message_holds;   // for a refusal, a part of its message
  };
  // A year that runs past its era or starts before it is refused with the right name for that day:
  // 平成31年5月1日 is 2019/05/01, so the message offers 令和元年5月1日. Year 0 of 令和 counts back to 2018 and
  // is offered as 平成30. The two separators must be the same character, so R1.5/1 is refused.
  const Case kCases[] = {
      {"令和元年5月1日", D(2019, 5, 1), ""},
      {"令和1年5月1日", D(2019, 5, 1), ""},
      {"R1.5.1", D(2019, 5, 1), ""},
      {"R01/05/01", D(2019, 5, 1), ""},
      {"r1-5-1", D(2019, 5, 1), ""},
      {"H31.4.30", D(2019, 4, 30), ""},
      {"S64.1.7", D(1989, 1, 7), ""},
      {"令和８年１２月２２日", D(2026, 12, 22), ""},
      {"Ｒ８．１２．２２", D(2026, 12, 22), ""},
      {"  令和8年12月22日 ", D(2026, 12, 22), ""},
      {"平成31年5月1日", std::nullopt, "令和元年5月1日"},
      {"昭和64年1月8日", std::nullopt, "平成元年1月8日"},
      {"令和0年5月1日", std::nullopt, "平成30年5月1日"},
      {"昭和元年12月24日", std::nullopt, "大正15年12月24日"},
      {"明治元年", std::nullopt, "is not a Japanese-era date"},
      {"R1.2.30", std::nullopt, "is not a date"},
      {"R1.5/1", std::nullopt, "is not a Japanese-era date"},
      {"X1.5.1", std::nullopt, "is not a Japanese-era date"},
      {"令和8年12月22", std::nullopt, "is not a Japanese-era date"},
      {"R123.1.1", std::nullopt, "is not a Japanese-era date"},
      {"9010101", std::nullopt, "is not a Japanese-era date"},
      {"", std::nullopt, "is not a Japanese-era date"},
  };
  for (const Case& c : kCases) {
    const auto read = ParseWareki(c.text);
    if (c.day) {
      ASSERT_TRUE(std::holds_alternative<DateKey>(read)) << c.text << ": " << std::get<std::string>(read);
      EXPECT_EQ(std::get<DateKey>(read), *c.day) << c.text;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
      EXPECT_NE(std::get<std::string>(read).find(c.message_holds), std::string::npos)
          << c.text << ": " << std::get<std::string>(read);
    }
  }
}

TEST(Wareki, FiscalYearsAreNamedByTheEraOfTheDay) {
  // A fiscal year starts in April, so January 2027 belongs to the one begun in April 2026, which
  // is 令和8.
  EXPECT_EQ(FiscalYearName(D(2027, 1, 3)), "令和8年度");
  EXPECT_EQ(FiscalYearName(D(2019, 6, 1)), "令和元年度");
  // The year began in April 2019, still 平成31, but the day itself lies in 令和, so the name is 令和元年度.
  // A day in April 2019 gets the other name for the same fiscal year.
  EXPECT_EQ(FiscalYearName(D(2020, 2, 1)), "令和元年度");
  EXPECT_EQ(FiscalYearName(D(2019, 4, 15)), "平成31年度");
  EXPECT_EQ(FiscalYearName(D(2019, 3, 31)), "平成30年度");
  // January to March of 平成元年 still belong to the fiscal year 昭和63 began.
  EXPECT_EQ(FiscalYearName(D(1989, 2, 1)), "昭和63年度");
  // The day lies in 明治元年, but its fiscal year began in April 1867, before the first era, so there
  // is no name.
  EXPECT_FALSE(FiscalYearName(D(1868, 3, 31)));
  EXPECT_EQ(FiscalYearName(D(1868, 4, 1)), "明治元年度");
}

// A table with an era added is read and written by what is given it; the built-in table, which
// everyone without a table of their own reads, knows nothing of it.
TEST(JapaneseEraTable, AnAddedEraFollowsTheLastAndIsReadAndWrittenThroughItsTable) {
  EraTable eras;
  // 2019/05/01 is the start of the last era itself, and a new era must begin later than that.
  EXPECT_EQ(eras.Add(D(2019, 5, 1), "新元", 'N'), EraAdded::kNotAfterTheLast);
  EXPECT_EQ(eras.Add(D(2040, 1, 1), "令和", 'N'), EraAdded::kNameOrLetterTaken);
  EXPECT_EQ(eras.Add(D(2040, 1, 1), "新元", 'R'), EraAdded::kNameOrLetterTaken);
  EXPECT_EQ(eras.Add(D(2040, 1, 1), "新元", 'n'), EraAdded::kMalformed);
  EXPECT_EQ(eras.Add(D(2040, 1, 1), "", 'N'), EraAdded::kMalformed);
  ASSERT_EQ(eras.Add(D(2040, 1, 1), "新元", 'N'), EraAdded::kAdded);
  // Repeating an entry exactly is accepted without adding a second one, so the table still has six
  // eras below. The same name and letter with another start date are refused.
  EXPECT_EQ(eras.Add(D(2040, 1, 1), "新元", 'N'), EraAdded::kAdded);  // named twice
  EXPECT_EQ(eras.Add(D(2041, 1, 1), "新元", 'N'), EraAdded::kNameOrLetterTaken);
  ASSERT_EQ(eras.eras().size(), 6u);
  EXPECT_EQ(eras.eras().back().code, 6);

  EXPECT_EQ(FormatWareki(D(2040, 1, 1), WarekiForm::kLong, eras), "新元元年1月1日");
  EXPECT_EQ(FormatWareki(D(2041, 3, 2), WarekiForm::kShort, eras), "N2.3.2");
  EXPECT_EQ(FormatWareki(D(2041, 3, 2), WarekiForm::kNumeric, eras), "6020302");
  EXPECT_EQ(FormatWareki(D(2039, 12, 31), WarekiForm::kLong, eras), "令和21年12月31日");
  EXPECT_EQ(FormatDate(ToSerial(D(2040, 5, 1)), "gggee年mm月", eras), "新元01年05月");
  EXPECT_EQ(FiscalYearName(D(2040, 6, 1), eras), "新元元年度");
  EXPECT_EQ(std::get<DateKey>(ParseWareki("N2.3.2", eras)), D(2041, 3, 2));
  // Under this table 2040/01/01 belongs to the added era, so the old era's year 22 is refused. The
  // built-in table accepts the same text at the end of the test.
  const auto refused = ParseWareki("令和22年1月1日", eras);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_NE(std::get<std::string>(refused).find("新元元年1月1日"), std::string::npos);

  EXPECT_EQ(BuiltInEras().eras().size(), 5u);
  EXPECT_EQ(Format(D(2040, 1, 1), WarekiForm::kLong), "令和22年1月1日");
  EXPECT_EQ(FormatDate(ToSerial(D(2040, 5, 1)), "gggee年mm月"), "令和22年05月");
  EXPECT_TRUE(std::holds_alternative<std::string>(ParseWareki("N2.3.2")));
  EXPECT_EQ(std::get<DateKey>(ParseWareki("令和22年1月1日")), D(2040, 1, 1));
}

}  // namespace
}  // namespace velkoro
