// CalExport of 1900-2099 against the disk: the same bytes written to the same folder by dd with
// conv=fsync, so that the export's own cost shows as a ratio. The two take turns for a number of
// rounds; the program prints each one's median and the ratio of the medians.
//
//   export_vs_dd [FOLDER] [ROUNDS]     (default: the system's temporary folder, 9 rounds)

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/velkoro.h"
#include "headless_host.h"

extern char** environ;

namespace velkoro {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// dd copying the file in one block and syncing it before it exits.
double TimeDd(const fs::path& from, const fs::path& to) {
  std::vector<std::string> words = {"dd",    "if=" + from.string(), "of=" + to.string(),
                                    "bs=4M", "conv=fsync",          "status=none"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, "dd", nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror("dd");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = MillisecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "dd failed\n");
    std::exit(1);
  }
  return ms;
}

int Main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
  const fs::path exported = folder / "velkoro_export_vs_dd.csv";
  const fs::path copied = folder / "velkoro_export_vs_dd.dd";

  HeadlessHost host;
  host.set_today(DateKey(std::chrono::year{2024} / 5 / 15));
  // A few tags and user dates, so that every column has values somewhere.
  host.bag().Set("UserDate", Variant("05/05:誕生日\r\n12/24:イブ"));
  auto control = std::make_unique<Velkoro>(host);
  control->Load();
  for (int year = 1997; year <= 2025; ++year) {
    control->RegDateTag(ToSerial(DateKey(std::chrono::year{year} / 1 / 1)), Variant("年始"));
  }
  const double from = ToSerial(DateKey(std::chrono::year{1900} / 1 / 1));
  const double to = ToSerial(DateKey(std::chrono::year{2099} / 12 / 31));

  std::vector<double> export_ms, dd_ms;
  for (int round = 0; round < rounds; ++round) {
    const Clock::time_point start = Clock::now();
    control->CalExport(from, to, exported.string(), true, "V");
    export_ms.push_back(MillisecondsSince(start));
    dd_ms.push_back(TimeDd(exported, copied));
  }
  const auto bytes = fs::file_size(exported);
  fs::remove(exported);
  fs::remove(copied);

  const double export_median = Median(export_ms), dd_median = Median(dd_ms);
  std::printf("folder: %s\n", folder.c_str());
  std::printf("bytes: %ju (%d days, 1900-01-01 to 2099-12-31, vertical)\n",
              static_cast<uintmax_t>(bytes), static_cast<int>(to - from + 1));
  std::printf("CalExport      median %8.2f ms over %d rounds\n", export_median, rounds);
  std::printf("dd conv=fsync  median %8.2f ms over %d rounds\n", dd_median, rounds);
  std::printf("ratio          %8.2f\n", export_median / dd_median);
  return 0;
}

}  // namespace
}  // namespace velkoro

int main(int argc, char** argv) {
  return velkoro::Main(argc, argv);
}
