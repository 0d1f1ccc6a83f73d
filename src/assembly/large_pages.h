// A hint to the kernel about a large block of results.
#pragma once

#include <cstddef>

namespace rigidsum {

// Results of millions of components take hundreds of megabytes, which the
// kernel maps a page at a time on first use: asking for large pages for the
// whole 2 MiB pages within [data, data + size) spares most of that work (a
// hint only; nothing changes without it, and nothing is asked for a block
// of less than two such pages).
void AskForLargePages(void* data, std::size_t size);

}  // namespace rigidsum
