// Creation, loading from and saving to the property bag, Reset.

#include "core/velkoro_private.h"
#include "platform/ole_color.h"

namespace velkoro {
namespace {

constexpr int32_t kInitialColWidth = 478;
constexpr int32_t kInitialRowHeight = 300;
constexpr int kCentreCentre = 4;

// A saved value outside the property's domain fails here, before anything uses it: a colour the
// grid or the surface would refuse, a number that is none of the property's settings.
void CheckAtLoad(const Domain& domain, const Variant& value) {
  if (domain.kind == Domain::Kind::kColour) {
    if (!IsValidOleColor(value.ToI4())) Raise(PlatformError::kInvalidPropertyValue);
  } else if (domain.IsNumber()) {
    if (!domain.Contains(value.ToI2())) Raise(PlatformError::kSubscriptOutOfRange);
  }
}

}  // namespace

std::shared_ptr<TypeCalError> VelkoroPrivate::CalError() const {
  std::shared_ptr<TypeCalError> result(new TypeCalError);
  result->num_ = errors_.number();
  result->description_ = errors_.description();
  return result;
}

VelkoroPrivate::VelkoroPrivate(HostServices& host) : host_(host), cell_line_break_("\r") {
  for (const PersistedProperty& p : PersistedProperties()) RefreshSetting(p.id);
  ui_.CmbSelMonth.OnClick([this] { CommitPageChange(); });
  ui_.CmdFirst.OnClick([this] { MoveFirstCal(); });
  ui_.CmdBack.OnClick([this] { MovePrevCal(); });
  ui_.CmdFore.OnClick([this] { MoveNextCal(); });
  ui_.CmdLast.OnClick([this] { MoveLastCal(); });
  ui_.GridCal.OnClick([this] { GridClick(); });
  ui_.GridCal.OnMouseMove([this](int, int, float x, float y) { GridMouseMove(x, y); });

  SetIfBlank(PropertyId::FColorDisableDate);
  SetIfBlank(PropertyId::FColorWeekDay);
  SetIfBlank(PropertyId::BColorCell);
  SetIfBlank(PropertyId::FColorUserDate);
  SetIfBlank(PropertyId::UseHolyDay);
  SetIfBlank(PropertyId::HolyDay);
  SetIfBlank(PropertyId::DateDefFile);
  SetIfBlank(PropertyId::HolidayLaw);
  SetIfBlank(PropertyId::RokuyouRange);
  ParseHolidayRules();
  SetIfBlank(PropertyId::UseMoveCmd);
  ShowMoveButtons();
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.lifecycle == Lifecycle::kPlain) SetIfBlank(p.id);
  }
  ParseUserDateRules();
  PaintBColorCell();
  SetUpGrid();
  SetWeekdayHeaderTexts();
  MakePageList(host_.Today());
  SetIfBlank(PropertyId::BColorControl);
  host_.SetSurfaceBackColor(StoredColor(PropertyId::BColorControl));
  SetWeekdayHeaderForeColors();
  PaintWeekdayHeaderBackColor();
  std::chrono::year_month_day today = host_.Today().YearMonthDay();
  ShowCalendarMonth(static_cast<int16_t>(YearNumber(today.year())),
                    static_cast<int16_t>(MonthNumber(today.month())));
}

void VelkoroPrivate::SetUpGrid() {
  GridModel& grid = ui_.GridCal;
  grid.SetBorderStyle(1);
  for (int i = 0; i < 7; ++i) {
    grid.SetColWidth(i, kInitialColWidth);
    grid.SetColAlignment(i, kCentreCentre);
    grid.SetRowHeight(i, kInitialRowHeight);
  }
}

void VelkoroPrivate::ApplyCalFont() {
  if (m_CalFont) ui_.GridCal.SetFont(m_CalFont);
}

void VelkoroPrivate::PaintWeekdayHeaderBackColor() {
  SetIfBlank(PropertyId::BColorYoubi);
  GridModel& grid = ui_.GridCal;
  grid.SetRow(0);
  for (int col = 0; col < 7; ++col) {
    grid.SetCol(col);
    grid.SetCellBackColor(StoredColor(PropertyId::BColorYoubi));
  }
}

void VelkoroPrivate::SetIfBlank(PropertyId id) {
  if (Stored(id).IsBlank()) Store(id, RowOf(id).default_value);
}

void VelkoroPrivate::LoadAsSaved(PropertyId id) {
  const PersistedProperty& property = RowOf(id);
  Store(id, host_.ReadProperty(property.bag_key, property.default_value));
}

template <typename Apply>
void VelkoroPrivate::LoadGuarded(PropertyId id, Apply&& apply) {
  const PersistedProperty& property = RowOf(id);
  auto take = [&](const Variant& value) {
    if (property.guarded_at_load) CheckAtLoad(property.domain, value);
    apply(value);
  };
  Store(id, host_.ReadProperty(property.bag_key, property.default_value));
  try {
    take(Stored(id));
  } catch (const AutomationError&) {
    // A value saved after a refused set, or written by hand, must not stop every later load:
    // the key falls back to its default. An empty value ("" or Null) that the getter maps to
    // a fallback of its own takes that fallback, as an Empty one does.
    Variant fallback;
    if (Stored(id).IsBlank()) fallback = StoredOrFallback(property);
    Store(id, fallback.IsBlank() ? property.default_value : fallback);
    take(Stored(id));
  }
}

void VelkoroPrivate::LoadGuarded(PropertyId id) {
  LoadGuarded(id, [](const Variant&) {});
}

void VelkoroPrivate::Load() {
  std::optional<bool> mode = host_.AmbientUserMode();
  user_mode_ = mode.value_or(false);
  LoadAsSaved(PropertyId::RokuyouRange);
  if (user_mode_) rules_.EnterRunMode(settings_.On(PropertyId::RokuyouRange));
  LoadAsSaved(PropertyId::UseHolyDay);
  LoadAsSaved(PropertyId::HolidayLaw);
  LoadAsSaved(PropertyId::HolyDay);
  LoadAsSaved(PropertyId::DateDefFile);
  ParseHolidayRules();
  LoadAsSaved(PropertyId::UserDate);
  ParseUserDateRules();
  if (user_mode_) LoadDateDefFile();
  LoadAsSaved(PropertyId::UseMoveCmd);
  ShowMoveButtons();
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.lifecycle == Lifecycle::kPlain) LoadAsSaved(p.id);
  }
  // The business days' rules read the definition file's [CLOSED] and [OPEN] too.
  LoadBusinessRules();
  LoadGuarded(PropertyId::FColorDisableDate);
  LoadGuarded(PropertyId::BColorControl, [this](const Variant& v) {
    host_.SetSurfaceBackColor(v.ToI4());
    ui_.GridCal.SetBackColorBkg(v.ToI4());
  });
  LoadGuarded(PropertyId::BColorYoubi, [this](const Variant&) { PaintWeekdayHeaderBackColor(); });
  LoadGuarded(PropertyId::BColorCell, [this](const Variant&) { PaintBColorCell(); });
  LoadGuarded(PropertyId::FColorWeekDay);
  LoadGuarded(PropertyId::BColorOnDate);
  LoadGuarded(PropertyId::Reki);
  LoadGuarded(PropertyId::Youbi);
  LoadGuarded(PropertyId::FirstYoubi);
  SetWeekdayHeaderTexts();
  LoadFont();
  ApplyCalFont();
  LoadAsSaved(PropertyId::SpanPrev);
  LoadAsSaved(PropertyId::SpanFore);
  MakePageList(pages_.FirstDayAt(pages_.Selected()));
  LoadGuarded(PropertyId::CalBorderStyle,
              [this](const Variant& v) { host_.SetSurfaceBorderStyle(v.ToI2()); });
  LoadGuarded(PropertyId::CalAppearance,
              [this](const Variant& v) { host_.SetSurfaceAppearance(v.ToI2()); });
  host_.SetSurfaceBackColor(StoredColor(PropertyId::BColorControl));
  LoadGuarded(PropertyId::FColorSunday);
  LoadGuarded(PropertyId::FColorSaturday);
  SetWeekdayHeaderForeColors();
  LoadGuarded(PropertyId::FColorUserDate);
  std::chrono::year_month_day today = host_.Today().YearMonthDay();
  ShowCalendarMonth(static_cast<int16_t>(YearNumber(today.year())),
                    static_cast<int16_t>(MonthNumber(today.month())));
}

void VelkoroPrivate::LoadFont() {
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

void VelkoroPrivate::Save() {
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.stored()) {
      host_.WriteProperty(p.bag_key, Stored(p.id), p.default_value);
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

void VelkoroPrivate::Reset() {
  errors_.Guard([&] {
    pages_.RequireCommitted();
    ClearDateState();
    ShowSelectedPage();
  });
}

}  // namespace velkoro
