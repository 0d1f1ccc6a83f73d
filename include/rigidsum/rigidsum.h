// rigidsum: weight, centre of gravity, inertia tensors and principal axes of
// a rigid structure built from simple components. This header brings in the
// whole library; docs/api.md shows it at work.
//
//   #include <rigidsum/rigidsum.h>
//   rigidsum::Reading reading;
//   if (std::error_code e = rigidsum::ReadFile("plane.inp", reading)) ...  // e.message()
//   const rigidsum::Results r = rigidsum::Compute(reading.components);
//   r.structure.weight, r.structure.cg, r.structure.inertia_cg, r.structure.principal
#pragma once

#include "rigidsum/component.h"
#include "rigidsum/computation.h"
#include "rigidsum/config.h"
#include "rigidsum/describe.h"
#include "rigidsum/flags.h"
#include "rigidsum/geometry.h"
#include "rigidsum/model.h"
#include "rigidsum/principal_rotation.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"
#include "rigidsum/si_results.h"
#include "rigidsum/trace.h"
#include "rigidsum/units.h"
