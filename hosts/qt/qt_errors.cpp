#include "qt_errors.h"

#include <exception>
#include <new>

#include "platform/errors.h"
#include "qt_text.h"

namespace velkoro::qt {
namespace {

// The runtime's number for a failed allocation and the platform's for an unexpected failure.
constexpr int kOutOfMemory = static_cast<int>(0x800A0007u);
constexpr int kUnexpected = static_cast<int>(0x8000FFFFu);

}  // namespace

ReportedError CurrentError() {
  try {
    throw;
  } catch (const AutomationError& e) {
    return {e.number(), ToQString(e.description())};
  } catch (const std::bad_alloc&) {
    return {kOutOfMemory, QStringLiteral("Out of memory")};
  } catch (const std::exception& e) {
    return {kUnexpected, QString::fromUtf8(e.what())};
  } catch (...) {
    return {kUnexpected, QStringLiteral("Unexpected failure")};
  }
}

}  // namespace velkoro::qt
