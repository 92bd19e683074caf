/*
 * Builds the control's error texts and exceptions. The describe functions start from a code's
 * fixed message and append the values behind the failure, so a VelkoroError carries its finished
 * text from the start. ControlErrorOf uses them to turn an engine refusal into a control error,
 * choosing code and form by the fault. Nothing is recorded here; ErrorState does that.
 */
#include "core/errors.h"

#include <utility>

namespace velkoro {

// The error state keeps the bare code, 9002 for instance; the raised number is that code plus
// kObjectErrorBase.
int32_t RaisedNumber(ErrorCode code) { return kObjectErrorBase + static_cast<int32_t>(code); }

std::string_view Message(ErrorCode code) {
  switch (code) {
    case ErrorCode::kAlreadyInList: return "(Velkoroｴﾗｰ)  値は既にﾘｽﾄに存在しています";
    case ErrorCode::kNotInList: return "(Velkoroｴﾗｰ)  値はﾘｽﾄに存在していません";
    case ErrorCode::kBadArgumentForm: return "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります";
    case ErrorCode::kNotInPages: return "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません";
    case ErrorCode::kBadArgumentValue: return "(Velkoroｴﾗｰ)  引数の値に誤りがあります";
    case ErrorCode::kNotAtRunTime:
      return "(Velkoroｴﾗｰ)  このﾌﾟﾛﾊﾟﾃｨの値は実行時に設定できません";
    case ErrorCode::kDefFileFormat:
      return "(Velkoroｴﾗｰ)  ﾃｷｽﾄﾌｧｲﾙの日付定義の書式に誤りがあります";
    case ErrorCode::kDefFileDuplicate: return "(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの日付は重複しています";
    case ErrorCode::kDefFileVernalMonth:
      return "(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの春分の日は３月のみ指定可能です";
    case ErrorCode::kDefFileAutumnMonth:
      return "(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの秋分の日は９月のみ指定可能です";
    case ErrorCode::kExportFailed: return "(Velkoroｴﾗｰ)  ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄでｴﾗｰが発生しました";
  }
  // Reached only by a value that is none of the enumerators. With no default label, compilers that
  // check enum switches can point out a new code without a message.
  return "(Velkoroｴﾗｰ)  ";
}

VelkoroError::VelkoroError(ErrorCode code, std::string description)
    : AutomationError(RaisedNumber(code), std::move(description)), code_(code) {}

namespace describe {

std::string Property(ErrorCode code, std::string_view name, std::string_view value) {
  std::string out(Message(code));
  out += kCrLf;
  out += "(ﾌﾟﾛﾊﾟﾃｨ：'";
  out += name;
  out += "' , 値：";
  out += value;
  out += " )";
  return out;
}

// An empty list still gives the brackets, as "(  )"; the separator goes only between two
// arguments, so a single one stands alone.
std::string Method(ErrorCode code, const std::vector<std::string>& args,
                   std::string_view separator) {
  std::string out(Message(code));
  out += "( ";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += separator;
    out += args[i];
  }
  out += " )";
  return out;
}

std::string Labelled(ErrorCode code, std::string_view label, std::string_view value) {
  std::string out(Message(code));
  out += label;
  out += "値：";
  out += value;
  out += " )";
  return out;
}

std::string DefinitionLine(ErrorCode code, std::string_view line) {
  std::string out(Message(code));
  out += kCrLf;
  out += "(";
  out += line;
  out += ")";
  return out;
}

std::string Export(std::string_view inner) {
  std::string out(Message(ErrorCode::kExportFailed));
  out += kCrLf;
  out += inner;
  return out;
}

std::string YearTooEarly(std::string_view year) {
  std::string out(Message(ErrorCode::kBadArgumentValue));
  out += "( ";
  out += year;
  out += " ) /1900 年以降を指定して下さい";
  return out;
}

std::string ResultOutOfRange(const std::vector<std::string>& args) {
  std::string out = Method(ErrorCode::kBadArgumentValue, args);
  out += " /結果が 0100/01/01～9999/12/31 の範囲外になります";
  return out;
}

}  // namespace describe

// The two argument faults pass on all the engine's words; the others use just the first, or an
// empty text when there is none.
VelkoroError ControlErrorOf(const CalendarError& error) {
  const std::vector<std::string>& words = error.words();
  auto line_error = [&](ErrorCode code) {
    // The conditional makes a temporary string, which lives until DefinitionLine has copied it
    // into its result.
    return VelkoroError(code, describe::DefinitionLine(code, words.empty() ? "" : words[0]));
  };
  switch (error.fault()) {
    case CalendarFault::kBadArguments:
      return VelkoroError(ErrorCode::kBadArgumentForm,
                          describe::Method(ErrorCode::kBadArgumentForm, words));
    case CalendarFault::kYearTooEarly:
      return VelkoroError(ErrorCode::kBadArgumentValue,
                          describe::YearTooEarly(words.empty() ? "" : words[0]));
    case CalendarFault::kDefinitionFormat: return line_error(ErrorCode::kDefFileFormat);
    case CalendarFault::kDefinitionDuplicate: return line_error(ErrorCode::kDefFileDuplicate);
    case CalendarFault::kVernalNotInMarch: return line_error(ErrorCode::kDefFileVernalMonth);
    case CalendarFault::kAutumnNotInSeptember: return line_error(ErrorCode::kDefFileAutumnMonth);
    case CalendarFault::kResultOutOfRange:
      return VelkoroError(ErrorCode::kBadArgumentValue, describe::ResultOutOfRange(words));
  }
  // A fault outside the enumerators is reported as a definition format error.
  return line_error(ErrorCode::kDefFileFormat);
}

}  // namespace velkoro
