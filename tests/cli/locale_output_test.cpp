// Text for a person comes out in the character set of the person's locale when that is one for
// Japanese text other than UTF-8; JSON stays UTF-8, as does any other locale's output.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/cli_fixture.h"
#include "platform/text_file.h"

namespace velkoro::test {
namespace {

class LocaleOutputTest : public CliTest {
 protected:
  // The Japanese locales are made for the test alone, in a folder of its own: few machines have
  // them installed.
  static void SetUpTestSuite() {
    const std::string command = "localedef -i ja_JP -f EUC-JP " + Quoted("ja_JP.EUC-JP") +
                                " >/dev/null 2>&1 && localedef --no-warnings=ascii -i ja_JP -f "
                                "SHIFT_JIS " +
                                Quoted("ja_JP.SJIS") + " >/dev/null 2>&1";
    locales_made_ = std::system(command.c_str()) == 0;
  }
  void SetUp() override {
    if (!locales_made_) GTEST_SKIP() << "localedef cannot make the ja_JP locales here";
  }
  static std::string Quoted(const std::string& name) {
    return test::ShellQuoted((locales_.path() / name).string());
  }
  // The run under the locale. The C library keeps the locale path it was given for good, which
  // the leak checker would count against the command.
  RunResult RunIn(const std::string& locale, const Args& args) {
    return Run(args, {{"LOCPATH", locales_.path().string()},
                      {"LC_ALL", locale},
                      {"ASAN_OPTIONS", "detect_leaks=0"}});
  }
  static std::string Encoded(const std::string& utf8, const char* charset) {
    std::string out;
    Utf8Encoder(charset).Convert(utf8, out);
    return out;
  }

  static inline const test::ScratchFolder locales_{"velkoro-locales"};
  static inline bool locales_made_ = false;
};

TEST_F(LocaleOutputTest, TextIsWrittenInTheLocalesJapaneseCharacterSet) {
  struct Case {
    std::string locale;
    const char* charset;  // null: written as UTF-8
  };
  const Args listings[] = {{"holidays", "2027"}, {"userdates", "2027", "--set", "UserDate=05/06:記念日", "--csv"},
                           {"info", "2027-05-03"}, {"month", "2027-05", "--no-color"}};
  for (const Case& c : {Case{"ja_JP.EUC-JP", "EUC-JP"}, Case{"ja_JP.SJIS", "SHIFT_JIS"},
                        Case{"C", nullptr}, Case{"C.UTF-8", nullptr}}) {
    for (const Args& args : listings) {
      const RunResult utf8 = Run(args);
      const RunResult local = RunIn(c.locale, args);
      ASSERT_EQ(local.exit_status, 0) << c.locale << " " << Joined(args) << local.err;
      EXPECT_EQ(local.out, c.charset ? Encoded(utf8.out, c.charset) : utf8.out)
          << c.locale << " " << Joined(args);
    }
  }
}

TEST_F(LocaleOutputTest, JsonStaysUtf8AndErrorsFollowTheLocale) {
  const Args json = {"holidays", "2027", "--json"};
  EXPECT_EQ(RunIn("ja_JP.EUC-JP", json).out, Run(json).out);

  WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", "2027/09/23"});
  const RunResult utf8 = Run({"holidays", "2027"});
  const RunResult local = RunIn("ja_JP.EUC-JP", {"holidays", "2027"});
  EXPECT_EQ(local.exit_status, 1);
  ASSERT_NE(utf8.err.find("春分の日"), std::string::npos) << utf8.err;
  EXPECT_EQ(local.err, Encoded(utf8.err, "EUC-JP"));
}

}  // namespace
}  // namespace velkoro::test
