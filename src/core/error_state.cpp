/*
 * Records a control error before throwing it, even if it is later caught.
 */
#include "core/error_state.h"

namespace velkoro {

void ErrorState::Raise(ErrorCode code, std::string description) {
  VelkoroError error(code, std::move(description));
  Record(error);
  throw error;
}

}  // namespace velkoro
