#pragma once
// No exception reaches Qt's event loop from the widget, its dialog or the demo: every entry
// point (constructor, event handler, slot) catches what leaves the control and reports it as a
// number and a description, the way that entry point reports errors.

#include <QString>
#include <utility>

namespace velkoro::qt {

struct ReportedError {
  int number = 0;  // the raised number, as the control's CalError and errorRaised give it
  QString description;
};

// The exception being handled, as a reported error: the control's own errors as they are, a
// failed allocation as the runtime's "Out of memory", anything else as an unexpected failure.
// Call it only inside a catch block.
ReportedError CurrentError();

// Runs the body; an exception leaving it goes to on_error instead. True when the body ended.
template <typename Body, typename OnError>
bool Contain(Body&& body, OnError&& on_error) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    std::forward<OnError>(on_error)(CurrentError());
    return false;
  }
}

}  // namespace velkoro::qt
