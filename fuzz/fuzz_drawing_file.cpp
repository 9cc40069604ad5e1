// libFuzzer target: arbitrary bytes read as a graphics window's contents
// file. What is read must lie within the file (at most (size - 4) / 5
// records), must store again as a whole file that reads back record for
// record and stores byte for byte the same, and a file whose every record
// was read stores as itself (but for the values of text records, which the
// writer makes 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "views/drawing_file.h"
#include "views/drawing_list.h"

namespace varnel {
namespace {

// Stops the run loudly: libFuzzer keeps the input that got here.
void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasText(std::uint8_t opcode) { return opcode == OP_TEXT || opcode == OP_FONTFACE; }

bool SameRecords(const DrawingList& a, const DrawingList& b) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (a.Opcode(i) != b.Opcode(i)) return false;
    if (HasText(a.Opcode(i)) ? a.Text(i) != b.Text(i) : a.Value(i) != b.Value(i)) return false;
  }
  return true;
}

std::uint32_t StoredCount(std::string_view bytes) {
  std::uint32_t count = 0;
  for (int i = 0; i < 4; ++i) {
    count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return count;
}

// The file as the writer would have made it from its own records.
std::string WithTextValuesZero(std::string_view bytes, const DrawingList& list, std::size_t size) {
  std::string expected(bytes.substr(0, size));
  const std::size_t count = list.Count();
  for (std::size_t i = 0; i < count; ++i) {
    if (HasText(list.Opcode(i))) expected.replace(4 + count + 4 * i, 4, 4, '\0');
  }
  return expected;
}

void RunOnce(std::string_view bytes) {
  DrawingList list;
  DecodeDrawing(bytes, list);
  Check(list.Count() <= (bytes.size() < 4 ? 0 : (bytes.size() - 4) / 5));
  Check(list.Capacity() % DrawingList::BLOCK == 0 && list.Capacity() >= list.Count());
  Check(list.HasStorage() == (list.Count() > 0));

  const std::string stored = EncodeDrawing(list);
  DrawingList again;
  DecodeDrawing(stored, again);
  Check(SameRecords(list, again));
  Check(EncodeDrawing(again) == stored);

  if (bytes.size() >= 4 && StoredCount(bytes) == list.Count()) {
    Check(stored.size() <= bytes.size());
    Check(stored == WithTextValuesZero(bytes, list, stored.size()));
  }
}

}  // namespace
}  // namespace varnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnel::RunOnce(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
