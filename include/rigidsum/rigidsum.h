// rigidsum: weight, centre of gravity, inertia tensor and principal axes of a
// rigid structure built from simple components. This header brings in the
// whole library; docs/api.md shows it at work.
#pragma once

#define RIGIDSUM_VERSION_MAJOR 1
#define RIGIDSUM_VERSION_MINOR 5
#define RIGIDSUM_VERSION "1.5"

#include "rigidsum/component.h"
#include "rigidsum/computation.h"
#include "rigidsum/diagnostics.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"
#include "rigidsum/run.h"
#include "rigidsum/trace.h"
