#pragma once
// What a calendar control is behind its façade (core/velkoro.h): the stored property values, the
// components that keep their own invariants, the painted month's tables and every member that
// carries out the host-facing ones. Only the control's own sources include this header; a
// program sees the façade alone, so none of these parts is an installed header. The state is
// held in components (each header says what it keeps): ErrorState (core/error_state.h),
// PageNavigator (pages/page_navigator.h: the page list and the moves between its pages),
// Selection (state/selection.h), DateMarks (state/date_marks.h), GridMapping
// (view/grid_mapping.h) for where a month's days sit in the grid, MonthPainter
// (view/month_painter.h), which puts the colours decided here into those cells, and
// CalendarRules (rules/calendar_rules.h) for the holiday and user-date rules and the lunar table.
// The host-facing members keep the façade's names and meaning; their definitions live in the
// source of the subsystem they belong to.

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
#include "core/velkoro.h"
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
#include "rules/calendar_rules.h"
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

class VelkoroPrivate {
 public:
  // The host-facing members, each as the façade declares and explains it (core/velkoro.h).
  static bool IsOn(const Variant& value);

  explicit VelkoroPrivate(HostServices& host);
  VelkoroPrivate(const VelkoroPrivate&) = delete;
  VelkoroPrivate& operator=(const VelkoroPrivate&) = delete;

  // ---- Lifecycle (core/lifecycle.cpp) ----
  void Load();
  void Save();
  void Reset();
  std::shared_ptr<TypeCalError> CalError() const;
  bool user_mode() const { return user_mode_; }

  // ---- Selection (core/selected_days.cpp) ----
  void AddOnDate(double date, const Variant& db_color);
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
  std::shared_ptr<TypeDateInfo> PeekDateInfo(double date);

  // ---- The traditional calendar's notes (core/koyomi_info.cpp) ----
  std::shared_ptr<TypeKoyomiInfo> Koyomi(double date);
  std::shared_ptr<TypeKoyomiInfo> PeekKoyomi(double date);
  const EraTable& Eras() const { return eras_; }

  // ---- Business days (core/business_days.cpp) ----
  bool IsBusinessDay(double date);
  double AddBusinessDays(double date, int32_t n);
  int32_t BusinessDaysBetween(double from, double to);
  double RollBusinessDay(double date, const std::string& rule);
  double NthBusinessDay(int16_t year, int16_t month, int32_t n);
  std::vector<ClosedDay> ClosedDaysBetween(double from, double to);

  // ---- Export (core/calendar_export.cpp) ----
  void CalExport(double from_date, double to_date, const std::string& file_path, bool overwrite,
                 std::string_view direction);
  void CalExportEncoded(TextEncoding encoding, double from_date, double to_date,
                        const std::string& file_path, bool overwrite, std::string_view direction);

  // ---- Properties (core/property_setters.cpp, font_properties.cpp; rows in props/) ----
  Variant GetProperty(std::string_view name);
  void SetProperty(std::string_view name, const Variant& value);
  static std::vector<std::string_view> PropertyNames();
  std::shared_ptr<Font> CalFont();
  void SetCalFont(std::shared_ptr<Font> font);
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
  GridMapping MappingOf(int year, int month) const;
  void Resize();  // core/resize.cpp
  void RokuyouOfDays(DateKey first, std::span<int16_t> out) const;
  void RokuyouListing(DateKey first, std::span<int16_t> out);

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
                    const Variant& init_year, const Variant& init_month);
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

  // ---- Per-date colours, tags and date information (core/date_colors.cpp, core/date_tags.cpp)
  // ---- A date the date type cannot hold is refused, as converting the argument to a date would
  // be.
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

  // Holiday and user-date rules, the definition file's additions and the lunar table.
  CalendarRules rules_;
  // The built-in eras and those of the definition file last read.
  EraTable eras_;

  // The year listing is shared with the cache of years computed before.
  YearHolidayListing year_holiday_listing_;
  DateTextList year_user_date_listing_;
  YearListingCache year_listings_;
  std::shared_ptr<YearHolidaySource> year_source_;  // what year_listings_ were computed from
  HolidayDays year_holidays_;  // the engine's answer for the year GetYearHolyDays computes
  RecycledResult<TypeHolyDayList> holiday_result_;
  RecycledResult<TypeUserDateList> user_date_result_;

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
