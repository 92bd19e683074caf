// Raising the control's errors and reading them back through CalError (the state's rules are in
// core/error_state.h).

#include "core/velkoro.h"

namespace velkoro {

void Velkoro::Fail(ErrorCode code, std::string description) {
  VelkoroError error(code, std::move(description));
  errors_.Record(error);
  throw error;
}

std::shared_ptr<TypeCalError> Velkoro::CalError() const {
  std::shared_ptr<TypeCalError> result(new TypeCalError);
  result->num_ = errors_.number();
  result->description_ = errors_.description();
  return result;
}

}  // namespace velkoro
