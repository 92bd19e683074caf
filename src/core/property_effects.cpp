// What setting a property re-applies to the calendar, beyond the repainters of the view.

#include "core/velkoro_private.h"

namespace velkoro {

void VelkoroPrivate::RunEffect(PropertyEffect effect) {
  // No default: a new effect in the table is a compile error here until the control does it.
  switch (effect) {
    case PropertyEffect::kNone:
      return;
    case PropertyEffect::kApplyBColorControl:
      return ApplyBColorControl();
    case PropertyEffect::kApplyBColorYoubi:
      return ApplyBColorYoubi();
    case PropertyEffect::kApplyBColorOnDate:
      return ApplyBColorOnDate();
    case PropertyEffect::kApplyFColorDisableDate:
      return ApplyFColorDisableDate();
    case PropertyEffect::kApplyCalBorderStyle:
      return ApplyCalBorderStyle();
    case PropertyEffect::kApplyCalAppearance:
      return ApplyCalAppearance();
    case PropertyEffect::kApplyCalFont:
      return ApplyCalFont();
    case PropertyEffect::kApplyFirstYoubi:
      return ApplyFirstYoubi();
    case PropertyEffect::kApplyUseMoveCmd:
      return ApplyUseMoveCmd();
    case PropertyEffect::kApplyMultiSel:
      return ApplyMultiSel();
    case PropertyEffect::kApplyRokuyouRange:
      return ApplyRokuyouRange();
    case PropertyEffect::kApplyBusinessRules:
      return ApplyBusinessRules();
    case PropertyEffect::kPaintBColorCell:
      return PaintBColorCell();
    case PropertyEffect::kPaintFColorWeekDay:
      return PaintFColorWeekDay();
    case PropertyEffect::kPaintFColorSunday:
      return PaintFColorSunday();
    case PropertyEffect::kPaintFColorSaturday:
      return PaintFColorSaturday();
    case PropertyEffect::kPaintFColorUserDate:
      return PaintFColorUserDate();
    case PropertyEffect::kRemakePageListAtSelection:
      return RemakePageListAtSelection();
    case PropertyEffect::kRepaintClosedDays:
      return RepaintClosedDays();
    case PropertyEffect::kRepaintDayTexts:
      return RepaintDayTexts();
    case PropertyEffect::kRecaptionPages:
      return pages_.Recaption();
    case PropertyEffect::kSetWeekdayHeaderForeColors:
      return SetWeekdayHeaderForeColors();
    case PropertyEffect::kSetWeekdayHeaderTexts:
      return SetWeekdayHeaderTexts();
  }
}

void VelkoroPrivate::ApplyBColorControl() {
  host_.SetSurfaceBackColor(StoredColor(PropertyId::BColorControl));
}

void VelkoroPrivate::ApplyBColorYoubi() {
  GridModel& grid = ui_.GridCal;
  grid.KeepingCurrentCell([&] {
    const int32_t color = StoredColor(PropertyId::BColorYoubi);
    grid.SetRow(0);
    for (int c = 0; c < GridModel::kCols; ++c) {
      grid.SetCol(c);
      grid.SetCellBackColor(color);
    }
  });
}

void VelkoroPrivate::ApplyBColorOnDate() {
  // Colours the host chose for single dates give way to the new selection colour.
  selection_.ForgetOwnColors();
  PaintDateSet(selection_.days(), CellColor::kBack, StoredColor(PropertyId::BColorOnDate));
}

void VelkoroPrivate::ApplyFColorDisableDate() {
  // A date's own fore colour outranks the disabled colour here as in every paint.
  DateTextDict without_own;
  marks_.disabled().ForEach([&](DateKey day, const std::string&) {
    if (!marks_.ForeColor(ToSerial(day))) without_own.Add(day, "");
  });
  PaintDateSet(without_own, CellColor::kFore, StoredColor(PropertyId::FColorDisableDate));
}

void VelkoroPrivate::ApplyCalBorderStyle() {
  host_.SetSurfaceBorderStyle(Stored(PropertyId::CalBorderStyle).ToI2());
  // The container may have reset the back colour with the border.
  host_.SetSurfaceBackColor(StoredColor(PropertyId::BColorControl));
}

void VelkoroPrivate::ApplyCalAppearance() {
  host_.SetSurfaceAppearance(Stored(PropertyId::CalAppearance).ToI2());
  // The border style as the property reads, so that a control never loaded gets the border its
  // property browser shows.
  host_.SetSurfaceBorderStyle(ValueInEffect(PropertyId::CalBorderStyle).ToI2());
  host_.SetSurfaceBackColor(StoredColor(PropertyId::BColorControl));
}

void VelkoroPrivate::ApplyFirstYoubi() {
  SetWeekdayHeaderTexts();
  SetWeekdayHeaderForeColors();
}

void VelkoroPrivate::ApplyUseMoveCmd() {
  EnableMoveButtons();
  ShowMoveButtons();
}

void VelkoroPrivate::ApplyMultiSel() {
  // Switching between single and multiple selection starts from an empty selection.
  PaintDateSet(selection_.days(), CellColor::kBack, ColorInEffect(PropertyId::BColorCell));
  RepaintOwnBackColors();
  selection_.Clear();
  marks_.ClearTags();
  // The dropped tags must not stay on screen.
  if (IsOn(Stored(PropertyId::DispTag))) RepaintDayTexts();
}

void VelkoroPrivate::ApplyRokuyouRange() {
  // At design time there is no lunar table to rebuild.
  rules_.UseLunarRange(settings_.On(PropertyId::RokuyouRange));
  const PageMonth page = pages_.Committed();
  ShowCalendarMonth(page.year, page.month);
}

void VelkoroPrivate::RemakePageListAtSelection() {
  MakePageList(pages_.FirstDayAt(pages_.Selected()));
}

void VelkoroPrivate::RepaintDayTexts() {
  const PageMonth page = pages_.Committed();
  ShowDayTexts(page.year, page.month);
}

}  // namespace velkoro
