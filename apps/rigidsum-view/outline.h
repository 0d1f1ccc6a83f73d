// The wireframe of each component for the three views: a few polylines from
// points in the component's own axes, turned into the structure's axes by its
// direction cosines. Round outlines are polygons of many sides; the outline
// lines of tubes, cones and spheres depend on the direction of view.
#pragma once

#include <vector>

#include "rigidsum/rigidsum.h"

namespace rigidsum_view {

using rigidsum::Vec3;

// The three views of the sheet. The viewer looks along one structure axis;
// the other two go right and up on the sheet.
enum ViewKind {
  VIEW_TOP = 0,    // x right, y up: looking along z
  VIEW_SIDE = 1,   // x right, z up: looking along y
  VIEW_FRONT = 2,  // y right, z up: looking along x
};
constexpr int VIEW_COUNT = 3;

// Sheet coordinates of a structure point in a view: (right, up) in inches.
void Project(const Vec3& p, ViewKind view, double& right, double& up);

struct Polyline {
  std::vector<Vec3> points;  // structure axes, inches
  bool closed = false;
};

// The component's own axes as its shape sees them: origin P1, x towards P2,
// y towards P3 (the third point the placement used), z normal to them. P1,
// P2 and lgth, their distance, come from the component as read, since a
// swept plate moves P1 and P2 onto its principal axes and a panel pair
// replaces the axis length; the third point comes from the result. `valid` is false
// when the axes are not finite numbers.
struct ComponentFrame {
  Vec3 origin, ex, ey, ez;
  double lgth = 0;
  bool valid = false;
};
ComponentFrame FrameOf(const rigidsum::Component& as_read, const rigidsum::ComponentResult& placed);

// Appends the outline of one component in one view. `as_read` gives the
// dimensions (the file's numbers), `placed` the third point and, for the
// thin ring, the radius at which its weight lies (from its own moment about
// its axis, own_moments_lb_in2.x, and its weight).
// A point mass, a code outside 1 to 13 or geometry that is not finite adds
// nothing (the sheet marks the point mass itself).
void AppendOutline(const rigidsum::Component& as_read, const rigidsum::ComponentResult& placed,
                   ViewKind view, std::vector<Polyline>& out);

}  // namespace rigidsum_view
