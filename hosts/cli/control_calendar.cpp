// The calendar of the commands is the control itself, over the in-memory host: the bag holds
// the settings, the clock is the command's, and message boxes go to the message sink.

#include <span>
#include <utility>

#include "calendar.h"
#include "core/velkoro.h"
#include "headless_host.h"

namespace velkoro::cli {
namespace {

ListedDay Listed(const TypeHolyDayList& entry) {
  return {ToDateKey(entry.HolyDay()), entry.HolyDayTag().DisplayText(), entry.Furikae()};
}

ListedDay Listed(const TypeUserDateList& entry) {
  return {ToDateKey(entry.UserDate()), entry.UserDateTag().DisplayText()};
}

// Reads a listing of the control entry by entry, as a host would.
template <typename Count, typename Entry>
std::vector<ListedDay> ReadListing(Count count, Entry entry) {
  std::vector<ListedDay> days;
  const int16_t n = count();
  for (int16_t i = 0; i < n; ++i) days.push_back(Listed(*entry(i)));
  return days;
}

class ControlCalendar final : public Calendar {
 public:
  ControlCalendar(const PropertyBag& bag, const Clock& clock, MessageSink show_message,
                  LoadDefaults defaults) {
    host_.set_today(clock.Today());
    host_.set_user_mode(HeadlessHost::UserMode::kRun);
    host_.bag() = bag;
    host_.set_load_defaults(HostLoadDefaults(defaults));
    host_.set_message_observer(
        [sink = std::move(show_message)](const HeadlessHost::ShownMessage& shown) {
          sink(shown.title, shown.text);
        });
    control_ = std::make_unique<Velkoro>(host_);
    control_->Load();
  }

  std::vector<ListedDay> YearHolyDays(int year) override {
    control_->GetYearHolyDays(static_cast<int16_t>(year));
    return ReadListing([this] { return control_->YearHolyDaysCount(); },
                       [this](int16_t i) { return control_->YearHolyDays(i); });
  }

  std::vector<ListedDay> YearUserDays(int year) override {
    control_->GetYearUserDays(static_cast<int16_t>(year));
    return ReadListing([this] { return control_->YearUserDaysCount(); },
                       [this](int16_t i) { return control_->YearUserDays(i); });
  }

  void Rokuyou(DateKey first, std::span<int16_t> out) override {
    // The listing shows what the DateInfo of each listed day showed (the terminal says each
    // message once) and refuses a day outside the date range as it did.
    control_->RokuyouListing(first, out);
  }

  ShownMonth ShowMonth(int year, int month) override {
    const auto y = static_cast<int16_t>(year);
    const auto m = static_cast<int16_t>(month);
    if (control_->ymPage(y, m) == 0) control_->AddPage(y, m);
    control_->MoveDirectCal(y, m);
    return {control_->constituents(),
            ReadListing([this] { return control_->CurHolyDaysCount(); },
                        [this](int16_t i) { return control_->CurHolyDays(i); }),
            ReadListing([this] { return control_->CurUserDaysCount(); },
                        [this](int16_t i) { return control_->CurUserDays(i); })};
  }

  std::shared_ptr<TypeDateInfo> DateInfo(DateKey day) override {
    return control_->DateInfo(ToSerial(day));
  }

  std::shared_ptr<TypeKoyomiInfo> Koyomi(DateKey day) override {
    return control_->Koyomi(ToSerial(day));
  }

  const EraTable& Eras() const override { return control_->Eras(); }

  void Export(DateKey first, DateKey last, const std::string& file, bool overwrite, bool horizontal,
              TextEncoding encoding) override {
    control_->CalExportEncoded(encoding, ToSerial(first), ToSerial(last), file, overwrite,
                               horizontal ? "H" : "V");
  }

  PropertyBag SavedBag() override {
    // The save writes into the bag the control was loaded from; emptied first, the bag ends up
    // holding what the save wrote and none of the keys the control ignored.
    host_.bag().RemoveAll();
    control_->Save();
    return host_.bag();
  }

  DateKey AddBusinessDays(DateKey day, int32_t n) override {
    return ToDateKey(control_->AddBusinessDays(ToSerial(day), n));
  }
  int32_t BusinessDaysBetween(DateKey from, DateKey to) override {
    return control_->BusinessDaysBetween(ToSerial(from), ToSerial(to));
  }
  DateKey RollBusinessDay(DateKey day, const std::string& rule) override {
    return ToDateKey(control_->RollBusinessDay(ToSerial(day), rule));
  }
  DateKey NthBusinessDay(std::chrono::year_month month, int32_t n) override {
    return ToDateKey(control_->NthBusinessDay(static_cast<int16_t>(YearNumber(month.year())),
                                              static_cast<int16_t>(MonthNumber(month.month())), n));
  }
  std::vector<ClosedDay> ClosedDays(DateKey from, DateKey to) override {
    return control_->ClosedDaysBetween(ToSerial(from), ToSerial(to));
  }

 private:
  HeadlessHost host_;  // outlives the control, which keeps a reference to it
  std::unique_ptr<Velkoro> control_;
};

}  // namespace

std::unique_ptr<Calendar> LoadCalendar(const PropertyBag& bag, const Clock& clock,
                                       MessageSink show_message, LoadDefaults defaults) {
  return std::make_unique<ControlCalendar>(bag, clock, std::move(show_message), defaults);
}

}  // namespace velkoro::cli
