/*
 * Holds a table that describes the control's properties in words and finds an entry by property
 * name. Both functions work on one shared table, which is built on first use and not changed
 * afterwards. The lookup hands out pointers into that table, so a caller does not own what it
 * gets.
 */
#include "props/property_descriptions.h"

#include <algorithm>

namespace velkoro {

// Each entry gives the property's name, its meaning and the values it takes, in that order. The
// texts are plain data that nothing here checks against the setters, so a changed range or meaning
// has to be carried over by hand. The last three entries name the grid-font attributes, whose
// names must match those in the grid-font property table.
const std::vector<PropertyDescription>& PropertyDescriptions() {
  // A function-local static is initialised once, on the first call, even when several threads make
  // it. Returning a reference to it avoids copying the table and keeps entry addresses valid until
  // the program's static objects are destroyed.
  static const std::vector<PropertyDescription> descriptions = {
      {"BColorControl", "back colour of the control around the grid", ""},
      {"BColorYoubi", "back colour of the weekday header row", ""},
      {"FColorWeekDay", "fore colour of ordinary days and of their weekday labels", ""},
      {"BColorCell", "back colour of day cells that are neither selected nor given a colour", ""},
      {"FColorDisableDate", "fore colour of disabled dates", ""},
      {"BColorOnDate", "back colour of selected dates", ""},
      {"FColorSunday", "fore colour of Sundays and of holidays", ""},
      {"FColorSaturday", "fore colour of Saturdays", ""},
      {"FColorUserDate", "fore colour of user dates (stronger than the holiday colour)", ""},
      {"Reki", "how captions write the year: 0 Western (2026年12月), 1 Japanese era (令和08年12月)",
       ""},
      {"Youbi", "weekday labels: 0 Japanese (日 月 火 ...), 1 English (Sun Mon Tue ...)", ""},
      {"FirstYoubi", "the weekday of the first column: 0 Sunday ... 6 Saturday", "0 to 6"},
      {"SpanPrev", "months before this month that are pages", "a whole number of months"},
      {"SpanFore", "months after this month that are pages", "a whole number of months"},
      {"CalFont", "the font of the grid (saved under Font, with name, size, bold and italic)",
       "a font object"},
      {"CalBorderStyle", "border of the control: 0 none, 1 a single line", "0 or 1"},
      {"CalAppearance", "look of the control's surface: 0 flat, 1 3D", "0 or 1"},
      {"UseHolyDay", "1: national holidays are computed and shown; 0: no holidays at all",
       "0 or 1"},
      {"HolyDay", "the national holiday rules, one definition list (see the guide's rule specs)",
       "SPEC:NAME entries joined by \",\", SPEC mm/dd or mm-n-w"},
      {"DateDefFile", "the date definition file read when the control is loaded (docs/datedef.md)",
       "a file name, relative to the current directory; empty: none"},
      {"UseMoveCmd", "1: the four move buttons are shown and work; 0: they are hidden", ""},
      {"MultiSel", "1: several dates may be selected; 0: a click replaces the selection", ""},
      {"TipRokuyou", "1: a day's tooltip shows its Rokuyou", ""},
      {"TipHolyDay", "1: a day's tooltip shows its holiday", ""},
      {"TipUserDate", "1: a day's tooltip shows its user date", ""},
      {"TipTag", "1: a day's tooltip shows its tag", ""},
      {"DispTag", "1: each cell shows its date's tag below the day number", ""},
      {"DispTagLen", "how many characters of a tag a cell shows (with DispTag 1)", ""},
      {"UserDate", "the user dates (birthdays, anniversaries), one definition list",
       "SPEC:NAME entries joined by \",\", as HolyDay"},
      {"HolidayLaw",
       "1: the national holidays by the law of each day; 0: by the HolyDay rules and the computed "
       "equinox days",
       "0 or 1"},
      {"RokuyouRange", "the days with a Rokuyou: 0 1997 to 2025, 1 1873 to 2100", "0 or 1"},
      {"CalFontSize", "size of the grid's font in whole points", "a whole number"},
      {"CalFontBold", "the grid's font in bold", "True or False"},
      {"CalFontItalic", "the grid's font in italics", "True or False"},
  };
  return descriptions;
}

// Compares names exactly, including case, in table order: "Reki" is found at the tenth entry,
// while "reki" matches none and gives null. Callers must test the result before using it.
const PropertyDescription* FindPropertyDescription(std::string_view name) {
  const auto& all = PropertyDescriptions();
  auto it = std::find_if(all.begin(), all.end(),
                         [name](const PropertyDescription& d) { return d.name == name; });
  // Turns the iterator into a plain pointer; the end iterator must be caught first, because it
  // refers to no entry and may not be dereferenced.
  return it == all.end() ? nullptr : &*it;
}

}  // namespace velkoro
