// Many variants of one structure in one call: chosen number fields of
// chosen components take their values from the rows of a (K, m) array, and
// the structure's results come back as arrays, computed with the GIL
// released and the library's memory reused from one variant to the next.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common.h"

namespace rigidsum_python {

using namespace rigidsum;

namespace {

// Computes a structure once for each row of a value array and converts such results to SI.
// TargetsOf turns the pairs from Python into Targets, whose order is the order of the value
// columns. ComputeVariants checks its input while it holds the GIL, then writes each row into a
// private copy of the components, calls Compute and copies the structure's numbers to output
// arrays through raw pointers. VariantsInSi takes those arrays back and passes each row through
// InSi. BindVariants exposes both to Python.
struct Target {
  std::size_t component;
  // Index into NUMBER_FIELD_NAMES, the same number that NumberField takes.
  int field;
};

std::vector<Target> TargetsOf(py::handle targets, std::size_t count) {
  std::vector<Target> out;
  for (py::handle item : py::reinterpret_borrow<py::iterable>(targets)) {
    py::tuple t = py::reinterpret_borrow<py::object>(item).cast<py::tuple>();
    if (t.size() != 2) throw py::value_error("variants(): a field is a pair (component, field name)");
    // Read as signed, so that -1 gets the index message below; the unsigned comparison is made
    // only once a negative index is ruled out.
    const long long index = t[0].cast<long long>();
    if (index < 0 || static_cast<unsigned long long>(index) >= count)
      throw py::index_error("variants(): component " + std::to_string(index) + " is not one of the " +
                            std::to_string(count) + " components (numbered from 0)");
    const std::string name = t[1].cast<std::string>();
    int field = -1;
    for (int f = 0; f < NUMBER_FIELDS; ++f)
      if (name == NUMBER_FIELD_NAMES[f]) field = f;
    if (field < 0)
      throw py::value_error("variants(): '" + name + "' is not a number field: rho, a to e, or p1.x to p3.z");
    // With (0, "a") given twice, the later column would overwrite the earlier one in every row
    // without a word. The search is quadratic in the number of targets.
    for (const Target& earlier : out)
      if (earlier.component == static_cast<std::size_t>(index) && earlier.field == field)
        throw py::value_error("variants(): the field '" + name + "' of component " + std::to_string(index) +
                              " is named twice: each field takes one column of values");
    out.push_back({static_cast<std::size_t>(index), field});
  }
  return out;
}

// The new array's elements are not set: a caller must write each of them before handing it out.
py::array_t<double> Doubles(std::vector<py::ssize_t> shape) { return py::array_t<double>(shape); }

py::dict ComputeVariants(py::handle components, py::handle targets, py::handle values, int ql_iteration_limit,
                         bool inertia_cg, bool axes) {
  if (ql_iteration_limit < 0) throw py::value_error("variants(): ql_iteration_limit must not be negative");
  const ComponentTable table = ComponentsOf(components, "variants()");
  const std::vector<Target> fields = TargetsOf(targets, table->size());
  const auto m = static_cast<py::ssize_t>(fields.size());
  // Converts integers, other float types and strided arrays to packed rows of doubles, so that
  // in[k * m + j] is row k, column j.
  py::array_t<double, py::array::c_style | py::array::forcecast> v(py::reinterpret_borrow<py::object>(values));
  if (v.ndim() != 2 || v.shape(1) != m)
    throw py::value_error("variants(): values must have the shape (K, " + std::to_string(m) + "), one column a field");
  const py::ssize_t count = v.shape(0);
  const double* in = v.data();
  // Checked before the GIL is released, as raising needs Python. With m = 3, the flat index 7 is
  // reported as values[2, 1]; with m = 0 the loop does not run, so nothing is divided by zero.
  // Infinities pass.
  for (py::ssize_t k = 0; k < count * m; ++k)
    if (std::isnan(in[k]))
      throw py::value_error("variants(): values[" + std::to_string(k / m) + ", " + std::to_string(k % m) +
                            "] is NaN: not a number");

  // A result that was not asked for gets zero rows: its pointer exists but is not written through,
  // and its key is left out of the dict.
  py::array_t<double> weight = Doubles({count}), cg = Doubles({count, 3}), inertia = Doubles({inertia_cg ? count : 0, 3, 3}),
                      moments = Doubles({count, 3}), principal_axes = Doubles({axes ? count : 0, 3, 3});
  py::array_t<std::int32_t> ierr(count);
  py::array_t<std::uint32_t> problems(count), component_problems(count);
  // The pointers are taken while the GIL is held; the block below works through them and touches
  // no Python object.
  double *w = weight.mutable_data(), *c = cg.mutable_data(), *t = inertia.mutable_data(),
         *pm = moments.mutable_data(), *pa = principal_axes.mutable_data();
  std::int32_t* ie = ierr.mutable_data();
  std::uint32_t *sp = problems.mutable_data(), *cp = component_problems.mutable_data();
  {
    py::gil_scoped_release nogil;
    // A copy, so the caller's table keeps its values. No row needs undoing, because each one
    // writes all m targets again and the other fields stay as they were.
    std::vector<Component> work(*table);
    // Declared outside the loop because Compute clears the component results but keeps their
    // memory for the next row.
    Results r;
    ComputeOptions options;
    options.ql_iteration_limit = ql_iteration_limit;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    for (py::ssize_t k = 0; k < count; ++k) {
      for (py::ssize_t j = 0; j < m; ++j) NumberField(work[fields[j].component], fields[j].field) = in[k * m + j];
      Compute(work.data(), work.size(), r, options);
      const StructureResult& s = r.structure;
      w[k] = s.weight;
      c[3 * k] = s.cg.x, c[3 * k + 1] = s.cg.y, c[3 * k + 2] = s.cg.z;
      if (inertia_cg)
        for (int e = 0; e < 9; ++e) t[9 * k + e] = At(s.inertia_cg, e / 3, e % 3);
      // Only the iteration limit blanks the moments and axes with NaN, so that unfinished values
      // are not taken for results. Weight, CG and inertia do not depend on the solver and stay. A
      // NotFinite status gives ierr 0 and passes its numbers through.
      const bool stuck = s.principal.status == SolverStatus::IterationLimit;
      ie[k] = stuck ? s.principal.unconverged : 0;
      pm[3 * k] = stuck ? NaN : s.principal.moments.x;
      pm[3 * k + 1] = stuck ? NaN : s.principal.moments.y;
      pm[3 * k + 2] = stuck ? NaN : s.principal.moments.z;
      if (axes)
        for (int e = 0; e < 9; ++e) pa[9 * k + e] = stuck ? NaN : At(s.principal.axes, e / 3, e % 3);
      sp[k] = s.problems.bits;
      // The problem bits of all components joined by OR: this tells which problems occurred in the
      // row, not in which component.
      std::uint32_t any = 0;
      for (const ComponentResult& part : r.components) any |= part.problems.bits;
      cp[k] = any;
    }
  }
  py::dict out;
  out["weight"] = weight, out["cg"] = cg, out["principal_moments"] = moments;
  if (inertia_cg) out["inertia_cg"] = inertia;
  if (axes) out["principal_axes"] = principal_axes;
  out["ierr"] = ierr, out["problems"] = problems, out["component_problems"] = component_problems;
  return out;
}

// The arrays of variants() (`arrays`: weight (K,), cg (K, 3),
// principal_moments (K, 3), inertia_cg (K, 3, 3) when kept) in SI, each row
// converted as the library converts a structure's totals (rigidsum::InSi):
// new arrays under the same names.
py::dict VariantsInSi(py::dict arrays) {
  using Values = py::array_t<double, py::array::c_style | py::array::forcecast>;
  auto values = [&arrays](const char* name) { return Values(py::object(arrays[name])); };
  const bool inertia_cg = arrays.contains("inertia_cg");
  const Values weight = values("weight"), cg = values("cg"), moments = values("principal_moments");
  const Values inertia = inertia_cg ? values("inertia_cg") : Values(std::vector<py::ssize_t>{0, 3, 3});
  // -1 marks a weight that is not one-dimensional, whose shape(0) might not exist; the check below
  // refuses it.
  const py::ssize_t count = weight.ndim() == 1 ? weight.shape(0) : -1;
  // Puts the row count before `tail`, so {3, 3} asks for (count, 3, 3). The dimensions are
  // compared first, which keeps std::equal from reading past the end of the shape.
  auto shaped = [count](const Values& a, std::vector<py::ssize_t> tail) {
    tail.insert(tail.begin(), count);
    return a.ndim() == static_cast<py::ssize_t>(tail.size()) && std::equal(tail.begin(), tail.end(), a.shape());
  };
  // Arrays may have been replaced since they were made, and the loop below reads through raw
  // pointers by `count` alone.
  if (count < 0 || !shaped(cg, {3}) || !shaped(moments, {3}) || (inertia_cg && !shaped(inertia, {3, 3})))
    throw py::value_error("Variants.si(): the arrays no longer have the shapes variants() gave them");
  py::array_t<double> w_si = Doubles({count}), cg_si = Doubles({count, 3}), pm_si = Doubles({count, 3}),
                      t_si = Doubles({inertia_cg ? count : 0, 3, 3});
  const double *w = weight.data(), *c = cg.data(), *pm = moments.data(), *t = inertia.data();
  double *wo = w_si.mutable_data(), *co = cg_si.mutable_data(), *pmo = pm_si.mutable_data(), *to = t_si.mutable_data();
  for (py::ssize_t k = 0; k < count; ++k) {
    // Only the members that the arrays carry are filled, and only those are read back from InSi's
    // result.
    StructureResult s;
    s.weight = w[k];
    s.cg = {c[3 * k], c[3 * k + 1], c[3 * k + 2]};
    s.principal.moments = {pm[3 * k], pm[3 * k + 1], pm[3 * k + 2]};
    if (inertia_cg) {
      const double* e = t + 9 * k;
      // Row by row, the order in which ComputeVariants stored the tensor.
      s.inertia_cg = {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]};
    }
    const StructureResult si = InSi(s);
    wo[k] = si.weight;
    FillVector(co + 3 * k, si.cg);
    FillVector(pmo + 3 * k, si.principal.moments);
    if (inertia_cg) FillTensor(to + 9 * k, si.inertia_cg);
  }
  py::dict out;
  out["weight"] = w_si, out["cg"] = cg_si, out["principal_moments"] = pm_si;
  if (inertia_cg) out["inertia_cg"] = t_si;
  return out;
}

}  // namespace

void BindVariants(py::module_& m) {
  // The Python keyword `inertia` feeds the parameter inertia_cg. The signature in the text is
  // written by hand, so a change of a default must be made there too.
  m.def("_variants", &ComputeVariants, py::arg("components"), py::arg("targets"), py::arg("values"),
        py::arg("ql_iteration_limit") = QL_ITERATION_LIMIT, py::arg("inertia") = true, py::arg("axes") = false,
        "_variants(components, targets, values, ql_iteration_limit=30, inertia=True, axes=False)\n--\n\n"
        "The structure's results for each row of values (K, m), a dict of arrays; targets are m pairs "
        "(component number from 0, field name). rigidsum.variants() is the public form.");
  m.def("_variants_si", &VariantsInSi, py::arg("arrays"),
        "_variants_si(arrays)\n--\n\nThe weight, cg, principal_moments and inertia_cg of Variants.arrays() in SI, "
        "each row converted as the library converts a structure's totals.");
  m.def(
      "_units", [](bool si) { return std::string(UnitNames(si)); }, py::arg("si"),
      "_units(si)\n--\n\nThe names of the results' units: 'lb, in, report_slug_ft2', or 'kg, m, kg*m^2' in SI.");
  // A name's position in this tuple is its field index in Target.
  m.attr("NUMBER_FIELDS") = [] {
    py::tuple t(NUMBER_FIELDS);
    for (int f = 0; f < NUMBER_FIELDS; ++f) t[f] = NUMBER_FIELD_NAMES[f];
    return t;
  }();
}

}  // namespace rigidsum_python
