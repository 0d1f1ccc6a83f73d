// The arrays the module hands out: read-only, since every use of a table or
// of results shares them, and (3,) and (3, 3) arrays of the library's
// vectors and tensors, copied with no arithmetic.
#include "common.h"

namespace rigidsum_python {

py::array Frozen(py::array a) {
  a.attr("setflags")(py::arg("write") = false);
  return a;
}

void FillVector(double* p, const Vec3& v) { p[0] = v.x, p[1] = v.y, p[2] = v.z; }

void FillTensor(double* t, const rigidsum::Mat3& m) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) t[3 * row + col] = rigidsum::At(m, row, col);
}

py::array Vector3(const Vec3& v) {
  py::array_t<double> a(3);
  FillVector(a.mutable_data(), v);
  return Frozen(a);
}

py::array Tensor(const rigidsum::Mat3& m) {
  py::array_t<double> a({3, 3});
  FillTensor(a.mutable_data(), m);
  return Frozen(a);
}

}  // namespace rigidsum_python
