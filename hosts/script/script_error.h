#pragma once
// A statement the script host itself refuses; printed as "error: MESSAGE".

#include <stdexcept>

namespace velkoro::script {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velkoro::script
