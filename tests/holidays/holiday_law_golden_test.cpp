// Every month's holidays by the law, pinned against holiday_law_golden.txt beside this file: the
// default inputs and a definition file's inputs (equinox days, added rules, own names, conflict
// messages) for every month 1900-2100, and a digest of every other month of the date range.
// The file was written once from a known-good computation; a change that alters any entry, name,
// order or message fails here and names the first lines that differ.
//
// To rewrite the file after an intended change of the law's results:
//   VELKORO_WRITE_LAW_GOLDEN=1 build/test/tests/velkoro_tests --gtest_filter='HolidayLawGolden.*'
// and review its diff before committing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "holidays/holiday_law.h"
#include "platform/ole_date.h"

namespace velkoro {
namespace {

const std::string kGoldenPath = VELKORO_SOURCE_DIR "/tests/holidays/holiday_law_golden.txt";
constexpr int kListedFirst = 1900;
constexpr int kListedLast = 2100;

// One set of inputs, with the conflict messages it reports.
struct Inputs {
  Inputs() {
    inputs.vernal = &vernal;
    inputs.autumn = &autumn;
    inputs.rules = &rules;
    inputs.on_conflict = [this](const std::string& message) { messages.push_back(message); };
  }
  RuleSet rules;
  EquinoxDays vernal;
  EquinoxDays autumn;
  HolidayInputs inputs;
  std::vector<std::string> messages;
};

// A definition file that touches every input the law reads: equinox days on, beside and off the
// computed ones (two for one month, one outside the formula's years, one on another holiday, one
// in the other equinox's month), added rules on the law's days, on substitute days, two on one
// day in some years, on a day some years lack, and names of its own for substitute and
// sandwiched days.
void FillDefinitionFile(Inputs& in) {
  for (std::chrono::year_month_day day :
       {std::chrono::year{1960} / 3 / 20, std::chrono::year{1999} / 3 / 22,
        std::chrono::year{2030} / 3 / 21, std::chrono::year{2040} / 3 / 19,
        std::chrono::year{2040} / 3 / 22, std::chrono::year{2100} / 3 / 21,
        std::chrono::year{2010} / 9 / 20}) {
    in.vernal.Add(DateKey(day), "");
  }
  for (std::chrono::year_month_day day :
       {std::chrono::year{1975} / 9 / 24, std::chrono::year{2003} / 9 / 15,
        std::chrono::year{2009} / 9 / 22, std::chrono::year{2100} / 9 / 23}) {
    in.autumn.Add(DateKey(day), "");
  }
  in.rules = RuleSet(
      ParseDefinitionList("05/01:メーデー,05/03:重なり,05/06:六日,06-3-1:父の日,11/01:前,11/24:後,"
                          "06/21:夏至,12/24:前夜,01-5-2:第五月曜"));
  in.inputs.substitute_name = "代休";
  in.inputs.sandwiched_name = "国民の休日";
}

// A line per entry, "yyyy/mm/dd<TAB>text" with the CR LF mark written as \r\n, and a line per
// conflict message, "!<TAB>message", in the order they come.
void AppendMonth(int year, int month, Inputs& in, std::string& out) {
  in.messages.clear();
  HolidayList list = MonthHolidaysByLaw(CalendarMonth(year, month), in.inputs);
  for (const std::string& message : in.messages) out += "!\t" + message + "\n";
  for (const HolidayEntry& e : list) {
    std::string text = e.text;
    if (text.starts_with("\r\n")) text.replace(0, 2, "\\r\\n");
    out += ShortDateText(ToSerial(e.date)) + "\t" + text + "\n";
  }
}

void AppendYears(int first, int last, Inputs& in, std::string& out) {
  for (int year = first; year <= last; ++year) {
    for (int month = 1; month <= 12; ++month) AppendMonth(year, month, in, out);
  }
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// The months outside the listed years, as a count of lines and a digest: too many to list, and
// a difference there is found again by listing the year it names.
std::string FarYearsLine(Inputs& in) {
  std::string text;
  AppendYears(kMinDateYear, kListedFirst - 1, in, text);
  AppendYears(kListedLast + 1, kMaxDateYear, in, text);
  std::ostringstream line;
  line << "# other years: " << std::count(text.begin(), text.end(), '\n') << " lines, fnv1a "
       << std::hex << Fnv1a(text) << "\n";
  return line.str();
}

std::string Section(const std::string& title, Inputs& in) {
  std::string out = "[" + title + "]\n";
  AppendYears(kListedFirst, kListedLast, in, out);
  return out + FarYearsLine(in);
}

std::string ComputeGolden() {
  Inputs defaults;
  Inputs file;
  FillDefinitionFile(file);
  return Section("default inputs", defaults) + Section("a definition file", file);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(HolidayLawGolden, EveryMonthAsPinned) {
  const std::string computed = ComputeGolden();
  if (std::getenv("VELKORO_WRITE_LAW_GOLDEN")) {
    std::ofstream(kGoldenPath, std::ios::binary) << computed;
    GTEST_SKIP() << "wrote " << kGoldenPath;
  }
  std::ifstream file(kGoldenPath, std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << kGoldenPath;
  std::stringstream golden;
  golden << file.rdbuf();
  const std::vector<std::string> want = Lines(golden.str());
  const std::vector<std::string> got = Lines(computed);
  // A handful of differing lines is enough to find the fault; all of them would bury it.
  int shown = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 8; ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    if (w != g) {
      ADD_FAILURE() << "line " << i + 1 << ": pinned '" << w << "', computed '" << g << "'";
      ++shown;
    }
  }
  EXPECT_EQ(want.size(), got.size());
}

// The year computation is the twelve months at once: for every year of the date range, with
// the default inputs and the definition file's, the same entries in the same order, the same
// marks and the same conflict messages as the months computed one by one.
TEST(HolidayLawGolden, EveryYearIsItsTwelveMonths) {
  Inputs defaults;
  Inputs file;
  FillDefinitionFile(file);
  HolidayDays days;
  size_t messages = 0;
  for (Inputs* in : {&defaults, &file}) {
    for (int year = kMinDateYear; year <= kMaxDateYear; ++year) {
      in->messages.clear();
      std::string months;
      for (int month = 1; month <= 12; ++month) {
        for (const HolidayEntry& e : MonthHolidaysByLaw(CalendarMonth(year, month), in->inputs)) {
          months += ShortDateText(ToSerial(e.date)) + "\t" + e.text + "\n";
        }
      }
      const std::vector<std::string> month_messages = std::move(in->messages);
      in->messages.clear();
      YearHolidaysByLaw(std::chrono::year{year}, in->inputs, days);
      std::string whole;
      for (const HolidayDay& d : days) {
        whole += ShortDateText(ToSerial(d.date)) + "\t" +
                 (d.derived ? MakeDerivedHolidayEntry(d.name) : std::string(d.name)) + "\n";
      }
      ASSERT_EQ(whole, months) << year << (in == &file ? " with the definition file" : "");
      ASSERT_EQ(in->messages, month_messages) << year;
      messages += month_messages.size();
    }
  }
  EXPECT_GT(messages, 0u);  // the file's clashing equinox days were compared too
}

}  // namespace
}  // namespace velkoro
