// Sizing of the soil generator state's profile arrays.
#include "vaskol/VaskolCommon.hpp"

namespace vaskol {

VaskolCommon::~VaskolCommon() = default;

// Sizes the per-main-layer arrays to NUMLAYM, which must be set first. Each resize replaces the
// old contents with zeros, and BKMPAR gets 5 columns per main layer.
void SizeMainLayerArrays(VaskolCommon& c) {
    const int n = c.NUMLAYM;
    for (Array<double>* a : {&c.ZMAIN, &c.GAMTM, &c.QCTOP, &c.QCBOT, &c.PHIM, &c.DRM, &c.SUTOP, &c.SUBOT, &c.PLIM,
                             &c.EPSC, &c.APIJM, &c.SUBGRK, &c.TCMPT, &c.TCMPB, &c.TTNST, &c.TTNSB, &c.SIGTT, &c.SIGTB,
                             &c.GOFAC, &c.TRTMX, &c.TZZRM})
        a->resize(n);
    for (Array<int>* a : {&c.NSUB, &c.PYM, &c.TZM, &c.QZM, &c.ICRACK}) a->resize(n);
    c.BKMPAR.resize(n, 5);
}

// The row count comes from the caller, and all eight columns of the table share it.
void SizeTzQzTable(VaskolCommon& c, int rows) {
    for (Array<double>* a : {&c.ZTQZ, &c.TCMP, &c.TTNS, &c.G0SOIL, &c.TZDRAT, &c.SIGTIP, &c.POIS, &c.QZDRAT})
        a->resize(rows);
}

void SizeSoilTypeArrays(VaskolCommon& c, int types) {
    for (Array<double>* a : {&c.GAMTOT, &c.PHI, &c.SU0, &c.SU100, &c.EPS50, &c.OCR, &c.APIJ, &c.TRESMX, &c.TZZRES})
        a->resize(types);
    c.IOPEN.resize(types);
}

// NUMDSP must be set before this call. The old displacements are discarded.
void SizeDisplacementArrays(VaskolCommon& c) {
    for (Array<double>* a : {&c.DSPZ, &c.DSPX, &c.DSPY, &c.DSPZZ, &c.DSPHOL}) a->resize(c.NUMDSP);
}

void SizePointLoads(VaskolCommon& c) {
    // One entry more than NUMFRC, so an index of NUMFRC + 1 stays inside.
    c.FRCP.resize(c.NUMFRC + 1);
    c.FRCR.resize(c.NUMFRC + 1);
}

// Needs NUMLAY and NUMDIA. The curve tables get 29 points per diameter and layer, the count that
// CurvePoints and the finite checks loop over.
void SizeLayerArrays(VaskolCommon& c) {
    const int n = c.NUMLAY;
    for (Array<double>* a : {&c.R5ZLAY, &c.R5SIGZ, &c.R5SU, &c.R5DELF, &c.R5PLI, &c.R5CPT, &c.R5CPTA, &c.R5PHI, &c.R5DR,
                             &c.R5OCR, &c.R5ST, &c.R5TAUC, &c.R5TAUT, &c.R5QTIP, &c.R5POIS})
        a->resize(n);
    for (Array<double>* a : {&c.SIGZRES, &c.PHIR, &c.SURED, &c.GAMEFF, &c.DEPTH, &c.DSIGZ, &c.SUCLAY, &c.DPCLAY,
                             &c.ZLCLAY, &c.R5GMOD})
        a->resize(n);
    const int d = c.NUMDIA;
    for (Array2<int>* a : {&c.NPY, &c.NTZ, &c.NQZ}) a->resize(d, n, 0);
    // The IPY0, ITZ0 and IQZ0 entries start at 15, not 0, while the NPY, NTZ and NQZ counts above
    // start at 0.
    for (Array2<int>* a : {&c.IPY0, &c.ITZ0, &c.IQZ0}) a->resize(d, n, 15);
    for (Array3<double>* a : {&c.PYP, &c.PYDSP, &c.TZT, &c.TZDSP, &c.QZQ, &c.QZDSP}) a->resize(29, d, n);
    c.PYMOD.resize(d, n, kPyModStart);
    c.TZMOD.resize(d, n, kTzModStart);
    c.QZMOD.resize(d, n, kQzModStart);
}

}  // namespace vaskol
