#include "project/ListIO.h"

void ReadStringList(cVector<cString>& strings, cRecordFile& file) {
  const std::int32_t count = file.ReadCount(4);  // a stored string takes at least its length word
  strings.assign(static_cast<std::size_t>(count), cString());
  for (cString& text : strings)
    if (!file.ReadString(text)) break;
}

void WriteStringList(const cVector<cString>& strings, cRecordFile& file) {
  file.WriteInt32(strings.Count());
  for (const cString& text : strings) file.WriteString(text);
}
