#pragma once
// The commands of the traditional calendar: `koyomi` prints the notes of each day (旧暦, 六曜,
// 二十四節気, 雑節, 干支, 月齢), `wareki` writes a date in Japanese-era years, reads one back, or
// names its fiscal year, with the eras of the control's definition file.

#include <CLI/CLI.hpp>
#include <optional>
#include <iosfwd>
#include <string>
#include <type_traits>

#include "listing_writer.h"
#include "platform/ole_date.h"
#include "platform/wareki.h"

namespace velkoro::cli {

struct KoyomiCommand {
  DateKey first{};
  DateKey last{};
  ListingFormat format = ListingFormat::kText;
};

struct WarekiCommand {
  std::string text;                   // a date (YYYY-MM-DD, YYYY/MM/DD) or an era date to read
  std::optional<WarekiForm> form;     // --format
  bool nendo = false;                 // --nendo: the fiscal year instead
};

// What the command line gives these commands before they are made.
struct KoyomiTargets {
  std::string first;
  std::string last;
  bool csv = false;
  bool json = false;
  std::string wareki_text;
  std::string wareki_form;
  bool nendo = false;
};

CLI::App* AddKoyomiCommand(CLI::App& app, KoyomiTargets& targets, std::string_view date_help);
CLI::App* AddWarekiCommand(CLI::App& app, KoyomiTargets& targets, std::string_view date_help);
// Throw CLI::ValidationError for what the command line gives wrongly.
KoyomiCommand KoyomiDays(const CLI::App& command, const KoyomiTargets& targets);
WarekiCommand WarekiToWrite(const CLI::App& command, const KoyomiTargets& targets);

// `koyomi` needs no control; `wareki` follows the eras of the control's definition file.
template <typename Command>
inline constexpr bool kRunsWithoutControl = std::is_same_v<Command, KoyomiCommand>;

int RunAlone(const KoyomiCommand& command, std::ostream& out, std::ostream& err);
// Exit status 0, or 2 with the reason on err for a text that is no era date of these eras or a
// date before the first era.
int RunWareki(const WarekiCommand& command, const EraTable& eras, std::ostream& out,
              std::ostream& err);

// One day's notes as the text line: "2026/12/22 火 旧11月14日 赤口 冬至 庚午 月齢13.1".
std::string KoyomiLine(DateKey day);

}  // namespace velkoro::cli
