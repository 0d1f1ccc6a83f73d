// Input files by name: see named_input.h.
#include "common/named_input.h"

#include <sys/stat.h>

namespace rigidsum {

NamedInput OpenNamed(const std::string& name, const std::function<std::error_code(const std::string&)>& open) {
  NamedInput n;
  n.name = name;
  n.error = open(name);
  n.opened = !n.error;
  if (n.opened) return n;
  n.inp_error = open(name + ".inp");
  // When both attempts fail, both errors are set and the name stays as given.
  n.opened = !n.inp_error;
  if (n.opened) n.name = name + ".inp";
  return n;
}

bool SameFilePath(const std::string& a, const std::string& b) {
  // Equal names need no existing file; different ones must both exist, and device and inode then
  // see through links.
  if (a == b) return true;
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace rigidsum
