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
  } catch (const CalendarError& refused) {
    VelkoroError error = ControlErrorOf(refused);
    Record(error);
    throw error;
  }
}

}  // namespace velkoro
