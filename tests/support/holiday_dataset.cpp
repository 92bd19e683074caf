/*
 * Scans the dataset line by line with plain text searches, pairing each name with the latest date
 * above it, and formats days to match those keys.
 */
#include "support/holiday_dataset.h"

#include <cstdio>
#include <fstream>

namespace velkoro::test {

std::string HolidayDatasetPath() { return VELKORO_HOLIDAY_JP_DATASET; }

std::map<std::string, std::string> ReadHolidayDataset(const std::string& path) {
  std::ifstream in(path);
  std::map<std::string, std::string> out;
  std::string line;
  std::string date;
  auto quoted = [](const std::string& text, const std::string& key) -> std::string {
    size_t at = text.find(key + ": \"");
    if (at == std::string::npos) return {};
    // Skips the key, colon, space and opening quote: for date at 0, the value starts at 7.
    size_t start = at + key.size() + 3;
    return text.substr(start, text.find('"', start) - start);
  };
  while (std::getline(in, line)) {
    if (std::string d = quoted(line, "date"); !d.empty()) date = d;
    // A name before the first date is dropped; a repeated date keeps its last name.
    if (std::string n = quoted(line, "name"); !n.empty() && !date.empty()) out[date] = n;
  }
  return out;
}

std::string IsoDate(DateKey day) {
  std::chrono::year_month_day c = day.YearMonthDay();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", YearNumber(c.year()), MonthNumber(c.month()),
                DayNumber(c.day()));
  return text;
}

}  // namespace velkoro::test
