// The property pages driven end to end through the script host, as a form designer uses them.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "run_script.h"

namespace velkoro::script {
namespace {

using Lines = std::vector<std::string>;

// The newline that ends the text adds no empty last line, and empty text gives no lines; blank
// lines in between are kept.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What a script prints after creating and loading its control in a form designer on 15 May
// 2024 (after the setup lines), without the two events of the control's creation. The script
// sets the control's properties through the bag it loads, and reads them back from the bag it
// saves. The control loads with its own defaults unless the setup says otherwise.
Lines Designer(const std::string& statements, const std::string& setup = "",
               int exit_status = kScriptOk) {
  // The order matters: the host lines come before create, and the setup's bag lines before load,
  // which reads them. The pieces are joined as they stand, so a setup must end in a newline or its
  // last line would run into create.
  std::istringstream in("host usermode design\nhost today 2024/05/15\nhost defaults control\n" +
                        setup + "create\nload\n" + statements);
  std::ostringstream out, err;
  // A failed statement does not stop the script. Its error goes to the normal output among the
  // other lines, and only the exit status tells that something failed, so the error stream stays
  // empty even in tests that expect kScriptStatementFailed.
  EXPECT_EQ(RunScript(in, out, err), exit_status);
  EXPECT_EQ(err.str(), "");
  Lines lines = SplitLines(out.str());
  // The year and month in the events come from the host today line above; changing that date means
  // changing these two lines.
  const Lines creation = {"event BeforeCalMove(1, 2024, 5, 1, 2024, 5, False)",
                          "event AfterCalMove(1, 2024, 5, 1, 2024, 5)"};
  // The size is tested first because std::equal reads two elements of lines unchecked. ADD_FAILURE
  // is used since the ASSERT macros need a function that returns void; the unstripped lines go
  // back to the caller.
  if (lines.size() < 2 || !std::equal(creation.begin(), creation.end(), lines.begin())) {
    ADD_FAILURE() << "unexpected start:\n" << out.str();
    return lines;
  }
  return {lines.begin() + 2, lines.end()};
}

// The lines that start with one of the prefixes, in order.
Lines Only(const Lines& lines, const std::vector<std::string>& prefixes) {
  // The result follows the order of the output, not of the prefixes. A prefix can end in a space
  // to shut out longer names: "TxtHolyDay " leaves out TxtHolyDayName.
  Lines kept;
  for (const std::string& line : lines) {
    for (const std::string& prefix : prefixes) {
      if (line.starts_with(prefix)) {
        kept.push_back(line);
        // Without this a line that matches two prefixes would be kept twice.
        break;
      }
    }
  }
  return kept;
}

// Control 1 loads with Youbi 1 and SpanFore 24, control 2 keeps the defaults 0 and 60. With both
// selected the page shows 0 and 60, those of control 2. Only txtSpanPrev is edited, yet apply
// writes the whole page, so control 1 also loses its own Youbi and SpanFore and saves 0 and "60"
// beside the new "12".
TEST(PageStatements, TwoSelectedControlsShowTheLastAndApplyWritesBoth) {
  Lines lines = Designer(
      "create\n"  // control 2, with the values a new control starts with
      "page select 1 2\n"
      "page open General\n"
      "page show\n"
      "page set txtSpanPrev = \"12\"\n"
      "page apply\n"
      "save\n"  // the first control's values
      "page select 2\n"
      "page show\n",
      "bag Youbi = 1\nbag SpanFore = \"24\"\n");
  EXPECT_EQ(Only(lines, {"page ", "CmbYoubi", "txtSpanPrev", "txtSpanFore", "Youbi =", "Span"}),
            (Lines{
                "page \"全般\" changed=False loading=False focus=none",
                "CmbYoubi combo value=0 enabled=True visible=True items=[\"0 - 日・月・・・\", "
                "\"1 - Sun・Mon・・・\"]",
                "txtSpanPrev textbox value=\"60\" enabled=True visible=True",
                "txtSpanFore textbox value=\"60\" enabled=True visible=True",
                "Youbi = 0",  // the keys of the bag the script set come first
                "SpanFore = \"60\"",
                "SpanPrev = \"12\"",
                "page \"全般\" changed=False loading=False focus=txtSpanPrev",
                "CmbYoubi combo value=0 enabled=True visible=True items=[\"0 - 日・月・・・\", "
                "\"1 - Sun・Mon・・・\"]",
                "txtSpanPrev textbox value=\"12\" enabled=True visible=True",
                "txtSpanFore textbox value=\"60\" enabled=True visible=True",
            }));
  // Apply announces all seventeen properties of each control, the first control first.
  Lines announced = Only(lines, {"changed "});
  // Two controls times seventeen properties. The size is asserted, not expected, because the
  // indexes below would read past the end of a shorter list. Entry 16 closes the first control and
  // entry 17 starts the second with Reki again.
  ASSERT_EQ(announced.size(), 34u);
  EXPECT_EQ(announced[0], "changed Reki");
  EXPECT_EQ(announced[15], "changed DispTag");
  EXPECT_EQ(announced[16], "changed RokuyouRange");
  EXPECT_EQ(announced[17], "changed Reki");
}

// Follows txtDispTagLen through five page shows: 3 from the bag, 0 and hidden once the check box
// is cleared, 5 when it is checked again, then 0 but still visible after the text is set to
// nothing. Typing into the hidden box is the one failing statement, hence the exit status. The
// last typing goes to the end of txtSpanPrev: 60 shrinks to 6, then to nothing, and 7 is added.
TEST(PageStatements, TheTagLengthBoxAndTheNumberBoxesKeyFilter) {
  Lines lines = Designer(
      "page open General\n"
      "page show\n"
      "page click ChkDispTag\n"
      "page show\n"
      "page type txtDispTagLen \"1\"\n"
      "page click ChkDispTag\n"
      "page show\n"
      "page set txtDispTagLen = \"\"\n"
      "page show\n"
      "page type txtSpanPrev \"a-\\b\\b7x\"\n"
      "page show\n",
      "bag DispTag = 1\nbag DispTagLen = 3\n", kScriptStatementFailed);
  EXPECT_EQ(
      Only(lines, {"error", "txtDispTagLen", "lblDispTagLen", "txtSpanPrev"}),
      (Lines{
          "txtSpanPrev textbox value=\"60\" enabled=True visible=True",
          "txtDispTagLen textbox value=\"3\" enabled=True visible=True",
          "lblDispTagLen label caption=\"表示する先頭からの文字数\" enabled=True visible=True",
          // Cleared by hand: hidden, with no length.
          "txtSpanPrev textbox value=\"60\" enabled=True visible=True",
          "txtDispTagLen textbox value=\"0\" enabled=True visible=False",
          "lblDispTagLen label caption=\"表示する先頭からの文字数\" enabled=True visible=False",
          "error: txtDispTagLen is hidden",
          // Checked by hand: shown, offering five characters.
          "txtSpanPrev textbox value=\"60\" enabled=True visible=True",
          "txtDispTagLen textbox value=\"5\" enabled=True visible=True",
          "lblDispTagLen label caption=\"表示する先頭からの文字数\" enabled=True visible=True",
          "txtSpanPrev textbox value=\"60\" enabled=True visible=True",
          "txtDispTagLen textbox value=\"0\" enabled=True visible=True",
          "lblDispTagLen label caption=\"表示する先頭からの文字数\" enabled=True visible=True",
          // The letters and the minus are discarded; the backspaces take the 0 and the 6.
          "txtSpanPrev textbox value=\"7\" enabled=True visible=True",
          "txtDispTagLen textbox value=\"0\" enabled=True visible=True",
          "lblDispTagLen label caption=\"表示する先頭からの文字数\" enabled=True visible=True",
      }));
}

// Walks CmdUpd, CmdDel and cmdReset through refusal and consent. The entry typed as 9-3-2 is
// matched in its canonical form 09-3-2, so the page offers a change of the existing holiday
// instead of an addition. Declining keeps the typed text, which is why the next click can ask the
// same question without retyping; after a yes the boxes are empty, so the next typing starts
// afresh. A host answer holds until the next one.
TEST(PageStatements, EveryMessageOfTheHolidayPageWithItsAnswers) {
  Lines lines = Designer(
      "page open Holidays\n"
      "page type TxtHolyDay \"2/30\"\n"
      "page type TxtHolyDayName \"x\"\n"
      "page click CmdUpd\n"
      "page set TxtHolyDayName = \"\"\n"
      "page click CmdUpd\n"
      "page set TxtHolyDay = \"1/5\"\n"
      "page set TxtHolyDayName = \"松,竹\"\n"
      "page click CmdUpd\n"
      "page set TxtHolyDayName = \"小正月\"\n"
      "host answer no\n"
      "page click CmdUpd\n"
      "page show\n"
      "host answer yes\n"
      "page click CmdUpd\n"
      "page type TxtHolyDay \"9-3-2\"\n"
      "page type TxtHolyDayName \"老人の日\"\n"
      "host answer no\n"
      "page click CmdUpd\n"
      "host answer yes\n"
      "page click CmdUpd\n"
      "page select-line LstHolyday 0\n"
      "host answer no\n"
      "page click CmdDel\n"
      "host answer yes\n"
      "page click CmdDel\n"
      "page type TxtHolyDayName \"!\"\n"
      "host answer no\n"
      "page click cmdReset\n"
      "page show\n",
      "bag HolyDay = \"01/01:元旦,09-3-2:敬老の日\"\n");
  EXPECT_EQ(Only(lines, {"msgbox", "TxtHolyDay ", "LstHolyday", "page "}),
            (Lines{
                "msgbox \"祝祭日の形式に誤りがあります。\" title=\"祝祭日の指定\" buttons=OK "
                "icon=warning -> ok",
                "msgbox \"祝祭日、名称を入力してください。\" title=\"祝祭日の指定\" buttons=OK "
                "icon=warning -> ok",
                "msgbox \"祝祭日の名称に「,」は使用できません。\" title=\"祝祭日の指定\" "
                "buttons=OK icon=warning -> ok",
                "msgbox \"追加します。'01/05' 小正月\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> no",
                // The spec box holds the canonical form; nothing was added.
                "page \"祝祭日\" changed=False loading=False focus=CmdUpd",
                "LstHolyday listbox value=-1 enabled=True visible=True items=[\"01/01:元旦\", "
                "\"09-3-2:敬老の日\"]",
                "TxtHolyDay textbox value=\"01/05\" enabled=True visible=True",
                "msgbox \"追加します。'01/05' 小正月\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> yes",
                "msgbox \"変更します。'09-3-2' 敬老の日 → 老人の日\" title=\"祝祭日の設定\" "
                "buttons=YESNO icon=none -> no",
                "msgbox \"変更します。'09-3-2' 敬老の日 → 老人の日\" title=\"祝祭日の設定\" "
                "buttons=YESNO icon=none -> yes",
                "msgbox \"01/01:元旦 を削除します\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> no",
                "msgbox \"01/01:元旦 を削除します\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> yes",
                "msgbox \"祝祭日を規定の設定に戻します。!\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> no",
                "page \"祝祭日\" changed=True loading=False focus=cmdReset",
                "LstHolyday listbox value=-1 enabled=True visible=True items=[\"09-3-2:老人の日\", "
                "\"01/05:小正月\"]",
                "TxtHolyDay textbox value=\"\" enabled=True visible=True",
            }));
}

// The reset leaves changed and loading both True, and the first apply clears only changed. The
// second apply still writes the new 07/07 entry although the page shows changed=False: the saved
// HolyDay has the thirteen defaults followed by it. The last click turns holidays off again, which
// disables the name box.
TEST(PageStatements, ResetRestoresTheDefaultsAndLeavesThePageLoading) {
  Lines lines = Designer(
      "page open Holidays\n"
      "page click cmdReset\n"  // disabled while holidays are off
      "page click ChkUseHolyDay\n"
      "page type TxtHolyDayName \"x\"\n"
      "page click cmdReset\n"
      "page show\n"
      "page apply\n"
      "page type TxtHolyDay \"7/7\"\n"
      "page type TxtHolyDayName \"七夕\"\n"
      "page click CmdUpd\n"
      "page show\n"
      "page apply\n"
      "save\n"
      "page open Holidays\n"
      "page click ChkUseHolyDay\n"
      "page show\n",
      "bag HolyDay = \"\"\nbag UseHolyDay = 0\n", kScriptStatementFailed);
  EXPECT_EQ(Only(lines, {"error", "msgbox", "page ", "TxtHolyDayName", "HolyDay ="}),
            (Lines{
                "error: cmdReset is disabled",
                "msgbox \"祝祭日を規定の設定に戻します。x\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> yes",
                "page \"祝祭日\" changed=True loading=True focus=cmdReset",
                "TxtHolyDayName textbox value=\"\" enabled=True visible=True",
                "msgbox \"追加します。'07/07' 七夕\" title=\"祝祭日の設定\" buttons=YESNO "
                "icon=none -> yes",
                // Added after the apply, yet not marked: the page still counts as loading.
                "page \"祝祭日\" changed=False loading=True focus=CmdUpd",
                "TxtHolyDayName textbox value=\"\" enabled=True visible=True",
                "HolyDay = "
                "\"01/01:元旦,01-2-2:成人の日,02/11:建国記念の日,04/29:昭和の日,05/03:憲法記念日,"
                "05/04:みどりの日,05/05:こどもの日,07-3-2:海の日,09-3-2:敬老の日,10-2-2:体育の日,"
                "11/03:文化の日,11/23:勤労感謝の日,12/23:天皇誕生日,07/07:七夕\"",
                // A fresh fill ends the loading state.
                "page \"祝祭日\" changed=True loading=False focus=ChkUseHolyDay",
                "TxtHolyDayName textbox value=\"\" enabled=False visible=True",
            }));
}

// A spec such as 05-2-1 reads as month, week and weekday with Sunday as 1, so the label says
// second Sunday of May; the typed x is dropped. With the name "x,y" in place, a bad date and then
// an empty one each bring their own message before the comma is mentioned, so those checks come
// first. No host answer is given before the first questions, and they are answered yes.
TEST(PageStatements, UserDatesFromTypingToAnEmptyList) {
  Lines lines = Designer(
      "page open UserDates\n"
      "page type TxtUserDay \"5-2-1x\"\n"
      "page lost-focus TxtUserDay\n"
      "page type TxtUserDayName \"母の日\"\n"
      "page show\n"
      "page click CmdUpd\n"
      "page type TxtUserDay \"12/24\"\n"
      "page type TxtUserDayName \"イブ\"\n"
      "page click CmdUpd\n"
      "page type TxtUserDay \"12/24\"\n"
      "page type TxtUserDayName \"聖夜\"\n"
      "page click CmdUpd\n"
      "page type TxtUserDay \"2/30\"\n"
      "page type TxtUserDayName \"x,y\"\n"
      "page click CmdUpd\n"
      "page set TxtUserDay = \"\"\n"
      "page click CmdUpd\n"
      "page set TxtUserDay = \"1/1\"\n"
      "page click CmdUpd\n"
      "page apply\n"
      "save\n"
      "page select-line LstUserDay 1\n"
      "host answer no\n"
      "page click CmdDel\n"
      "host answer yes\n"
      "page click CmdDel\n"
      "page select-line LstUserDay 0\n"
      "page click CmdDel\n"
      "page show\n"
      "page apply\n"
      "save\n");
  EXPECT_EQ(Only(lines, {"msgbox", "LblUserDay", "LstUserDay", "UserDate ="}),
            (Lines{
                "LstUserDay listbox value=-1 enabled=True visible=True items=[]",
                "LblUserDay label caption=\"5月の第2日曜日\" enabled=True visible=True",
                "msgbox \"追加します。'05-2-1' 母の日\" title=\"ﾕｰｻﾞｰ日付の設定\" buttons=YESNO "
                "icon=none -> yes",
                "msgbox \"追加します。'12/24' イブ\" title=\"ﾕｰｻﾞｰ日付の設定\" buttons=YESNO "
                "icon=none -> yes",
                "msgbox \"変更します。'12/24' イブ → 聖夜\" title=\"ﾕｰｻﾞｰ日付の設定\" "
                "buttons=YESNO icon=none -> yes",
                "msgbox \"ﾕｰｻﾞｰ日付の形式に誤りがあります。\" title=\"ﾕｰｻﾞｰ日付の指定\" "
                "buttons=OK icon=warning -> ok",
                "msgbox \"ﾕｰｻﾞｰ日付、名称を入力してください。\" title=\"ﾕｰｻﾞｰ日付の指定\" "
                "buttons=OK icon=warning -> ok",
                "msgbox \"ﾕｰｻﾞｰ日付の名称に「,」は使用できません。\" title=\"ﾕｰｻﾞｰ日付の指定\" "
                "buttons=OK icon=warning -> ok",
                "UserDate = \"05-2-1:母の日,12/24:聖夜\"",
                "msgbox \"12/24:聖夜 を削除します\" title=\"ﾕｰｻﾞｰ日付の設定\" buttons=YESNO "
                "icon=none -> no",
                "msgbox \"12/24:聖夜 を削除します\" title=\"ﾕｰｻﾞｰ日付の設定\" buttons=YESNO "
                "icon=none -> yes",
                "msgbox \"05-2-1:母の日 を削除します\" title=\"ﾕｰｻﾞｰ日付の設定\" buttons=YESNO "
                "icon=none -> yes",
                "LstUserDay listbox value=-1 enabled=True visible=True items=[]",
                "LblUserDay label caption=\"\" enabled=True visible=True",
                "UserDate = \"\"",
            }));
}

// The new user date 5/15 is the host's today, so it falls in the month the control opens on and
// CurUserDays finds it. The save must come before the second load, which reads the bag again, now
// in run mode.
TEST(PageStatements, ABagEditedOnThePagesLoadsWithTheNewValues) {
  Lines lines = Designer(
      "page open General\n"
      "page set cmbReki = 1\n"
      "page apply\n"
      "page open UserDates\n"
      "page type TxtUserDay \"5/15\"\n"
      "page type TxtUserDayName \"創立記念日\"\n"
      "page click CmdUpd\n"
      "page apply\n"
      "save\n"
      "host usermode run\n"
      "load\n"
      "get CurUserDaysCount\n"
      "get CurUserDays(0)\n"
      "get CurPageInfo\n"
      "show combo\n");
  EXPECT_EQ(Only(lines, {"Reki", "UserDate", "= ", "60 "}),
            (Lines{
                "Reki = 1",
                "UserDate = \"05/15:創立記念日\"",
                "= 1",
                "= {UserDate=#2024/05/15#, UserDateTag=\"創立記念日\"}",
                "= {Page=61, Year=2024, Month=5, MLastDate=#2024/05/31#, DateCount=31, "
                "UruDoshi=True, FirstPage=False, LastPage=False}",
                // The page list reads in era years.
                "60 \"令和06年05月\" 45413",
            }));
}

TEST(PageStatements, MistakesOfTheScriptAndErrorsOfThePages) {
  Lines lines = Designer(
      "page show\n"
      "page select 2\n"
      "create\n"
      "page select 2 2\n"
      "use 1\n"
      "set Youbi = 2\n"  // taken without a check at design time
      "page open General\n"
      "page open Holidays\n"
      "page click NoSuchControl\n"
      "page click Label2\n"
      "page type CmdUpd \"x\"\n"
      "page set TxtHolyDay = 5\n"
      "page set ChkUseHolyDay = \"1\"\n"
      "page set ChkUseHolyDay = 2\n"
      "page set CmdUpd = 1\n"
      "page select-line TxtHolyDay 0\n"
      "page select-line LstHolyday 13\n", "", kScriptStatementFailed);
  // The two forms differ in origin: "error:" is the script host refusing a statement, "error
  // 0x800A017C" is a page or its control refusing a value. The prefix "error" catches both, and
  // their order is that of the statements.
  EXPECT_EQ(Only(lines, {"error"}),
            (Lines{
                "error: no page is open; use page open",
                "error: no control 2; the script created 1",
                "error: control 2 is selected twice",
                "error 0x800A017C \"Invalid property value\"",  // the combo cannot show 2
                "error: the page 祝祭日 has no control NoSuchControl",
                "error: only a button or a check box can be clicked; Label2 is neither",
                "error: only a text box can be typed into; CmdUpd is none",
                "error: TxtHolyDay takes text in quotes",
                "error: ChkUseHolyDay takes a whole number",
                "error 0x800A017C \"Invalid property value\"",
                "error: CmdUpd is a button and takes no value",
                "error: TxtHolyDay has no lines",
                "error 0x800A017C \"Invalid property value\"",
            }));
}

}  // namespace
}  // namespace velkoro::script
