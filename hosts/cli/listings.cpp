#include "listings.h"

#include <string>

#include "platform/ole_date.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

void WriteDayText(std::ostream& out, double date, std::string_view name, bool furikae) {
  out << FormatDate(date, "yyyy/mm/dd aaa ") << name;
  if (furikae) out << " *";
  out << '\n';
}

// Every record of these listings starts with its day.
double DateOf(const ListingRecord& record) {
  const PlainValue* date = FieldNamed(record, "date");
  return date && std::holds_alternative<PlainDate>(*date) ? std::get<PlainDate>(*date).serial : 0;
}

std::string TextField(const ListingRecord& record, std::string_view name) {
  const PlainValue* value = FieldNamed(record, name);
  return value ? TextOf(*value) : std::string();
}

const ListingShape& DayListingShape() {
  static const ListingShape shape{
      [](std::ostream& out, const ListingRecord& record) {
        const PlainValue* furikae = FieldNamed(record, "furikae");
        WriteDayText(out, DateOf(record), TextField(record, "name"),
                     furikae && std::holds_alternative<bool>(*furikae) && std::get<bool>(*furikae));
      },
      {{"date", std::monostate{}}, {"name", std::string()}, {"furikae", false}}};
  return shape;
}

const ListingShape& RokuyouShape() {
  static const ListingShape shape{
      [](std::ostream& out, const ListingRecord& record) {
        out << FormatDate(DateOf(record), "yyyy/mm/dd ") << TextField(record, "rokuyou");
        if (std::string name = TextField(record, "name"); !name.empty()) out << ' ' << name;
        out << '\n';
      },
      {}};
  return shape;
}

const ListingShape& DateInfoShape() {
  static const ListingShape shape{
      [](std::ostream& out, const ListingRecord& record) {
        for (const ListingField& field : record) {
          out << field.name << ": " << TextOf(field.value) << '\n';
        }
      },
      {}};
  return shape;
}

}  // namespace

void WriteDayLine(std::ostream& out, const ListedDay& day) {
  WriteDayText(out, ToSerial(day.date), day.name, day.furikae);
}

void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format,
                      YearListingKind kind) {
  auto writer = MakeListingWriter(out, format, DayListingShape());
  for (const ListedDay& day : days) {
    ListingRecord record{{"date", PlainDate{ToSerial(day.date)}}, {"name", day.name}};
    if (kind == YearListingKind::kHolidays) record.push_back({"furikae", day.furikae});
    writer->Write(record);
  }
  writer->Finish();
}

void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, const Calendar& calendar,
                       ListingFormat format) {
  auto writer = MakeListingWriter(out, format, RokuyouShape());
  for (DateKey day = first; day <= last; ++day) {
    const int16_t rokuyou = calendar.Rokuyou(day);
    writer->Write({{"date", PlainDate{ToSerial(day)}},
                   {"rokuyou", int32_t{rokuyou}},
                   {"name", std::string(rokuyou != 0 ? RokuyouNameOf(rokuyou) : "")}});
  }
  writer->Finish();
}

void WriteDateInfo(std::ostream& out, const TypeDateInfo& info, const TypeKoyomiInfo& notes,
                   ListingFormat format) {
  const auto properties = info.Properties();
  ListingRecord record;
  for (const auto& [name, value] : properties) record.push_back({name, PlainValueOf(value)});
  // The notes' own date is the day again, and Kyureki and Sekki are DateInfo's already.
  const auto note_properties = notes.Properties();
  for (const auto& [name, value] : note_properties) {
    if (name == "KoyomiDate" || FieldNamed(record, name)) continue;
    record.push_back({name, PlainValueOf(value)});
  }
  auto writer = MakeListingWriter(out, format, DateInfoShape());
  writer->Write(record);
  writer->Finish();
}

}  // namespace velkoro::cli
