// Each control writes and reads the eras of its own definition file: another control, and
// everything without a control, keeps the built-in eras.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

#include "core/velkoro.h"
#include "headless_host.h"
#include "platform/text_file.h"
#include "platform/wareki.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;

DateKey Day(int y, unsigned m, unsigned d) {
  return DateKey(std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d});
}

// A control at run time with era captions, showing April and May 2040, reading the file given
// (none when empty).
struct EraCaptionedControl {
  explicit EraCaptionedControl(const std::string& definition_file) {
    host.set_today(Day(2040, 5, 15));
    host.set_user_mode(HeadlessHost::UserMode::kRun);
    host.bag().Set(BagKey("Reki"), int16_t{1});
    host.bag().Set(BagKey("DateDefFile"), definition_file);
    control.Load();
    control.RestrictPage(2040, 4, 2040, 5);
  }
  std::string Caption(int index) { return control.constituents().CmbSelMonth.List(index); }

  HeadlessHost host;
  Velkoro control{host};
};

TEST(ControlEras, AControlsDefinitionFileChangesItsOwnErasOnly) {
  const test::ScratchFolder folder("velkoro-eras");
  const std::string file = folder.PathOf("DateDef.TXT");
  std::ofstream(file, std::ios::binary) << Utf8ToCp932("[ERA]\r\n2040/05/01:新元:N\r\n");

  EraCaptionedControl with_era(file);
  EraCaptionedControl without(folder.PathOf("none.TXT"));
  EXPECT_EQ(with_era.Caption(0), "令和22年04月");
  EXPECT_EQ(with_era.Caption(1), "新元01年05月");
  EXPECT_EQ(without.Caption(1), "令和22年05月");

  // A program reads and writes dates with the control's eras.
  const EraTable& eras = with_era.control.Eras();
  EXPECT_EQ(FormatWareki(Day(2040, 5, 1), WarekiForm::kShort, eras), "N1.5.1");
  EXPECT_EQ(std::get<DateKey>(ParseWareki("新元元年5月1日", eras)), Day(2040, 5, 1));
  EXPECT_TRUE(std::holds_alternative<std::string>(ParseWareki("令和22年5月1日", eras)));
  EXPECT_TRUE(std::holds_alternative<std::string>(
      ParseWareki("新元元年5月1日", without.control.Eras())));
  EXPECT_EQ(BuiltInEras().eras().size(), 5u);

  // Loaded again from the same file, the control has its era once.
  with_era.control.Load();
  EXPECT_EQ(with_era.control.Eras().eras().size(), 6u);
}

}  // namespace
}  // namespace velkoro
