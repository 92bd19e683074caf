#pragma once
// How a listing is written, apart from what it lists. A listing is a run of records, each a row
// of named fields with plain values; one writer per format (text, CSV, JSON) turns each record
// into output as it comes, so that a listing of any length needs the memory of one record.
//
// A command builds its records and hands them to the writer its format names:
//
//   auto writer = MakeListingWriter(out, format, shape);
//   for (...) writer->Write({{"date", PlainDate{serial}}, {"name", name}});
//   writer->Finish();
//
// A new format is one more ListingWriter; a new listing is one more ListingShape and its records.

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "plain_value.h"

namespace velkoro::cli {

enum class ListingFormat { kText, kCsv, kJson };

// One named value of a record. The name is the JSON member and the CSV column; it must outlive
// the call to Write (a literal, as a rule).
struct ListingField {
  std::string_view name;
  PlainValue value;
};

using ListingRecord = std::vector<ListingField>;

// A column of the CSV form, and what it holds for a record that has no field of that name.
struct CsvColumn {
  std::string_view name;
  PlainValue absent;
};

// What a listing looks like in the forms that are not generic: the person's line, and the CSV
// columns in their order (empty: the listing has no CSV form).
struct ListingShape {
  std::function<void(std::ostream&, const ListingRecord&)> text_line;
  std::vector<CsvColumn> csv_columns;
};

class ListingWriter {
 public:
  virtual ~ListingWriter() = default;
  // Writes one record, after those written before it.
  virtual void Write(const ListingRecord& record) = 0;
  // Ends the listing; called once, after the last record or when there was none.
  virtual void Finish() = 0;
};

// Text: the shape's line for each record.
// CSV: a header of the column names, then a line a record: dates yyyy/mm/dd, Booleans 0 or 1,
// a field holding a comma, a quote or a line break quoted.
// JSON: an array of objects, a member per field in the record's order, UTF-8 (bytes that are no
// UTF-8 become U+FFFD), dates "YYYY-MM-DD" with "THH:MM:SS" when they carry a time, nothing as
// null; laid out with two-space indents and ending with a line break.
std::unique_ptr<ListingWriter> MakeListingWriter(std::ostream& out, ListingFormat format,
                                                 const ListingShape& shape);

// A value as the text form shows it: Booleans True or False, dates yyyy/mm/dd (with the time
// when there is one), nothing as nothing.
std::string TextOf(const PlainValue& value);

// The field of that name; nothing when the record has none.
const PlainValue* FieldNamed(const ListingRecord& record, std::string_view name);

}  // namespace velkoro::cli
