#pragma once
// Errors as values: a result holds either the value or the reason it could not be had. (The
// fuzzing compiler's standard library lacks std::expected, so the shell keeps this small one.)
#include <string>
#include <utility>
#include <variant>

namespace fyx {

struct Failure {
  std::string reason;
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}            // NOLINT: implicit by design
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT
  static Result fail(std::string reason) { return Failure{std::move(reason)}; }

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  const std::string& error() const { return std::get<1>(state_).reason; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace fyx
