// The WebAssembly build of the console program runs under node, its files
// node's own (-sNODERAWFS=1); whether its standard input is a terminal is
// node's answer too. Emscripten's isatty() asks emscripten's own terminal
// device, which stands in for descriptors 0 to 2 whatever they are, and so
// says yes for a pipe or a file; this definition, linked into that program
// only, takes the place of the C library's.
#include <emscripten.h>

#include <cerrno>

extern "C" int isatty(int fd) {
  const int terminal = EM_ASM_INT({ return require('tty').isatty($0) ? 1 : 0; }, fd);
  if (terminal == 0) errno = ENOTTY;
  return terminal;
}
