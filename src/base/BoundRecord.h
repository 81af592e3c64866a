// A process-wide record that an owner binds for as long as it lives: the
// running launcher's state and texts. Outside every owner (a unit tried on
// its own) it reaches a record of zeros that nobody owns.
#pragma once

namespace base {

template <typename T>
class BoundRecord {
 public:
  T& Get() { return bound_ ? *bound_ : unowned_; }
  // Reaches record from now on (the unowned one with nullptr). Returns what it
  // reached before, for the owner to bind again at its end.
  T* Bind(T* record) {
    T* before = bound_;
    bound_ = record;
    return before;
  }

 private:
  T* bound_ = nullptr;
  T unowned_{};
};

}  // namespace base
