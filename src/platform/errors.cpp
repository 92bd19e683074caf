#include "platform/errors.h"

#include <utility>

namespace velkoro {

AutomationError::AutomationError(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

int32_t RaisedNumber(PlatformError error) {
  return static_cast<int32_t>(0x800A0000u | static_cast<uint32_t>(error));
}

std::string_view Description(PlatformError error) {
  switch (error) {
    case PlatformError::kInvalidProcedureCall: return "Invalid procedure call or argument";
    case PlatformError::kOverflow: return "Overflow";
    case PlatformError::kSubscriptOutOfRange: return "Subscript out of range";
    case PlatformError::kTypeMismatch: return "Type mismatch";
    case PlatformError::kFileNotFound: return "File not found";
    case PlatformError::kBadFileNameOrNumber: return "Bad file name or number";
    case PlatformError::kDeviceIoError: return "Device I/O error";
    case PlatformError::kFileAlreadyExists: return "File already exists";
    case PlatformError::kDiskFull: return "Disk full";
    case PlatformError::kPermissionDenied: return "Permission denied";
    case PlatformError::kPathFileAccessError: return "Path/File access error";
    case PlatformError::kPathNotFound: return "Path not found";
    case PlatformError::kInvalidUseOfNull: return "Invalid use of Null";
    case PlatformError::kKeyAlreadyExists:
      return "This key is already associated with an element of this collection";
    case PlatformError::kInvalidPropertyValue: return "Invalid property value";
    case PlatformError::kMemberNotFound: return "Object doesn't support this property or method";
    case PlatformError::kArgumentNotOptional: return "Argument not optional";
    case PlatformError::kWrongNumberOfArguments:
      return "Wrong number of arguments or invalid property assignment";
  }
  return "Automation error";
}

void Raise(PlatformError error) {
  throw AutomationError(RaisedNumber(error), std::string(Description(error)));
}

void Raise(PlatformError error, std::string description) {
  throw AutomationError(RaisedNumber(error), std::move(description));
}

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

}  // namespace describe
}  // namespace velkoro
