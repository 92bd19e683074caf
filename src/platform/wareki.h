#pragma once
// Dates written in Japanese-era years (和暦) as forms and offices write them, and read back.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/japanese_era.h"
#include "platform/ole_date.h"

namespace velkoro {

enum class WarekiForm {
  kLong,     // 令和8年12月22日, the first year as 元年: 令和元年5月1日
  kShort,    // R8.12.22
  kNumeric,  // 5081222: era code, two-digit year, month and day
};

// The form named "long", "short" or "numeric".
std::optional<WarekiForm> WarekiFormNamed(std::string_view name);

// The error of a date before the first era.
std::string NoEraMessage();

// Each takes the era table to follow: a control's own (Velkoro::Eras) or the built-in one.

// The date in an era form; nothing before 1868-01-01 (NoEraMessage says why).
std::optional<std::string> FormatWareki(DateKey day, WarekiForm form,
                                        const EraTable& eras = BuiltInEras());

// Reads an era date: the era's name (令和) or letter (R, r), the year (digits or 元), then 年, 月
// and 日, or "." "/" "-" between the numbers (R1.5.1, R01/05/01); or the numeric form
// (5010501). Full-width digits, letters and separators read as their ASCII forms. The result
// is the day, or the reason the text is refused: a date outside its era names the form that
// writes it (平成31年5月1日 -> 令和元年5月1日).
std::variant<DateKey, std::string> ParseWareki(std::string_view text,
                                               const EraTable& eras = BuiltInEras());

// The fiscal year starting in April that holds the day, named by the era in force on the day
// (2027-01-03 令和8年度, 2019-04-15 平成31年度); from January to March of an era's first
// year, when that era's count has not reached the fiscal year, by the era of its 1 April
// (1989-02-01 昭和63年度). Nothing before 1868-04-01.
std::optional<std::string> FiscalYearName(DateKey day, const EraTable& eras = BuiltInEras());

}  // namespace velkoro
