// The thirteen shape operations, by shape code. Each has the contract of
// ShapeFunction (element.h).
#pragma once

#include "shapes/element.h"

namespace rigidsum {

void EvaluatePointMass(Component& cp, Element& el, OutFile& dbg);          // 1
void EvaluateTube(Component& cp, Element& el, OutFile& dbg);               // 2
void EvaluateConeFrustum(Component& cp, Element& el, OutFile& dbg);        // 3
void EvaluateTorus(Component& cp, Element& el, OutFile& dbg);              // 4
void EvaluateStraightBar(Component& cp, Element& el, OutFile& dbg);        // 5
void EvaluateThinRing(Component& cp, Element& el, OutFile& dbg);           // 6
void EvaluateSphericalCapShell(Component& cp, Element& el, OutFile& dbg);  // 7
void EvaluateSphere(Component& cp, Element& el, OutFile& dbg);             // 8
void EvaluateHemisphere(Component& cp, Element& el, OutFile& dbg);         // 9
void EvaluateBox(Component& cp, Element& el, OutFile& dbg);                // 10
void EvaluateTrapezoidalPlate(Component& cp, Element& el, OutFile& dbg);   // 11
void EvaluatePanelPair(Component& cp, Element& el, OutFile& dbg);          // 12
void EvaluateCurvedShellPanel(Component& cp, Element& el, OutFile& dbg);   // 13

}  // namespace rigidsum
