#pragma once
// The calendar control: one instance is one calendar on a host form, and the façade every host
// sees. Its public members carry the host's names; their definitions live in the folder of the
// subsystem they belong to. The state behind them is held in components that keep their own
// invariants (each header says which): ErrorState (core/error_state.h), PageNavigator
// (pages/page_navigator.h: the page list and the moves between its pages), Selection
// (state/selection.h), DateMarks (state/date_marks.h), GridMapping (view/grid_mapping.h) for
// where a month's days sit in the grid, and MonthPainter (view/month_painter.h), which puts the
// colours the façade decides into those cells. The façade holds the stored property values, the
// rules and the painted month's tables itself, asks the host whether a move may go ahead and
// raises the events.
//
// Every public member that can fail throws AutomationError: VelkoroError (core/errors.h) for the
// control's own errors, recorded in CalError first, or the platform's own failures.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "business/business_calendar.h"
#include "core/business_days.h"
#include "core/error_state.h"
#include "core/errors.h"
#include "core/host_services.h"
#include "core/recycled_result.h"
#include "core/result_objects.h"
#include "core/year_listing_cache.h"
#include "dates/annual_rules.h"
#include "dates/date_primitives.h"
#include "holidays/month_holidays.h"
#include "pages/page_navigator.h"
#include "platform/font.h"
#include "platform/japanese_era.h"
#include "platform/ordered_dict.h"
#include "platform/text_file.h"
#include "platform/variant.h"
#include "props/property_table.h"
#include "props/typed_settings.h"
#include "rokuyou/rokuyou.h"
#include "state/date_marks.h"
#include "state/selection.h"
#include "view/cell_texts.h"
#include "view/constituents.h"
#include "view/grid_mapping.h"
#include "view/month_painter.h"

namespace velkoro {

// Whole days -> text (holiday entries, user-date names, or empty text for plain sets).
using DateTextDict = OrderedDict<DateKey, std::string>;

class ReplacingFileWriter;

class Velkoro {
 public:
  // True when a 0-or-1 style property holds the number 1 (as a number or as text).
  static bool IsOn(const Variant& value);

  // Creation: dictionaries, creation defaults, rules, grid set-up, a one-month page list and the
  // current month painted. The host outlives the control.
  explicit Velkoro(HostServices& host);
  Velkoro(const Velkoro&) = delete;
  Velkoro& operator=(const Velkoro&) = delete;

  // ---- Lifecycle (core/lifecycle.cpp) ----
  void Load();
  void Save();
  void Reset();
  std::shared_ptr<TypeCalError> CalError() const;
  bool user_mode() const { return user_mode_; }

  // ---- Selection (core/selected_days.cpp) ----
  void AddOnDate(double date, const Variant& db_color = Variant(kDefaultOnDateColor));
  void RemoveOnDate(double date);
  void ClearOnDays();
  void SortOnDays(std::string_view option);
  std::shared_ptr<TypeOnDateList> OnDays(int16_t index);
  int16_t OnDaysCount() const;
  bool OnExists(double date);
  Variant CurOnDate() const;

  // ---- Disabled dates (core/disabled_dates.cpp) ----
  void AddDisableDate(double date);
  void RemoveDisableDate(double date);
  void ClearDisableDays();
  std::shared_ptr<TypeDisableDateList> DisableDays(int16_t index);
  int16_t DisableDaysCount() const;
  bool DisableExists(double date);

  // ---- Per-date colours (core/date_colors.cpp) ----
  void SetDFColor(double date, int32_t color);
  void ReSetDFColor(double date);
  void ReSetAllDFColor();
  void SetDBColor(double date, int32_t color);
  void ReSetDBColor(double date);
  void ReSetAllDBColor();

  // ---- Tags and date information (core/date_tags.cpp) ----
  void RegDateTag(double date, const Variant& tag);
  void ClearDateTag();
  std::shared_ptr<TypeDateInfo> DateInfo(double date);
  // DateInfo for a host's own displays (a screen reader's cell names, a panel under the mouse),
  // which may ask at any moment: the same answer, but the error state is left alone, so a host
  // reading CalError after a failed call still finds the failure. A date the date type cannot
  // hold gives null instead of an error.
  std::shared_ptr<TypeDateInfo> PeekDateInfo(double date);

  // ---- The traditional calendar's notes (core/koyomi_info.cpp) ----
  std::shared_ptr<TypeKoyomiInfo> Koyomi(double date);
  // Koyomi for a host's own displays, as PeekDateInfo: the error state is left alone, and a
  // date the date type cannot hold gives null.
  std::shared_ptr<TypeKoyomiInfo> PeekKoyomi(double date);
  // The eras this control writes and reads: the built-in ones and its definition file's [ERA]
  // (for a program's FormatWareki and ParseWareki, as the captions use them).
  const EraTable& Eras() const { return eras_; }

  // ---- Business days (core/business_days.cpp) ----
  bool IsBusinessDay(double date);
  // The n-th business day after date (n > 0), before it (n < 0), or date itself (n = 0).
  double AddBusinessDays(double date, int32_t n);
  // The business days from..to, both included; negative when to < from.
  int32_t BusinessDaysBetween(double from, double to);
  // date when it is a business day, else by rule: "following", "preceding",
  // "modified-following" or "modified-preceding".
  double RollBusinessDay(double date, const std::string& rule);
  // The n-th business day of the month, from its end when n < 0.
  double NthBusinessDay(int16_t year, int16_t month, int32_t n);
  // The closed days of from..to with their reasons, for listings and calendar files.
  std::vector<ClosedDay> ClosedDaysBetween(double from, double to);

  // ---- Export (core/calendar_export.cpp) ----
  void CalExport(double from_date, double to_date, const std::string& file_path,
                 bool overwrite = false, std::string_view direction = "V");
  // The same export in another encoding, for hosts whose tools do not read CP932. It is no
  // member of the dispatch interface: automation clients keep the CP932 file.
  void CalExportEncoded(TextEncoding encoding, double from_date, double to_date,
                        const std::string& file_path, bool overwrite = false,
                        std::string_view direction = "V");

  // ---- Properties (core/property_setters.cpp, font_properties.cpp; rows in props/) ----
  // Every settable property by its public name: the persisted ones of the property table and
  // the grid-font attributes CalFontSize, CalFontBold and CalFontItalic. An unknown name is a
  // caller's mistake and throws std::invalid_argument.
  Variant GetProperty(std::string_view name);
  // The value is first converted to the property's declared type (an OLE colour to a 32-bit
  // integer, DispTagLen and CalFontSize to 16 bits, CalFontBold and CalFontItalic to Boolean,
  // CalFont to a font object or Nothing); a value that does not convert fails with the
  // platform's own error, as it would before reaching the setter. Variant properties keep the
  // type they were given.
  void SetProperty(std::string_view name, const Variant& value);
  // The names GetProperty and SetProperty take: the persisted ones in save order, then the
  // grid-font attributes.
  static std::vector<std::string_view> PropertyNames();
  // The calendar font: the object last set, or the grid's font, fetched on first read.
  std::shared_ptr<Font> CalFont();
  // Set by reference: the grid shares the object, so later changes to it show at once. Nothing
  // (null) lets the next read fetch the grid's font again.
  void SetCalFont(std::shared_ptr<Font> font);
  // Attributes of the grid's current font object; the size reads rounded half to even.
  int16_t CalFontSize();
  void SetCalFontSize(int16_t size);
  bool CalFontBold();
  void SetCalFontBold(bool bold);
  bool CalFontItalic();
  void SetCalFontItalic(bool italic);

  // ---- Constituents and their events (view/ models; handlers in core/) ----
  Constituents& constituents() { return ui_; }
  const Constituents& constituents() const { return ui_; }
  void GridMouseMove(double x, double y);  // core/tooltips.cpp
  // Where the days of a month sit in the grid, with the first column as it is now: a host that
  // clicks a date finds its cell here.
  GridMapping MappingOf(int year, int month) const;
  void Resize();                           // core/resize.cpp
  // The Rokuyou DateInfo gives of each of out.size() days from first (0 outside the lunar table),
  // looked up once for the span: for a host listing many days.
  void RokuyouOfDays(DateKey first, std::span<int16_t> out) const;

  // ---- Date primitives (core/calendar_rules.cpp) ----
  double MLastDate(int16_t year, int16_t month);
  bool UruDoshi(int16_t year);
  double WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w);

  // ---- Listings (core/listings.cpp) ----
  std::shared_ptr<TypeHolyDayList> CurHolyDays(int16_t index);
  std::shared_ptr<TypeUserDateList> CurUserDays(int16_t index);
  std::shared_ptr<TypeHolyDayList> YearHolyDays(int16_t index);
  std::shared_ptr<TypeUserDateList> YearUserDays(int16_t index);
  int16_t CurHolyDaysCount() const;
  int16_t CurUserDaysCount() const;
  int16_t YearHolyDaysCount() const;
  int16_t YearUserDaysCount() const;
  void GetYearHolyDays(int16_t year);
  void GetYearUserDays(int16_t year);

  // ---- Pages (core/calendar_pages.cpp) ----
  void RestrictPage(int16_t from_year, int16_t from_month, int16_t to_year, int16_t to_month,
                    const Variant& init_year = Variant(""), const Variant& init_month = Variant(""));
  void AddPage(int16_t year, int16_t month);
  int16_t ymPage(int16_t year, int16_t month);
  std::shared_ptr<TypePage> PageInfo(int16_t page);
  std::shared_ptr<TypePage> CurPageInfo();
  int16_t CalPageCount() const;

  // ---- Navigation (core/navigation.cpp) ----
  void MoveNextCal();
  void MovePrevCal();
  void MoveFirstCal();
  void MoveLastCal();
  void MoveDirectCal(int16_t year, int16_t month);
  void MoveDirectPage(int16_t page);

 private:
  // ---- Business days (core/business_days.cpp) ----
  // The rules of the four properties and the definition file; a faulty one raises its error.
  BusinessRules BusinessRulesOfProperties();
  // The effect of setting a business-day property: the rules checked and put in effect.
  void ApplyBusinessRules();
  // At load: the rules in effect, or none beyond the defaults when a stored one is faulty.
  void LoadBusinessRules();
  const BusinessCalendar& BusinessDays();
  DayStatus BusinessStatusOf(DateKey day);
  // The closure painted on a day of the page (none on a holiday, a weekly day off or an open
  // day).
  const DayList::Entry* ClosureShownOn(DateKey day, bool is_holiday) const;
  void RepaintClosedDays();

  // ---- Error state (core/error_state.h) ----
  // Records a failure in the error state and raises it.
  [[noreturn]] void Fail(ErrorCode code, std::string description) {
    errors_.Raise(code, std::move(description));
  }

  // ---- Lifecycle helpers (core/lifecycle.cpp) ----
  void SetUpGrid();
  void ApplyCalFont();
  void PaintWeekdayHeaderBackColor();
  void LoadFont();
  // A stored property's default, bag key and the rest come from its row of the property table.
  const Variant& Stored(PropertyId id) const { return stored_[IndexOf(id)]; }
  // Every stored value changes here, so that the typed settings follow it.
  void Store(PropertyId id, Variant value);
  void RefreshSetting(PropertyId id);
  void SetIfBlank(PropertyId id);
  // Reads the property's bag key as it was saved.
  void LoadAsSaved(PropertyId id);
  // Reads the property's bag key, checks it against the property's domain when the row says so,
  // and applies it; a value the control cannot take is replaced by its default.
  template <typename Apply>
  void LoadGuarded(PropertyId id, Apply&& apply);
  void LoadGuarded(PropertyId id);

  // ---- Property setters and their effects (core/property_setters.cpp, property_effects.cpp) ----
  Variant PropertyValue(const PersistedProperty& property);
  // The stored value, or the getter's fallback when the member is empty.
  Variant StoredOrFallback(const PersistedProperty& property) const;
  // A property's value as its getter reports it, fallback included.
  Variant ValueInEffect(PropertyId id) const;
  // A colour property's value as painting uses it: the getter's value, fallback included.
  int32_t ColorInEffect(PropertyId id) const;
  // The same as page painting paints it: a value the grid refuses gives the default.
  int32_t PaintedColor(PropertyId id) const;
  // A colour property's stored value as a colour number; one that is none raises the
  // conversion's error.
  int32_t StoredColor(PropertyId id) const;
  void SetByShape(const PersistedProperty& property, const Variant& value);
  void SetApplied(const PersistedProperty& property, const Variant& value);
  void SetChecked(const PersistedProperty& property, const Variant& value);
  void SetDesignTime(const PersistedProperty& property, const Variant& value);
  void StoreProperty(const PersistedProperty& property, const Variant& value);
  void AnnounceProperty(const PersistedProperty& property, Announce when);
  void RunPropertyEffect(const PersistedProperty& property);
  // Carries out what the property table names as a setting's effect.
  void RunEffect(PropertyEffect effect);
  // Records and raises code with the property's name and the value as it was given.
  [[noreturn]] void RefuseProperty(ErrorCode code, std::string_view name, const Variant& value);
  template <typename Change>
  void ChangeGridFont(std::string_view name, const Variant& value, Change&& change);
  void ApplyBColorControl();
  void ApplyBColorYoubi();
  void ApplyBColorOnDate();
  void ApplyFColorDisableDate();
  void ApplyCalBorderStyle();
  void ApplyCalAppearance();
  void ApplyFirstYoubi();
  void ApplyUseMoveCmd();
  void ApplyMultiSel();
  void RemakePageListAtSelection();
  void RepaintDayTexts();
  void ApplyRokuyouRange();

  // ---- Listings (core/listings.cpp) ----
  // Fails with 9010 naming the listing when index is no position of a listing of count entries.
  void CheckListingIndex(size_t count, int16_t index, std::string_view label);
  [[noreturn]] void FailListingIndex(int16_t index, std::string_view label);
  const DateTextDict::Entry& ListingEntry(const DateTextList& table, int16_t index,
                                          std::string_view label);
  const DateTextDict::Entry& ListingEntry(const DateTextDict& table, int16_t index,
                                          std::string_view label);
  const HolidayDay& ListingEntry(const YearHolidayListing& table, int16_t index,
                                 std::string_view label);
  std::shared_ptr<TypeHolyDayList> HolidayResultOf(const DateTextDict::Entry& entry);
  std::shared_ptr<TypeHolyDayList> HolidayResultOf(const HolidayDay& day);
  // The source of the year listings for the rules now, made anew when they changed.
  const std::shared_ptr<YearHolidaySource>& YearSourceNow();
  std::shared_ptr<TypeUserDateList> UserDateResultOf(const DateTextDict::Entry& entry);

  // ---- Selection and the other per-date state (core/selected_days.cpp over state/) ----
  // Empties the selection, the disabled dates, the tags and both per-date colour maps.
  void ClearDateState();
  // What AddOnDate takes for "the current BColorOnDate", and its colour argument's default.
  static constexpr std::string_view kDefaultOnDateColor = "Default";
  // The grid's Click: selects or deselects the clicked day with the four date events.
  void GridClick();
  // What a date event tells about the day.
  DateEvent DateEventOf(DateKey day) const;
  void SelectClickedDate(DateKey day, DateEvent event);
  void DeselectClickedDate(DateKey day, DateEvent event);
  // Raises a before-event; true when the host cancelled.
  bool RaiseCancellable(EventId id, DateEvent event);
  // Single selection: uncolours the selected date and forgets it, without events. The listing
  // and the last day wait for the caller, which selects the new day next.
  void DropSingleSelection();
  bool IsSingleSelection() const;
  int32_t SelectedBackColor(DateKey day) const;
  int32_t UnselectedBackColor(DateKey day) const;
  // Makes the day's cell current when the day is on the current page.
  bool MakeDayCurrent(DateKey day);
  // Fails with 9004 naming the date when its month is not a page.
  void RequirePageOf(double date);
  // Fails with the code and the date as the one argument of the description.
  [[noreturn]] void FailForDate(ErrorCode code, double date);
  // The fore colour a day on the current page goes back to when it stops being disabled.
  int32_t EnabledForeColor(DateKey day, int col) const;
  // The whole day of a host's date; a serial outside the date range is the runtime's overflow.
  static DateKey DayOf(double date);
  // A count as the 16-bit integer hosts read; a larger one is the runtime's overflow.
  static int16_t Count16(size_t count);

  // ---- Per-date colours, tags and date information (core/date_colors.cpp, core/date_tags.cpp) ----
  // A date the date type cannot hold is refused, as converting the argument to a date would be.
  static void RequireDate(double date);
  // The entry of a whole-day table for the date exactly as passed: none for a date that carries
  // a time of day, even when its day is in the table.
  static const std::string* FindDay(const DateTextDict& table, double date);
  // Makes the date's cell current when the date lies on the current page.
  bool MakeDateCurrentOnPage(double date);
  // The page check and the colour check shared by SetDFColor and SetDBColor.
  void CheckOwnColor(double date, int32_t color);
  // Gives the current cell an own colour; the grid's refusal is the caller's argument error.
  void PaintOwnColor(double date, int32_t color, void (GridModel::*paint)(OleColor));
  // The fore colour a date's cell has without an own fore colour.
  int32_t ForeColorWithoutOwn(double date);

  // ---- Export (core/calendar_export.cpp) ----
  struct ExportMonth;
  void CheckExportArguments(double from_date, double to_date, const std::string& file_path,
                            bool overwrite, std::string_view direction);
  [[noreturn]] void FailExport(std::string_view inner);
  // Fills in the month of `day` as the export writes it.
  void LoadExportMonth(DateKey day, ExportMonth& month);
  // Calls emit(fields) for each day from from_date on, with the day's six fields.
  template <typename Emit>
  void ForEachExportDay(double from_date, int64_t days, Emit&& emit);

  // ---- Calendar rules (core/calendar_rules.cpp) ----
  void ParseHolidayRules();
  void ParseUserDateRules();
  void LoadDateDefFile();
  HolidayInputs HolidayInputsNow();
  bool HolidaysOn() const;  // UseHolyDay is 1
  void AddMonthHolidays(int year, int month, DateTextDict& target);
  void AddMonthUserDates(int year, int month, DateTextDict& target);
  int16_t RokuyouOfDate(double date) const;
  const LunarTable& LunarTableInUse() const;  // an empty table at design time
  // The built-in lunar table, or the computed one of 1873-2100 while RokuyouRange is 1.
  void SetLunarTableForRange();

  // ---- Pages (core/calendar_pages.cpp; the list and its moves in pages/page_navigator.h) ----
  void MakePageList(DateKey base_day);
  void ShowSelectedPage();
  void SetPageEdgeFlags();
  // A page's caption, as the navigator asks for it: the month of caption_day.
  std::string PageCaption(DateKey caption_day) const;
  // The first day of a month, or the error code with the arguments "( year,month )".
  DateKey MonthFirstDayOrFail(int16_t year, int16_t month, ErrorCode code);
  // Fails with 9004 naming page as PageInfo does when it is no page of the list.
  void RequireListedPage(int16_t page);
  std::shared_ptr<TypePage> MakePageInfo(int16_t page);

  // ---- Navigation (core/navigation.cpp) ----
  void CommitPageChange();
  void EnableMoveButtons();
  void ShowMoveButtons();

  // ---- Painting (core/painting.cpp) ----
  void ShowCalendarMonth(int16_t year, int16_t month);
  void PaintMonth(int year, int month);
  void ClearDayCells();
  void PaintDayColors(int index, DateKey date, const std::unordered_map<double, int32_t>& fore,
                      bool closure);
  void PaintWeekendColumn(std::chrono::weekday weekday, int32_t color);
  bool MakeDateCurrent(DateKey day, int year, int month);
  void ForEachDayCell(const std::function<void(int row, int col, const Variant& date)>& f);
  bool HasOwnForeColor(const Variant& date) const;
  void ShowDayTexts(int16_t year, int16_t month);
  void SetWeekdayHeaderTexts();
  void SetWeekdayHeaderForeColors();
  Variant CellToDate(int row, int col);
  Variant TagTextOf(double date) const;
  void PaintDateSet(const DateTextDict& dates, CellColor which, int32_t color);
  void RepaintOwnBackColors();
  void PaintBColorCell();
  void PaintFColorWeekDay();
  void PaintFColorSunday();
  void PaintFColorSaturday();
  void PaintFColorUserDate();
  // The grid's first column as FirstYoubi numbers it (0 Sunday .. 6 Saturday).
  FirstColumn GridFirstColumn() const;
  int WeekdayToCol(std::chrono::weekday weekday) const;
  std::chrono::weekday ColToWeekday(int col) const;
  // The fore colour of a plain day of a weekday.
  int32_t WeekdayForeColor(std::chrono::weekday weekday) const;
  std::string DayText(DateKey day) const;
  // The traditional calendar's note a cell shows below its day number (DispKoyomi).
  static std::string CellNoteText(DateKey day, CellNotes notes);
  void ShowPaintFailure(const std::exception& failure);

  // ---- The member record ----
  HostServices& host_;
  Constituents ui_;

  bool user_mode_ = false;

  ErrorState errors_;

  // Stored property values, as they were given, one per persisted property (the font's slot
  // stays empty: the font is kept as an object).
  std::array<Variant, kPersistedPropertyCount> stored_;
  Settings settings_;               // what the stored values mean, kept in step by Store
  std::shared_ptr<Font> m_CalFont;  // empty until CalFont is set or first read

  // Annual rules, as written, and their compiled forms (kept in step by the parse and the
  // definition file).
  RuleDict holiday_rules_, user_date_rules_;
  RuleSet holiday_rule_set_, user_date_rule_set_;
  // HolidayLaw as the last parse found it: it takes effect at a load, as HolyDay does.
  bool holidays_by_law_ = false;
  std::string substitute_name_{kDefaultSubstituteName};
  std::string sandwiched_name_{kDefaultSandwichedName};
  // The built-in eras and those of the definition file last read.
  EraTable eras_;
  // Equinox days of the definition file; they exist in run mode only.
  std::optional<EquinoxDays> vernal_equinox_days_, autumn_equinox_days_;

  // The year listing is shared with the cache of years computed before.
  YearHolidayListing year_holiday_listing_;
  DateTextList year_user_date_listing_;
  YearListingCache year_listings_;
  std::shared_ptr<YearHolidaySource> year_source_;  // what year_listings_ were computed from
  HolidayDays year_holidays_;  // the engine's answer for the year GetYearHolyDays computes
  RecycledResult<TypeHolyDayList> holiday_result_;
  RecycledResult<TypeUserDateList> user_date_result_;
  // Counts every change of the holiday rules, the equinox days and the derived-holiday names.
  uint64_t holiday_rules_generation_ = 0;
  std::optional<LunarTable> lunar_table_;           // run mode only
  RokuyouDays rokuyou_days_ = kBuiltInRokuyouDays;  // the days lunar_table_ answers for

  // Pages and navigation: the list's entries are the year-month combo's.
  PageNavigator pages_{ui_.CmbSelMonth, [this](DateKey day) { return PageCaption(day); }};
  bool event_cancelled_ = false;

  // Painting.
  DateTextDict page_holidays_, page_user_dates_, page_selected_days_;
  CellTexts cell_holiday_names_, cell_user_date_names_, cell_closure_names_;
  std::string cell_line_break_;

  MonthPainter painter_{ui_.GridCal};

  Selection selection_;

  BusinessDayState business_;

  // Disabled days, per-date colours and tags.
  DateMarks marks_;
};

}  // namespace velkoro
