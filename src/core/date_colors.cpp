// Own fore and back colours of single dates. The maps keep the date exactly as the host passed
// it, while painting looks them up by whole days: an entry with a time of day colours its cell
// when it is set and is passed over by every later repaint.

#include "core/velkoro_private.h"

namespace velkoro {
namespace {

// "( date , colour )": the two arguments of the colour setters in their error descriptions.
std::string ColorArguments(ErrorCode code, double date, int32_t color) {
  return describe::Method(code, {ShortDateText(date), std::to_string(color)}, " , ");
}

std::string DateArgument(ErrorCode code, double date) {
  return describe::Method(code, {ShortDateText(date)});
}

}  // namespace

bool VelkoroPrivate::MakeDateCurrentOnPage(double date) {
  const PageMonth page = pages_.Committed();
  return MakeDateCurrent(ToDateKey(date), page.year, page.month);
}

void VelkoroPrivate::CheckOwnColor(double date, int32_t color) {
  if (!pages_.HasMonthOf(ToDateKey(date))) {
    Fail(ErrorCode::kNotInPages, ColorArguments(ErrorCode::kNotInPages, date, color));
  }
  try {
    ui_.lblColorCheck.SetBackColor(color);
  } catch (const AutomationError&) {
    Fail(ErrorCode::kBadArgumentValue, ColorArguments(ErrorCode::kBadArgumentValue, date, color));
  }
}

void VelkoroPrivate::PaintOwnColor(double date, int32_t color, void (GridModel::*paint)(OleColor)) {
  try {
    (ui_.GridCal.*paint)(color);
  } catch (const AutomationError&) {
    Fail(ErrorCode::kBadArgumentValue, ColorArguments(ErrorCode::kBadArgumentValue, date, color));
  }
}

int32_t VelkoroPrivate::ForeColorWithoutOwn(double date) {
  if (FindDay(marks_.disabled(), date)) return ColorInEffect(PropertyId::FColorDisableDate);
  if (FindDay(page_user_dates_, date)) return StoredColor(PropertyId::FColorUserDate);
  if (FindDay(page_holidays_, date)) return StoredColor(PropertyId::FColorSunday);
  return WeekdayForeColor(Weekday(ToDateKey(date)));
}

void VelkoroPrivate::SetDFColor(double date, int32_t color) {
  RequireDate(date);
  errors_.Guard([&] {
    CheckOwnColor(date, color);
    pages_.RequireCommitted();
    marks_.SetForeColor(date, color);
    if (MakeDateCurrentOnPage(date)) PaintOwnColor(date, color, &GridModel::SetCellForeColor);
  });
}

void VelkoroPrivate::ReSetDFColor(double date) {
  RequireDate(date);
  errors_.Guard([&] {
    if (!marks_.ForeColor(date)) {
      Fail(ErrorCode::kNotInList, DateArgument(ErrorCode::kNotInList, date));
    }
    pages_.RequireCommitted();
    marks_.ResetForeColor(date);
    if (MakeDateCurrentOnPage(date)) ui_.GridCal.SetCellForeColor(ForeColorWithoutOwn(date));
  });
}

void VelkoroPrivate::ReSetAllDFColor() {
  pages_.RequireCommitted();
  marks_.ResetForeColors();
  ShowSelectedPage();
}

void VelkoroPrivate::SetDBColor(double date, int32_t color) {
  RequireDate(date);
  errors_.Guard([&] {
    CheckOwnColor(date, color);
    pages_.RequireCommitted();
    marks_.SetBackColor(date, color);
    // A selected date keeps its selection colour; the own colour shows once it is deselected.
    // Selected or not is a question of the whole day, also for a date with a time of day.
    if (MakeDateCurrentOnPage(date) && !selection_.Contains(ToDateKey(date))) {
      PaintOwnColor(date, color, &GridModel::SetCellBackColor);
    }
  });
}

void VelkoroPrivate::ReSetDBColor(double date) {
  RequireDate(date);
  errors_.Guard([&] {
    if (!marks_.BackColor(date)) {
      Fail(ErrorCode::kNotInList, DateArgument(ErrorCode::kNotInList, date));
    }
    pages_.RequireCommitted();
    marks_.ResetBackColor(date);
    // The whole day's colour: a day selected keeps its selection colour, one with an own colour
    // without a time of day keeps that.
    const DateKey day = ToDateKey(date);
    if (MakeDateCurrentOnPage(date) && !selection_.Contains(day)) {
      ui_.GridCal.SetCellBackColor(UnselectedBackColor(day));
    }
  });
}

void VelkoroPrivate::ReSetAllDBColor() {
  pages_.RequireCommitted();
  marks_.ResetBackColors();
  ShowSelectedPage();
}

}  // namespace velkoro
