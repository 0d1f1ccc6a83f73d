// The trace writer, and the public TraceText that keeps the trace in
// memory: see trace_writer.h and rigidsum/report.h.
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

void AppendTraceItem(Line& line, const TraceItem& item) {
  switch (item.kind) {
    case TraceItem::TEXT: FreeText(line, item.text); break;
    case TraceItem::INTEGER: FreeInteger(line, item.integer); break;
    case TraceItem::DOUBLE: FreeDouble(line, item.value); break;
  }
}

// The most an item takes, with the blank before it.
std::size_t ItemSize(const TraceItem& item) {
  if (item.kind == TraceItem::TEXT) return FreeItemSize(item.text);
  return item.kind == TraceItem::INTEGER ? FreeItemSize(std::int32_t{}) : FreeItemSize(double{});
}

void AppendRecord(std::string& text, const Line& line) {
  text.append(line.text, static_cast<std::size_t>(line.length)).append("\r\n");
}

}  // namespace

Line FreeItemsLine(const TraceItem* items, std::size_t count) {
  Line line = FreeLine();
  for (std::size_t i = 0; i < count; ++i) AppendTraceItem(line, items[i]);
  return line;
}

void WriteFreeItems(OutFile& out, const TraceItem* items, std::size_t count) {
  std::size_t size = 1;
  for (std::size_t i = 0; i < count; ++i) size += ItemSize(items[i]);
  // A record that might not fit a Line goes through one, to be cut as a Line
  // cuts (no record of the program is that long).
  if (size > LINE_CAPACITY) {
    WriteRecord(out, FreeItemsLine(items, count));
    return;
  }
  FreeRecord record{BeginRecord(out, size)};
  *record.end++ = ' ';
  for (std::size_t i = 0; i < count; ++i) PutTraceItem(record, items[i]);
  EndRecord(out, record.end);
}

void TraceWriter::Labelled(std::string_view label, const double* values, std::size_t count) {
  WriteLabelled(out_, label, values, count);
}

void TraceWriter::Free(const TraceItem* items, std::size_t count) { WriteFreeItems(out_, items, count); }

void TraceWriter::MatrixRow(double a, double b, double c) { WriteRecord(out_, MatrixRowLine(a, b, c)); }

void TraceText::Labelled(std::string_view label, const double* values, std::size_t count) {
  AppendRecord(text, LabelledLine(label, values, count));
}

void TraceText::Free(const TraceItem* items, std::size_t count) {
  AppendRecord(text, FreeItemsLine(items, count));
}

void TraceText::MatrixRow(double a, double b, double c) { AppendRecord(text, MatrixRowLine(a, b, c)); }

}  // namespace rigidsum
