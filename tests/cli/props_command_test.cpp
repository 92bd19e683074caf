// The property bag file: loading the control from one with --props (--set on top), and saving the
// control's bag with props --save.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bag_file.h"
#include "cli/cli_fixture.h"
#include "props/property_table.h"

namespace velkoro::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;  // members compared whatever their order

// Drives the built command with property bag files in the test's own folder, and checks the exit
// status, the two output streams and the files left behind. A typical test writes a bag by hand or
// has props --save write one, loads it with --props in a further run, and reads the result back as
// a bag, as JSON or byte for byte. Across the tests, status 2 means that the bag or its file was
// refused, and status 1 that the control raised an error or the save failed.
class PropsTest : public CliTest {
 protected:
  // The stream is a temporary, so it is flushed and closed by the end of the statement and a
  // following Run finds the whole text. An existing file of that name is emptied first, which lets
  // loops reuse one name.
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  PropertyBag SavedBag(const std::string& name) { return ReadBagFile(dir_ / name); }
};

TEST_F(PropsTest, SavingThenLoadingGivesBackTheSameFile) {
  RunResult first = Run({"props", "--save", "a.json"});
  ASSERT_EQ(first.exit_status, 0) << first.err;
  EXPECT_EQ(first.out, "");
  const PropertyBag defaults = SavedBag("a.json");
  // Every persisted property, the font included, with the control's defaults.
  ASSERT_EQ(defaults.Count(), PersistedProperties().size());
  EXPECT_EQ(*defaults.Find("SundayColor"), DefaultOf("SundayColor"));
  EXPECT_EQ(*defaults.Find("HolyDay"), DefaultOf("HolyDay"));

  RunResult again = Run({"--props", "a.json", "props", "--save", "b.json"});
  ASSERT_EQ(again.exit_status, 0) << again.err;
  // Comparing the bytes covers the order of the keys and the layout of the text as well as the
  // values.
  EXPECT_EQ(ReadAll(dir_ / "b.json"), ReadAll(dir_ / "a.json"));

  // Without --save the same bag goes to standard output.
  RunResult shown = Run({"--props", "a.json", "props"});
  EXPECT_EQ(shown.exit_status, 0) << shown.err;
  EXPECT_EQ(shown.out, ReadAll(dir_ / "a.json"));
}

TEST_F(PropsTest, SettingsOfEveryTypeSurviveSaveAndLoad) {
  struct Case {
    std::string setting;
    // The key in the bag can differ from the name that --set takes: FColorSunday is stored under
    // SundayColor, and FColorSaturday under SatudayColor, spelled just so.
    std::string bag_key;
    Variant expected;
  };
  // 70000 does not fit in 16 bits. 0x8000000F is above 2147483647, the largest int32_t, so it fits
  // that type only as the negative number with the same bits, -2147483633.
  const Case cases[] = {
      {"Reki=1", "Reki", Variant(int16_t{1})},
      {"FColorSunday=70000", "SundayColor", Variant(int32_t{70000})},
      {"MultiSel=False", "MultiSel", Variant(false)},
      {"FColorSaturday=0x8000000F", "SatudayColor", Variant(int32_t{kButtonFace})},
      {"UserDate=05/05:誕生日", "UserDate", Variant("05/05:誕生日")},
  };
  Args save;
  // All the settings go into one run, ahead of the command word, so a setting that disturbed
  // another would show up too.
  for (const Case& c : cases) save.insert(save.end(), {"--set", c.setting});
  save.insert(save.end(), {"props", "--save", "a.json"});
  RunResult r = Run(save);
  ASSERT_EQ(r.exit_status, 0) << r.err;
  // This run has no --set, so what it saves can only come from a.json or from the control's
  // defaults.
  r = Run({"--props", "a.json", "props", "--save", "b.json"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(ReadAll(dir_ / "b.json"), ReadAll(dir_ / "a.json"));
  // The values are read from b.json, after two saves and one load, and not from the first file.
  const PropertyBag reloaded = SavedBag("b.json");
  for (const Case& c : cases) {
    const Variant* value = reloaded.Find(c.bag_key);
    ASSERT_NE(value, nullptr) << c.bag_key;
    EXPECT_EQ(*value, c.expected) << c.setting;
  }
}

// The odd numbers test the edges of the format: 12.0 must stay an R8 although it is whole, and the
// 0.000001 of a day in TipRokuyou is 0.0864 seconds, which a date text in whole seconds would
// drop.
TEST_F(PropsTest, TypedValuesOfAFileSurviveLoadAndSave) {
  // Values that plain JSON would give back with another type, each in the form the file writes.
  const Json typed = {
      {"CellForeColor", {{"type", "I4"}, {"value", 255}}},
      {"SpanPrev", {{"type", "R8"}, {"value", 12.0}}},
      {"TipTag", {{"type", "Date"}, {"value", "2024/05/15 9:30:00"}}},
      {"TipRokuyou", {{"type", "Date"}, {"value", 45427.000001}}},  // between whole seconds
      {"DispTag", {{"type", "Empty"}}},
      {"UserDate", nullptr},
      {"Reki", "1"},
      {"MultiSel", true},
      {"Font",
       {{"type", "Font"},
        {"name", "IPAGothic"},
        {"size", 10.5},
        {"bold", true},
        {"italic", false}}},
  };
  WriteFile("typed.json", typed.dump());
  RunResult r = Run({"--props", "typed.json", "props", "--save", "saved.json"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const Json saved = Json::parse(ReadAll(dir_ / "saved.json"));
  // The loop goes over the keys of the input only, because the saved bag also holds the properties
  // that the input leaves out.
  for (const auto& [key, value] : typed.items()) EXPECT_EQ(saved[key], value) << key;
}

TEST_F(PropsTest, TheFileLoadsTheControlAndSettingsOverrideItsKeys) {
  WriteFile("bag.json", R"({"UseHolyDay": 0, "UserDate": "01/05:誕生日"})");
  struct Case {
    Args args;
    std::string expected;
  };
  // In 09-3-2 the parts are month, week and weekday, with Monday as 2: the Mondays of September
  // 2009 are the 7th, 14th and 21st, so the third is 2009/09/21. That setting replaces the whole
  // UserDate of the file, so 01/05 is gone from the output. The usehOLYday case shows that names
  // given to --set match in any letter case.
  const Case cases[] = {
      {{"--props", "bag.json", "userdates", "2009"}, "2009/01/05 月 誕生日\n"},
      {{"userdates", "2009", "--props", "bag.json"}, "2009/01/05 月 誕生日\n"},
      {{"--props", "bag.json", "--set", "UserDate=09-3-2:記念日", "userdates", "2009"},
       "2009/09/21 月 記念日\n"},
      {{"--props", "bag.json", "holidays", "2009"}, ""},
      // The equinox days are computed whatever the holiday list holds.
      {{"--props", "bag.json", "--set", "usehOLYday=1", "--set", "HolyDay=", "holidays", "2009"},
       "2009/03/20 金 春分の日\n2009/09/23 水 秋分の日\n"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(ControlDefaults(c.args));
    EXPECT_EQ(r.exit_status, 0) << Joined(ControlDefaults(c.args)) << r.err;
    EXPECT_EQ(r.out, c.expected) << Joined(ControlDefaults(c.args));
    EXPECT_EQ(r.err, "") << Joined(ControlDefaults(c.args));
  }
}

TEST_F(PropsTest, AFileThatHoldsNoBagIsRefusedByKeyAndNothingRuns) {
  struct Case {
    std::string text;
    std::string fault;  // what the message names
  };
  // Each text breaks one rule. 40000 is over 32767, the largest I2, and "12" is a string where a
  // number is due. A key given twice is refused rather than letting one of the two values win.
  const Case cases[] = {
      {R"({"UseHolyDay": 0, "Reki": {"type": "I8", "value": 1}})", "bag key 'Reki'"},
      {R"({"SpanPrev": {"type": "I2", "value": "12"}})", "bag key 'SpanPrev'"},
      {R"({"SpanPrev": {"type": "I2", "value": 40000}})", "bag key 'SpanPrev'"},
      {R"({"UserDate": ["05/05:誕生日"]})", "bag key 'UserDate'"},
      {R"({"TipTag": {"type": "Date", "value": "tomorrow"}})", "bag key 'TipTag'"},
      {R"({"Reki": 1, "Reki": 0})", "bag key 'Reki'"},
      // The control would silently keep its own font; a font is what the key holds.
      {R"({"Font": "IPAGothic"})", "bag key 'Font'"},
      {R"({"Font": null})", "bag key 'Font'"},
      {R"({"Font": {"type": "Font", "name": "A", "size": 9, "bold": "yes", "italic": false}})",
       "bag key 'Font'"},
      {R"({"Reki": 1,)", "not a JSON text"},
      {R"(["Reki", 1])", "one JSON object"},
  };
  for (const Case& c : cases) {
    WriteFile("bad.json", c.text);
    RunResult r = Run({"--props", "bad.json", "props", "--save", "out.json"});
    EXPECT_EQ(r.exit_status, 2) << c.text;
    EXPECT_EQ(r.out, "") << c.text;
    EXPECT_NE(r.err.find("bad.json: "), std::string::npos) << c.text << "\n" << r.err;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << c.text << "\n" << r.err;
    // No case may leave out.json behind, so its absence holds for the whole loop and shows that a
    // refused bag stops the run before the save.
    EXPECT_FALSE(fs::exists(dir_ / "out.json")) << c.text;
  }
}

TEST_F(PropsTest, AFileThatCannotBeReadIsRefusedAtOnce) {
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // no writer: reading it would wait
  struct Case {
    std::string file, err;
  };
  // Neither the pipe nor /dev/zero would ever come to an end of file here, so the command has to
  // look at the kind of file before it reads. A regression would make this test hang rather than
  // fail.
  for (const Case& c : {
           Case{"missing.json", "cannot read 'missing.json': No such file or directory"},
           Case{"folder", "'folder' is a folder, not a file that can be read"},
           Case{"fifo", "'fifo' is a pipe, not a file that can be read"},
           Case{"/dev/zero", "'/dev/zero' is a device, not a file that can be read"},
       }) {
    RunResult r = Run({"--props", c.file, "info", "2009-09-22"});
    EXPECT_EQ(r.exit_status, 2) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_EQ(r.err, "velkoro: " + c.err + "\n") << c.file;
  }
}

TEST_F(PropsTest, KeysOfNoPropertyAreNamedAndLeftOut) {
  // SundayColour is one letter away from the real key SundayColor. An unknown key brings a message
  // but not a failure, and the known key beside it still takes effect.
  WriteFile("bag.json", R"({"Reki": 1, "SundayColour": 32768})");
  RunResult r = Run({"--props", "bag.json", "props", "--save", "out.json"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err,
            "velkoro: bag.json: bag key 'SundayColour' is no property of the control and is "
            "ignored\n");
  const PropertyBag saved = SavedBag("out.json");
  EXPECT_EQ(saved.Find("SundayColour"), nullptr);
  EXPECT_EQ(*saved.Find("Reki"), Variant(int16_t{1}));
  // The value 32768 must not find its way to the property with the similar name, which keeps its
  // default.
  EXPECT_EQ(*saved.Find("SundayColor"), DefaultOf("SundayColor"));
}

TEST_F(PropsTest, ABagTheFileCannotHoldIsRefusedBeforeAnythingIsWritten) {
  WriteFile("kept.json", "{}\n");
  struct Case {
    Args args;
    std::string fault;
  };
  // The byte 0xFF never occurs in UTF-8, so a JSON text cannot carry this value.
  const Case cases[] = {
      {{"--set", "DateDefFile=\xff", "props", "--save", "kept.json"}, "bag key 'DateDefFile'"},
      {{"--set", "DateDefFile=\xff", "props"}, "bag key 'DateDefFile'"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    // kept.json already exists and --overwrite is missing, which alone would end in status 1.
    // Getting 2 shows that the bag is checked before the target file is.
    EXPECT_EQ(r.exit_status, 2) << Joined(c.args);
    EXPECT_EQ(r.out, "") << Joined(c.args);
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << Joined(c.args) << r.err;
  }
  EXPECT_EQ(ReadAll(dir_ / "kept.json"), "{}\n");
}

TEST_F(PropsTest, AnExistingFileIsReplacedOnlyWithOverwriteAndAFailedSaveSaysWhatToDo) {
  WriteFile("kept.json", "{}\n");
  struct Case {
    Args args;
    std::string err;
  };
  // /dev/full exists as well, yet the expected reason is the lack of space and not "File exists":
  // the refusal to replace does not apply to this device, and the write itself fails.
  const Case cases[] = {
      {{"props", "--save", "kept.json"},
       "velkoro: cannot write kept.json: File exists\nvelkoro: use --overwrite to replace it\n"},
      {{"props", "--save", "no-such-folder/a.json"},
       "velkoro: cannot write no-such-folder/a.json: No such file or directory\n"
       "velkoro: the folder does not exist: create it first or choose another one\n"},
      {{"props", "--save", "/dev/full"},
       "velkoro: cannot write /dev/full: No space left on device\n"
       "velkoro: free some space on that file system, or write somewhere else\n"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, 1) << Joined(c.args);
    EXPECT_EQ(r.err, c.err) << Joined(c.args);
  }
  // None of the failed saves may have touched the old contents; the run with --overwrite comes
  // only after this check.
  EXPECT_EQ(ReadAll(dir_ / "kept.json"), "{}\n");
  WriteFile("kept.json.tmp", "someone else's");  // a name a careless writer would take
  RunResult r = Run({"--set", "Reki=1", "props", "--save", "kept.json", "--overwrite"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(*SavedBag("kept.json").Find("Reki"), Variant(int16_t{1}));
  EXPECT_EQ(ReadAll(dir_ / "kept.json.tmp"), "someone else's");
  // A temporary file left over from any of the saves, failed or successful, would raise this
  // count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4)
      << "kept.json, kept.json.tmp, stdin.txt and stderr.txt only";
}

TEST_F(PropsTest, ValuesTheControlRefusesWhileLoadingAreItsErrors) {
  // A well-formed bag: the value reaches the control, which fails as it does for --set.
  WriteFile("bag.json", R"({"SpanFore": 40000})");
  RunResult r = Run({"--props", "bag.json", "props"});
  // The status is 1 and not 2 because the file itself is in order: 40000 is a valid number there,
  // and it is the control that cannot take more than 32767.
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "error 6: Overflow\nvelkoro: bag.json: bag key 'SpanFore' holds 40000, but SpanFore "
            "takes a number of months from 0 to 32767\n");
}

// A span the file gives that the control cannot take is named by the file and the key, whatever
// error it ends in.
TEST_F(PropsTest, ASpanTheControlCannotTakeIsNamedByFileAndKey) {
  struct Case {
    std::string bag, err;
  };
  // The error depends on the value: -5 is an ordinary small number outside the allowed range and
  // gives error 5, while 2147483648, one more than the largest int32_t, gives error 6.
  const Case cases[] = {
      {R"({"SpanPrev": -5})",
       "error 5: Invalid procedure call or argument\nvelkoro: bag.json: bag key 'SpanPrev' holds "
       "-5, but SpanPrev takes a number of months from 0 to 32767\n"},
      {R"({"SpanPrev": 2147483648})",
       "error 6: Overflow\nvelkoro: bag.json: bag key 'SpanPrev' holds 2147483648, but SpanPrev "
       "takes a number of months from 0 to 32767\n"},
  };
  for (const Case& c : cases) {
    WriteFile("bag.json", c.bag);
    RunResult r = Run({"--props", "bag.json", "holidays", "2027"});
    EXPECT_EQ(r.exit_status, 1) << c.bag;
    EXPECT_EQ(r.err, c.err) << c.bag;
  }
}

// A value the control replaces while loading is said, with the file, the key, the value and
// what the control uses; a bag the control saved itself loads without a word.
TEST_F(PropsTest, AValueTheControlReplacesWhileLoadingIsSaid) {
  WriteFile("bag.json", R"({"Reki": 9, "FirstYoubi": 7, "Youbi": 1})");
  RunResult r = Run({"--props", "bag.json", "holidays", "2027"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  // The whole text is compared, so it also shows that Youbi, which the control accepts, is not
  // mentioned.
  EXPECT_EQ(r.err,
            "velkoro: bag.json: bag key 'Reki' holds 9, which the control refuses: it uses 0 "
            "instead\n"
            "velkoro: bag.json: bag key 'FirstYoubi' holds 7, which the control refuses: it uses 0 "
            "instead\n");
  // What --set gives on top is no value of the file.
  r = Run({"--props", "bag.json", "--set", "Reki=1", "holidays", "2027"});
  // Reki is still 9 in the file, but the setting overrides it, so only FirstYoubi is reported.
  EXPECT_EQ(r.err,
            "velkoro: bag.json: bag key 'FirstYoubi' holds 7, which the control refuses: it uses 0 "
            "instead\n");

  // An entry of a rule list that is no rule is left out of the rules.
  WriteFile("rules.json", R"({"UserDate": "garbage,05/06:x"})");
  r = Run({"--props", "rules.json", "userdates", "2027"});
  // Only the faulty entry is dropped; the rule after the comma still gives its day.
  EXPECT_EQ(r.out, "2027/05/06 木 x\n");
  EXPECT_EQ(r.err,
            "velkoro: rules.json: bag key 'UserDate' holds 'garbage', which is no date rule: the "
            "control leaves it out (UserDate takes rules spec:name joined by \",\", each spec "
            "mm/dd, mm-n-w or m-n-w)\n");

  // Without --save the bag goes to standard output, and that text is itself a file that --props
  // can load.
  WriteFile("saved.json", Run({"--set", "Reki=1", "--set", "UserDate=05/06:記念日", "props"}).out);
  r = Run({"--props", "saved.json", "holidays", "2027"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace velkoro::test
