// The words of the model files: why a model cannot be read or written, and
// what a conversion to an input file changes or leaves out. See
// rigidsum/describe.h.
#include "rigidsum/describe.h"

#include "report/describe_parts.h"

namespace rigidsum {
namespace {

// Component numbers start at 1, so number 3 is element 2. The test for less than 1 is needed
// because 0 would pass the size test and index before the first element. A number out of range
// gives an empty name.
std::string NameOf(const std::vector<Component>& components, long number) {
  if (number < 1 || static_cast<std::size_t>(number) > components.size()) return "";
  return components[static_cast<std::size_t>(number) - 1].name;
}

// The text goes in as it is, with no escaping. It is appended by length, since a view need not end
// in a null.
std::string Quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text.data(), text.size()).push_back('"');
  return out;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : ", ") + names[i];
  return out;
}

// "component 3 (Tank): ", or "component 3: " for one without a name.
std::string ModelComponentLabel(long number, std::string_view name) {
  // Without this case ComponentLabel would show an empty pair of brackets.
  if (name.empty()) return "component " + std::to_string(number) + ": ";
  return ComponentLabel(number, name);
}

// The leading space belongs to the suggestion, so callers append it directly and get nothing extra
// when there is none.
std::string Suggested(const ModelError& error) {
  return error.suggestion.empty() ? "" : " (did you mean " + Quoted(error.suggestion) + "?)";
}

}  // namespace

std::string ModelErrorText(std::string_view file, const ModelError& error) {
  std::string text(file);
  if (error.line > 0) text += ", line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
  text += ": ";
  if (error.component > 0) text += ModelComponentLabel(error.component, error.name);
  const std::string key = Quoted(error.key);
  switch (error.kind) {
    case ModelErrorKind::None: return text + "no error";
    case ModelErrorKind::Syntax: return text + "not TOML: " + error.detail;
    case ModelErrorKind::UnknownKey:
      // The order of the tests matters: a filled detail names the shape that does not take the
      // key, and wins over the special words for "code", which apply only inside a component.
      if (!error.detail.empty())
        return text + "unknown key " + key + " for shape " + Quoted(error.detail) + Suggested(error);
      if (error.component > 0 && error.key == "code") return text + "\"code\" goes with a to e, not with \"shape\"";
      return text + "unknown key " + key + Suggested(error);
    case ModelErrorKind::MissingKey:
      // A filled detail replaces the single key, and is shown without quotes.
      if (!error.detail.empty()) return text + "missing key: " + error.detail;
      return text + "missing key " + key;
    case ModelErrorKind::WrongType: return text + key + " must be " + error.detail;
    case ModelErrorKind::DensityAndWeight: return text + "both \"density\" and \"weight\": give one of them";
    case ModelErrorKind::RhoNotTaken:
      // The refused key decides what the shape takes instead: "density" refused gives "takes a
      // weight, not "density"", and another key gives "takes a density".
      return text + "a " + error.detail + " takes " + (error.key == "density" ? "a weight" : "a density") +
             ", not " + key;
    case ModelErrorKind::UnknownShape:
      if (!error.suggestion.empty()) return text + "unknown shape " + Quoted(error.detail) + Suggested(error);
      return text + "unknown shape " + Quoted(error.detail) + " (docs/model.md lists the shapes)";
    case ModelErrorKind::UnknownUnit:
      return text + "unknown unit " + Quoted(error.detail) + " for " + key + Suggested(error);
    case ModelErrorKind::VariantMismatch:
      return text + "these values make a " + error.detail + ": name that shape, or change the values";
    case ModelErrorKind::CodeOutOfRange: return text + "\"code\" is not a whole number of 32 bits";
    case ModelErrorKind::BadGroup:
      return text + "group " + Quoted(error.detail) + " is not a path of names joined by \"/\"";
    case ModelErrorKind::NegativeDimension: return text + key + " cannot be negative";
    case ModelErrorKind::TooDeep:
      return text + "tables and arrays nested more than " + std::to_string(MODEL_NESTING_MAX) + " deep";
    case ModelErrorKind::GroupTooLong:
      return text + "\"group\" is too long a path: at most " + std::to_string(GROUP_DEPTH_MAX) + " names and " +
             std::to_string(GROUP_LENGTH_MAX) + " bytes";
    case ModelErrorKind::InertiaUnitMissing:
      return text + key + " is a point mass's own moment, whose unit [units] must name: add inertia = "
             "\"slug*ft^2\" (or \"lb*in^2\", \"kg*m^2\", \"kg*mm^2\", \"g*cm^2\"); a model in inches and "
             "pounds meant slug*ft^2";
  }
  return text;
}

// The first error comes first, then those in its more list, one line each. The list is followed
// one level deep only. A kind of None gives no lines, whatever the list holds.
std::vector<std::string> ModelErrorLines(std::string_view file, const ModelError& error) {
  std::vector<std::string> lines;
  if (error.kind == ModelErrorKind::None) return lines;
  lines.reserve(1 + error.more.size());
  lines.push_back(ModelErrorText(file, error));
  for (const ModelError& e : error.more) lines.push_back(ModelErrorText(file, e));
  return lines;
}

// The same number is shown twice because only its meaning changes: a rho of 2.5 is taken as a
// weight of 2.5 lb. A component outside the vector leaves the number and the name empty instead of
// reading past the end.
std::string RhoTakenAsWeightText(long component, const std::vector<Component>& components) {
  const std::string rho =
      component < 1 || static_cast<std::size_t>(component) > components.size()
          ? std::string()
          : Shortest(components[static_cast<std::size_t>(component) - 1].rho);
  return ComponentLabel(component, NameOf(components, component)) + "rho " + rho + " is taken as a weight of " +
         rho + " lb (an input file gives densities only up to 0.4 lb/in3)";
}

std::string ModelWriteErrorText(const ModelWriteError& error, const std::vector<Component>& components) {
  return ComponentLabel(error.component, NameOf(components, error.component)) +
         "its name or group is not UTF-8, which a model cannot hold";
}

// The label is made before the switch because each case but None starts with it; None returns an
// empty text without it.
std::string NameProblemText(const InputConversion& conversion, const std::vector<Component>& components) {
  const std::string who = ComponentLabel(conversion.component, NameOf(components, conversion.component));
  switch (conversion.problem) {
    case NameProblem::None: return "";
    case NameProblem::TooLong: return who + "its name is longer than the 80 characters an input file reads";
    case NameProblem::LineBreak: return who + "its name holds a line break, which would end it in an input file";
    case NameProblem::TrailingBlank: return who + "its name ends in a blank, which an input file drops";
    case NameProblem::ByteOrderMark:
      return who + "its name starts with a byte-order mark, which an input file skips";
  }
  return who;
}

// One note can carry several changes. Each adds a part, in the fixed order of the tests below, and
// the parts are joined by semicolons after a single component label.
std::string InputNoteText(const InputNote& note, const std::vector<Component>& components) {
  std::vector<std::string> parts;
  const auto has = [&note](InputChange c) { return note.changes.Has(c); };
  // A weight of 0.3 lb written as it stands would be read back as a density. For a volume of 10
  // in3 it is therefore written as 0.3 / 10 = 0.03 lb/in3, which gives the same weight.
  if (has(InputChange::WeightAsDensity))
    parts.push_back("the weight " + Shortest(note.rho_given) + " lb is written as the density " +
                    Shortest(note.rho_written) + " lb/in3 it makes, since an input file takes a rho of 0.4 or "
                    "less as a density");
  // The reverse case: a density of 0.5 lb/in3 is above 0.4 and would be read as a weight, so for
  // 10 in3 it is written as 5 lb.
  if (has(InputChange::DensityAsWeight))
    parts.push_back("the density " + Shortest(note.rho_given) + " lb/in3 is written as the weight " +
                    Shortest(note.rho_written) + " lb it makes, since an input file takes a rho above 0.4 as a "
                    "weight");
  if (has(InputChange::RhoMeaningChanged)) {
    // The note's component may lie outside a vector other than the one InputText saw.
    const bool known = note.component >= 1 && static_cast<std::size_t>(note.component) <= components.size();
    // The component is indexed only when known is true, so that test must stay first. The word
    // chosen is the opposite of the component's own kind: a rho given as a density will be read as
    // a weight.
    const char* read_as = !known ? "value of the other kind"
                          : components[static_cast<std::size_t>(note.component) - 1].rho_kind == RhoKind::Density
                              ? "weight"
                              : "density";
    parts.push_back("rho " + Shortest(note.rho_given) + " is written as given but will be read as a " + read_as +
                    " (the 0.4 rule)");
  }
  if (has(InputChange::NotANumber)) parts.push_back(Joined(note.not_numbers) + " not a number, written as 0");
  if (has(InputChange::Rounded))
    parts.push_back(Joined(note.rounded) + " rounded to fit the 80 columns an input file reads");
  std::string text = ComponentLabel(note.component, NameOf(components, note.component));
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : "; ") + parts[i];
  return text;
}

std::string GroupsDroppedText() { return "the groups are left out: an input file has none"; }

}  // namespace rigidsum
