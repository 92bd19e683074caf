// The control's error state: cleared by every operation that can fail, set before a failure is
// raised, read back through CalError.

#include "core/velkoro.h"

namespace velkoro {

void Velkoro::ClearError() {
  m_ErrNum = 0;
  m_ErrDescription.clear();
}

void Velkoro::Record(const VelkoroError& error) {
  m_ErrNum = static_cast<int16_t>(error.code());
  m_ErrDescription = error.description();
}

void Velkoro::Fail(ErrorCode code, std::string description) {
  VelkoroError error(code, std::move(description));
  Record(error);
  throw error;
}

std::shared_ptr<TypeCalError> Velkoro::CalError() const {
  std::shared_ptr<TypeCalError> result(new TypeCalError);
  result->num_ = m_ErrNum;
  result->description_ = m_ErrDescription;
  return result;
}

}  // namespace velkoro
