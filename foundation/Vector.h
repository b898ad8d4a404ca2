#pragma once
// A vector that tests every index. A bad index is reported and takes the fatal-error path; the
// caller then works on element 0 for the rest of the frame. An empty vector has no element to
// give: the access throws std::out_of_range, which the frame loops catch.
#include <stdexcept>
#include <vector>

#include "foundation/IndexError.h"

template <class T>
class cVector : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  cVector() = default;

  T& operator[](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < this->size()) return this->data()[index];
    return BadIndex(index);
  }
  const T& operator[](int index) const { return const_cast<cVector&>(*this)[index]; }

  void Fill(const T& value) {
    for (int i = 0; i < static_cast<int>(this->size()); ++i) (*this)[i] = value;
  }

  // 1 when an element equals value, else 0.
  int Contains(const T& value) const {
    for (const T& element : *this)
      if (element == value) return 1;
    return 0;
  }

  int Count() const { return static_cast<int>(this->size()); }

 private:
  T& BadIndex(int index) {
    ReportBadIndex('V', index, this->size(), sizeof(T));
    if (this->empty()) throw std::out_of_range("invalid vector<T> subscript");
    return this->front();
  }
};
