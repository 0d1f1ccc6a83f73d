// The thirteen shape operations, by shape code. Each has the contract of
// ShapeFunction (element.h).
#pragma once

#include "shapes/element.h"

namespace rigidsum {

void EvaluatePointMass(Element& el, TraceSink* trace);          // 1
void EvaluateTube(Element& el, TraceSink* trace);               // 2
void EvaluateConeFrustum(Element& el, TraceSink* trace);        // 3
void EvaluateTorus(Element& el, TraceSink* trace);              // 4
void EvaluateStraightBar(Element& el, TraceSink* trace);        // 5
void EvaluateThinRing(Element& el, TraceSink* trace);           // 6
// Overwrites d with c - lgth and e with c - b, so input values there are lost.
void EvaluateSphericalCapShell(Element& el, TraceSink* trace);  // 7
// Replaces lgth and P2, so placement must run after it.
void EvaluateSphere(Element& el, TraceSink* trace);             // 8
void EvaluateHemisphere(Element& el, TraceSink* trace);         // 9
// Equal a and d select the thin wall before the 0.4 rule applies: rho = 0.2 with a = d = 0 is a
// weight.
void EvaluateBox(Element& el, TraceSink* trace);                // 10
void EvaluateTrapezoidalPlate(Element& el, TraceSink* trace);   // 11
void EvaluatePanelPair(Element& el, TraceSink* trace);          // 12
void EvaluateCurvedShellPanel(Element& el, TraceSink* trace);   // 13

}  // namespace rigidsum
