#pragma once
// Soil springs of a pile: SPRUPD (secant springs of every node for the
// present step), STIFF (the curve of one spring), STFPTQ (the secant
// stiffness on a curve, with unloading, shifting and the open-hole gap) and
// SOLGRV (given soil displacements, hole gaps and element line loads).
struct TavrinCommon;

void SPRUPD(TavrinCommon& cmn, int NP);

// icase 1 t-z, 2 p-y, 3 Q-z. origin: see STFPTQ.
double STIFF(TavrinCommon& cmn, int NP, int node, int icase, double DSPRES, double SIGRES, double DSPINC,
             double* origin = nullptr);

// X and Y hold NUMP points and room for two more (the gap); they may be
// shifted in place. status: on entry a non-zero value asks for the trace
// print; 0 on a normal return. origin (when given): on entry the
// displacement at which the branch the spring is on starts (0 for a spring
// loaded from rest; the falling branch of that branch bounds the step); on
// return the same for the end of the step: when the step took the stress
// through zero, where the unloading line crossed zero less the start of the
// branch left (the start of the other side's branch), else unchanged.
double STFPTQ(TavrinCommon& cmn, int NP, int node, int icase, int NUMP, double* X, double* Y, double GAP,
              double DSPRES, double SIGRES, double DSPINC, int& status, double* origin = nullptr);

void SOLGRV(TavrinCommon& cmn, int NP);
