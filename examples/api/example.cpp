// A structure built in code and computed with the rigidsum library: a tube,
// a pilot as a point mass and a battery as a box, the three components of
// the sample file in docs/input.md. Prints the weight, the centre of gravity
// and the principal moments of inertia; each number is the shortest text
// that reads back as the same double.
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "rigidsum/rigidsum.h"

namespace {

void Print(const char* label, std::initializer_list<double> values) {
  std::printf("%s", label);
  for (double value : values) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    std::printf(" %.*s", static_cast<int>(end.ptr - text), text);
  }
  std::printf("\n");
}

std::vector<rigidsum::Component> Structure() {
  rigidsum::Component tube;  // hollow, radii 3 and 2, 20 in long on the x axis
  tube.name = "Tube";
  tube.code = 2;
  tube.rho = 0.1;  // a density, lb/in^3: it is not above 0.4
  tube.a = 3;
  tube.b = 2;
  tube.p2 = {20, 0, 0};

  rigidsum::Component pilot;  // 170 lb with its own moments, in slug*ft^2
  pilot.name = "Pilot";
  pilot.code = 1;
  pilot.rho = 170;
  pilot.a = 1.2;
  pilot.b = 1.4;
  pilot.c = 0.6;
  pilot.p1 = {95, -11, -4};  // P2 left at the origin: the structure's axes

  rigidsum::Component battery;  // 25 lb box, 8 in high, 7 wide, 10 long
  battery.name = "Battery";
  battery.code = 10;
  battery.rho = 25;  // above 0.4: the weight, lb
  battery.a = 8;
  battery.b = 7;
  battery.p1 = {46, 12, -6};
  battery.p2 = {56, 12, -6};

  return {tube, pilot, battery};  // any number of components will do
}

}  // namespace

int main() {
  const std::vector<rigidsum::Component> components = Structure();
  const rigidsum::Results results = rigidsum::Compute(components);

  for (std::size_t i = 0; i < results.components.size(); ++i)
    for (const std::string& warning : rigidsum::ComponentWarnings(static_cast<long>(i) + 1, components[i],
                                                                  results.components[i]))
      std::printf("warning: %s\n", warning.c_str());
  const rigidsum::StructureResult& structure = results.structure;
  Print("weight, lb:", {structure.weight});
  Print("CG, in:", {structure.cg.x, structure.cg.y, structure.cg.z});
  const rigidsum::PrincipalAxes& principal = structure.principal;
  if (principal.status != rigidsum::SolverStatus::Converged) {
    std::printf("principal axes: none (the eigen solver did not converge, or the tensor is not finite)\n");
    return 1;
  }
  Print("principal moments (ascending), slug*ft^2:", {principal.moments.x, principal.moments.y, principal.moments.z});
  const char* axis_labels[] = {"axis 1, direction cosines:", "axis 2, direction cosines:",
                               "axis 3, direction cosines:"};
  for (int k = 0; k < 3; ++k) {
    const rigidsum::Vec3 axis = rigidsum::Column(principal.axes, k);
    Print(axis_labels[k], {axis.x, axis.y, axis.z});
  }
  const double Ixx_true = rigidsum::SlugFt2FromLbIn2(rigidsum::LbIn2FromReportUnit(structure.inertia_cg.xx));
  Print("Ixx about the CG, true slug*ft^2:", {Ixx_true});
  for (const std::string& warning : rigidsum::StructureWarnings(results)) std::printf("warning: %s\n", warning.c_str());
  const std::string note = rigidsum::FloatingPointNote(results.fp_exceptions);
  if (!note.empty()) std::printf("%s\n", note.c_str());
  std::printf("rigidsum %s\n", rigidsum::Version());
  return 0;
}
