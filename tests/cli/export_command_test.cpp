// velkoro export: the control's calendar export, a CP932 file with CR LF line ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_fixture.h"
#include "platform/text_file.h"
#include "view/terminal_render.h"

namespace velkoro::test {
namespace {

namespace fs = std::filesystem;

const std::string kExportError = "error 9016: (Velkoroｴﾗｰ)  ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄでｴﾗｰが発生しました\n";
const std::string kBadArgument = "(Velkoroｴﾗｰ)  引数の値に誤りがあります";

// 20 to 23 September 2009 with a user date on the 20th (see the info test for the holidays and
// the Rokuyou).
const std::string kByDay =
    "日付,曜日,六曜,祝祭日,ユーザー指定日,タグ値\r\n"
    "2009/09/20,日,先負,,誕生日,\r\n"
    "2009/09/21,月,仏滅,敬老の日,,\r\n"
    "2009/09/22,火,大安,休日,,\r\n"
    "2009/09/23,水,赤口,秋分の日,,\r\n";
// The first two days of kByDay turned on their side: each header name leads its line, followed by
// one field per day. An empty field keeps its comma, so the user date of the 20th is followed by
// nothing for the 21st.
const std::string kByColumn =
    "日付,2009/09/20,2009/09/21\r\n"
    "曜日,日,月\r\n"
    "六曜,先負,仏滅\r\n"
    "祝祭日,,敬老の日\r\n"
    "ユーザー指定日,誕生日,\r\n"
    "タグ値,,\r\n";

class ExportTest : public CliTest {
 protected:
  // The file as text, once it is known to be CP932 rather than UTF-8.
  std::string ExportedText(const std::string& name) {
    const std::string bytes = ReadAll(dir_ / name);
    const std::string text = Cp932ToUtf8(bytes);
    // Plain ASCII or an empty file reads the same before and after conversion and would fail here.
    // The check does not stop the test, so the caller still gets the text to compare.
    EXPECT_NE(bytes, text) << name << " holds no CP932 text";
    return text;
  }
};

TEST_F(ExportTest, WritesOneLinePerDayOrOneLinePerColumn) {
  std::ofstream(dir_ / "bag.json") << R"({"UserDate": "09/20:誕生日"})";
  struct Case {
    Args args;
    std::string expected;
  };
  const Case cases[] = {
      {{"--props", "bag.json", "export", "2009-09-20", "2009-09-23", "out.csv"}, kByDay},
      {{"export", "2009/09/20", "2009/09/21", "out.csv", "--horizontal", "--set",
        "UserDate=09/20:誕生日"},
       kByColumn},
  };
  for (const Case& c : cases) {
    // Neither case passes --overwrite, so the file of the first would make the second fail with
    // status 1.
    fs::remove(dir_ / "out.csv");
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, 0) << Joined(c.args) << r.err;
    EXPECT_EQ(r.out, "") << Joined(c.args);
    EXPECT_EQ(ExportedText("out.csv"), c.expected) << Joined(c.args);
  }
}

TEST_F(ExportTest, AnEncodingBesideCp932WritesTheSameTextInUtf8) {
  // 𠮷 is no CP932 character: only UTF-8 keeps it.
  const Args span = {"--set",      "UserDate=09/20:誕生日,09/21:𠮷",
                     "export",     "2009-09-20",
                     "2009-09-23", "out.csv",
                     "--overwrite"};
  std::string expected = kByDay;
  // The user date is the field after the holiday, so the new name goes between the two commas and
  // the second still closes it before the empty tag value. Both find and size count UTF-8 bytes: 4
  // characters of 3 bytes and 2 commas, 14 in all.
  expected.replace(expected.find("敬老の日,,"), std::string("敬老の日,,").size(), "敬老の日,𠮷,");
  struct Case {
    Args encoding;
    std::string bytes;
  };
  // No flag and an explicit cp932 must give the same bytes. A CP932 case has to stay last, because
  // the check after the loop reads the file it leaves.
  const Case cases[] = {
      {{"--encoding", "utf-8"}, expected},
      {{"--encoding", "utf-8-bom"}, "\xEF\xBB\xBF" + expected},
      {{}, Utf8ToCp932(expected)},
      {{"--encoding", "cp932"}, Utf8ToCp932(expected)},
  };
  for (const Case& c : cases) {
    Args args = span;
    args.insert(args.end(), c.encoding.begin(), c.encoding.end());
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(ReadAll(dir_ / "out.csv"), c.bytes) << Joined(args);
  }
  // In CP932 the character becomes a question mark, alone in the user date field.
  EXPECT_NE(Cp932ToUtf8(ReadAll(dir_ / "out.csv")).find(",?,"), std::string::npos);

  Args latin = span;
  latin.insert(latin.end(), {"--encoding", "latin1"});
  RunResult r = Run(latin);
  // An unknown encoding name is a usage error, status 2, where a refused export ends with 1.
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_NE(r.err.find("latin1"), std::string::npos) << r.err;
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyWithOverwrite) {
  std::ofstream(dir_ / "out.csv", std::ios::binary) << "kept\r\n";
  const Args args = {"--set",  "UserDate=09/20:誕生日", "export", "2009-09-20", "2009-09-23",
                     "out.csv"};
  RunResult r = Run(args);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, kExportError + kBadArgument +
                       "(既にﾌｧｲﾙが存在します。'out.csv')\n"
                       "velkoro: out.csv exists: use --overwrite to replace it\n");
  EXPECT_EQ(ReadAll(dir_ / "out.csv"), "kept\r\n");

  Args overwrite = args;
  overwrite.push_back("--overwrite");
  r = Run(overwrite);
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(ExportedText("out.csv"), kByDay);
}

// A link is a name someone made, even when the file it names does not exist yet: without
// --overwrite neither the export nor a saved bag creates that file.
TEST_F(ExportTest, ADanglingLinkIsAnExistingName) {
  fs::create_symlink("nowhere.csv", dir_ / "d.csv");
  const Args exported = {"export", "2009-09-20", "2009-09-23", "d.csv"};
  const Args saved = {"props", "--save", "d.csv"};
  for (const Args& args : {exported, saved}) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 1) << Joined(args);
    EXPECT_NE(r.err.find("use --overwrite to replace it"), std::string::npos)
        << Joined(args) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "nowhere.csv")) << Joined(args);
  }
  Args overwrite = exported;
  overwrite.push_back("--overwrite");
  RunResult r = Run(overwrite);
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "d.csv"));
  EXPECT_NE(ReadAll(dir_ / "nowhere.csv"), "");
}

// A name the system cannot reach for another reason than a missing folder is reported in the
// system's own words.
TEST_F(ExportTest, ALoopOfLinksIsSaidToBeOne) {
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  RunResult r = Run({"export", "2009-09-20", "2009-09-23", "loop1", "--overwrite"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.err.find("velkoro: loop1: Too many levels of symbolic links: choose another name\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("does not exist"), std::string::npos) << r.err;
}

// A line too long for the width is cut, the prefix counted in: the reason at its end moves to
// a line of its own instead of being cut off.
TEST_F(ExportTest, ALongErrorKeepsItsReasonOnALineOfItsOwn) {
  const std::string name = std::string(200, 'a') + ".csv";
  std::ofstream(dir_ / name) << "kept";
  RunResult r = Run({"export", "2009-09-20", "2009-09-23", name});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.err.find("引数の値に誤りがあります\n(既にﾌｧｲﾙが存在します。'aaa"), std::string::npos)
      << r.err;
  for (const std::string& line : test::Lines(r.err)) {
    // The advice after the description, what to do, stays whole.
    if (!line.starts_with("velkoro: ")) {
      EXPECT_LE(TerminalWidth(line), 240u) << line;
    }
  }
}

// Standard output named as a file is written where the shell's redirection stands: what the
// shell wrote before stays, what it writes after follows, with or without --overwrite.
TEST_F(ExportTest, StandardOutputByNameIsWrittenAtItsPosition) {
  const std::string velkoro = test::ShellQuoted(VELKORO_CLI);
  const std::string bag = Run({"--set", "Reki=1", "props"}).out;
  ASSERT_NE(bag, "");
  const std::string day =
      "日付,曜日,六曜,祝祭日,ユーザー指定日,タグ値\r\n2009/09/20,日,先負,,,\r\n";
  const std::string one_day = " export 2009-09-20 2009-09-20 ";
  struct Case {
    std::string shell;
    std::string expected;
  };
  const Case cases[] = {
      {"echo KEEP > log; " + velkoro + " --set Reki=1 props --save /dev/stdout >> log",
       "KEEP\n" + bag},
      {"{ echo line1; " + velkoro + one_day + "/dev/stdout --encoding utf-8; echo after; } > log",
       "line1\n" + day + "after\n"},
      {"{ echo line1; " + velkoro + one_day +
           "/proc/self/fd/1 --overwrite --encoding utf-8; echo after; } > log",
       "line1\n" + day + "after\n"},
  };
  for (const Case& c : cases) {
    const std::string command = "cd " + test::ShellQuoted(dir_.string()) + " && " + c.shell;
    EXPECT_EQ(std::system(command.c_str()), 0) << c.shell;
    EXPECT_EQ(ReadAll(dir_ / "log"), c.expected) << c.shell;
  }
}

TEST_F(ExportTest, ASpanOrFileTheExportRefusesIsItsErrorAndWritesNothing) {
  struct Case {
    Args args;
    std::string inner;   // the description after the export's own line
    std::string advice;  // the line after it
  };
  const Case cases[] = {
      {{"export", "2009-09-23", "2009-09-22", "out.csv"},
       kBadArgument + "(出力期間指定誤り)",
       "FROM lies after TO: give the earlier day first"},
      {{"export", "2009-09-22", "2009-09-23", ""},
       kBadArgument + "(ﾌｧｲﾙ名が指定されていません)",
       "FILE is empty: give the name of the file to write"},
      // One line per column counts its fields in 16 bits: 32,767 days are one too many.
      {{"export", "1900-01-01", "1989-09-17", "out.csv", "--horizontal"},
       "Overflow",
       "--horizontal holds at most 32766 days: export a shorter span, or one line per day"},
      {{"export", "2009-09-22", "2009-09-23", "missing/out.csv"},
       "Path not found",
       "the folder of missing/out.csv does not exist: create it first or choose another one"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, 1) << Joined(c.args);
    EXPECT_EQ(r.out, "") << Joined(c.args);
    EXPECT_EQ(r.err, kExportError + c.inner + "\nvelkoro: " + c.advice + "\n") << Joined(c.args);
    EXPECT_FALSE(fs::exists(dir_ / "out.csv")) << Joined(c.args);
  }
}

}  // namespace
}  // namespace velkoro::test
