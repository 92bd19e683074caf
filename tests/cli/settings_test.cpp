// --set takes a value only as the control would take it: anything it would refuse, or keep as
// something other than what was typed, ends the command before it runs.

#include <filesystem>
#include <string>

#include "cli/cli_fixture.h"

namespace velkoro::test {
namespace {

// Each message echoes the setting as it was typed, under the name typed (a bag key, any letter
// case), and says once what the property accepts.
TEST_F(CliTest, SettingsTheControlWouldRefuseOrRetypeAreUsageErrorsAndNothingRuns) {
  struct Case {
    std::string setting, message;
  };
  const std::string colour =
      " takes an OLE colour: 0 to 16777215 (0x00BBGGRR), or 0x80000000 plus a system colour "
      "index 0 to 30 (0x8000000F)";
  const std::string rules =
      "UserDate takes rules spec:name joined by \",\", each spec mm/dd, mm-n-w or m-n-w";
  const Case cases[] = {
      {"Reki=9", "out of range; Reki takes 0 or 1"},
      {"Reki=-1", "out of range; Reki takes 0 or 1"},
      {"reki=abc", "not a whole number; reki takes 0 or 1"},
      {"Reki=1 ", "spaces around the number; Reki takes 0 or 1"},
      {"MultiSel=True", "True counts as -1; MultiSel takes 0 or 1"},
      {"FColorSunday=red", "not a number; FColorSunday" + colour},
      {"FColorSunday=-5", "no OLE colour; FColorSunday" + colour},
      {"SundayColor=0xFFFFFFFF", "no OLE colour; SundayColor" + colour},
      {"SundayColor=0x8000001F", "no OLE colour; SundayColor" + colour},
      {"SundayColor=99999999999", "beyond the 32 bits of a colour; SundayColor" + colour},
      {"SundayColor=0x1FFFFFFFF", "beyond the 32 bits of a colour; SundayColor" + colour},
      {"FirstYoubi=7", "out of range; FirstYoubi takes 0 to 6"},
      {"SpanPrev=abc", "not a whole number; SpanPrev takes a number of months from 0 to 32767"},
      {"SpanFore=-1", "out of range; SpanFore takes a number of months from 0 to 32767"},
      {"DispTagLen=70000", "out of range; DispTagLen takes a number of characters from 0 to 32767"},
      {"CalBorderStyle=7", "out of range; CalBorderStyle takes 0 or 1"},
      {"UserDate=13/45:x", "'13/45' is no date rule; " + rules},
      {"UserDate=1/5:a,01/05:b", "'1/5' and '01/05' are the same rule; " + rules},
  };
  for (const Case& c : cases) {
    RunResult r = Run({"--set", c.setting, "props", "--save", "bag.json"});
    EXPECT_EQ(r.exit_status, 2) << c.setting;
    EXPECT_EQ(r.out, "") << c.setting;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "--set " + c.setting + ": " + c.message);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bag.json")) << c.setting;
  }
}

// The edges of each domain are taken, in the forms people write them.
TEST_F(CliTest, SettingsAtTheEdgesOfWhatAPropertyTakesAreSaved) {
  for (const std::string setting :
       {"Reki=1", "FirstYoubi=6", "SpanPrev=0", "DispTagLen=32767", "SundayColor=0x8000001E",
        "FColorSunday=16777215", "FColorSunday=2147483663", "MultiSel=False"}) {
    RunResult r = Run({"--set", setting, "props", "--save", "bag.json", "--overwrite"});
    EXPECT_EQ(r.exit_status, 0) << setting << ": " << r.err;
  }
}

TEST_F(CliTest, ALongLineOfADescriptionIsCutForTheTerminal) {
  std::string wide;
  for (int i = 0; i < 50000; ++i) wide += "祝";
  std::string wide_cut;
  for (int i = 0; i < 119; ++i) wide_cut += "祝";  // two columns each
  struct Case {
    std::string line, shown;
  };
  // 240 columns off a terminal, the last one for the ellipsis.
  for (const Case& c : {Case{std::string(100000, '9'), "(" + std::string(238, '9') + "…"},
                        Case{wide, "(" + wide_cut + "…"}}) {
    // A line that is no date in this section makes the control fail with error 9012 and quote the
    // line in its description, which is how the long text reaches the terminal.
    WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", c.line});
    RunResult r = Run({"holidays"});
    EXPECT_EQ(r.exit_status, 1);
    const std::string first =
        "error 9012: (Velkoroｴﾗｰ)  ﾃｷｽﾄﾌｧｲﾙの日付定義の書式に誤りがあります\n";
    // This has to stop the test on failure: the code below takes the second line of the message
    // from the offset first.size(), which is only meaningful if the first line matched.
    ASSERT_EQ(r.err.substr(0, first.size()), first);
    const size_t end = r.err.find('\n', first.size());
    EXPECT_EQ(r.err.substr(first.size(), end - first.size()), c.shown);
  }
}

}  // namespace
}  // namespace velkoro::test
