#pragma once
// A loaded control on May 2024 (today 2024-05-15, the default 60 pages either side), with
// helpers that find a day's cell by its text, so tests do not restate the cell mapping.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "core/control_fixture.h"
#include "platform/ole_color.h"
#include "support/bag_key.h"

namespace velkoro::test {

// Colours of a control loaded from an empty bag.
inline constexpr int32_t kOnDateColor = kButtonFace;  // BColorOnDate
inline constexpr int32_t kCellColor = 0xFFFFFF;       // BColorCell
inline constexpr int32_t kDisabledColor = 12632256;   // FColorDisableDate
inline constexpr int32_t kUserDateColor = 0xFF80FF;
inline constexpr int32_t kSundayColor = 255;
inline constexpr int32_t kSaturdayColor = 0xFF0000;
inline constexpr int32_t kWeekdayColor = 0;

inline constexpr int32_t kGreen = 0x00FF00;
inline constexpr int32_t kNotAColor = 0x7FFFFFFF;

const std::string kMsgAlreadyInList = "(Velkoroｴﾗｰ)  値は既にﾘｽﾄに存在しています";
const std::string kMsgNotInList = "(Velkoroｴﾗｰ)  値はﾘｽﾄに存在していません";
const std::string kMsgBadForm = "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります";
const std::string kMsgNotInPages = "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません";
const std::string kMsgBadValue = "(Velkoroｴﾗｰ)  引数の値に誤りがあります";

inline double May(int day) {
  return ToSerial(DateKey(std::chrono::year{2024} / 5 / day));
}
inline double At(double date, int hours) {
  return date + hours / 24.0;
}

class DateStateTest : public ControlTest {
 protected:
  Velkoro& MultiSel() {
    host.bag().Set(BagKey("MultiSel"), int16_t{1});
    return Loaded();
  }

  // The cell showing day `day` of the page shown.
  std::pair<int, int> CellOf(int day) {
    const std::string number = std::to_string(day);
    for (int row = 1; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        const std::string& text = grid().TextMatrix(row, col);
        if (text == number || text.starts_with(number + "\r")) return {row, col};
      }
    }
    ADD_FAILURE() << "day " << day << " is not on the page";
    return {0, 0};
  }
  void Click(int day) {
    auto [row, col] = CellOf(day);
    grid().ClickCell(row, col);
  }
  int32_t Back(int day) {
    auto [row, col] = CellOf(day);
    return grid().CellBackColorAt(row, col);
  }
  int32_t Fore(int day) {
    auto [row, col] = CellOf(day);
    return grid().CellForeColorAt(row, col);
  }
  // The page shown is painted again by leaving it and coming back.
  void RepaintByMoving() {
    control->MoveNextCal();
    control->MovePrevCal();
    events.clear();
  }
  std::optional<double> CurOnDate() {
    Variant v = control->CurOnDate();
    if (v.IsNull()) return std::nullopt;
    EXPECT_EQ(v.type(), VarType::kDate);
    return v.ToDate();
  }
  std::vector<double> OnDays() {
    std::vector<double> days;
    for (int16_t i = 0; i < control->OnDaysCount(); ++i)
      days.push_back(control->OnDays(i)->OnDate());
    return days;
  }
  int16_t ErrNum() { return control->CalError()->Num(); }
};

}  // namespace velkoro::test
