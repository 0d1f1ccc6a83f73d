// URDF, SDF and JSBSim export: see robot_export.h.
#include "robot_export.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <set>

#include "base/std_compat.h"
#include "rigidsum/si_results.h"
#include "rigidsum/units.h"
#include "text_out.h"

namespace rigidsum_view {
namespace {

using rigidsum::AllFinite;
using rigidsum::Mat3;
using rigidsum::Vec3;

// The shortest text that reads back as `value`.
std::string Shortest(double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 64 leave room. The characters end at result.ptr with no terminating null, hence the string
  // built from two pointers.
  char buffer[64];
  const auto result = rigidsum::compat::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A part in URDF's and SDF's units.
struct PartInSi {
  // SiOf fills these fields by position, and nearly all are plain doubles: a change of their order
  // here must be made there too, or terms change places without a compile error.
  double mass;       // kg
  Vec3 cg;           // m
  double ixx, iyy, izz, ixy, ixz, iyz;  // kg*m^2, tensor elements
};

// An inertia in JSBSim's unit, the true slug*ft^2.
double TrueSlugFt2(double report_unit) {
  // Goes by way of lb*in^2, because the library's report unit is not the true slug*ft^2. 4633.06
  // lb*in^2 make about 1 here.
  return rigidsum::SlugFt2FromLbIn2(rigidsum::LbIn2FromReportUnit(report_unit));
}

// The part's totals in SI as the library converts a structure's.
PartInSi SiOf(const ExportPart& p) {
  // Only the three totals that an ExportPart carries are set, and only those are read back from
  // the converted result.
  rigidsum::StructureResult totals;
  totals.weight = p.weight;
  totals.cg = p.cg;
  totals.inertia_cg = p.inertia;
  const rigidsum::StructureResult si = rigidsum::InSi(totals);
  const Mat3& I = si.inertia_cg;
  return {si.weight, si.cg, I.xx, I.yy, I.zz, I.xy, I.xz, I.yz};
}

// Clean text that may stand inside an XML comment: no "--" and no '-' at
// its end ("a--b" -> "a- -b").
std::string CommentText(const std::string& text) {
  std::string out;
  for (char c : CleanText(text)) {
    // Looks at the last character written, not the last one read, so a run of any length is broken
    // up: "---" becomes "- - -", and the line after the loop adds a closing space.
    if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
    out += c;
  }
  if (!out.empty() && out.back() == '-') out += ' ';
  return out;
}

// Input names and warnings may hold "--", which XML forbids inside a comment, so the text passes
// through CommentText here and callers need not prepare it.
void AppendComment(std::string& out, const std::string& text) { out += "<!-- " + CommentText(text) + " -->\n"; }

// The comments every file begins with: where it comes from, its units and
// conventions, then the run's warnings.
void AppendHeader(std::string& out, const ExportSource& source, const std::string& units) {
  AppendComment(out, std::string("rigidsum-view ") + rigidsum::Version() + ", from " + source.input_name + ": " +
                         units + ", in the structure's axes as the input gives them");
  for (const std::string& w : source.warnings) AppendComment(out, "warning: " + w);
}

// Only the value is cleaned and passed to AppendXml; `name` is written as it stands and has to be
// a valid attribute name already.
void AppendAttribute(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendXml(out, CleanText(value));
  out += '"';
}

std::string Triple(double a, double b, double c) { return Shortest(a) + ' ' + Shortest(b) + ' ' + Shortest(c); }

// The parts' link names: each part's name as ExportName makes it, with
// "_N" (its 1-based place) added where it would repeat an earlier one or a
// name in `taken`.
std::vector<std::string> LinkNames(const std::vector<ExportPart>& parts, std::set<std::string> taken) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Parts "wing", "wing" become "wing", "wing_2". The suffix is added again while the result is
    // still taken: after "wing" and "wing_3", a third part "wing" becomes "wing_3" and then
    // "wing_3_3". The name grows on each pass, so the loop ends.
    std::string name = ExportName(parts[i].name, "part");
    while (taken.count(name) != 0) name.append(1, '_').append(std::to_string(i + 1));
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

// XML allows the declaration only at the very start of a document, so it has to go out before
// AppendHeader's comments.
constexpr const char* XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr const char* SI_UNITS =
    "mass in kg, lengths in m, inertia about the link's CG in kg*m^2 (ixy, ixz, iyz: the inertia tensor's "
    "elements, minus the product integrals)";

// The inertia's six terms as URDF and SDF name and order them.
struct Term {
  const char* tag;
  double value;
};
std::array<Term, 6> InertiaTerms(const PartInSi& s) {
  return {{{"ixx", s.ixx}, {"ixy", s.ixy}, {"ixz", s.ixz}, {"iyy", s.iyy}, {"iyz", s.iyz}, {"izz", s.izz}}};
}

// The link's frame stays at the structure's origin and the CG goes into the inertial origin. The
// zero rpy keeps the tensor in the structure's axes, the ones it was computed in.
void UrdfLink(std::string& out, const std::string& name, const ExportPart& part) {
  const PartInSi s = SiOf(part);
  out += "  <link";
  AppendAttribute(out, "name", name);
  out += ">\n    <inertial>\n      <origin xyz=\"" + Triple(s.cg.x, s.cg.y, s.cg.z) + "\" rpy=\"0 0 0\"/>\n";
  out += "      <mass value=\"" + Shortest(s.mass) + "\"/>\n      <inertia";
  for (const Term& t : InertiaTerms(s)) out += std::string(" ") + t.tag + "=\"" + Shortest(t.value) + '"';
  out += "/>\n    </inertial>\n  </link>\n";
}

void SdfLink(std::string& out, const std::string& name, const ExportPart& part) {
  const PartInSi s = SiOf(part);
  out += "    <link";
  AppendAttribute(out, "name", name);
  // A pose is x y z followed by roll, pitch and yaw; the three zeros leave the inertia axes
  // unturned.
  out += ">\n      <inertial>\n        <pose>" + Triple(s.cg.x, s.cg.y, s.cg.z) + " 0 0 0</pose>\n";
  out += "        <mass>" + Shortest(s.mass) + "</mass>\n        <inertia>\n";
  for (const Term& t : InertiaTerms(s))
    out += std::string("          <") + t.tag + ">" + Shortest(t.value) + "</" + t.tag + ">\n";
  out += "        </inertia>\n      </inertial>\n    </link>\n";
}

}  // namespace

std::vector<ExportPart> StructureParts(const ComputedStructure& computed) {
  const rigidsum::StructureResult& s = computed.results.structure;
  return {ExportPart{"structure", s.weight, s.cg, s.inertia_cg}};
}

// An empty result has two meanings: with `outside` above 0 it is the 1-based place of the first
// component in no group, whose mass no link would carry; with 0 there are no top-level groups.
// Groups "wing", "", "tail" give 2.
std::vector<ExportPart> GroupParts(const ComputedStructure& computed, long& outside) {
  outside = 0;
  const std::vector<rigidsum::Component>& components = computed.reading.components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].group.empty()) {
      outside = static_cast<long>(i) + 1;
      return {};
    }
  }
  std::vector<ExportPart> parts;
  for (const rigidsum::GroupResult& g : computed.results.groups)
    if (g.path.find('/') == std::string::npos) parts.push_back({g.path, g.weight, g.cg, g.inertia_cg});
  return parts;
}

// GroupParts does not look at problems, so this is a separate question for the caller. Both must
// pick groups by the same test, a path without '/', to speak of the same parts.
std::string ImplausibleGroupPart(const ComputedStructure& computed) {
  for (const rigidsum::GroupResult& g : computed.results.groups)
    if (g.path.find('/') == std::string::npos && !g.problems.Empty()) return g.path;
  return "";
}

// The exporters write whatever numbers they get, so this check belongs before them. Converted
// values are tested as well as the originals, since a finite number can overflow in conversion. An
// empty list is refused.
bool PartsExportable(const std::vector<ExportPart>& parts) {
  for (const ExportPart& p : parts) {
    const PartInSi s = SiOf(p);
    const Mat3& I = p.inertia;
    if (!AllFinite({p.weight, p.cg.x, p.cg.y, p.cg.z, s.mass, s.cg.x, s.cg.y, s.cg.z, s.ixx, s.iyy, s.izz, s.ixy,
                    s.ixz, s.iyz, TrueSlugFt2(I.xx), TrueSlugFt2(I.yy), TrueSlugFt2(I.zz), TrueSlugFt2(I.xy),
                    TrueSlugFt2(I.xz), TrueSlugFt2(I.yz)}))
      return false;
  }
  return !parts.empty();
}

std::string ExportName(const std::string& text, const std::string& fallback) {
  std::string name;
  for (char c : text) {
    // Explicit ranges keep the result independent of the locale. Each byte is judged alone, so a
    // two-byte UTF-8 letter turns into two underscores.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    name += plain ? c : '_';
  }
  const std::size_t first = name.find_first_not_of('_');
  if (first == std::string::npos) return fallback;
  // Both searches succeed once `first` is found. For "_ab_" they give 1 and 2, so two characters
  // are kept from place 1.
  return name.substr(first, name.find_last_not_of('_') + 1 - first);
}

std::string ModelNameOf(const std::string& input_name) {
  std::string base = input_name.substr(input_name.rfind('/') == std::string::npos ? 0 : input_name.rfind('/') + 1);
  const std::size_t dot = base.rfind('.');
  // A dot in first place starts a hidden file's name, not an extension. "data/plane.v2.txt" loses
  // only ".txt" and ends as "plane_v2".
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return ExportName(base, "structure");
}

std::string UrdfExport(const ExportSource& source, const std::vector<ExportPart>& parts) {
  std::string out = XML_DECLARATION;
  AppendHeader(out, source, SI_UNITS);
  out += "<robot";
  AppendAttribute(out, "name", ModelNameOf(source.input_name));
  out += ">\n";
  // MuJoCo's URDF compiler fuses a link with no joint into the world body,
  // its mass with it, unless told not to; other readers skip the element.
  out += "  <mujoco><compiler fusestatic=\"false\"/></mujoco>\n";
  // A URDF model is a tree with a single root, so several parts need a common parent link, while
  // one part is the root itself. Reserving "base" turns a first part of that name into "base_1".
  const bool joined = parts.size() > 1;
  const std::vector<std::string> names = LinkNames(parts, joined ? std::set<std::string>{"base"} : std::set<std::string>{});
  if (joined) out += "  <link name=\"base\"/>\n";
  for (std::size_t i = 0; i < parts.size(); ++i) UrdfLink(out, names[i], parts[i]);
  if (joined) {
    for (const std::string& name : names) {
      out += "  <joint";
      AppendAttribute(out, "name", "base_to_" + name);
      out += " type=\"fixed\">\n    <parent link=\"base\"/>\n    <child";
      AppendAttribute(out, "link", name);
      // No offset here: each link's CG is already measured from the structure's origin, and a
      // shift would count it twice.
      out += "/>\n    <origin xyz=\"0 0 0\" rpy=\"0 0 0\"/>\n  </joint>\n";
    }
  }
  out += "</robot>\n";
  return out;
}

std::string SdfExport(const ExportSource& source, const std::vector<ExportPart>& parts) {
  std::string out = XML_DECLARATION;
  AppendHeader(out, source, SI_UNITS);
  out += "<sdf version=\"1.9\">\n  <model";
  AppendAttribute(out, "name", ModelNameOf(source.input_name));
  out += ">\n";
  const std::vector<std::string> names = LinkNames(parts, {});
  for (std::size_t i = 0; i < parts.size(); ++i) SdfLink(out, names[i], parts[i]);
  // SDF gets no extra base link: the first part is the parent of all the others, so three parts
  // give two joints and a single part none.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    out += "    <joint";
    AppendAttribute(out, "name", names[0] + "_to_" + names[i]);
    out += " type=\"fixed\">\n      <parent>";
    AppendXml(out, names[0]);
    out += "</parent>\n      <child>";
    AppendXml(out, names[i]);
    out += "</child>\n    </joint>\n";
  }
  out += "  </model>\n</sdf>\n";
  return out;
}

// Weight and CG are written in the pounds and inches they already have; only the inertia is
// converted.
std::string JsbsimExport(const ExportSource& source, const ExportPart& whole) {
  std::string out;
  AppendHeader(out, source,
               "the empty weight in LBS, the CG in IN, the inertias about the CG in true SLUG*FT2 (lb*in^2 / "
               "4633.06); ixy, ixz, iyz are the inertia tensor's elements, minus the product integrals, as "
               "negated_crossproduct_inertia=\"true\" reads them");
  const Mat3& I = whole.inertia;
  out += "<mass_balance negated_crossproduct_inertia=\"true\">\n";
  const Term terms[] = {{"ixx", I.xx}, {"iyy", I.yy}, {"izz", I.zz}, {"ixy", I.xy}, {"ixz", I.xz}, {"iyz", I.yz}};
  for (const Term& t : terms)
    out += std::string("  <") + t.tag + " unit=\"SLUG*FT2\">" + Shortest(TrueSlugFt2(t.value)) + "</" + t.tag +
           ">\n";
  out += "  <emptywt unit=\"LBS\">" + Shortest(whole.weight) + "</emptywt>\n";
  out += "  <location name=\"CG\" unit=\"IN\">\n";
  out += "    <x>" + Shortest(whole.cg.x) + "</x>\n    <y>" + Shortest(whole.cg.y) + "</y>\n    <z>" +
         Shortest(whole.cg.z) + "</z>\n";
  out += "  </location>\n</mass_balance>\n";
  return out;
}

}  // namespace rigidsum_view
