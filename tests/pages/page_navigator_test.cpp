#include "pages/page_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace velkoro {
namespace {

// Dereferences the optional without a check, so it may be called only with a month that lies in
// the date range.
DateKey First(int year, int month) { return *FirstDayOfMonth(year, month); }

// A navigator over a combo of its own that records every move the combo's Click asks for, as
// the control would, and commits or cancels it as told.
class PageNavigatorTest : public ::testing::Test {
 protected:
  PageNavigatorTest() {
    combo.OnClick([this] {
      const std::optional<int16_t> next = navigator.RequestedPage();
      // No value means that the selected page is already the committed one. This also ends the
      // nested Click that a cancel causes when it selects the committed page again.
      if (!next) return;
      // The request is noted as "from>to" before it is answered, because committing would change
      // the page it starts from.
      asked.push_back(std::to_string(navigator.Committed().page) + ">" + std::to_string(*next));
      if (cancel) {
        navigator.CancelMove();
      } else {
        navigator.CommitMove();
      }
    });
  }
  // January to March 2024.
  void ThreeMonths() {
    for (int month = 1; month <= 3; ++month) navigator.Append(First(2024, month));
  }

  // The combo is declared before the navigator because members are constructed in that order and
  // the navigator is given the combo to work on.
  ComboModel combo;
  std::string caption_form = "A";
  // The caption function reads caption_form at each call, so a test can change the form and see
  // which captions are written anew.
  PageNavigator navigator{combo, [this](DateKey day) {
                            return caption_form + std::to_string(MonthNumber(
                                                      day.YearMonthDay().month()));
                          }};
  std::vector<std::string> asked;
  bool cancel = false;
};

TEST_F(PageNavigatorTest, TheFirstSelectionIsCommittedAsItIsAskedFor) {
  ThreeMonths();
  EXPECT_EQ(navigator.current(), 0);
  navigator.Select(1);
  // With no page committed before, the requested page also stands as the one being left, hence 2>2
  // and not 0>2. Until then current() is 0.
  EXPECT_EQ(asked, (std::vector<std::string>{"2>2"}));
  EXPECT_EQ(navigator.current(), 2);
  navigator.Select(1);  // the committed page again: no move
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PageNavigatorTest, MovesStopAtTheEdgesAndACancelKeepsTheCommittedPage) {
  ThreeMonths();
  navigator.MoveFirst();
  navigator.MovePrev();  // already first
  navigator.MoveNext();
  navigator.MoveLast();
  navigator.MoveNext();  // already last
  // Five calls give three requests: the two at the edges leave the combo's index as it is and ask
  // for nothing.
  EXPECT_EQ(asked, (std::vector<std::string>{"1>1", "1>2", "2>3"}));
  cancel = true;
  navigator.MoveFirst();
  EXPECT_EQ(asked.back(), "3>1");
  EXPECT_EQ(navigator.current(), 3);
  EXPECT_EQ(navigator.Selected(), 2);  // the cancel selected the committed page again
  EXPECT_EQ(asked.size(), 4u);         // ... and that selection asked for no move
}

TEST_F(PageNavigatorTest, AnEmptiedSelectionAsksForPageZero) {
  ThreeMonths();
  navigator.Select(0);
  combo.SetListIndex(ComboModel::kNoSelection);
  // Selecting index 0 committed page 1, so emptying the selection asks to go from 1 to 0. Page 0
  // is no page, and IsPage lets the caller find that out.
  EXPECT_EQ(asked.back(), "1>0");
  EXPECT_FALSE(navigator.IsPage(0));
}

TEST_F(PageNavigatorTest, PagesAreFoundByMonthAndDescribedByNumber) {
  ThreeMonths();
  EXPECT_EQ(navigator.Count(), 3);
  EXPECT_EQ(navigator.PageOf(First(2024, 3)), int16_t{3});
  EXPECT_EQ(navigator.PageOf(First(2024, 4)), std::nullopt);
  // Any day of a listed month counts, not just the first. 31 December 2023, tried next, is one day
  // before the list begins and must not match.
  EXPECT_TRUE(navigator.HasMonthOf(First(2024, 2) + std::chrono::days{28}));  // 29 Feb
  EXPECT_FALSE(navigator.HasMonthOf(First(2023, 12) + std::chrono::days{30}));
  const PageMonth march = navigator.MonthOf(3);
  EXPECT_EQ((std::vector<int>{march.page, march.year, march.month}),
            (std::vector<int>{3, 2024, 3}));
  EXPECT_THROW(navigator.Committed(), AutomationError);  // nothing committed yet
}

TEST_F(PageNavigatorTest, CaptionsComeFromTheCaptionFunctionAndAreWrittenAgainOnAsking) {
  navigator.Append(First(2024, 1));
  navigator.Append(First(2024, 2), First(2024, 5));  // captioned with another day's month
  EXPECT_EQ((std::vector<std::string>{combo.List(0), combo.List(1)}),
            (std::vector<std::string>{"A1", "A5"}));
  caption_form = "B";
  // Recaption works from each page's own month. The second page was captioned with May's number
  // and becomes B2, not B5, so a caption day given to Append does not last.
  navigator.Recaption();
  EXPECT_EQ((std::vector<std::string>{combo.List(0), combo.List(1)}),
            (std::vector<std::string>{"B1", "B2"}));
}

TEST(FirstDayOfMonthTest, NamesOnlyMonthsOfTheDateRange) {
  struct Case {
    int year, month;
    bool valid;
  };
  // Month 257 is there because it would turn into 1, a valid January, if it were cut to 8 bits
  // before being checked.
  for (const Case& k : {Case{2024, 1, true}, Case{2024, 12, true}, Case{2024, 0, false},
                        Case{2024, 13, false}, Case{2024, 256 + 1, false},
                        Case{kMinDateYear, 1, true}, Case{kMinDateYear - 1, 12, false},
                        Case{kMaxDateYear, 12, true}, Case{kMaxDateYear + 1, 1, false}}) {
    EXPECT_EQ(FirstDayOfMonth(k.year, k.month).has_value(), k.valid) << k.year << "/" << k.month;
  }
}

}  // namespace
}  // namespace velkoro
