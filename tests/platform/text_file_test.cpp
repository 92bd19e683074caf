/*
 * Checks the byte level of text input: splitting into lines, converting between UTF-8 and CP932,
 * guessing which of the two a user's file holds, and reading a file under a size limit. The tests
 * pass literal bytes, and damaged input must yield exactly one question mark per broken character
 * while the separators around it survive. Splitting, decoding and detection are each tested alone
 * and then together through DecodeUserLines. Refused reads come in two kinds: an empty result with
 * an errno, or a raised error naming the path.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "platform/text.h"
#include "support/expect_raises.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

TEST(TextFile, LinesEndAtCrLfLoneCrAndLoneLf) {
  // CR followed by LF counts as one end, so no empty line appears between them. Two pairs in a row
  // do give an empty line, but the pair at the very end of the text opens no further one.
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(TextFile, Cp932RoundTripsJapaneseAndReplacesWhatItCannotHold) {
  const std::string text = "[OTHER_NAME1]代休ｶﾀｶﾅ";
  std::string bytes = Utf8ToCp932(text);
  EXPECT_EQ(bytes.substr(0, 13), "[OTHER_NAME1]");
  // The ASCII part takes one byte per character, 13 in all, so index 13 is the lead byte of the
  // first Japanese character.
  EXPECT_EQ(bytes[13], '\x91');  // 代 is 0x91E3 in CP932
  EXPECT_EQ(Cp932ToUtf8(bytes), text);
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_EQ(Cp932ToUtf8("a\x80z"), "a?z");
}

TEST(TextFile, ABrokenUtf8SequenceBecomesOneMarkAndKeepsWhatFollowsIt) {
  const struct {
    std::string text;
    std::string cp932;
  } cases[] = {
      {"ab\xE3\x81\r\n", "ab?\r\n"},   // cut short before the line end
      {"a\xE3,b", "a?,b"},               // a lone lead byte before a field separator
      {"a\xF0\x9F\x98,\r\n", "a?,\r\n"},
      {"a\xFF" "b", "a?b"},              // a byte that leads nothing
      {"\x81\x81z", "??z"},             // stray continuation bytes, one mark each
      {"a\xF0\xA0\xAE\xB7" "b", "a?b"},  // whole but not in CP932: one mark for the character
  };
  // In the first case E3 announces three bytes and 81 is a valid second one, but CR cannot
  // continue the sequence. The two bytes become one mark and CR LF stay in the text.
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp932(c.text), c.cp932) << testing::PrintToString(c.text);
  }
}

TEST(TextFile, UserTextIsUtf8WhenMarkedOrValidElseCp932) {
  EXPECT_EQ(DecodeUserText("\xEF\xBB\xBF代休"), "代休");
  EXPECT_EQ(DecodeUserText("代休"), "代休");
  EXPECT_EQ(DecodeUserText(Utf8ToCp932("代休")), "代休");
}

// A broken CP932 character is one mark, and the line, field or section after it stays whole.
TEST(TextFile, UserLinesAreSplitBeforeTheyAreDecoded) {
  const std::string holiday = Utf8ToCp932("代休");
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"[OTHER]\n05/01:May\x82\n[USERDATE]\n05/02:bday\n",
       {"[OTHER]", "05/01:May?", "[USERDATE]", "05/02:bday"}},
      {"05/01:\x82\r\n05/02:" + holiday + "\r\n", {"05/01:?", "05/02:代休"}},
      {"05/01:\x82,x\r05/02:y", {"05/01:?,x", "05/02:y"}},
      {"\xEF\xBB\xBF代休\n元日", {"代休", "元日"}},
  };
  // 0x82 is a CP932 lead byte that expects a second byte. Splitting first means the line feed or
  // CR after it has already ended the line, so it cannot be taken as that second byte.
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUserLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(TextFile, AFileThatIsMostlyUtf8ButBrokenIsToldApartFromCp932) {
  EXPECT_EQ(DetectUserTextEncoding("05/01:代休\n"), UserTextEncoding::kUtf8);
  // The byte order mark settles the answer by itself, although the 0xFF after it can never occur
  // in UTF-8.
  EXPECT_EQ(DetectUserTextEncoding("\xEF\xBB\xBF\xFF"), UserTextEncoding::kUtf8WithBom);
  EXPECT_EQ(DetectUserTextEncoding(Utf8ToCp932("05/01:代休,元日,天皇誕生日\n")),
            UserTextEncoding::kCp932);
  // The lone E9 makes the file invalid as UTF-8, yet the Japanese on the second line is
  // well-formed UTF-8. The last case has a stray byte too but no such characters, so it is plain
  // CP932.
  EXPECT_EQ(DetectUserTextEncoding("' caf\xE9\n05/01:代休\n"),
            UserTextEncoding::kCp932ThoughMostlyUtf8);
  EXPECT_EQ(DetectUserTextEncoding("05/01:May\x82\n"), UserTextEncoding::kCp932);
}

TEST(Text, CountsCodePoints) {
  EXPECT_EQ(CodePointCount("元旦x"), 3u);
  EXPECT_EQ(FirstCodePoints("ABCDE", 2), "AB");
  EXPECT_EQ(FirstCodePoints("元旦です", 2), "元旦");
  EXPECT_EQ(FirstCodePoints("元", 5), "元");
  // Positions count from 1 and in code points: the six ASCII characters fill 1 to 6, so the first
  // Japanese one is 7. A position past the end gives an empty string.
  EXPECT_EQ(CodePointAt("01/01:元旦", 7), "元");
  EXPECT_EQ(CodePointAt("ab", 3), "");
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
}

TEST(TextFile, AMissingFileCannotBeReadAndSaysWhy) {
  int error = 0;
  EXPECT_FALSE(ReadFileBytes("/nonexistent/DateDef.TXT", kMaxInputFileBytes, &error).has_value());
  EXPECT_EQ(error, ENOENT);
}

TEST(TextFile, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnceByName) {
  const test::ScratchFolder folder("velkoro-read");
  const std::string dir = folder.path().string();
  const std::string fifo = dir + "/fifo", big = dir + "/big";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it to read would wait
  // The temporary stream closes at the end of this statement, so the five bytes are on disk before
  // the file is read.
  std::ofstream(big) << "12345";
  struct Case {
    std::string path;
    size_t limit;
    std::string description;
  };
  for (const Case& c : {
           Case{dir, kMaxInputFileBytes, "'" + dir + "' is a folder, not a file that can be read"},
           Case{fifo, kMaxInputFileBytes, "'" + fifo + "' is a pipe, not a file that can be read"},
           Case{"/dev/zero", kMaxInputFileBytes,
                "'/dev/zero' is a device, not a file that can be read"},
           Case{big, 4, "'" + big + "' is larger than 4 bytes, the most a file read may hold"},
       }) {
    EXPECT_RAISES(ReadFileBytes(c.path, c.limit), PlatformError::kPathFileAccessError,
                  c.description);
  }
  // The limit is inclusive: the five-byte file is refused at 4 and read whole at 5.
  EXPECT_EQ(ReadFileBytes(big, 5), "12345");
  EXPECT_EQ(SizeText(kMaxInputFileBytes), "64 MiB");
  EXPECT_EQ(SizeText(kMaxInputLineBytes), "1 MiB");
}

}  // namespace
}  // namespace velkoro
