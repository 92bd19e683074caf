/*
 * Runs whole scripts as text through RunScript and compares the printed lines, the error stream
 * and the exit code with what is expected. RunText gives the raw result; Session builds on it for
 * tests that want a loaded control on a fixed day, and strips the event lines that creating and
 * loading print. Tests that look at creation, loading, host settings or syntax errors call RunText
 * themselves, because Session insists on its fixed start and on an empty error stream. Expected
 * texts are compared literally, so a change in the wording or format of the output shows up here.
 */
#include "run_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script_runner.h"
#include "support/scratch_folder.h"

namespace velkoro::script {
namespace {

// The two streams are kept apart because they mean different things: a statement that fails prints
// its error to out and the script goes on, while a syntax error goes to err and ends the run.
struct ScriptRun {
  int exit_code;
  std::string out;
  std::string err;
};

ScriptRun RunText(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  int code = RunScript(in, out, err);
  return {code, out.str(), err.str()};
}

// A final newline adds no empty last line, since getline finds nothing after it; back() is
// therefore the last line really printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The output of a script that first creates and loads the control on 15 May 2024 at run time
// (after the setup lines), without the lines creation and loading print.
std::vector<std::string> Session(const std::string& statements, const std::string& setup = "",
                                 int exit_status = kScriptOk) {
  // The setup goes before create, so that bag values and host settings are in place when the
  // control is made. The date is pinned because the pages depend on it: page 1 is May 2019, and 60
  // months later page 61 is May 2024.
  ScriptRun run = RunText("host today 2024/05/15\n" + setup + "create\nload\n" + statements);
  EXPECT_EQ(run.exit_code, exit_status);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  // Creation commits its one-month list, loading moves to page 61 of the 121-page list.
  const std::vector<std::string> start = {
      "event BeforeCalMove(1, 2024, 5, 1, 2024, 5, False)",
      "event AfterCalMove(1, 2024, 5, 1, 2024, 5)",
      "event BeforeCalMove(1, 2019, 5, 61, 2024, 5, False)",
      "event AfterCalMove(1, 2019, 5, 61, 2024, 5)",
  };
  // The size test must come first, as std::equal reads as many lines as start has. ADD_FAILURE is
  // used because the fatal ASSERT macros need a function returning void; the test goes on with the
  // unstripped lines.
  if (lines.size() < start.size() || !std::equal(start.begin(), start.end(), lines.begin())) {
    ADD_FAILURE() << "unexpected start:\n" << run.out;
    return lines;
  }
  // Signed ssize keeps the iterator arithmetic free of a signed and unsigned mix.
  return {lines.begin() + std::ssize(start), lines.end()};
}

using Expected = std::vector<std::string>;

// The host, bag and on statements work without a control and print nothing. The other five (get,
// click, show, save, resize) are each refused with the same line, which also shows that a failed
// statement does not stop the script.
TEST(RunScript, StatementsNeedingAControlAreRefusedBeforeCreate) {
  ScriptRun run = RunText(
      "host usermode run\nbag Reki = 1\non BeforeCalMove cancel\nget CalPageCount\nclick 1 1\n"
      "show grid\nsave\nresize 100 100\n");
  EXPECT_EQ(run.exit_code, kScriptStatementFailed);
  std::string refused;
  for (int i = 0; i < 5; ++i) refused += "error: no control; use create\n";
  EXPECT_EQ(run.out, refused);
  EXPECT_EQ(run.err, "");
}

// Every control lives until the script ends, so their number is bounded: the creates beyond
// the bound fail as statements, and the controls made go on working.
TEST(RunScript, ACreateBeyondTheBoundFailsAndTheControlsMadeStillRun) {
  std::string script;
  // Two creates too many, so that the refusal is seen to repeat and not just to happen once.
  for (size_t i = 0; i < ScriptRunner::kMaxControls + 2; ++i) script += "create\n";
  script += "use " + std::to_string(ScriptRunner::kMaxControls) + "\nget CalPageCount\n";
  ScriptRun run = RunText(script);
  EXPECT_EQ(run.exit_code, kScriptStatementFailed);
  const std::string refused = "error: a script may create at most " +
                              std::to_string(ScriptRunner::kMaxControls) +
                              " controls; drive those it made with use N\n";
  // The two refusals must be directly followed by the answer of the last control made. It was
  // never loaded, so it still holds its one-month list and reports 1 page. A failure prints only
  // the last 400 characters, as the creates before them fill the output with events.
  EXPECT_NE(run.out.find(refused + refused + "= 1\n"), std::string::npos)
      << run.out.substr(run.out.size() - std::min<size_t>(run.out.size(), 400));
  EXPECT_EQ(run.err, "");
}

TEST(RunScript, AMalformedLineEndsTheRunWithItsLineNumber) {
  ScriptRun run = RunText("# a comment\n\nget CalPageCount\ncall MoveNextCal,\nget CalPageCount\n");
  EXPECT_EQ(run.exit_code, kScriptSyntaxError);
  EXPECT_EQ(run.out, "error: no control; use create\n");  // line 5 never ran
  EXPECT_EQ(run.err, "syntax error at line 4: expected an argument after ',', found end of line\n");
}

TEST(RunScript, ControlsLoadTodaysCalendarUnlessTheHostGivesTheControlsDefaults) {
  const std::string read = "create\nload\nget HolidayLaw\nget RokuyouRange\n";
  // Each script ends in two get statements, so the last two lines are HolidayLaw and RokuyouRange
  // in that order, whatever events come before them.
  auto values = [](const ScriptRun& run) {
    auto lines = Lines(run.out);
    return std::vector<std::string>(lines.end() - 2, lines.end());
  };
  EXPECT_EQ(values(RunText(read)), (std::vector<std::string>{"= 1", "= 1"}));
  EXPECT_EQ(values(RunText("host defaults control\n" + read)),
            (std::vector<std::string>{"= 0", "= 0"}));
  // The later of two host defaults statements wins.
  EXPECT_EQ(values(RunText("host defaults control\nhost defaults host\n" + read)),
            (std::vector<std::string>{"= 1", "= 1"}));
  // The bag has the last word either way.
  EXPECT_EQ(values(RunText("bag HolidayLaw = 0\n" + read)),
            (std::vector<std::string>{"= 0", "= 1"}));
  // An unknown word is a syntax error, not a failed statement, and the message names the words
  // that are accepted.
  ScriptRun bad = RunText("host defaults today\n");
  EXPECT_EQ(bad.exit_code, kScriptSyntaxError);
  EXPECT_NE(bad.err.find("defaults control|host"), std::string::npos) << bad.err;
}

// The first six event arguments are the page, year and month left and those entered; the seventh,
// in BeforeCalMove, is Cancel, printed as the handler left it. The cancelled move therefore shows
// True, has no AfterCalMove and stays on page 61. A "do" handler runs after its event line is
// printed and already sees the new page 62. Combo entries count from 0, so pick 0 goes to page 1.
TEST(RunScript, MovesPrintTheirEventsAndHandlersActOnThem) {
  EXPECT_EQ(Session("get CalPageCount\n"
                    "on BeforeCalMove cancel\n"
                    "call MoveNextCal\n"
                    "get CurPageInfo\n"
                    "on BeforeCalMove off\n"
                    "on AfterCalMove do get CurPageInfo\n"
                    "press CmdFore\n"
                    "on AfterCalMove off\n"
                    "pick 0\n"),
            (Expected{
                "= 121",
                "event BeforeCalMove(61, 2024, 5, 62, 2024, 6, True)",
                "= {Page=61, Year=2024, Month=5, MLastDate=#2024/05/31#, DateCount=31, "
                "UruDoshi=True, FirstPage=False, LastPage=False}",
                "event BeforeCalMove(61, 2024, 5, 62, 2024, 6, False)",
                "event AfterCalMove(61, 2024, 5, 62, 2024, 6)",
                "= {Page=62, Year=2024, Month=6, MLastDate=#2024/06/30#, DateCount=30, "
                "UruDoshi=True, FirstPage=False, LastPage=False}",
                "event BeforeCalMove(62, 2024, 6, 1, 2019, 5, False)",
                "event AfterCalMove(62, 2024, 6, 1, 2019, 5)",
            }));
}

// In the first script the handler moves on again after each move: 1 to 2, then 2 to 3. On page 3,
// the last, MoveNextCal raises no event, which ends the chain without the nesting limit.
// RestrictPage itself prints no events.
TEST(RunScript, HandlersThatCallBackNestAndARunawayChainIsStopped) {
  EXPECT_EQ(Session("call RestrictPage 2024, 1, 2024, 3\n"
                    "on AfterCalMove do call MoveNextCal\n"
                    "call MoveNextCal\n"),
            (Expected{
                "event BeforeCalMove(1, 2024, 1, 2, 2024, 2, False)",
                "event AfterCalMove(1, 2024, 1, 2, 2024, 2)",
                "event BeforeCalMove(2, 2024, 2, 3, 2024, 3, False)",
                "event AfterCalMove(2, 2024, 2, 3, 2024, 3)",
            }));

  // Two handlers that undo each other's move would go on for ever.
  auto lines = Session(
      "call RestrictPage 2024, 1, 2024, 3\n"
      "on AfterCalMove do call MoveNextCal\n"
      "on AfterCalMove do call MovePrevCal\n"
      "call MoveNextCal\n"
      "on AfterCalMove off\n"
      "get CalPageCount\n");
  // The second "on ... do" adds a handler beside the first instead of replacing it; MovePrevCal
  // alone would stop at page 1. The limit is reported once for the whole chain, and Session's
  // check of the exit code shows that a skipped handler does not make the script fail.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "error: event handlers nest too deeply; AfterCalMove handler skipped"),
            1);
  // Once the handlers are off, the control still answers with its three pages, so the stopped
  // chain has not harmed it.
  EXPECT_EQ(lines.back(), "= 3");
}

// An error the control raises is a result worth printing, not a fault in the script. The next test
// exits with kScriptStatementFailed because it also has calls that do not fit the control's
// members.
TEST(RunScript, ErrorsOfTheControlAreOutcomesAndTheScriptExitsZero) {
  ScriptRun run = RunText("create\nload\ncall ymPage 2024, 13\ncall UruDoshi 1899\n");
  EXPECT_EQ(run.exit_code, kScriptOk) << run.out;
}

TEST(RunScript, ErrorsPrintTheirNumberAndDescription) {
  // The low half of the control's error code is the number CalError reports: 0x232B is 9003.
  // CalError keeps the last error until Reset clears it to 0. Member names are matched without
  // regard to case, as "get calerror" shows, and setting the read-only CalPageCount gets the same
  // answer as a member that does not exist.
  EXPECT_EQ(
      Session("call ymPage 2024, 13\n"
              "get CalError\n"
              "call Reset\n"
              "get calerror\n"
              "get MLastDate(2024, 2)\n"
              "call UruDoshi 1899\n"
              "call NoSuchMember\n"
              "call AddPage 2024\n"
              "call MoveNextCal 1\n"
              "call AddPage \"May\", 1\n"
              "set CalPageCount = 3\n", "", kScriptStatementFailed),
      (Expected{
          "error 0x8004232B \"(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2024,13 )\"",
          "= {Num=9003, Description=\"(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2024,13 )\"}",
          "= {Num=0, Description=\"\"}",
          "= #2024/02/29#",
          "error 0x80042332 \"(Velkoroｴﾗｰ)  引数の値に誤りがあります( 1899 ) /1900 "
          "年以降を指定して下さい\"",
          "error 0x800A01B6 \"Object doesn't support this property or method\"",
          "error 0x800A01C1 \"Argument not optional\"",
          "error 0x800A01C2 \"Wrong number of arguments or invalid property assignment\"",
          "error 0x800A000D \"Type mismatch\"",
          "error 0x800A01B6 \"Object doesn't support this property or method\"",
      }));
}

// Controls are numbered from 1 in the order of their creation, and create makes the new one
// current. The first script restricts control 1 to three pages while control 2, never loaded,
// keeps its single page, so the answers 3 and 1 tell which control replied.
TEST(RunScript, StatementsDriveTheControlCreatedLastOrTheOneUseChose) {
  EXPECT_EQ(Session("call RestrictPage 2024, 1, 2024, 3\n"
                    "create\n"
                    "get CalPageCount\n"
                    "use 1\n"
                    "get CalPageCount\n"
                    "use 2\n"
                    "get CalPageCount\n"
                    "use 3\n"
                    "use 0\n"
                    "get CalPageCount\n",
                    "", kScriptStatementFailed),
            (Expected{
                // The second control's creation commits its one-month list.
                "event BeforeCalMove(1, 2024, 5, 1, 2024, 5, False)",
                "event AfterCalMove(1, 2024, 5, 1, 2024, 5)",
                "= 1",
                "= 3",
                "= 1",
                "error: no control 3; the script created 2",
                "error: no control 0; the script created 2",
                "= 1",  // a refused use leaves the control as it was
            }));
  // A load after a second create loads the second control, not the first again.
  EXPECT_EQ(Session("create\nload\nget CalPageCount\nuse 1\ncall RestrictPage 2024, 1, 2024, 3\n"
                    "use 2\nget CalPageCount\n"),
            (Expected{
                "event BeforeCalMove(1, 2024, 5, 1, 2024, 5, False)",
                "event AfterCalMove(1, 2024, 5, 1, 2024, 5)",
                "event BeforeCalMove(1, 2019, 5, 61, 2024, 5, False)",
                "event AfterCalMove(1, 2019, 5, 61, 2024, 5)",
                "= 121",
                "= 121",
            }));
}

// The last two arguments of RestrictPage choose the month shown, here May: entry 1 of the combo,
// counted from 0, but page 2 in the events. Each combo line ends in the date serial of the month's
// first day: 45383 is 1 April 2024, and 30 days later 45413 is 1 May. On the last page only the
// forward buttons are disabled; all four stay visible.
TEST(RunScript, ShowsTheComboAndTheButtons) {
  EXPECT_EQ(Session("call RestrictPage 2024, 4, 2024, 6, 2024, 5\n"
                    "show combo\n"
                    "show buttons\n"
                    "press CmdLast\n"
                    "show buttons\n"),
            (Expected{
                "combo index=1 count=3",
                "0 \"  2024年04月\" 45383",
                "1 \"  2024年05月\" 45413",
                "2 \"  2024年06月\" 45444",
                "CmdFirst enabled=True visible=True",
                "CmdBack enabled=True visible=True",
                "CmdFore enabled=True visible=True",
                "CmdLast enabled=True visible=True",
                "event BeforeCalMove(2, 2024, 5, 3, 2024, 6, False)",
                "event AfterCalMove(2, 2024, 5, 3, 2024, 6)",
                "CmdFirst enabled=True visible=True",
                "CmdBack enabled=True visible=True",
                "CmdFore enabled=False visible=True",
                "CmdLast enabled=False visible=True",
            }));
}

TEST(RunScript, ShowsTheGridOfMay2024) {
  auto lines = Session("show grid\n");
  ASSERT_EQ(lines.size(), 8u);  // the current cell, then seven rows
  // Weekday labels on the button face, Sunday red and Saturday blue.
  EXPECT_EQ(lines[1],
            "\"日\" 000000FF/8000000F | \"月\" 00000000/8000000F | \"火\" 00000000/8000000F | "
            "\"水\" 00000000/8000000F | \"木\" 00000000/8000000F | \"金\" 00000000/8000000F | "
            "\"土\" 00FF0000/8000000F");
  // The 1st is a Wednesday; the 3rd and the 4th (a Saturday) are holidays, shown in red.
  EXPECT_EQ(lines[2],
            "\"\" 000000FF/00FFFFFF | \"\" 00000000/00FFFFFF | \"\" 00000000/00FFFFFF | "
            "\"1\" 00000000/00FFFFFF | \"2\" 00000000/00FFFFFF | \"3\" 000000FF/00FFFFFF | "
            "\"4\" 000000FF/00FFFFFF");
}

// The cell is the position divided by the cell size: 2500 / 480 gives column 5 and 400 / 319 gives
// row 1, while 100 / 319 gives row 0, the header. Row 1 ends on Saturday the 4th, so row 2 starts
// with the 5th and its column 1 is the 6th. An ordinary day such as the 7th must empty the
// tooltip.
TEST(RunScript, TooltipFollowsTheMouse) {
  // The grid is 3360 by 2235 twips: cells 480 wide and 319 high.
  EXPECT_EQ(Session("mouse 2500 400\n"  // row 1, column 5: the 3rd
                    "show tooltip\n"
                    "mouse 2500 100\n"  // the header row keeps the tooltip
                    "show tooltip\n"
                    "mouse 700 700\n"  // row 2, column 1: the 6th, a substitute holiday
                    "show tooltip\n"
                    "mouse 1000 700\n"  // the 7th
                    "show tooltip\n"),
            (Expected{"tooltip \"憲法記念日\"", "tooltip \"憲法記念日\"", "tooltip \"振替休日\"",
                      "tooltip \"\""}));
}

// Neighbouring buttons touch: 275 + 315 = 590 on the left and 2660 + 315 = 2975 on the right. All
// columns are equally wide, as are all rows, and seven of them fit inside the grid: 7 * 471 = 3297
// of 3362 and 7 * 312 = 2184 of 2209.
TEST(RunScript, ResizeLaysTheConstituentsOut) {
  EXPECT_EQ(Session("resize 3600 2820\nshow layout\n"),
            (Expected{
                "CmbSelMonth left=970 top=120 width=1620 height=315",
                "CmdFirst left=275 top=128 width=315 height=315",
                "CmdBack left=590 top=128 width=315 height=315",
                "CmdFore left=2660 top=128 width=315 height=315",
                "CmdLast left=2975 top=128 width=315 height=315",
                "GridCal left=109 top=485 width=3362 height=2209",
                "columns 471 471 471 471 471 471 471",
                "rows 312 312 312 312 312 312 312",
            }));
}

// Binary mode keeps the \r\n in the content as written on every platform. The stream is a
// temporary that closes at the end of its statement, so the file is complete before a script reads
// it.
std::string WriteFile(const test::ScratchFolder& folder, const std::string& name,
                      const std::string& content) {
  std::string path = folder.PathOf(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TEST(RunScript, MessageBoxesAndMultiLineDescriptionsPrintOnOneLine) {
  // A vernal equinox day from the definition file that falls on another holiday.
  const test::ScratchFolder folder("velkoro-script");
  std::string clash = WriteFile(folder, "script_vernal_clash.txt", "[VERNALEX]\r\n2024/03/20\r\n");
  // With the control's own defaults HolidayLaw is 0, so the HolyDay entry gives 20 March a holiday
  // for the file's equinox day to meet. The message box comes between the two move events: the
  // clash is reported, but the move to March, two pages back from 61, still completes.
  EXPECT_EQ(Session("call MoveDirectCal 2024, 3\n",
                    "host defaults control\nbag HolyDay = \"03/20:X\"\nbag DateDefFile = \"" + clash + "\"\n"),
            (Expected{
                "event BeforeCalMove(61, 2024, 5, 59, 2024, 3, False)",
                "msgbox \"日付定義ﾌｧｲﾙの春分の日 '2024/03/20' は 他の祝祭日と重複しています。\" "
                "title=\"Velkoroｺﾝﾄﾛｰﾙ\" buttons=OK icon=critical -> ok",
                "event AfterCalMove(61, 2024, 5, 59, 2024, 3)",
            }));

  std::string april = WriteFile(folder, "script_vernal_april.txt", "[VERNALEX]\r\n2024/04/20\r\n");
  // Here loading itself fails, so Session's fixed start would not match. The line break in the
  // description is printed as the characters \r\n, which keeps the error on one line.
  ScriptRun run = RunText("bag DateDefFile = \"" + april + "\"\ncreate\nload\n");
  EXPECT_EQ(Lines(run.out).back(),
            "error 0x80042336 \"(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの春分の日は３月のみ指定可能です\\r\\n"
            "(2024/04/20)\"");
}

TEST(RunScript, HostSettingsReachTheControl) {
  ScriptRun run = RunText(
      "host usermode design\nhost today 2030/01/10\ncreate\nload\nget CalPageCount\n"
      "get CurPageInfo\n");
  auto lines = Lines(run.out);
  // The checks below index from the end, so a shorter output must stop the test here.
  ASSERT_GE(lines.size(), 2u);
  // At design time the list holds the current month only.
  EXPECT_EQ(lines[lines.size() - 2], "= 1");
  EXPECT_EQ(lines.back(),
            "= {Page=1, Year=2030, Month=1, MLastDate=#2030/01/31#, DateCount=31, UruDoshi=False, "
            "FirstPage=False, LastPage=False}");
}

TEST(RunScript, SavePrintsTheBagInItsOrder) {
  ScriptRun run = RunText(
      "host today 2024/05/15\nbag Reki = 1\nbag Unknown = #2024/05/06#\ncreate\n"
      "load\nsave\n");
  auto lines = Lines(run.out);
  // The offsets below count from the end: save prints 40 lines, the script's two keys and the
  // control's 38, and the events of create and load come before them. A key added to or removed
  // from what the control saves shifts these offsets.
  ASSERT_GE(lines.size(), 41u);
  // Keys the script wrote come first; the control's keys follow in the order it saves them.
  const std::vector<std::string> head = {"Reki = 1", "Unknown = #2024/05/06#",
                                         "BackColor = -2147483633&",
                                         "YoubiBackColor = -2147483633&"};
  EXPECT_EQ(std::vector<std::string>(lines.end() - 40, lines.end() - 36), head);
  // The script host loads today's calendar where the bag is silent.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 10, lines.end() - 8),
            (std::vector<std::string>{"HolidayLaw = 1", "RokuyouRange = 1"}));
}

// The traditional calendar's notes are a method's result object, printed as every result object.
TEST(RunScript, KoyomiPrintsTheNotesOfTheDay) {
  // Both get and call print the result object, and a date may be given as a literal or as a
  // string. The two day names check each other: the dates are 2557 days apart, which is 37 more
  // than a multiple of 60, and 庚午, the 7th of the cycle of 60, plus 37 gives the 44th, 丁未.
  EXPECT_EQ(Session("get Koyomi(#2026/12/22#)\ncall Koyomi \"2033/12/22\"\n"),
            (Expected{
                "= {KoyomiDate=#2026/12/22#, Kyureki=\"11月14日\", KyurekiYear=2026, "
                "KyurekiMonth=11, KyurekiDay=14, blnUruZuki=False, Sekki=\"冬至\", Zassetsu=\"\", "
                "Kanshi=\"庚午\", YearKanshi=\"丙午\", MoonAge=13.1}",
                "= {KoyomiDate=#2033/12/22#, Kyureki=\"閏11月1日\", KyurekiYear=2033, "
                "KyurekiMonth=11, KyurekiDay=1, blnUruZuki=True, Sekki=\"\", Zassetsu=\"\", "
                "Kanshi=\"丁未\", YearKanshi=\"癸丑\", MoonAge=0.3}",
            }));
}

}  // namespace
}  // namespace velkoro::script

namespace velkoro::script {
namespace {

// 1 September 2009 is a Tuesday, so row 4 starts with the 20th and its column 1 is the 21st. The
// second click on that cell would deselect it; the handler cancels that, so no AfterOffDate
// follows and the date is still selected when AddOnDate replaces it. OnDays counts from 0. January
// 2010 is not in the one-month page list, so the last call raises an error, which still leaves the
// exit code at kScriptOk.
TEST(RunScript, ClicksSelectWithTheirEventsAndTheSelectionAnswersThroughTheRegistry) {
  EXPECT_EQ(Session("call RestrictPage 2009, 9, 2009, 9\n"
                    "click 4 1\n"
                    "get CurOnDate\n"
                    "on BeforeOffDate cancel\n"
                    "click 4 1\n"
                    "call AddOnDate #2009/09/30#, 255\n"
                    "get OnDaysCount\n"
                    "get OnDays(0)\n"
                    "call AddOnDate #2010/01/01#\n"),
            (Expected{
                // 21 September 2009: 敬老の日, day 3 of lunar month 8, (3 + 1) mod 6 = 4 仏滅.
                "event BeforeOnDate(#2009/09/21#, \"\", False, \"\", True, \"敬老の日\", False, 4, "
                "\"仏滅\", False)",
                "event AfterOnDate(#2009/09/21#, \"\", False, \"\", True, \"敬老の日\", False, 4, "
                "\"仏滅\", -2147483633&)",
                "= #2009/09/21#",
                "event BeforeOffDate(#2009/09/21#, \"\", False, \"\", True, \"敬老の日\", False, 4, "
                "\"仏滅\", True)",
                // Single selection: the added date replaces the clicked one without events.
                "= 1",
                "= {OnDate=#2009/09/30#}",
                "error 0x8004232C \"(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません( 2010/01/01 )\"",
            }));
}

}  // namespace
}  // namespace velkoro::script
