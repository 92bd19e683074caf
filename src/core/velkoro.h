#pragma once
// The calendar control: one instance is one calendar on a host form, and the façade every host
// sees. Its members carry the host's names. What the control keeps behind them (the stored
// property values, the page list, the selection and the other per-date state, the rules, the
// painted month) is its private implementation (core/velkoro_private.h), which a program never
// includes: the façade's header reaches only the host services, the result objects, the
// constituents a host shows and the engine's value types.
//
// Every public member that can fail throws AutomationError: VelkoroError (core/errors.h) for the
// control's own errors, recorded in CalError first, or the platform's own failures.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "business/business_calendar.h"
#include "core/errors.h"
#include "core/host_services.h"
#include "core/result_objects.h"
#include "dates/date_primitives.h"
#include "platform/font.h"
#include "platform/japanese_era.h"
#include "platform/text_file.h"
#include "platform/variant.h"
#include "view/constituents.h"
#include "view/grid_mapping.h"

namespace velkoro {

class VelkoroPrivate;

class Velkoro {
 public:
  // True when a 0-or-1 style property holds the number 1 (as a number or as text).
  static bool IsOn(const Variant& value);

  // Creation: dictionaries, creation defaults, rules, grid set-up, a one-month page list and the
  // current month painted. The host outlives the control.
  explicit Velkoro(HostServices& host);
  ~Velkoro();
  Velkoro(const Velkoro&) = delete;
  Velkoro& operator=(const Velkoro&) = delete;

  // What AddOnDate takes for "the current BColorOnDate", and its colour argument's default.
  static constexpr std::string_view kDefaultOnDateColor = "Default";

  // ---- Lifecycle (core/lifecycle.cpp) ----
  void Load();
  void Save();
  void Reset();
  std::shared_ptr<TypeCalError> CalError() const;
  bool user_mode() const;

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
  const EraTable& Eras() const;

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
  Constituents& constituents();
  const Constituents& constituents() const;
  void GridMouseMove(double x, double y);  // core/tooltips.cpp
  // Where the days of a month sit in the grid, with the first column as it is now: a host that
  // clicks a date finds its cell here.
  GridMapping MappingOf(int year, int month) const;
  void Resize();  // core/resize.cpp
  // The Rokuyou DateInfo gives of each of out.size() days from first, all in first's month (0
  // outside the lunar table), looked up once for the span: for a host listing many days without
  // their date information. What DateInfo of those days shows is shown (a definition file's
  // equinox day on another holiday of the month), and a first day outside the date range is
  // refused as DateInfo refuses it.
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
                    const Variant& init_year = Variant(""),
                    const Variant& init_month = Variant(""));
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
  std::unique_ptr<VelkoroPrivate> d_;
};

}  // namespace velkoro
