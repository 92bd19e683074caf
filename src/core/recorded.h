#pragma once
// Definition of Velkoro::Recorded, shared by the subsystems' source files.

#include "core/velkoro.h"

namespace velkoro {

template <typename Body>
decltype(auto) Velkoro::Recorded(Body&& body) {
  try {
    return body();
  } catch (const VelkoroError& error) {
    Record(error);
    throw;
  }
}

}  // namespace velkoro
