/*
 * Checks when an export becomes visible and which bytes it holds. Two fixed days go through
 * WriteDay into a writer told to expect two; the folder must stay empty until Commit, and the file
 * must then match byte for byte in either layout. A second test checks the day limit of the column
 * layout at its edge.
 */
#include "export/export_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/errors.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

// A file that cannot be opened reads as an empty string, so a missing export shows up as a
// mismatch.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The two days leave different fields empty, so both layouts must keep the separators of empty
// fields, also at the end of a line.
const ExportWriter::Fields kFirst = {"2027/01/01", "金", "赤口", "元日", "", ""};
const ExportWriter::Fields kSecond = {"2027/01/02", "土", "先勝", "", "bday", "x"};

TEST(ExportWriterTest, BothLayoutsShowNothingUntilCommittedThenTheWholeFile) {
  struct Case {
    ExportWriter::Layout layout;
    std::string expected;
  };
  for (const Case& k :
       {Case{ExportWriter::Layout::kByDay,
             "日付,曜日,六曜,祝祭日,ユーザー指定日,タグ値\r\n2027/01/01,金,赤口,元日,,\r\n"
             "2027/01/02,土,先勝,,bday,x\r\n"},
        Case{ExportWriter::Layout::kByColumn,
             "日付,2027/01/01,2027/01/02\r\n曜日,金,土\r\n六曜,赤口,先勝\r\n祝祭日,元日,\r\n"
             "ユーザー指定日,,bday\r\nタグ値,,x\r\n"}}) {
    const test::ScratchFolder folder("velkoro-writer");
    ExportWriter out(folder.PathOf("out.csv"), false, TextEncoding::kUtf8, k.layout, 2);
    out.WriteDay(kFirst);
    out.WriteDay(kSecond);
    EXPECT_EQ(folder.Entries(), std::set<std::string>{}) << "visible before Commit";
    out.Commit();
    EXPECT_EQ(Contents(folder.PathOf("out.csv")), k.expected);
  }
}

TEST(ExportWriterTest, MoreDaysThanAColumnCountsAreRefusedBeforeAnythingIsWritten) {
  const test::ScratchFolder folder("velkoro-writer");
  EXPECT_THROW(ExportWriter(folder.PathOf("out.csv"), false, TextEncoding::kCp932,
                            ExportWriter::Layout::kByColumn, ExportWriter::kMaxDaysByColumn + 1),
               AutomationError);
  // Exactly the limit is accepted. This temporary is destroyed at once without Commit, so ok.csv
  // must not appear either.
  ExportWriter(folder.PathOf("ok.csv"), false, TextEncoding::kCp932,
               ExportWriter::Layout::kByColumn, ExportWriter::kMaxDaysByColumn);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{});
}

}  // namespace
}  // namespace velkoro
