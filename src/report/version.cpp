// The library's version at run time: see rigidsum/config.h.
#include "rigidsum/config.h"

namespace rigidsum {

const char* Version() { return RIGIDSUM_VERSION; }

}  // namespace rigidsum
