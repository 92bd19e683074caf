/*
 * Checks that a property bag survives being written as JSON and read back with each value's type
 * intact. FormatBag and ParseBag are tested on text alone, WriteBagFile and ReadBagFile on files
 * in a scratch folder, and refusals by a part of the BagFileError message. One bag of sample
 * values serves both the round trip and the check of the written form. The last test sends a
 * control's saved properties through a file into a newly loaded control and compares what that one
 * saves.
 */
#include "bag_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/control_fixture.h"
#include "props/property_table.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::ControlTest;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// An object a host might put in a variant property; only fonts have a place in the file.
class Widget : public AutomationObject {
 public:
  // The refusal to save such an object quotes this name.
  std::string_view TypeName() const override { return "Widget"; }
};

// The font is passed as a pointer to the base class, the form in which ToObject hands it back;
// ExpectSameValue casts it down again.
Variant FontValue(std::string name, double size, bool bold, bool italic) {
  return Variant(std::shared_ptr<AutomationObject>(
      std::make_shared<Font>(std::move(name), size, bold, italic)));
}

// Fonts are objects, compared by what they hold; every other value by type and value.
void ExpectSameValue(const Variant& actual, const Variant& expected, const std::string& key) {
  ASSERT_EQ(actual.type(), expected.type()) << key;
  if (expected.type() != VarType::kObject) {
    EXPECT_EQ(actual, expected) << key;
    return;
  }
  auto a = std::dynamic_pointer_cast<Font>(actual.ToObject());
  auto e = std::dynamic_pointer_cast<Font>(expected.ToObject());
  // A null object or one that is not a Font fails here, before either pointer is followed.
  ASSERT_TRUE(a && e) << key;
  EXPECT_EQ(*a, *e) << key;
}

void ExpectSameBag(const PropertyBag& actual, const PropertyBag& expected) {
  EXPECT_EQ(actual.Keys(), expected.Keys());
  expected.ForEach([&](const std::string& key, const Variant& value) {
    // A missing key is skipped because the comparison of Keys above has already reported it.
    if (const Variant* got = actual.Find(key)) ExpectSameValue(*got, value, key);
  });
}

// Holds values at the borders between types: 5 would fit an I2 but is an I4, 60.0 is a double
// without a fraction, and an empty text, Null and Empty must stay three different things.
PropertyBag EveryKindOfValue() {
  const double may15 = ToSerial(DateKey(std::chrono::year{2024} / 5 / 15));
  PropertyBag bag;
  bag.Set("text", Variant("祝日 \"quoted\"\r\nline"));
  bag.Set("empty text", Variant(""));
  bag.Set("bool", Variant(true));
  bag.Set("i2", Variant(int16_t{-32768}));
  bag.Set("i4 small", Variant(int32_t{5}));
  bag.Set("i4 large", Variant(int32_t{70000}));
  bag.Set("i4 colour", Variant(kButtonFace));
  bag.Set("r8", Variant(10.5));
  bag.Set("r8 whole", Variant(60.0));
  bag.Set("r8 huge", Variant(1e300));
  bag.Set("date", Variant::Date(may15));
  bag.Set("date time", Variant::Date(may15 + 0.3125));           // 7:30:00
  // This fraction is about 10666.67 seconds after midnight, which a time in whole seconds cannot
  // express.
  bag.Set("date fraction", Variant::Date(may15 + 0.123456789));  // between whole seconds
  bag.Set("date early", Variant::Date(-700000));                 // before the year 100
  bag.Set("null", Variant::Null());
  bag.Set("empty", Variant());
  bag.Set("font", FontValue("IPAGothic", 10.5, true, false));
  return bag;
}

TEST(BagFileTest, EveryValueComesBackWithItsType) {
  PropertyBag bag = EveryKindOfValue();
  ExpectSameBag(ParseBag(FormatBag(bag)), bag);
}

// A value stands plain where JSON already tells its type: 70000 is too large for an I2, so it
// reads as an I4, whereas 5 would come back as an I2 and needs its tag.
TEST(BagFileTest, ValuesThatPlainJsonWouldRetypeAreWrittenWithTheirType) {
  Json file = Json::parse(FormatBag(EveryKindOfValue()));
  EXPECT_EQ(file["text"], "祝日 \"quoted\"\r\nline");
  EXPECT_EQ(file["bool"], true);
  EXPECT_EQ(file["i2"], -32768);
  // An ordered_json object compares its members in order, so "type" has to be written first.
  EXPECT_EQ(file["i4 small"], Json({{"type", "I4"}, {"value", 5}}));
  EXPECT_EQ(file["i4 large"], 70000);
  EXPECT_EQ(file["i4 colour"], -2147483633);
  EXPECT_EQ(file["r8"], 10.5);
  // The library compares whole and floating numbers by value, so this checks the R8 tag but does
  // not tell 60 from 60.0.
  EXPECT_EQ(file["r8 whole"], Json({{"type", "R8"}, {"value", 60.0}}));
  EXPECT_EQ(file["date"], Json({{"type", "Date"}, {"value", "2024/05/15"}}));
  EXPECT_EQ(file["date time"], Json({{"type", "Date"}, {"value", "2024/05/15 7:30:00"}}));
  // Dates that the text form cannot carry are written as the serial number, still tagged as Date.
  EXPECT_TRUE(file["date fraction"]["value"].is_number());
  EXPECT_TRUE(file["date early"]["value"].is_number());
  EXPECT_TRUE(file["null"].is_null());
  EXPECT_EQ(file["empty"], Json({{"type", "Empty"}}));
  EXPECT_EQ(file["font"], Json({{"type", "Font"},
                                {"name", "IPAGothic"},
                                {"size", 10.5},
                                {"bold", true},
                                {"italic", false}}));
}

TEST(BagFileTest, PlainNumbersReadAsTheNarrowestType) {
  // 32767 is the largest I2, and -2147483649 is one below the smallest I4, so it becomes a double.
  // A decimal point or an exponent makes a double even of a whole number.
  PropertyBag bag = ParseBag(R"({"a": 32767, "b": 32768, "c": -2147483649, "d": 1.0, "e": 2e3})");
  EXPECT_EQ(bag.Item("a"), Variant(int16_t{32767}));
  EXPECT_EQ(bag.Item("b"), Variant(int32_t{32768}));
  EXPECT_EQ(bag.Item("c"), Variant(-2147483649.0));
  EXPECT_EQ(bag.Item("d"), Variant(1.0));
  EXPECT_EQ(bag.Item("e"), Variant(2000.0));
  // A hand-written date may leave out the seconds or the leading zeros.
  bag = ParseBag(
      R"({"t": {"type": "Date", "value": "2024/5/1 9:05"}, "s": {"type": "I2", "value": 7}})");
  // 9:05 is 545 minutes of the day's 1440, added to the serial of the date.
  EXPECT_EQ(bag.Item("t"), Variant::Date(ToSerial(DateKey(std::chrono::year{2024} / 5 / 1)) +
                                         (9 * 60 + 5) / 1440.0));
  EXPECT_EQ(bag.Item("s"), Variant(int16_t{7}));
}

TEST(BagFileTest, MalformedFilesAreRefusedWithTheKeyAtFault) {
  struct Case {
    std::string text;
    std::string message;  // a part of the message
  };
  // The cases go from text that does not parse, through the shape of the file, to the members of
  // single values. Numbers are taken just past a limit where there is one, such as 2147483648 for
  // an I4. 1e400 is well-formed but overflows a double, and is refused with the syntax errors.
  const Case cases[] = {
      {"", "not a JSON text"},
      {R"({"A": 1,)", "not a JSON text"},
      {"{\"A\": \"\xff\"}", "not a JSON text"},
      {"[1, 2]", "one JSON object"},
      {R"({"A": 1, "A": 2})", "bag key 'A' appears twice"},
      {R"({"A": {"type": "I4", "value": 1, "value": 2}})",
       "bag key 'A': member 'value' appears twice"},
      {R"({"A": [1]})", "bag key 'A': a list"},
      {R"({"A": 1e400})", "not a JSON text"},
      {R"({"A": {"value": 1}})", "bag key 'A': an object value needs a \"type\""},
      {R"({"A": {"type": 4}})", "bag key 'A': an object value needs a \"type\""},
      {R"({"A": {"type": "Currency", "value": 1}})", "bag key 'A': unknown type 'Currency'"},
      {R"({"A": {"type": "I4"}})", "bag key 'A': a value of type I4 needs 'value'"},
      {R"({"A": {"type": "I4", "value": 5, "unit": "px"}})",
       "bag key 'A': a value of type I4 has no member 'unit'"},
      {R"({"A": {"type": "I4", "value": "5"}})", "bag key 'A': an I4 value must be a whole number"},
      {R"({"A": {"type": "I4", "value": 5.5}})", "bag key 'A': an I4 value must be a whole number"},
      {R"({"A": {"type": "I4", "value": 2147483648}})", "bag key 'A': an I4 value must be"},
      {R"({"A": {"type": "I2", "value": 40000}})", "bag key 'A': an I2 value must be"},
      {R"({"A": {"type": "R8", "value": true}})", "bag key 'A': an R8 value must be a number"},
      {R"({"A": {"type": "Date", "value": "2024/02/30"}})",
       "bag key 'A': '2024/02/30' is not a date"},
      {R"({"A": {"type": "Date", "value": null}})", "bag key 'A': a date must be a number"},
      {R"({"A": {"type": "Font", "name": "x", "size": 9}})",
       "bag key 'A': a value of type Font needs 'bold'"},
      {R"({"A": {"type": "Font", "name": "x", "size": 0, "bold": false, "italic": false}})",
       "bag key 'A': the font size is out of range"},
      {R"({"A": {"type": "Font", "name": 1, "size": 9, "bold": false, "italic": false}})",
       "bag key 'A': the font name must be text"},
      {R"({"A": {"type": "Font", "name": "x", "size": 9, "bold": 0, "italic": false}})",
       "bag key 'A': bold and italic must be true or false"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    try {
      ParseBag(k.text);
      ADD_FAILURE() << "accepted";
    } catch (const BagFileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(k.message));
    }
  }
}

TEST(BagFileTest, ValuesAFileCannotHoldAreRefusedBeforeTheFileIsTouched) {
  struct Case {
    Variant value;
    std::string message;
  };
  // The second value is an object variant with a null pointer. The text starts with 0x82, which in
  // UTF-8 can only continue a character.
  const Case cases[] = {
      {Variant(std::shared_ptr<AutomationObject>(std::make_shared<Widget>())),
       "bag key 'Bad': an object of type Widget cannot be saved"},
      {Variant(std::shared_ptr<AutomationObject>()), "bag key 'Bad': Nothing"},
      {Variant(std::string("\x82\xa0")), "bag key 'Bad': the text is not UTF-8"},
      {Variant(std::numeric_limits<double>::quiet_NaN()), "bag key 'Bad': a double that is not"},
      {Variant::Date(std::numeric_limits<double>::infinity()), "bag key 'Bad': a date that is not"},
  };
  const test::ScratchFolder folder("velkoro-bag-file");
  auto path = folder.path() / "refused.json";
  PropertyBag good;
  good.Set("Reki", Variant(int16_t{1}));
  // The file must exist with known content first, so that reading it back after each refusal shows
  // whether the failed write changed it.
  WriteBagFile(path, good, true);
  for (const Case& k : cases) {
    // The refused bag also holds the good key, so one bad value has to stop the whole write.
    PropertyBag bag = good;
    bag.Set("Bad", k.value);
    try {
      WriteBagFile(path, bag, true);
      ADD_FAILURE() << k.message;
    } catch (const BagFileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(k.message));
    }
    ExpectSameBag(ReadBagFile(path), good);
  }
}

TEST(BagFileTest, AMissingFileIsRefusedWithItsPath) {
  const test::ScratchFolder folder("velkoro-bag-file");
  auto path = folder.path() / "absent.json";
  try {
    ReadBagFile(path);
    ADD_FAILURE() << "read";
  } catch (const BagFileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path.string()));
  }
}

// Gives these tests the control fixture under a suite name of their own, since googletest does not
// allow TEST and TEST_F in one suite.
class BagFileControlTest : public ControlTest {};

TEST_F(BagFileControlTest, AControlSavedToAFileLoadsBackWithEveryValueAndType) {
  Velkoro& c = Loaded(HeadlessHost::UserMode::kDesign);
  c.SetProperty("SpanPrev", "12");  // the General page writes spans as text
  c.SetProperty("FColorSunday", 0x0000C0);
  c.SetProperty("DispTagLen", int16_t{3});
  c.SetProperty("UserDate", "12/24:イブ");
  // Set as a double on purpose: it must still be a double after the file, not shrink to an I2.
  c.SetProperty("Reki", 1.0);
  c.SetCalFont(std::make_shared<Font>("IPAGothic", 10.5, false, true));
  // Cleared so that the bag holds just the foreign key and what Save writes.
  host.bag().RemoveAll();
  host.bag().Set("Unknown", Variant(int16_t{4}));  // a key of some other version is kept
  c.Save();
  // A copy, because the host's bag is replaced and cleared below.
  const PropertyBag saved = host.bag();

  const test::ScratchFolder folder("velkoro-bag-file");
  auto path = folder.path() / "control.json";
  WriteBagFile(path, saved, true);
  // The file lists the control's keys in save order, then the others.
  std::vector<std::string> keys;
  // The ordered JSON type keeps the members as they stand in the file; the library's default type
  // would sort them by key and hide the save order.
  const Json file = Json::parse(std::ifstream(path));
  for (const auto& [key, value] : file.items()) keys.push_back(key);
  std::vector<std::string> expected;
  // Save has to write each persisted property, also those this test left alone, or the lists
  // differ. "Unknown" went into the bag first and still has to come last in the file.
  for (const PersistedProperty& p : PersistedProperties()) expected.emplace_back(p.bag_key);
  expected.push_back("Unknown");
  EXPECT_EQ(keys, expected);

  host.bag() = ReadBagFile(path);
  Velkoro& again = Loaded(HeadlessHost::UserMode::kDesign);
  EXPECT_EQ(again.GetProperty("SpanPrev"), Variant("12"));
  EXPECT_EQ(again.GetProperty("Reki"), Variant(1.0));
  EXPECT_EQ(again.CalFont()->name(), "IPAGothic");
  EXPECT_TRUE(again.CalFontItalic());
  // Without clearing, values read from the file could pass for values the second control saved.
  // The foreign key is put back by hand so that both bags start alike.
  host.bag().RemoveAll();
  host.bag().Set("Unknown", Variant(int16_t{4}));
  again.Save();
  ExpectSameBag(host.bag(), saved);
}

}  // namespace
}  // namespace velkoro
