// What the holiday and the user-date pages share: the list, the spec and name boxes, 登録 and
// 削除 with their messages. Each test runs on both pages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "propertypages/holiday_page.h"
#include "propertypages/page_fixture.h"
#include "propertypages/user_date_page.h"

namespace velkoro {
namespace {

using Shown = HeadlessHost::ShownMessage;

// The parts in which the two pages differ: how the page is made, its property, its control names
// and its message texts. Both constants below fill the fields by position, so a field added or
// moved here must be added or moved in both, or a text silently lands in the wrong one.
struct ListPage {
  std::string label;  // names the test case
  std::function<std::unique_ptr<PropertyPage>(PropertyPageSite&)> make;
  std::string property;
  std::string list, spec, spec_text, name;  // control names
  std::string missing, bad_form, comma_in_name;
  std::string warning_title, confirm_title;
};

const ListPage kHolidayPage = {
    "Holidays",
    [](PropertyPageSite& site) { return std::make_unique<VelkoroPp2>(site); },
    "HolyDay",
    "LstHolyday",
    "TxtHolyDay",
    "LblHolyday",
    "TxtHolyDayName",
    "祝祭日、名称を入力してください。",
    "祝祭日の形式に誤りがあります。",
    "祝祭日の名称に「,」は使用できません。",
    "祝祭日の指定",
    "祝祭日の設定",
};

const ListPage kUserDatePage = {
    "UserDates",
    [](PropertyPageSite& site) { return std::make_unique<VelkoroPp3>(site); },
    "UserDate",
    "LstUserDay",
    "TxtUserDay",
    "LblUserDay",
    "TxtUserDayName",
    "ﾕｰｻﾞｰ日付、名称を入力してください。",
    "ﾕｰｻﾞｰ日付の形式に誤りがあります。",
    "ﾕｰｻﾞｰ日付の名称に「,」は使用できません。",
    "ﾕｰｻﾞｰ日付の指定",
    "ﾕｰｻﾞｰ日付の設定",
};

// Two entries, the second a weekday rule.
constexpr std::string_view kTwoEntries = "01/01:元旦,09-3-2:敬老の日";

// Names the page in a test's name and in a failure, instead of dumping the bytes of the struct.
void PrintTo(const ListPage& page, std::ostream* os) {
  *os << page.label;
}

// Runs one page against controls on the fixture's site. The tests hold either page as a plain
// PropertyPage, so they find its controls by the names in P().
class DefinitionListPageTest : public test::PageTest,
                               public ::testing::WithParamInterface<ListPage> {
 protected:
  // The fixture's control holds the two entries, and the page shows them.
  Velkoro& Opened(std::string_view definition_list = kTwoEntries) {
    // The property has to hold the entries before SelectionChanged, which fills the page from the
    // selected control.
    Velkoro& c = Designed();
    c.SetProperty(P().property, Variant(definition_list));
    page = P().make(site);
    page->SelectionChanged();
    return c;
  }

  const ListPage& P() const { return GetParam(); }
  template <typename T>
  T& Get(const std::string& name) {
    // The cast gives null for an unknown name and for a control of another type; throwing reports
    // the name instead of dereferencing null.
    auto* found = dynamic_cast<T*>(page->FindControl(name));
    if (!found) throw std::logic_error("no such control: " + name);
    return *found;
  }
  PageListControl& List() { return Get<PageListControl>(P().list); }
  PageTextBox& Spec() { return Get<PageTextBox>(P().spec); }
  PageTextBox& Name() { return Get<PageTextBox>(P().name); }
  PageLabel& SpecText() { return Get<PageLabel>(P().spec_text); }

  // Enters a spec and a name as the designer types them and presses 登録.
  void Register(const std::string& spec, const std::string& name) {
    page->Enter(Spec(), spec);
    page->Enter(Name(), name);
    ClickOn(*page, "CmdUpd");
  }
  // The empty last value is not compared: ExpectMessage checks the answer against its own
  // argument.
  Shown Question(const std::string& text) const {
    return {text, MessageButtons::kYesNo, MessageIcon::kNone, P().confirm_title, {}};
  }
  // The one message shown since the last look, with the answer it got.
  void ExpectMessage(const Shown& expected, MessageAnswer answer) {
    auto shown = NewMessages();
    // A wrong count leaves only this helper, not the calling test. Stopping here keeps shown[0]
    // from being read when no message came.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, expected.text);
    EXPECT_EQ(shown[0].buttons, expected.buttons);
    EXPECT_EQ(shown[0].icon, expected.icon);
    EXPECT_EQ(shown[0].title, expected.title);
    EXPECT_EQ(shown[0].answer, answer);
  }

  // Null until Opened() makes the page, so a test has to call that before it touches a control.
  std::unique_ptr<PropertyPage> page;
};

TEST_P(DefinitionListPageTest, FillListsTheNonEmptyEntriesOfTheLastSelectedControl) {
  // Splitting at the commas gives five pieces, three of them empty, so two lines remain. The
  // second colon of the last entry stays in its line.
  Opened(",01/01:元旦,,12/24:イブ:前夜,");
  EXPECT_EQ(List().Items(), (std::vector<std::string>{"01/01:元旦", "12/24:イブ:前夜"}));
  // The control selected last decides what is shown; its entries replace the earlier lines rather
  // than joining them.
  Velkoro& second = AlsoSelected();
  second.SetProperty(P().property, "05/05:こどもの日");
  page->SelectionChanged();
  EXPECT_EQ(List().Items(), (std::vector<std::string>{"05/05:こどもの日"}));
  EXPECT_FALSE(page->Changed());
}

TEST_P(DefinitionListPageTest, ANewSpecIsWrittenInCanonicalFormBeforeTheAddQuestion) {
  Velkoro& c = Opened();
  // The spec box already shows the canonical form when the question comes.
  std::string spec_when_asked;
  // Looks at the box while the question is being shown. A check after Register could not tell
  // whether the spec was rewritten before or after the answer.
  host.set_message_observer([&](const Shown&) { spec_when_asked = Spec().Text(); });
  host.set_answer(MessageAnswer::kNo);
  Register("1/5", "小正月");
  ExpectMessage(Question("追加します。'01/05' 小正月"), MessageAnswer::kNo);
  EXPECT_EQ(spec_when_asked, "01/05");
  EXPECT_EQ(List().ListCount(), 2);
  EXPECT_EQ(Name().Text(), "小正月");  // a No leaves the boxes
  EXPECT_FALSE(page->Changed());

  host.set_answer(MessageAnswer::kYes);
  // A rule has only its month padded, so 5-2-1 becomes 05-2-1, whereas a date has both parts
  // padded, as 1/5 became 01/05.
  Register("5-2-1", "母の日");
  ExpectMessage(Question("追加します。'05-2-1' 母の日"), MessageAnswer::kYes);
  EXPECT_EQ(List().Items(),
            (std::vector<std::string>{"01/01:元旦", "09-3-2:敬老の日", "05-2-1:母の日"}));
  EXPECT_EQ(Spec().Text(), "");
  EXPECT_EQ(Name().Text(), "");
  EXPECT_TRUE(page->Changed());
  page->Apply();
  // The new entry is written behind the existing ones, joined by a comma.
  EXPECT_EQ(c.GetProperty(P().property), Variant(std::string(kTwoEntries) + ",05-2-1:母の日"));
}

TEST_P(DefinitionListPageTest, AKnownSpecIsChangedInPlaceAfterTheChangeQuestion) {
  Opened();
  host.set_answer(MessageAnswer::kNo);
  Register("9-3-2", "老人の日");
  ExpectMessage(Question("変更します。'09-3-2' 敬老の日 → 老人の日"), MessageAnswer::kNo);
  EXPECT_EQ(List().List(1), "09-3-2:敬老の日");
  EXPECT_FALSE(page->Changed());

  host.set_answer(MessageAnswer::kYes);
  ClickOn(*page, "CmdUpd");  // the box holds 09-3-2 now
  ExpectMessage(Question("変更します。'09-3-2' 敬老の日 → 老人の日"), MessageAnswer::kYes);
  EXPECT_EQ(List().Items(), (std::vector<std::string>{"01/01:元旦", "09-3-2:老人の日"}));
  EXPECT_TRUE(page->Changed());

  // The same new spec twice: the second time it is a change.
  Register("12/24", "イブ");
  Register("12/24", "聖夜");
  // Both questions are fetched together here: the first is for the addition, the second for the
  // change.
  auto shown = NewMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "変更します。'12/24' イブ → 聖夜");
  EXPECT_EQ(List().List(2), "12/24:聖夜");
}

TEST_P(DefinitionListPageTest, WrongEntriesAreRefusedWithAWarning) {
  struct Case {
    std::string spec, name;
    // Pointers to members let one table serve both pages: P().*c.message picks the text of the
    // page under test.
    std::string ListPage::*message;
    std::string ListPage::*focus;  // where the designer is sent back to
  };
  // The bad forms are a 30 February, a month 13, a week 0 and a date with a year. A comma in the
  // name is refused because the property separates its entries with commas. A missing name also
  // sends the designer to the spec box, not to the name box.
  const std::vector<Case> cases = {
      {"", "名前", &ListPage::missing, &ListPage::spec},
      {"01/05", "", &ListPage::missing, &ListPage::spec},
      {"2/30", "名前", &ListPage::bad_form, &ListPage::spec},
      {"13-1-1", "名前", &ListPage::bad_form, &ListPage::spec},
      {"1-0-2", "名前", &ListPage::bad_form, &ListPage::spec},
      {"2010/03/21", "名前", &ListPage::bad_form, &ListPage::spec},
      {"1/5", "春,秋", &ListPage::comma_in_name, &ListPage::name},
  };
  Opened();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec + " " + c.name);
    Register(c.spec, c.name);
    ExpectMessage(
        {P().*c.message, MessageButtons::kOk, MessageIcon::kWarning, P().warning_title, {}},
        MessageAnswer::kOk);
    EXPECT_EQ(page->Focus(), page->FindControl(P().*c.focus));
    // This holds for the last case too: its spec is valid, but 1/5 does not become 01/05 because
    // the name is refused first.
    EXPECT_EQ(Spec().Text(), c.spec);  // nothing rewritten
    EXPECT_EQ(List().ListCount(), 2);
    EXPECT_FALSE(page->Changed());
  }
}

TEST_P(DefinitionListPageTest, DeletingAsksForTheSelectedLine) {
  Velkoro& c = Opened();
  ClickOn(*page, "CmdDel");  // nothing selected: nothing asked
  EXPECT_TRUE(NewMessages().empty());

  // Selecting a line splits it into the two boxes and describes the spec: 09-3-2 is month 9, third
  // week, weekday 2, which is Monday.
  page->Enter(List(), int16_t{1});
  EXPECT_EQ(Spec().Text(), "09-3-2");
  EXPECT_EQ(Name().Text(), "敬老の日");
  EXPECT_EQ(SpecText().Caption(), "09月の第3月曜日");
  host.set_answer(MessageAnswer::kNo);
  ClickOn(*page, "CmdDel");
  ExpectMessage(Question("09-3-2:敬老の日 を削除します"), MessageAnswer::kNo);
  EXPECT_EQ(List().ListCount(), 2);
  EXPECT_FALSE(page->Changed());

  host.set_answer(MessageAnswer::kYes);
  ClickOn(*page, "CmdDel");
  ExpectMessage(Question("09-3-2:敬老の日 を削除します"), MessageAnswer::kYes);
  EXPECT_EQ(List().Items(), (std::vector<std::string>{"01/01:元旦"}));
  EXPECT_EQ(Spec().Text(), "");
  EXPECT_EQ(Name().Text(), "");
  EXPECT_EQ(SpecText().Caption(), "");
  EXPECT_TRUE(page->Changed());

  // The last line goes too: the list is applied as the empty text.
  page->Enter(List(), int16_t{0});
  // The host still answers Yes from the step before, so this question needs no new answer.
  ClickOn(*page, "CmdDel");
  page->Apply();
  EXPECT_EQ(c.GetProperty(P().property), Variant(""));
}

TEST_P(DefinitionListPageTest, LeavingTheSpecBoxDescribesTheSpec) {
  Opened();
  struct Case {
    std::string typed, described;
  };
  // The description of a rule repeats the month as typed, 5 or 01, while a date is padded. An
  // impossible date gives question marks, but a week 0 is still described, although 登録 refuses it.
  const std::vector<Case> cases = {
      {"5-2-1", "5月の第2日曜日"}, {"01-2-2", "01月の第2月曜日"}, {"1/5", "01月05日"},
      {"2/30", "??????????"},      {"01-0-2", "01月の第0月曜日"}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Type adds to the text already in the box, so the spec of the previous case has to go first.
    page->Enter(Spec(), "");
    page->Type(Spec(), c.typed);
    page->Type(Name(), "x");  // the focus moves on
    EXPECT_EQ(SpecText().Caption(), c.described);
  }
  page->Enter(Spec(), "1/5");
  // Leaving the box is enough to update the description, even when no other control is typed into.
  page->LeaveFocus(Spec());
  EXPECT_EQ(SpecText().Caption(), "01月05日");
}

TEST_P(DefinitionListPageTest, TheSpecBoxTakesDigitsDashSlashAndBackspaceTheNameBoxAnything) {
  Opened();
  // The letters a and x and the character 月 are dropped, and the backspace takes away the dash:
  // 1/5- becomes 1/5, then 1/59. The form is not checked while typing.
  page->Type(Spec(), "a1/x5-\b9月");
  EXPECT_EQ(Spec().Text(), "1/59");
  // The name box accepts a comma here; it is refused only when 登録 is pressed.
  page->Type(Name(), "Ab-1,月");
  EXPECT_EQ(Name().Text(), "Ab-1,月");
}

TEST_P(DefinitionListPageTest, ApplyWritesTheListToEverySelectedControl) {
  Velkoro& first = Opened();
  Velkoro& second = AlsoSelected();
  page->SelectionChanged();  // the second shows its own, empty, list
  // A control whose HolyDay was not set by the test lists 13 entries, one without a UserDate lists
  // none. The loop below brings both pages to an empty list.
  EXPECT_EQ(List().ListCount(), P().property == "HolyDay" ? 13 : 0);
  while (List().ListCount() > 0) {
    // The lines move up after each deletion, so index 0 is always the next one. The loop ends only
    // if the delete question is not answered with No, and this test relies on the answer the host
    // starts with.
    page->Enter(List(), int16_t{0});
    ClickOn(*page, "CmdDel");
  }
  Register("7/7", "七夕");
  page->Apply();
  // Both controls get the list as shown, so the two entries the first one held are replaced.
  for (Velkoro* c : {&first, &second})
    EXPECT_EQ(c->GetProperty(P().property), Variant("07/07:七夕"));
}

// Runs each test above once per page. The label becomes part of the test name, so it has to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Pages, DefinitionListPageTest,
                         ::testing::Values(kHolidayPage, kUserDatePage),
                         [](const auto& test) { return test.param.label; });

}  // namespace
}  // namespace velkoro
