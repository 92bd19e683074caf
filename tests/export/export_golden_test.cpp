// The export's bytes, compared with files kept beside the tests. The files were written by the
// export as it stood before any work on its speed, so a faster export that changes a single byte
// of what hosts have always read fails here. The spans cover holidays with substitute and
// sandwiched days, a definition file (equinox days, extra rules, renamed derived holidays), user
// dates from the properties and from the file, tags of every kind (text that is no valid UTF-8
// too), the lunar table's end and a first day with a time of day.
//
// A deliberate change of the format is the only reason to write the files anew: run the test
// with VELKORO_WRITE_EXPORT_GOLDEN=1 and review the difference before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/control_fixture.h"
#include "platform/text_file.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;
namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(VELKORO_TEST_DATA) / "export";

double Day(int year, int month, int day) {
  return ToSerial(DateKey(std::chrono::year{year} / month / day));
}

struct GoldenSpan {
  const char* file;
  double from;
  double to;
  const char* direction;
};

class ExportGoldenTest : public test::ControlTest {
 protected:
  // A loaded control with the definition file, user dates from the properties on top of the
  // file's, and tags of each kind on days the spans cover.
  Velkoro& Prepared() {
    host.bag().Set(BagKey("DateDefFile"), Variant((kGoldenDir / "DateDef.TXT").string()));
    host.bag().Set(BagKey("UserDate"), Variant("05/05:誕生日\r\n07-3-6:納涼祭\r\n10/10:記念日"));
    Velkoro& c = Loaded();
    c.RegDateTag(Day(2009, 1, 1), Variant("初日"));
    c.RegDateTag(Day(2009, 5, 5), Variant(int32_t{42}));
    c.RegDateTag(Day(2009, 9, 22), Variant(1.5));
    c.RegDateTag(Day(2010, 3, 22), Variant::Date(Day(2010, 3, 21)));
    c.RegDateTag(Day(2010, 12, 24), Variant(true));
    c.RegDateTag(Day(2015, 9, 22), Variant("a,b"));
    c.RegDateTag(Day(2015, 9, 24), Variant("ｶﾅ"));
    c.RegDateTag(Day(2024, 2, 29), Variant("a😀b"));
    c.RegDateTag(Day(2024, 1, 8), Variant(int16_t{-7}));
    c.RegDateTag(Day(2025, 12, 31), Variant("大晦日"));
    c.RegDateTag(Day(2024, 5, 4) + 0.5, Variant("noon"));
    // Text that is no valid UTF-8, cut short at the end of a line and with a stray byte inside:
    // one mark each, and the line end or field separator after it stays.
    c.RegDateTag(Day(2024, 3, 1), Variant(std::string("ab\xE3\x81")));
    c.RegDateTag(Day(2024, 3, 2), Variant(std::string("a\xFF" "b")));
    return c;
  }

  const test::ScratchFolder dir_{"velkoro-export-golden"};
};

TEST_F(ExportGoldenTest, EverySpanIsWrittenByteForByteAsBefore) {
  const GoldenSpan spans[] = {
      {"2009_2010_by_day.csv", Day(2009, 1, 1), Day(2010, 12, 31), "V"},
      {"2015_by_day.csv", Day(2015, 1, 1), Day(2015, 12, 31), "v"},
      {"2023_2024_by_column.csv", Day(2023, 12, 1), Day(2024, 3, 31), "H"},
      {"lunar_table_end_by_day.csv", Day(2025, 11, 20), Day(2026, 1, 10), "V"},
      {"lunar_table_end_by_column.csv", Day(2025, 12, 25), Day(2026, 1, 5), "h"},
      {"noon_by_day.csv", Day(2024, 5, 3) + 0.5, Day(2024, 5, 7), "V"},
      {"one_day_by_column.csv", Day(2009, 9, 22), Day(2009, 9, 22), "H"},
      {"invalid_text_by_day.csv", Day(2024, 2, 27), Day(2024, 3, 3), "V"},
  };
  Velkoro& c = Prepared();
  const bool write = std::getenv("VELKORO_WRITE_EXPORT_GOLDEN") != nullptr;
  for (const GoldenSpan& span : spans) {
    const fs::path out = dir_.path() / span.file;
    c.CalExport(span.from, span.to, out.string(), false, span.direction);
    const std::string bytes = ReadFileBytes(out.string()).value_or("");
    ASSERT_FALSE(bytes.empty()) << span.file;
    if (write) {
      std::ofstream(kGoldenDir / span.file, std::ios::binary) << bytes;
      continue;
    }
    const std::optional<std::string> golden = ReadFileBytes((kGoldenDir / span.file).string());
    ASSERT_TRUE(golden.has_value()) << "missing golden file " << span.file;
    EXPECT_TRUE(bytes == *golden) << span.file << " differs from its golden file ("
                                  << bytes.size() << " bytes, golden " << golden->size() << ")";
  }
  EXPECT_EQ(c.CalError()->Num(), 0);
}

}  // namespace
}  // namespace velkoro
