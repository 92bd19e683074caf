#pragma once
// The published Japanese holiday dataset of the npm package @holiday-jp/holiday_jp, which the
// build installs (scripts/install-holiday-jp), read as "yyyy-mm-dd" -> name.

#include <map>
#include <string>

#include "platform/ole_date.h"

namespace velkoro::test {

// Where the build installed the dataset.
std::string HolidayDatasetPath();
// The entries `date: "…"` and `name: "…"` of the dataset file; empty when it cannot be read.
std::map<std::string, std::string> ReadHolidayDataset(const std::string& path);
// "yyyy-mm-dd", the dataset's form of a day.
std::string IsoDate(DateKey day);

}  // namespace velkoro::test
