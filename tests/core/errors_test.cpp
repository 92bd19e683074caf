/*
 * Checks how an error of the control is presented to its caller, as a number and as text.
 * RaisedNumber moves an error code into the object error range, and the describe functions join
 * the fixed message of a code with the values that caused it, each in its own layout.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

namespace velkoro {
namespace {

TEST(Errors, RaisedNumbersAddTheObjectErrorBase) {
  // The base is 0x80040000: code 9001 is 0x2329 and gives 0x80042329. The cast is needed because
  // the high bit makes the signed number negative.
  EXPECT_EQ(static_cast<uint32_t>(RaisedNumber(ErrorCode::kAlreadyInList)), 0x80042329u);
  EXPECT_EQ(static_cast<uint32_t>(RaisedNumber(ErrorCode::kNotAtRunTime)), 0x80042333u);
  EXPECT_EQ(static_cast<uint32_t>(RaisedNumber(ErrorCode::kExportFailed)), 0x80042338u);
}

TEST(Errors, DescriptionFormsAreComposedExactly) {
  const std::string m9011 = "(Velkoroｴﾗｰ)  このﾌﾟﾛﾊﾟﾃｨの値は実行時に設定できません";
  EXPECT_EQ(describe::Property(ErrorCode::kNotAtRunTime, "SpanPrev", "12"),
            m9011 + "\r\n(ﾌﾟﾛﾊﾟﾃｨ：'SpanPrev' , 値：12 )");
  EXPECT_EQ(describe::Method(ErrorCode::kBadArgumentForm, {"2000", "13"}),
            "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2000,13 )");
  // The last argument replaces the plain comma that joins the values in the case above.
  EXPECT_EQ(describe::Method(ErrorCode::kNotInPages, {"2024/05/01", "255"}, " , "),
            "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません( 2024/05/01 , 255 )");
  EXPECT_EQ(describe::Labelled(ErrorCode::kBadArgumentValue, kLabelAddOnDateColor, "-5"),
            "(Velkoroｴﾗｰ)  引数の値に誤りがありますメソッド: 'AddOnDate-BackColor' , 値：-5 )");
  EXPECT_EQ(describe::DefinitionLine(ErrorCode::kDefFileVernalMonth, " 2010/09/23"),
            "(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの春分の日は３月のみ指定可能です\r\n( 2010/09/23)");
  EXPECT_EQ(describe::YearTooEarly("1899"),
            "(Velkoroｴﾗｰ)  引数の値に誤りがあります( 1899 ) /1900 年以降を指定して下さい");
  EXPECT_EQ(describe::Export("x"), "(Velkoroｴﾗｰ)  ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄでｴﾗｰが発生しました\r\nx");
}

}  // namespace
}  // namespace velkoro
