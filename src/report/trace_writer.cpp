// The trace writer, and the public TraceText that keeps the trace in
// memory: see trace_writer.h and rigidsum/report.h. Both lay the records
// out with the one set of in-place writers of line_format.h.
#include "report/trace_writer.h"

#include "rigidsum/report.h"

namespace rigidsum {
namespace {

void PutTraceItem(FreeRecord& record, const TraceItem& item) {
  switch (item.kind) {
    case TraceItem::TEXT: PutItem(record, item.text); break;
    case TraceItem::INTEGER: PutItem(record, item.integer); break;
    case TraceItem::DOUBLE: PutItem(record, item.value); break;
  }
}

// The most an item takes, with the blank before it.
std::size_t ItemSize(const TraceItem& item) {
  if (item.kind == TraceItem::TEXT) return FreeItemSize(item.text);
  return item.kind == TraceItem::INTEGER ? FreeItemSize(std::int32_t{}) : FreeItemSize(double{});
}

std::size_t FreeItemsSize(const TraceItem* items, std::size_t count) {
  std::size_t size = 1;
  for (std::size_t i = 0; i < count; ++i) size += ItemSize(items[i]);
  return size;
}

char* PutFreeItems(char* out, const TraceItem* items, std::size_t count) {
  *out++ = ' ';
  FreeRecord record{out};
  for (std::size_t i = 0; i < count; ++i) PutTraceItem(record, items[i]);
  return record.end;
}

// Appends a record of at most `size` characters, which `put` writes at the
// pointer it is given and whose end it returns, and the trace's CR LF.
template <typename Put>
void AppendRecord(std::string& text, std::size_t size, Put put) {
  const std::size_t start = text.size();
  text.resize(start + size + 2);
  char* end = put(text.data() + start);
  *end++ = '\r';
  *end++ = '\n';
  text.resize(static_cast<std::size_t>(end - text.data()));
}

}  // namespace

void WriteFreeItems(OutFile& out, const TraceItem* items, std::size_t count) {
  EndRecord(out, PutFreeItems(BeginRecord(out, FreeItemsSize(items, count)), items, count));
}

void TraceWriter::Labelled(std::string_view label, const double* values, std::size_t count) {
  WriteLabelled(out_, label, values, count);
}

void TraceWriter::Free(const TraceItem* items, std::size_t count) { WriteFreeItems(out_, items, count); }

void TraceWriter::MatrixRow(double a, double b, double c) { WriteMatrixRow(out_, a, b, c); }

void TraceText::Labelled(std::string_view label, const double* values, std::size_t count) {
  AppendRecord(text, LabelledSize(label, count),
               [&](char* out) { return PutLabelled(out, label, values, count); });
}

void TraceText::Free(const TraceItem* items, std::size_t count) {
  AppendRecord(text, FreeItemsSize(items, count), [&](char* out) { return PutFreeItems(out, items, count); });
}

void TraceText::MatrixRow(double a, double b, double c) {
  AppendRecord(text, MATRIX_ROW_SIZE, [&](char* out) { return PutMatrixRow(out, a, b, c); });
}

}  // namespace rigidsum
