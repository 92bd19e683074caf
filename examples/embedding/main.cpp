// A program that embeds the calendar control: it is the control's host (run mode, an in-memory
// property bag, today's date, the event sink), lists a year's holidays, lets a user's click
// select a date, refuses holidays in the BeforeOnDate event and moves to the next month.
//
//   velkoro-example [YYYY-MM-DD]   today's date, by default 2027-05-03

#include <velkoro/velkoro.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

using velkoro::EventId;
using velkoro::Variant;

std::string DateText(const Variant& date) {
  return velkoro::FormatDate(date.ToDate(), "yyyy/mm/dd");
}

std::string MonthText(const Variant& year, const Variant& month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d", year.ToI2(), month.ToI2());
  return text;
}

// The smallest useful container: always in run mode, a property bag in memory, no surface to
// draw on and no one to answer message boxes but the console.
class ConsoleHost final : public velkoro::HostServices {
 public:
  explicit ConsoleHost(velkoro::DateKey today) : today_(today) {}
  std::map<std::string, Variant, std::less<>> bag;

  std::optional<bool> AmbientUserMode() override { return true; }
  std::shared_ptr<velkoro::Font> AmbientFont() override {
    return std::make_shared<velkoro::Font>("IPAGothic", 9);
  }
  Variant ReadProperty(std::string_view key, const Variant& default_value) override {
    auto it = bag.find(key);
    return it == bag.end() ? default_value : it->second;
  }
  void WriteProperty(std::string_view key, const Variant& value, const Variant&) override {
    bag[std::string(key)] = value;
  }
  void PropertyChanged(std::string_view) override {}
  int32_t SurfaceBackColor() override { return back_color_; }
  void SetSurfaceBackColor(int32_t color) override { back_color_ = color; }
  void SetSurfaceBorderStyle(int16_t style) override { border_style_ = style; }
  int16_t SurfaceBorderStyle() override { return border_style_; }
  void SetSurfaceAppearance(int16_t appearance) override { appearance_ = appearance; }
  int16_t SurfaceAppearance() override { return appearance_; }
  void SetSurfaceFont(std::shared_ptr<velkoro::Font>) override {}
  int32_t SurfaceWidth() override { return 3600; }  // twips, as a newly placed control
  int32_t SurfaceHeight() override { return 2820; }
  velkoro::MessageAnswer ShowMessage(std::string_view text, velkoro::MessageButtons,
                                     velkoro::MessageIcon, std::string_view) override {
    std::cout << "message: " << text << '\n';
    return velkoro::MessageAnswer::kOk;
  }
  velkoro::DateKey Today() override { return today_; }

  // The control's events, with their fields by name. Cancel and the back colour are answers:
  // what the handler stores there is what the control sees.
  void RaiseDateEvent(EventId event, velkoro::DateEvent& day) override {
    std::cout << velkoro::automation::FindEvent(event)->name;
    switch (event) {
      case EventId::kBeforeOnDate:
        std::cout << ' ' << DateText(Variant::Date(day.date));
        if (day.is_holiday) {  // a holiday is not for booking
          std::cout << " is " << day.holiday_name << ": cancelled";
          day.cancel = Variant(true);
        }
        break;
      case EventId::kAfterOnDate:
        std::cout << ' ' << DateText(Variant::Date(day.date)) << " selected";
        if (day.is_user_date) std::cout << ", " << day.user_date_name;
        day.back_color = Variant(int32_t{0x00FFCC});  // light yellow
        break;
      default:
        break;
    }
    std::cout << '\n';
  }
  void RaisePageMove(EventId event, velkoro::PageMove& move) override {
    std::cout << velkoro::automation::FindEvent(event)->name << ' '
              << MonthText(move.before_year, move.before_month) << " -> "
              << MonthText(move.after_year, move.after_month) << '\n';
  }

 private:
  velkoro::DateKey today_;
  int32_t back_color_ = 0;
  int16_t border_style_ = 1;
  int16_t appearance_ = 0;
};

// The number a user knows an error by, as the velkoro command prints it: the control's own code
// (9001 to 9016), or for a failure of the runtime (a type mismatch, a file error) its number in
// the low word of the HRESULT-style number the error carries.
int32_t UserErrorNumber(const velkoro::AutomationError& error) {
  if (const auto* own = dynamic_cast<const velkoro::VelkoroError*>(&error)) {
    return static_cast<int32_t>(own->code());
  }
  return error.number() & 0xFFFF;
}

// What a user's click does: the grid cell that shows the day is clicked.
void ClickDay(velkoro::Velkoro& calendar, int day) {
  velkoro::GridModel& grid = calendar.constituents().GridCal;
  const std::string text = std::to_string(day);
  for (int row = 1; row < velkoro::GridModel::kRows; ++row) {
    for (int col = 0; col < velkoro::GridModel::kCols; ++col) {
      const std::string& cell = grid.TextMatrix(row, col);
      if (cell.substr(0, cell.find('\r')) == text) return grid.ClickCell(row, col);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string given = argc > 1 ? argv[1] : "2027-05-03";
  std::replace(given.begin(), given.end(), '-', '/');
  const std::optional<std::chrono::year_month_day> today = velkoro::ParseYmd(given);
  if (!today) {
    std::cerr << "usage: velkoro-example [YYYY-MM-DD]\n";
    return 2;
  }
  ConsoleHost host{velkoro::DateKey(*today)};
  host.bag["UserDate"] = Variant("05/06:結婚記念日");  // what a form designer would have saved
  // Today's calendar, as the velkoro command loads it: the national holidays by the law of each
  // day and Rokuyou for 1873-2100. Without these keys the control keeps its own defaults, the
  // fixed rule list of HolyDay (元旦, 体育の日...) and Rokuyou for 1997-2025.
  host.bag["HolidayLaw"] = Variant(int16_t{1});
  host.bag["RokuyouRange"] = Variant(int16_t{1});
  try {
    velkoro::Velkoro calendar(host);
    calendar.Load();  // run mode: the rules, DateDef.TXT if there is one, the pages around today
    std::cout << "Loaded: " << calendar.CalPageCount() << " pages\n";

    calendar.GetYearHolyDays(static_cast<int16_t>(velkoro::YearNumber(today->year())));
    std::cout << "Holidays of " << velkoro::YearNumber(today->year()) << ":\n";
    for (int16_t i = 0; i < calendar.YearHolyDaysCount(); ++i) {
      auto entry = calendar.YearHolyDays(i);
      std::cout << "  " << DateText(Variant::Date(entry->HolyDay())) << ' '
                << entry->HolyDayTag().DisplayText() << (entry->Furikae() ? " *" : "") << '\n';
    }

    ClickDay(calendar, velkoro::DayNumber(today->day()));      // refused when today is a holiday
    ClickDay(calendar, velkoro::DayNumber(today->day()) + 3);  // a few days later
    for (int16_t i = 0; i < calendar.OnDaysCount(); ++i) {
      std::cout << "Selected: " << DateText(Variant::Date(calendar.OnDays(i)->OnDate())) << '\n';
    }
    calendar.MoveNextCal();
  } catch (const velkoro::AutomationError& error) {
    std::cerr << "error " << UserErrorNumber(error) << ": " << error.description() << '\n';
    return 1;
  }
  return 0;
}
