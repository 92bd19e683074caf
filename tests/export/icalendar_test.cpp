// The iCalendar formatter: folding and escaping by the octet, and a file a real parser (Debian's
// python3-icalendar) reads back event for event.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "export/icalendar.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

TEST(CalendarFileText, FoldsAt75OctetsWithoutSplittingACharacter) {
  const std::string ascii(200, 'a');
  const std::string folded = FoldedLine(ascii);
  // The 75 octets exclude the line break, which ends at octet 77; the continuation then starts
  // with one space.
  EXPECT_EQ(folded.substr(0, 77), std::string(75, 'a') + "\r\n");
  EXPECT_EQ(folded.substr(77, 1), " ");
  // 年 is three octets: 25 of them fill the first line exactly, the 26th moves on whole.
  std::string kanji;
  for (int i = 0; i < 40; ++i) kanji += "年";
  const std::string folded_kanji = FoldedLine("S:" + kanji);
  const size_t first_break = folded_kanji.find("\r\n");
  // "S:" takes two octets, so 24 characters of three bring the line to 74; one more would end at
  // 77, past the limit.
  EXPECT_EQ(first_break, 2u + 24 * 3);
  std::string unfolded;
  // Undoes the folding line by line. The leading space counts towards a line's 75 octets but is
  // skipped before the text is joined again.
  for (size_t at = 0; at < folded_kanji.size();) {
    size_t end = folded_kanji.find("\r\n", at);
    EXPECT_LE(end - at, 75u);
    unfolded += folded_kanji.substr(at, end - at);
    at = end + 2;
    if (at < folded_kanji.size()) {
      EXPECT_EQ(folded_kanji[at], ' ');
      ++at;
    }
  }
  EXPECT_EQ(unfolded, "S:" + kanji);
}

TEST(CalendarFileText, EscapesTextValues) {
  // CR LF and a lone LF each become one escaped \n, and a backslash is doubled.
  EXPECT_EQ(EscapeCalendarText("a,b;c\\d\r\ne\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
  EXPECT_EQ(CalendarStamp(0), "19700101T000000Z");
  EXPECT_EQ(CalendarStamp(1798761599), "20261231T235959Z");
}

// Standard error is merged into the result and a failing status is appended, so a broken reader
// shows its own message in the comparison. The number is the raw status of pclose: an exit code of
// 1 reads as 256.
std::string RunReader(const std::string& file) {
  const std::string command = "/usr/bin/python3 " VELKORO_SOURCE_DIR
                              "/tests/support/read_icalendar.py '" + file + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) out += "[exit " + std::to_string(status) + "]";
  return out;
}

TEST(CalendarFileText, ReadsBackThroughARealParserEventForEvent) {
  const CalendarFileHeader header{"会社カレンダー, 2027", CalendarStamp(1798761600)};
  // Long enough to be folded, with a comma and a semicolon to escape, so the parser has to undo
  // both.
  const std::string long_name =
      "創業記念日（本社・大阪支店・名古屋支店・福岡支店は休業; 東京支店は営業）, 全社";
  // The dates are out of order on purpose of the comparison: events must come back in the order
  // written. Each end is the following day, so 31 December ends in the next year.
  const DayEvent events[] = {
      {DateKey(chr::year{2027} / 1 / 1), "holiday", "元日"},
      {DateKey(chr::year{2026} / 12 / 31), "closed", "年末年始"},
      {DateKey(chr::year{2027} / 3 / 6), "userdate", long_name},
  };
  std::string text = CalendarFileStart(header);
  for (const DayEvent& e : events) text += CalendarFileEvent(e, header);
  text += CalendarFileEnd();
  const test::ScratchFolder folder("velkoro-ics");
  const std::string path = folder.PathOf("cal.ics");
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the reader starts.
  std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(RunReader(path),
            "2027-01-01\t2027-01-02\t20270101-holiday@velkoro\tholiday\t元日\n"
            "2026-12-31\t2027-01-01\t20261231-closed@velkoro\tclosed\t年末年始\n"
            "2027-03-06\t2027-03-07\t20270306-userdate@velkoro\tuserdate\t" + long_name + "\n");
}

}  // namespace
}  // namespace velkoro
