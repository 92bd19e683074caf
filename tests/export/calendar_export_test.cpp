/*
 * Exports short and long spans of days through CalExport and reads the CSV files back from a
 * scratch folder. Settings go into the host's bag first, then Loaded() gives the control, then
 * tags are registered and the export runs. LinesOf and FieldsOf undo the CP932 encoding and the
 * layout, so expected values can stand as plain UTF-8; Bytes serves where the raw encoding or an
 * untouched file matters. Later tests turn to refusals, links, permissions and devices, where the
 * state of the folder counts as much as the text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/control_fixture.h"
#include "platform/text_file.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

namespace fs = std::filesystem;
using test::BagKey;
using test::ControlTest;

// Outer part of an export error. The reason follows after the CR LF: either kBadValue with a
// detail in parentheses, or a plain description such as "Overflow".
const std::string kExportFailed = "(Velkoroｴﾗｰ)  ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄでｴﾗｰが発生しました\r\n";
const std::string kBadValue = "(Velkoroｴﾗｰ)  引数の値に誤りがあります";
// The six labels in field order. By day they form the first line; by column each label starts its
// own row.
const std::string kHeader = "日付,曜日,六曜,祝祭日,ユーザー指定日,タグ値";

// Gives the serial of midnight, so tests add a fraction for a time of day: + 0.5 is noon.
double Day(int year, int month, int day) {
  return ToSerial(DateKey(std::chrono::year{year} / month / day));
}

// Keeps empty parts, so n separators give n + 1 parts: "a,,b" gives "a", "" and "b". The separator
// must not be empty, or the search would stay at the same place forever.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos;) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

class CalendarExportTest : public ControlTest {
 protected:
  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }
  std::set<std::string> Entries() const { return dir_.Entries(); }
  // An unreadable file becomes "?", so a missing export shows up as a failed comparison instead of
  // an exception.
  static std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("?"); }
  // Binary mode keeps CR LF as given. The temporary stream closes at the end of the statement, so
  // the bytes are in the file before the export looks at it.
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The file's lines, decoded from CP932. Every line, the last one too, must end in CR LF.
  static std::vector<std::string> LinesOf(const std::string& path) {
    std::string text = Cp932ToUtf8(Bytes(path));
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
    std::vector<std::string> lines = Split(text, "\r\n");
    // Drops the empty part that Split leaves after the final CR LF; otherwise the line counts
    // would be one too high.
    lines.pop_back();
    return lines;
  }
  // Knows no quoting: a tag "a,b" would come back as two fields, so tests with such a tag compare
  // whole lines.
  static std::vector<std::string> FieldsOf(const std::string& line) { return Split(line, ","); }

  const test::ScratchFolder dir_{"velkoro-export"};
};

TEST_F(CalendarExportTest, OneDayGivesAHeaderAndOneLineOrSixLinesOfTwoFields) {
  host.bag().Set(BagKey("UserDate"), Variant("05/06:記念"));
  Velkoro& c = Loaded();
  c.RegDateTag(Day(2024, 5, 6), Variant("T1"));
  const std::string by_day = PathOf("v.csv"), by_column = PathOf("h.csv");
  // Leaves out the direction and the overwrite flag: the default layout is by day. The next call
  // asks for columns with a small "h".
  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), by_day);
  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), by_column, false, "h");
  // "日付,曜日," in CP932.
  EXPECT_TRUE(Bytes(by_day).starts_with("\x93\xFA\x95\x74,\x97\x6A\x93\xFA,"));
  EXPECT_EQ(LinesOf(by_day),
            (std::vector<std::string>{kHeader, "2024/05/06,月,赤口,振替休日,記念,T1"}));
  EXPECT_EQ(LinesOf(by_column),
            (std::vector<std::string>{"日付,2024/05/06", "曜日,月", "六曜,赤口", "祝祭日,振替休日",
                                      "ユーザー指定日,記念", "タグ値,T1"}));
  EXPECT_EQ(c.CalError()->Num(), 0);
}

TEST_F(CalendarExportTest, ALeapYearGivesThreeHundredAndSixtySevenLinesOrFields) {
  Velkoro& c = Loaded();
  const std::string by_day = PathOf("v.csv"), by_column = PathOf("h.csv");
  c.CalExport(Day(2024, 1, 1), Day(2024, 12, 31), by_day, false, "v");
  c.CalExport(Day(2024, 1, 1), Day(2024, 12, 31), by_column, false, "H");

  std::vector<std::string> lines = LinesOf(by_day);
  // 366 days and the header. The assertion also guards the fixed indexes below, and with the
  // header at 0 the index equals the day of the year.
  ASSERT_EQ(lines.size(), 367u);
  for (const std::string& line : lines) ASSERT_EQ(FieldsOf(line).size(), 6u) << line;
  EXPECT_EQ(FieldsOf(lines[1])[0], "2024/01/01");
  EXPECT_EQ(FieldsOf(lines[1])[3], "元旦");
  // 31 days of January and 29 of February make 60.
  EXPECT_EQ(FieldsOf(lines[60])[0], "2024/02/29");
  EXPECT_EQ(FieldsOf(lines[60])[1], "木");
  // The three closing commas stand for an empty holiday, user date and tag: empty fields keep
  // their place.
  EXPECT_EQ(lines[366], "2024/12/31,火,赤口,,,");

  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : LinesOf(by_column)) rows.push_back(FieldsOf(row));
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& row : rows) ASSERT_EQ(row.size(), 367u);
  // Column by column, the same values as the lines of the days, the labels first.
  for (size_t line = 0; line < lines.size(); ++line) {
    std::vector<std::string> fields = FieldsOf(lines[line]);
    for (size_t column = 0; column < 6; ++column) {
      // One file is the other transposed: the row is the field's number and the position in it is
      // the line's number.
      ASSERT_EQ(rows[column][line], fields[column]) << lines[line];
    }
  }
}

TEST_F(CalendarExportTest, ASpanOverTheYearEndNeedsNoPages) {
  host.bag().Set(BagKey("UserDate"), Variant("01/02:初荷"));
  Velkoro& c = Loaded();
  // The pages are held to May 2024 while the span runs from December to January, so the four days
  // must come out without a page showing them.
  c.RestrictPage(2024, 5, 2024, 5);
  c.RegDateTag(Day(2025, 1, 2), Variant("a,b"));  // the comma is written as it is
  const std::string path = PathOf("year_end.csv");
  // The Rokuyou follows from lunar month plus day, modulo 6. 2024/12/30 is day 30 of month 11: 41
  // leaves 5, 仏滅. The next day is day 1 of month 12: 13 leaves 1, 赤口.
  c.CalExport(Day(2024, 12, 30), Day(2025, 1, 2), path);
  // Lunar months start on 2024/12/01 (11) and 2024/12/31 (12).
  EXPECT_EQ(LinesOf(path), (std::vector<std::string>{
                               kHeader, "2024/12/30,月,仏滅,,,", "2024/12/31,火,赤口,,,",
                               "2025/01/01,水,先勝,元旦,,", "2025/01/02,木,友引,,初荷,a,b"}));
}

TEST_F(CalendarExportTest, TagsAreWrittenAsTextInCp932) {
  Velkoro& c = Loaded();
  c.RegDateTag(Day(2024, 5, 13), Variant(1.5));
  c.RegDateTag(Day(2024, 5, 14), Variant::Date(Day(2024, 1, 2)));
  c.RegDateTag(Day(2024, 5, 15), Variant(true));
  c.RegDateTag(Day(2024, 5, 16), Variant("ｱｲ"));
  c.RegDateTag(Day(2024, 5, 17), Variant("a😀b"));  // no CP932 character for it
  const std::string path = PathOf("tags.csv");
  c.CalExport(Day(2024, 5, 13), Day(2024, 5, 17), path);
  std::vector<std::string> tags;
  // The tag is the last field, which holds here because no tag has a comma. The header's label
  // comes along as the first entry.
  for (const std::string& line : LinesOf(path)) tags.push_back(FieldsOf(line).back());
  EXPECT_EQ(tags, (std::vector<std::string>{"タグ値", "1.5", "2024/01/02", "True", "ｱｲ", "a?b"}));
  // Half-width katakana are single bytes in CP932.
  EXPECT_NE(Bytes(path).find(",\xB1\xB2\r\n"), std::string::npos);
}

TEST_F(CalendarExportTest, RefusedArgumentsReportTheirReasonAndTouchNoFile) {
  Velkoro& c = Loaded();
  struct Case {
    double from, to;
    std::string path, direction, inner;
  };
  const double may1 = Day(2024, 5, 1);
  const std::string path = PathOf("out.csv");
  // The order of the checks shows in the first two cases: both also have the bad direction "X",
  // yet the missing name and then the reversed span are reported first.
  for (const Case& k : {
           Case{may1, may1, "", "X", kBadValue + "(ﾌｧｲﾙ名が指定されていません)"},
           Case{may1 + 1, may1, path, "X", kBadValue + "(出力期間指定誤り)"},
           // Compared with their times of day.
           Case{may1 + 0.5, may1 + 0.25, path, "V", kBadValue + "(出力期間指定誤り)"},
           Case{may1, may1, path, "X", kBadValue + "(出力方向 ' X')"},
           Case{may1, may1, path, "Vertical", kBadValue + "(出力方向 ' Vertical')"},
           Case{may1, may1, path, "", kBadValue + "(出力方向 ' ')"},
       }) {
    EXPECT_RAISES(c.CalExport(k.from, k.to, k.path, false, k.direction), ErrorCode::kExportFailed,
                  kExportFailed + k.inner);
    // The error is raised to the caller and also kept in CalError, with the same text in both.
    EXPECT_EQ(c.CalError()->Num(), 9016);
    EXPECT_EQ(c.CalError()->Description(), kExportFailed + k.inner);
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(CalendarExportTest, AnExistingFileIsReplacedOnlyWhenAskedTo) {
  Velkoro& c = Loaded();
  const std::string path = PathOf("out.csv");
  WriteBytes(path, "old");
  // Without the overwrite argument an existing file is refused, and the message names its path.
  EXPECT_RAISES(c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), path), ErrorCode::kExportFailed,
                kExportFailed + kBadValue + "(既にﾌｧｲﾙが存在します。'" + path + "')");
  EXPECT_EQ(Bytes(path), "old");

  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), path, true);
  EXPECT_EQ(LinesOf(path).size(), 2u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"out.csv"}));  // no temporary file left behind
}

TEST_F(CalendarExportTest, AFailedExportLeavesTheFileThatWasThereUntouched) {
  Velkoro& c = Loaded();
  const std::string kept = PathOf("kept.csv"), fresh = PathOf("fresh.csv");
  WriteBytes(kept, "precious\r\n");
  // The column layout counts at most 32,766 days.
  const double from = Day(2000, 1, 1), to = from + 32766;
  // Covers a file that exists and one that doesn't. Both ends count, so from to from + 32766 is
  // 32,767 days, one more than the layout takes.
  for (const std::string& path : {kept, fresh}) {
    EXPECT_RAISES(c.CalExport(from, to, path, true, "H"), ErrorCode::kExportFailed,
                  kExportFailed + "Overflow");
    EXPECT_EQ(c.CalError()->Num(), 9016);
  }
  EXPECT_EQ(Bytes(kept), "precious\r\n");
  EXPECT_EQ(Entries(), (std::set<std::string>{"kept.csv"}));

  c.CalExport(from, to - 1, fresh, false, "H");
  std::vector<std::string> rows = LinesOf(fresh);
  ASSERT_EQ(rows.size(), 6u);
  // 32,766 days and the label in front: the longest row that still goes through.
  EXPECT_EQ(FieldsOf(rows[0]).size(), 32767u);
  EXPECT_EQ(FieldsOf(rows[0]).back(), ShortDateText(to - 1));
}

TEST_F(CalendarExportTest, FileSystemFailuresAreReportedWithTheirOwnDescription) {
  Velkoro& c = Loaded();
  const std::string folder = PathOf("folder");
  fs::create_directory(folder);
  struct Case {
    std::string path, inner;
  };
  for (const Case& k : {Case{PathOf("missing/out.csv"), "Path not found"},
                        // A folder is no existing file, so only writing finds the fault.
                        Case{folder, "Permission denied"}}) {
    EXPECT_RAISES(c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), k.path), ErrorCode::kExportFailed,
                  kExportFailed + k.inner);
  }
  // Looks in both places where a leftover could lie: beside the folder and inside it.
  EXPECT_EQ(Entries(), (std::set<std::string>{"folder"}));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(CalendarExportTest, ALinkedTargetIsWrittenThroughAndTheLinkStays) {
  Velkoro& c = Loaded();
  const std::string target = PathOf("target.csv"), link = PathOf("link.csv");
  WriteBytes(target, "old");
  fs::create_symlink(target, link);
  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), link, true);
  // Asks about the link itself without following it. A new file moved over the link's name would
  // fail here, even with the right content.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(LinesOf(target).size(), 2u);
}

TEST_F(CalendarExportTest, ANewFileGetsThePermissionsOfTheUmask) {
  Velkoro& c = Loaded();
  // 0666 without the bits of 027 is 0640: read and write for the owner, read for the group. The
  // umask belongs to the whole process, so it is put back straight after the export.
  const mode_t previous = ::umask(027);
  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), PathOf("out.csv"));
  ::umask(previous);
  EXPECT_EQ(fs::status(PathOf("out.csv")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CalendarExportTest, AReplacedFileKeepsItsPermissions) {
  Velkoro& c = Loaded();
  const std::string path = PathOf("kept.csv");
  WriteBytes(path, "old");
  // 0604 is a mode a new file would hardly get by chance: the common umask 022 would give 0644.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 6), path, true);
  EXPECT_EQ(LinesOf(path).size(), 2u);
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(CalendarExportTest, ADeviceIsWrittenAndNeverReplaced) {
  Velkoro& c = Loaded();
  // Not an ordinary file, so no "already exists" refusal; and no file may take its place.
  c.CalExport(Day(2024, 5, 6), Day(2024, 5, 8), "/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(c.CalError()->Num(), 0);
}

TEST_F(CalendarExportTest, AFromDateWithATimeOfDayMovesEveryDayByThatTime) {
  Velkoro& c = Loaded();
  // Stored for 3 May at midnight, while the export asks for 3 May at noon. The written date shows
  // no time, so the empty tag field is the visible sign.
  c.RegDateTag(Day(2024, 5, 3), Variant("whole day"));
  const std::string path = PathOf("out.csv");
  // The third day, 5 May at noon, is later than the end.
  c.CalExport(Day(2024, 5, 3) + 0.5, Day(2024, 5, 5) + 0.25, path);
  // Holidays and tags are looked up by the exact date, so none is found.
  EXPECT_EQ(LinesOf(path),
            (std::vector<std::string>{kHeader, "2024/05/03,金,先負,,,", "2024/05/04,土,仏滅,,,"}));
}

// Every field of a day is the day's date information, whether the holidays come from the rules
// or from the law and with the Rokuyou of the built-in or of the computed lunar table.
TEST_F(CalendarExportTest, EveryDayCarriesItsDateInformation) {
  // Each pass fills the bag again before Loaded(), and writes a file of its own name because
  // overwriting isn't asked for.
  for (int16_t by_law : {int16_t{0}, int16_t{1}}) {
    host.bag().Set(BagKey("HolidayLaw"), Variant(by_law));
    host.bag().Set(BagKey("RokuyouRange"), Variant(by_law));
    host.bag().Set(BagKey("UserDate"), Variant("05/05:誕生日,12-4-1:第四日曜"));
    Velkoro& c = Loaded();
    c.RegDateTag(Day(2019, 5, 1), Variant("令和"));
    c.RegDateTag(Day(2020, 7, 24), Variant(int32_t{2020}));
    const std::string path = PathOf("info_" + std::to_string(by_law) + ".csv");
    const double from = Day(2018, 12, 1), to = Day(2021, 1, 31);
    c.CalExport(from, to, path);
    const std::vector<std::string> lines = LinesOf(path);
    // The difference leaves out one of the two end days, and the header adds a line, hence + 2:
    // 792 + 2 = 794 lines for 793 days.
    ASSERT_EQ(lines.size(), static_cast<size_t>(to - from + 2));
    for (size_t n = 1; n < lines.size(); ++n) {
      const double day = from + static_cast<double>(n - 1);
      auto info = c.DateInfo(day);
      // The expected line is built from DateInfo, so this proves that the export and DateInfo
      // agree, not that either matches a calendar.
      const std::string want = FormatDate(day, "yyyy/mm/dd") + "," + FormatDate(day, "aaa") + "," +
                               info->RokuyouName() + "," + info->TagHolyDay().ToText() + "," +
                               info->TagUserDate().ToText() + "," + info->Tag().ToText();
      ASSERT_EQ(lines[n], want) << "HolidayLaw " << by_law;
    }
  }
}

TEST_F(CalendarExportTest, EachDayAsksForItsDateInformationOncePerColumn) {
  const fs::path definitions = dir_.path() / "DateDef.TXT";
  WriteBytes(definitions.string(), Utf8ToCp932("[VERNALEX]\r\n2010/03/21\r\n"));
  host.bag().Set(BagKey("DateDefFile"), Variant(definitions.string()));
  host.bag().Set(BagKey("HolyDay"), Variant("03/21:重複"));
  Velkoro& c = Loaded();
  // The fixed equinox day clashes with another holiday: each computation of March 2010 says so.
  const size_t shown = host.messages().size();
  c.CalExport(Day(2010, 3, 21), Day(2010, 3, 21), PathOf("out.csv"));
  // Four of the six columns need the date information: Rokuyou, holiday, user date and tag. Date
  // and weekday follow from the date itself. Counting from the messages already shown keeps
  // earlier ones out of the sum.
  EXPECT_EQ(host.messages().size(), shown + 4);
}

}  // namespace
}  // namespace velkoro
