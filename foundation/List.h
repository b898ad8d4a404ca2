#pragma once
// A linked list whose n-th element is reached by walking from the first. A bad index is
// reported, takes the fatal-error path and yields the one default element of the type.
#include <iterator>
#include <list>

#include "foundation/IndexError.h"

template <class T>
class cList : public std::list<T> {
 public:
  using std::list<T>::list;
  cList() = default;

  T& operator[](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < this->size()) return *std::next(this->begin(), index);
    ReportBadIndex('L', index, this->size(), sizeof(T));
    return DefaultElement();
  }
  const T& operator[](int index) const { return const_cast<cList&>(*this)[index]; }

  int Count() const { return static_cast<int>(this->size()); }

  // Shared by every failing access of the type; constructed on first use.
  static T& DefaultElement() {
    static T element{};
    return element;
  }
};
