// --set takes a value only as the control would take it: anything it would refuse, or keep as
// something other than what was typed, ends the command before it runs.

#include <filesystem>
#include <string>

#include "cli/cli_fixture.h"

namespace velkoro {
namespace {

using testing::CliTest;
using testing::RunResult;

TEST_F(CliTest, SettingsTheControlWouldRefuseOrRetypeAreUsageErrorsAndNothingRuns) {
  struct Case {
    std::string setting, message;
  };
  const std::string colour =
      "FColorSunday takes an OLE colour: 0 to 16777215 (0x00BBGGRR), or 0x80000000 plus a "
      "system colour index 0 to 30 (0x8000000F)";
  const std::string rules =
      "UserDate takes rules spec:name joined by \",\", each spec mm/dd, mm-n-w or m-n-w";
  // The messages name the stage that refused the value: text that is no number, a number out of
  // range, or a value the control itself raised an error for, with its error number. True counts
  // as -1, which is why MultiSel=True is refused although MultiSel=1 is allowed. Date rules are
  // compared by meaning, so 1/5 and 01/05 clash.
  const Case cases[] = {
      {"Reki=9", "the control refuses it (error 9010); Reki takes 0 or 1 (True is -1)"},
      {"Reki=abc", "not a whole number; Reki takes 0 or 1 (True is -1)"},
      {"Reki=1 ", "spaces around the number; Reki takes 0 or 1 (True is -1)"},
      {"MultiSel=True", "the control refuses it (error 9010); MultiSel takes 0 or 1 (True is -1)"},
      {"FColorSunday=red", "not a number; " + colour},
      {"FColorSunday=-5", "the control refuses it (error 9010); " + colour},
      {"FirstYoubi=7",
       "out of range; FirstYoubi takes the weekday of the first column, 0 (Sunday) to 6 "
       "(Saturday)"},
      {"SpanPrev=abc", "not a whole number; SpanPrev takes a number of months from 0 to 32767"},
      {"SpanFore=-1", "out of range; SpanFore takes a number of months from 0 to 32767"},
      {"DispTagLen=70000",
       "the control refuses it (error 6); DispTagLen takes a whole number from 0 to 32767"},
      {"CalBorderStyle=7",
       "the control refuses it (error 9010); CalBorderStyle takes 0 or 1, as the control "
       "surface takes it"},
      {"UserDate=13/45:x", "'13/45' is no date rule; " + rules},
      {"UserDate=1/5:a,01/05:b", "'1/5' and '01/05' are the same rule; " + rules},
  };
  for (const Case& c : cases) {
    RunResult r = Run({"--set", c.setting, "props", "--save", "bag.json"});
    EXPECT_EQ(r.exit_status, 2) << c.setting;
    EXPECT_EQ(r.out, "") << c.setting;
    // Only the first line is compared; more text may follow it. Without a line break, find gives
    // npos and the whole text is compared.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "--set " + c.setting + ": " + c.message);
    // The command would have created this file, so its absence shows that the setting was refused
    // before the command ran.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bag.json")) << c.setting;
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
}  // namespace velkoro
