// Creation, loading from and saving to the property bag, Reset.

#include "core/velkoro.h"
#include "platform/ole_color.h"

namespace velkoro {
namespace {

constexpr int32_t kInitialColWidth = 478;
constexpr int32_t kInitialRowHeight = 300;
constexpr int kCentreCentre = 4;

// A value the grid or the surface would refuse as a colour fails here, before anything uses it.
void CheckColor(const Variant& value) {
  if (!IsValidOleColor(value.ToI4())) Raise(PlatformError::kInvalidPropertyValue);
}

void CheckZeroOrOne(const Variant& value) {
  int16_t v = value.ToI2();
  if (v != 0 && v != 1) Raise(PlatformError::kSubscriptOutOfRange);
}

void CheckWeekday(const Variant& value) {
  int16_t v = value.ToI2();
  if (v < 0 || v > 6) Raise(PlatformError::kSubscriptOutOfRange);
}

}  // namespace

// Settings read as they are, with no check and no effect of their own at load.
const std::array<Variant Velkoro::*, 7> Velkoro::kPlainSettings = {
    &Velkoro::m_MultiSel, &Velkoro::m_TipRokuyou, &Velkoro::m_TipHolyDay, &Velkoro::m_TipUserDate,
    &Velkoro::m_TipTag,   &Velkoro::m_DispTag,    &Velkoro::m_DispTagLen};

Velkoro::Velkoro(HostServices& host) : host_(host), cell_line_break_("\r") {
  ui_.CmbSelMonth.OnClick([this] { CommitPageChange(); });
  ui_.CmdFirst.OnClick([this] { MoveFirstCal(); });
  ui_.CmdBack.OnClick([this] { MovePrevCal(); });
  ui_.CmdFore.OnClick([this] { MoveNextCal(); });
  ui_.CmdLast.OnClick([this] { MoveLastCal(); });
  ui_.GridCal.OnClick([this] { GridClick(); });
  ui_.GridCal.OnMouseMove([this](int, int, float x, float y) { GridMouseMove(x, y); });

  m_FColorDisableDate = DefaultFor(&Velkoro::m_FColorDisableDate);
  m_FColorWeekDay = DefaultFor(&Velkoro::m_FColorWeekDay);
  m_BColorCell = DefaultFor(&Velkoro::m_BColorCell);
  m_FColorUserDate = DefaultFor(&Velkoro::m_FColorUserDate);
  SetIfBlank(&Velkoro::m_UseHolyDay);
  SetIfBlank(&Velkoro::m_HolyDay);
  SetIfBlank(&Velkoro::m_DateDefFile);
  SetIfBlank(&Velkoro::m_HolidayLaw);
  SetIfBlank(&Velkoro::m_RokuyouRange);
  ParseHolidayRules();
  SetIfBlank(&Velkoro::m_UseMoveCmd);
  ShowMoveButtons();
  for (Variant Velkoro::*member : kPlainSettings) SetIfBlank(member);
  ParseUserDateRules();
  PaintBColorCell();
  SetUpGrid();
  SetWeekdayHeaderTexts();
  MakePageList(host_.Today());
  SetIfBlank(&Velkoro::m_BColorControl);
  host_.SetSurfaceBackColor(m_BColorControl.ToI4());
  SetWeekdayHeaderForeColors();
  PaintWeekdayHeaderBackColor();
  std::chrono::year_month_day today = host_.Today().YearMonthDay();
  ShowCalendarMonth(static_cast<int16_t>(YearNumber(today.year())),
                    static_cast<int16_t>(MonthNumber(today.month())));
}

void Velkoro::SetUpGrid() {
  GridModel& grid = ui_.GridCal;
  grid.SetBorderStyle(1);
  for (int i = 0; i < 7; ++i) {
    grid.SetColWidth(i, kInitialColWidth);
    grid.SetColAlignment(i, kCentreCentre);
    grid.SetRowHeight(i, kInitialRowHeight);
  }
}

void Velkoro::ApplyCalFont() {
  if (m_CalFont) ui_.GridCal.SetFont(m_CalFont);
}

void Velkoro::PaintWeekdayHeaderBackColor() {
  SetIfBlank(&Velkoro::m_BColorYoubi);
  GridModel& grid = ui_.GridCal;
  grid.SetRow(0);
  for (int col = 0; col < 7; ++col) {
    grid.SetCol(col);
    grid.SetCellBackColor(m_BColorYoubi.ToI4());
  }
}

const Variant& Velkoro::DefaultFor(Variant Velkoro::*member) {
  return PersistedPropertyOf(member).default_value;
}

void Velkoro::SetIfBlank(Variant Velkoro::*member) {
  if ((this->*member).IsBlank()) this->*member = DefaultFor(member);
}

void Velkoro::LoadAsSaved(Variant Velkoro::*member) {
  const PersistedProperty& property = PersistedPropertyOf(member);
  this->*member = host_.ReadProperty(property.bag_key, property.default_value);
}

template <typename Apply>
void Velkoro::LoadGuarded(Variant Velkoro::*member, Apply&& apply) {
  const PersistedProperty& property = PersistedPropertyOf(member);
  Variant& value = this->*member;
  value = host_.ReadProperty(property.bag_key, property.default_value);
  try {
    apply(value);
  } catch (const AutomationError&) {
    // A value saved after a refused set, or written by hand, must not stop every later load:
    // the key falls back to its default. An empty value ("" or Null) that the getter maps to
    // a fallback of its own takes that fallback, as an Empty one does.
    Variant fallback;
    if (value.IsBlank()) fallback = StoredOrFallback(property);
    value = fallback.IsBlank() ? property.default_value : fallback;
    apply(value);
  }
}

void Velkoro::Load() {
  std::optional<bool> mode = host_.AmbientUserMode();
  user_mode_ = mode.value_or(false);
  LoadAsSaved(&Velkoro::m_RokuyouRange);
  if (user_mode_) {
    vernal_equinox_days_.emplace();
    autumn_equinox_days_.emplace();
    lunar_table_.emplace();
    SetLunarTableForRange();
  }
  LoadAsSaved(&Velkoro::m_UseHolyDay);
  LoadAsSaved(&Velkoro::m_HolidayLaw);
  LoadAsSaved(&Velkoro::m_HolyDay);
  LoadAsSaved(&Velkoro::m_DateDefFile);
  ParseHolidayRules();
  LoadAsSaved(&Velkoro::m_UserDate);
  ParseUserDateRules();
  if (user_mode_) LoadDateDefFile();
  LoadAsSaved(&Velkoro::m_UseMoveCmd);
  ShowMoveButtons();
  for (Variant Velkoro::*member : kPlainSettings) LoadAsSaved(member);
  LoadGuarded(&Velkoro::m_FColorDisableDate, CheckColor);
  LoadGuarded(&Velkoro::m_BColorControl, [this](const Variant& v) {
    host_.SetSurfaceBackColor(v.ToI4());
    ui_.GridCal.SetBackColorBkg(v.ToI4());
  });
  LoadGuarded(&Velkoro::m_BColorYoubi, [this](const Variant& v) {
    CheckColor(v);
    PaintWeekdayHeaderBackColor();
  });
  LoadGuarded(&Velkoro::m_BColorCell, [this](const Variant& v) {
    CheckColor(v);
    PaintBColorCell();
  });
  LoadGuarded(&Velkoro::m_FColorWeekDay, CheckColor);
  LoadGuarded(&Velkoro::m_BColorOnDate, CheckColor);
  LoadGuarded(&Velkoro::m_Reki, CheckZeroOrOne);
  LoadGuarded(&Velkoro::m_Youbi, CheckZeroOrOne);
  LoadGuarded(&Velkoro::m_FirstYoubi, CheckWeekday);
  SetWeekdayHeaderTexts();
  LoadFont();
  ApplyCalFont();
  LoadAsSaved(&Velkoro::m_SpanPrev);
  LoadAsSaved(&Velkoro::m_SpanFore);
  MakePageList(pages_.FirstDayAt(pages_.Selected()));
  LoadGuarded(&Velkoro::m_CalBorderStyle,
              [this](const Variant& v) { host_.SetSurfaceBorderStyle(v.ToI2()); });
  LoadGuarded(&Velkoro::m_CalAppearance,
              [this](const Variant& v) { host_.SetSurfaceAppearance(v.ToI2()); });
  host_.SetSurfaceBackColor(m_BColorControl.ToI4());
  LoadGuarded(&Velkoro::m_FColorSunday, CheckColor);
  LoadGuarded(&Velkoro::m_FColorSaturday, CheckColor);
  SetWeekdayHeaderForeColors();
  LoadGuarded(&Velkoro::m_FColorUserDate, CheckColor);
  std::chrono::year_month_day today = host_.Today().YearMonthDay();
  ShowCalendarMonth(static_cast<int16_t>(YearNumber(today.year())),
                    static_cast<int16_t>(MonthNumber(today.month())));
}

void Velkoro::LoadFont() {
  std::shared_ptr<Font> ambient = host_.AmbientFont();
  try {
    Variant value =
        host_.ReadProperty(kFontBagKey, Variant(std::shared_ptr<AutomationObject>(ambient)));
    auto font = std::dynamic_pointer_cast<Font>(value.ToObject());
    if (!font) Raise(PlatformError::kTypeMismatch);
    host_.SetSurfaceFont(font);
    // A font the bag holds is the calendar font that was saved: the grid takes a copy of it,
    // so that saving again writes the same font.
    if (font != ambient) m_CalFont = std::make_shared<Font>(*font);
  } catch (const AutomationError&) {
    // A font the container cannot take changes nothing; loading goes on.
  }
}

void Velkoro::Save() {
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.member) {
      host_.WriteProperty(p.bag_key, this->*p.member, p.default_value);
      continue;
    }
    try {
      host_.WriteProperty(p.bag_key, Variant(std::static_pointer_cast<AutomationObject>(CalFont())),
                          Variant(std::static_pointer_cast<AutomationObject>(host_.AmbientFont())));
    } catch (const AutomationError&) {
      // A font the bag cannot hold is left out; the rest of the save goes on.
    }
  }
}

void Velkoro::Reset() {
  errors_.Guard([&] {
    RequireCommittedPage();
    ClearDateState();
    ShowSelectedPage();
  });
}

}  // namespace velkoro
