// Creation, loading from and saving to the property bag, Reset.

#include "core/recorded.h"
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

void SetIfBlank(Variant& member, std::string_view bag_key) {
  if (member.IsBlank()) member = DefaultOf(bag_key);
}

}  // namespace

Velkoro::Velkoro(HostServices& host)
    : host_(host),
      m_CellBreak("\r"),
      m_OnDays(std::make_shared<DateTextDict>()),
      m_OnDaysList(std::make_shared<DateTextDict>()),
      m_LastOnDate(Variant::Null()) {
  ui_.CmbSelMonth.OnClick([this] { CommitPageChange(); });
  ui_.CmdFirst.OnClick([this] { MoveFirstCal(); });
  ui_.CmdBack.OnClick([this] { MovePrevCal(); });
  ui_.CmdFore.OnClick([this] { MoveNextCal(); });
  ui_.CmdLast.OnClick([this] { MoveLastCal(); });
  ui_.GridCal.OnClick([this] { GridClick(); });
  ui_.GridCal.OnMouseMove([this](int, int, float x, float y) { GridMouseMove(x, y); });

  m_FColorDisableDate = DefaultOf("DisableDateColor");
  m_FColorWeekDay = DefaultOf("CellForeColor");
  m_BColorCell = DefaultOf("CellBackColor");
  m_FColorUserDate = DefaultOf("UserdayColor");
  SetIfBlank(m_UseHolyDay, "UseHolyDay");
  SetIfBlank(m_HolyDay, "HolyDay");
  SetIfBlank(m_DateDefFile, "DateDefFile");
  ParseHolyDayList();
  SetIfBlank(m_UseMoveCmd, "UseMoveCmd");
  SetMoveCmdVisible();
  for (auto [member, key] : {std::pair{&m_MultiSel, "MultiSel"}, {&m_TipRokuyou, "TipRokuyou"},
                             {&m_TipHolyDay, "TipHolyDay"}, {&m_TipUserDate, "TipUserDate"},
                             {&m_TipTag, "TipTag"}, {&m_DispTag, "DispTag"},
                             {&m_DispTagLen, "DispTagLen"}}) {
    SetIfBlank(*member, key);
  }
  ParseUserDateList();
  PaintBColorCell();
  SetUpGrid();
  SetYoubiText();
  MakePageList(host_.Today());
  SetIfBlank(m_BColorControl, "BackColor");
  host_.SetSurfaceBackColor(m_BColorControl.ToI4());
  SetYoubiForeColor();
  PaintYoubiBackColor();
  CivilDate today = CivilFromDay(host_.Today());
  DispCalendar(static_cast<int16_t>(today.year), static_cast<int16_t>(today.month));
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

void Velkoro::PaintYoubiBackColor() {
  SetIfBlank(m_BColorYoubi, "YoubiBackColor");
  GridModel& grid = ui_.GridCal;
  grid.SetRow(0);
  for (int col = 0; col < 7; ++col) {
    grid.SetCol(col);
    grid.SetCellBackColor(m_BColorYoubi.ToI4());
  }
}

Variant Velkoro::ReadBag(std::string_view key) { return host_.ReadProperty(key, DefaultOf(key)); }

template <typename Apply>
void Velkoro::LoadGuarded(std::string_view key, Variant& member, Apply&& apply) {
  member = ReadBag(key);
  try {
    apply(member);
  } catch (const AutomationError&) {
    // A value saved after a refused set, or written by hand, must not stop every later load:
    // the key falls back to its default. An empty value ("" or Null) that the getter maps to
    // a fallback of its own takes that fallback, as an Empty one does.
    Variant fallback;
    for (const PersistedProperty& p : PersistedProperties()) {
      if (p.bag_key == key && member.IsBlank()) fallback = StoredOrFallback(p);
    }
    member = fallback.IsBlank() ? DefaultOf(key) : fallback;
    apply(member);
  }
}

void Velkoro::Load() {
  std::optional<bool> mode = host_.AmbientUserMode();
  m_UserMode = mode.value_or(false);
  if (m_UserMode) {
    m_VernalDays.emplace();
    m_AutumnDays.emplace();
    m_LunarTable.emplace();
    SetLunarTable(*m_LunarTable);
  }
  m_UseHolyDay = ReadBag("UseHolyDay");
  m_HolyDay = ReadBag("HolyDay");
  m_DateDefFile = ReadBag("DateDefFile");
  ParseHolyDayList();
  m_UserDate = ReadBag("UserDate");
  ParseUserDateList();
  if (m_UserMode) LoadDateDefFile();
  m_UseMoveCmd = ReadBag("UseMoveCmd");
  SetMoveCmdVisible();
  for (auto [member, key] : {std::pair{&m_MultiSel, "MultiSel"}, {&m_TipRokuyou, "TipRokuyou"},
                             {&m_TipHolyDay, "TipHolyDay"}, {&m_TipUserDate, "TipUserDate"},
                             {&m_TipTag, "TipTag"}, {&m_DispTag, "DispTag"},
                             {&m_DispTagLen, "DispTagLen"}}) {
    *member = ReadBag(key);
  }
  LoadGuarded("DisableDateColor", m_FColorDisableDate, CheckColor);
  LoadGuarded("BackColor", m_BColorControl, [this](const Variant& v) {
    host_.SetSurfaceBackColor(v.ToI4());
    ui_.GridCal.SetBackColorBkg(v.ToI4());
  });
  LoadGuarded("YoubiBackColor", m_BColorYoubi, [this](const Variant& v) {
    CheckColor(v);
    PaintYoubiBackColor();
  });
  LoadGuarded("CellBackColor", m_BColorCell, [this](const Variant& v) {
    CheckColor(v);
    PaintBColorCell();
  });
  LoadGuarded("CellForeColor", m_FColorWeekDay, CheckColor);
  LoadGuarded("OnBackColor", m_BColorOnDate, CheckColor);
  LoadGuarded("Reki", m_Reki, CheckZeroOrOne);
  LoadGuarded("Youbi", m_Youbi, CheckZeroOrOne);
  LoadGuarded("FirstYoubi", m_FirstYoubi, CheckWeekday);
  SetYoubiText();
  LoadFont();
  ApplyCalFont();
  m_SpanPrev = ReadBag("SpanPrev");
  m_SpanFore = ReadBag("SpanFore");
  MakePageList(ui_.CmbSelMonth.ItemData(ui_.CmbSelMonth.ListIndex()));
  LoadGuarded("CalBorderStyle", m_CalBorderStyle,
              [this](const Variant& v) { host_.SetSurfaceBorderStyle(v.ToI2()); });
  LoadGuarded("CalAppearance", m_CalAppearance,
              [this](const Variant& v) { host_.SetSurfaceAppearance(v.ToI2()); });
  host_.SetSurfaceBackColor(m_BColorControl.ToI4());
  LoadGuarded("SundayColor", m_FColorSunday, CheckColor);
  LoadGuarded("SatudayColor", m_FColorSaturday, CheckColor);
  SetYoubiForeColor();
  LoadGuarded("UserdayColor", m_FColorUserDate, CheckColor);
  CivilDate today = CivilFromDay(host_.Today());
  DispCalendar(static_cast<int16_t>(today.year), static_cast<int16_t>(today.month));
}

void Velkoro::LoadFont() {
  std::shared_ptr<Font> ambient = host_.AmbientFont();
  try {
    Variant value = host_.ReadProperty("Font", Variant(std::shared_ptr<AutomationObject>(ambient)));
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
  ClearError();
  ClearDateState();
  DispSelPage();
}

}  // namespace velkoro
