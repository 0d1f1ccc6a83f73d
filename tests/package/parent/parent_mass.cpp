// A parent project's own library on rigidsum's API.
#include <rigidsum/rigidsum.h>

const char* ParentVersion() { return rigidsum::Version(); }
