// The principal axes as a proper rotation: the solver's axes, the third
// reversed when the three form a left-handed set.
#include "rigidsum/principal_rotation.h"

#include <limits>

namespace rigidsum {

Mat3 PrincipalRotation(const PrincipalAxes& principal) {
  if (principal.status != SolverStatus::Converged) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    return {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN};
  }
  Mat3 r = principal.axes;
  // The sign of det R, as the triple product of the columns: first . (second x third).
  const Vec3 a = Column(r, 0), b = Column(r, 1), c = Column(r, 2);
  const double det = a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) + a.z * (b.x * c.y - b.y * c.x);
  if (det < 0) {
    r.xz = -r.xz;
    r.yz = -r.yz;
    r.zz = -r.zz;
  }
  return r;
}

}  // namespace rigidsum
