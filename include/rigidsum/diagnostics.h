// The warnings that tell a user what a reading or a computation lost or
// could not do, one line of text each, as rigidsum writes them after
// "rigidsum: warning: " (rigidsum-view after "rigidsum-view: warning: "):
//   plane.inp, line 5: item 3, "1.5.2", is not a number; reading stopped there, 1 component read
//   component 3 (Fuel tank): P1 and P2 coincide
// Names and texts from the input are copied as they are, except where a
// warning quotes an item of a line: that is cut at 20 characters and bytes
// that are not printable are escaped (\t, \xNN; \\ and \" for the backslash
// and the quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rigidsum/computation.h"
#include "rigidsum/reading.h"

namespace rigidsum {

// What reading `file_name` left out, in line order: each line with values to
// spare, then where and why the reading stopped, when it stopped before the
// end of the file and something but blank lines follows.
std::vector<std::string> ReadingWarnings(std::string_view file_name, const Reading& reading);

// One component's warnings: a shape code outside 1 to 13 (it adds nothing
// to the totals), a rho in the band where the 0.4 rule takes a small weight
// for a density, then why its results are not all finite numbers.
// `number` is its 1-based position.
std::vector<std::string> ComponentWarnings(long number, const Component& component,
                                           const ComponentResult& result);

// The same warnings without "component N (name): ", the causes alone:
//   "shape code 14 is not one of 1 to 13, so it adds nothing to the totals"
std::vector<std::string> ComponentWarningCauses(const Component& component, const ComponentResult& result);

// The system's warnings: no complete component in the file (with
// `file_name`), totals that are not finite numbers, and totals no real
// structure has.
std::vector<std::string> SystemWarnings(std::string_view file_name, const Reading& reading,
                                        const Results& results);

// The first alone, "" when the reading found a component:
//   "empty.inp: no complete component"
std::string NoComponentWarning(std::string_view file_name, const Reading& reading);

// That the system's totals are not finite numbers, when at least one
// component was computed and none has a warning that explains it; "" else:
//   "the system's CG and inertias are not finite numbers (its weight is zero, so it has no CG)"
std::string NotFiniteTotalsWarning(const Results& results);

// That the totals are not physically possible, "" when they are (or are not
// finite, or the solver failed):
//   "the totals are not physically possible: the system weight is not positive (...)"
std::string TotalsWarning(const SystemResult& system);

// An item of an input line as a warning quotes it: "1.5.2", or "O\x00..."
// for a longer one with a NUL in it.
std::string QuotedItem(std::string_view text);

}  // namespace rigidsum
