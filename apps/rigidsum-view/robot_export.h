// The results in the formats of the tools that take them next: a URDF robot
// and an SDF model for simulation, and a JSBSim <mass_balance> block for a
// flight model. Each writer takes a list of parts, a part being a name and
// its weight, CG and inertia about its own CG; rigidsum-view gives one part,
// the whole structure. The axes are the structure's axes as the input gives
// them: nothing is turned or mirrored.
//
// Units and conventions:
//   URDF, SDF: mass in kg, the CG in m, the inertia about the CG in kg*m^2,
//     its off-diagonal terms ixy, ixz, iyz the tensor's elements (minus the
//     product integrals), as both formats define them;
//   JSBSim: the weight in LBS, the CG in IN, the inertias in true SLUG*FT2,
//     with negated_crossproduct_inertia="true" and the products in the
//     convention it names: the tensor's elements, minus the product integrals.
// Every number is the shortest text that reads back as the same double.
// Each of the run's warnings is an XML comment at the top of the file.
#pragma once

#include <string>
#include <vector>

#include "computed_structure.h"
#include "rigidsum/geometry.h"

namespace rigidsum_view {

// A part in the library's units: lb, in, and the report's slug*ft^2 (about
// its own CG, in the structure's axes), as StructureResult gives them.
struct ExportPart {
  std::string name;
  double weight = 0;
  rigidsum::Vec3 cg;
  rigidsum::Mat3 inertia;
};

// The structure as one part named "structure".
std::vector<ExportPart> StructureParts(const ComputedStructure& computed);

// One part a top-level group (the first level of the paths: "wing" for
// "wing/left" and "wing/right"), named by it, in the order of the results'
// groups, with the library's totals of the group. Every component must be
// in a group, so that the parts add up to the structure: otherwise
// `outside` is the number (from 1) of the first that is not, and the parts
// are empty.
std::vector<ExportPart> GroupParts(const ComputedStructure& computed, long& outside);

// The first top-level group, a part of GroupParts, whose totals are not
// physically possible (GroupResult::problems), which no simulator takes as
// a body; "" when there is none.
std::string ImplausibleGroupPart(const ComputedStructure& computed);

// True when every value the files hold is a finite number in every unit
// they are written in (kg, m, kg*m^2; lb, in, slug*ft^2).
bool PartsExportable(const std::vector<ExportPart>& parts);

// What the files are written from besides the parts.
struct ExportSource {
  std::string input_name;             // the input file, named in the first comment
  std::vector<std::string> warnings;  // the run's warnings, one comment each
};

// The name a robot, model or link gets from `text`: each character that is
// not a letter, a digit, '_' or '-' becomes '_', underscores at either end
// are dropped (SDF keeps names that begin and end with "__" for itself), and
// nothing left gives `fallback`:  "aircraft" -> "aircraft",
// "Main tube #2" -> "Main_tube__2".
std::string ExportName(const std::string& text, const std::string& fallback);

// The robot's or model's name: the input file's name without its folders
// and its extension, as ExportName makes it ("structure" when nothing is left).
std::string ModelNameOf(const std::string& input_name);

// A URDF robot. One part: one link with the part's name. More: a link
// "base" without inertial and each part's link joined to it by a fixed
// joint with no offset, so that every link's frame is the structure's axes.
// Each link's <inertial> has its CG as <origin xyz>, rpy 0 0 0.
std::string UrdfExport(const ExportSource& source, const std::vector<ExportPart>& parts);

// An SDF 1.9 model. One part: one link. More: one link a part, the first
// the model's canonical link and each other joined to it by a fixed joint
// (SDF gives a link without <inertial> a mass of 1 kg, so there is no
// massless base link). Each <inertial> has its CG as <pose>, turned by 0 0 0.
std::string SdfExport(const ExportSource& source, const std::vector<ExportPart>& parts);

// A JSBSim <mass_balance> block for the structure as a whole, `whole`: its
// ixx, iyy, izz, ixy, ixz, iyz, emptywt and <location name="CG">.
std::string JsbsimExport(const ExportSource& source, const ExportPart& whole);

}  // namespace rigidsum_view
