// MODIFY: the scour hole, the modification records, the extension to 29
// points and the sequence check.
#include <gtest/gtest.h>

#include "CurveFixture.hpp"
#include "vaskol/curves/CurveModification.hpp"

using vaskol::CurveKind;

namespace {
constexpr CurveKind PY = CurveKind::PY;
constexpr CurveKind TZ = CurveKind::TZ;
constexpr CurveKind QZ = CurveKind::QZ;

class Modify : public curvetest::CurveFixture {
protected:
    // Layers at levels 1, 2, 3 below a seafloor at 0; every curve of every
    // layer the symmetric n-point curve (10 i, 0.01 i), i = -(n-1)/2 .. (n-1)/2,
    // whose outermost points lie at +-YPLAT.
    void Setup(int n, int layers = 3) {
        Profile(layers, {1.0});
        cmn.ZSEA = 0.0;
        cmn.SCRLOC = -5.0;
        for (int L = 1; L <= layers; ++L) {
            for (CurveKind k : {PY, TZ, QZ}) Symmetric(k, L, n);
        }
    }
    void Symmetric(CurveKind k, int L, int n) {
        const int h = (n - 1) / 2;
        for (int i = -h; i <= h; ++i) {
            Pr(k, 15 + i, L) = 10.0 * i;
            Yr(k, 15 + i, L) = (i == h) ? cmn.YPLAT : (i == -h) ? -cmn.YPLAT : 0.01 * i;
        }
        Nr(k, L) = n;
    }
    double& Pr(CurveKind k, int i, int L) { return k == PY ? cmn.PYP(i, 1, L) : k == TZ ? cmn.TZT(i, 1, L) : cmn.QZQ(i, 1, L); }
    double& Yr(CurveKind k, int i, int L) {
        return k == PY ? cmn.PYDSP(i, 1, L) : k == TZ ? cmn.TZDSP(i, 1, L) : cmn.QZDSP(i, 1, L);
    }
    int& Nr(CurveKind k, int L) { return k == PY ? cmn.NPY(1, L) : k == TZ ? cmn.NTZ(1, L) : cmn.NQZ(1, L); }
    void KeepTipTension() {
        for (int L = 1; L <= cmn.NUMLAY; ++L) cmn.QZMOD(1, L)[1] = 1.0;
    }
};
}  // namespace

TEST_F(Modify, ScourHoleClearsTheLayersAboveItsBottom) {
    struct Case { double scour; int firstKept; };
    // Bottom above the first level: none cleared; between levels 1 and 2:
    // layer 1; below every level: all of them, the last included.
    for (const Case& c : {Case{-5.0, 1}, Case{1.5, 2}, Case{10.0, 4}}) {
        Setup(7);
        KeepTipTension();
        cmn.SCRLOC = c.scour;
        EXPECT_EQ(vaskol::FirstLayerBelowLocalScour(cmn), c.firstKept);
        vaskol::MODIFY(cmn);
        ASSERT_EQ(cmn.IERR, 0);
        for (int L = 1; L <= 3; ++L) {
            for (CurveKind k : {PY, TZ, QZ}) {
                EXPECT_EQ(Nr(k, L), 29);
                EXPECT_EQ(Pr(k, 16, L), L < c.firstKept ? 0.0 : 10.0) << L;
                EXPECT_EQ(Pr(k, 1, L), L < c.firstKept ? 0.0 : -30.0) << L;
                EXPECT_EQ(Yr(k, 16, L), 0.01);  // displacements stay
            }
        }
    }
}

TEST_F(Modify, ExtensionRepeatsTheEndsOneUnitApart) {
    // A 5-point curve (points 13 .. 17): points 12 .. 1 repeat the first
    // point's resistance 1, 2, ... 12 below its displacement, 18 .. 29 the
    // last one's above.
    Setup(5, 1);
    KeepTipTension();
    vaskol::MODIFY(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    for (CurveKind k : {PY, TZ, QZ}) {
        EXPECT_EQ(Nr(k, 1), 29);
        for (int j = 1; j <= 12; ++j) {
            EXPECT_EQ(Pr(k, 13 - j, 1), -20.0);
            EXPECT_EQ(Yr(k, 13 - j, 1), -1000.0 - j);
            EXPECT_EQ(Pr(k, 17 + j, 1), 20.0);
            EXPECT_EQ(Yr(k, 17 + j, 1), 1000.0 + j);
        }
        // The 29 points are symmetric about the origin and increase.
        for (int i = 1; i <= 14; ++i) {
            EXPECT_EQ(Pr(k, 15 - i, 1), -Pr(k, 15 + i, 1));
            EXPECT_EQ(Yr(k, 15 - i, 1), -Yr(k, 15 + i, 1));
        }
        for (int i = 2; i <= 29; ++i) EXPECT_GT(Yr(k, i, 1), Yr(k, i - 1, 1));
    }
}

TEST_F(Modify, FactorsAndTheDefaultTipTension) {
    Setup(7, 1);
    cmn.PYMOD(1, 1) = {2.0, 0.5, 0.0, 1.0, 1.0, 1.0};
    cmn.TZMOD(1, 1) = {1.5, 0.5, 2.0, 1.0, 1.0};
    vaskol::MODIFY(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    // p-y: every resistance doubled, every displacement halved, the plateau too.
    EXPECT_EQ(Pr(PY, 16, 1), 20.0);
    EXPECT_EQ(Yr(PY, 16, 1), 0.005);
    EXPECT_EQ(Yr(PY, 18, 1), 500.0);
    EXPECT_EQ(Yr(PY, 12, 1), -500.0);
    // t-z: compression x 1.5, tension and origin x 0.5, displacements x 2.
    EXPECT_EQ(Pr(TZ, 16, 1), 15.0);
    EXPECT_EQ(Pr(TZ, 14, 1), -5.0);
    EXPECT_EQ(Yr(TZ, 14, 1), -0.02);
    // Q-z with the start record (1, 0, 1, 1, 1): no tension at the tip.
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(Pr(QZ, k, 1), 0.0);
    EXPECT_EQ(Pr(QZ, 18, 1), 30.0);
}

TEST_F(Modify, GapAroundTheOrigin) {
    Setup(21, 1);
    KeepTipTension();
    cmn.PYMOD(1, 1) = {1.0, 1.0, 0.01, 1.0, 1.0, 1.0};
    vaskol::MODIFY(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    // 23 points: (0, +-0.01) next to the origin, every other point 0.01
    // further out; then extended to 29.
    EXPECT_EQ(Pr(PY, 16, 1), 0.0);
    EXPECT_EQ(Yr(PY, 16, 1), 0.01);
    EXPECT_EQ(Pr(PY, 14, 1), 0.0);
    EXPECT_EQ(Yr(PY, 14, 1), -0.01);
    EXPECT_EQ(Pr(PY, 17, 1), 10.0);
    EXPECT_EQ(Yr(PY, 17, 1), 0.01 + 0.01);
    EXPECT_EQ(Pr(PY, 26, 1), 100.0);
    EXPECT_EQ(Yr(PY, 26, 1), 1000.0 + 0.01);
    EXPECT_EQ(Yr(PY, 27, 1), 1000.0 + 0.01 + 1.0);
    EXPECT_EQ(Pr(PY, 4, 1), -100.0);

    // A 29-point curve has no room for the gap.
    Setup(29, 1);
    cmn.PYMOD(1, 1) = {1.0, 1.0, 0.01, 1.0, 1.0, 1.0};
    vaskol::MODIFY(cmn);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/MODIFY : GAP GAVE P-Y MAX POINTS ERROR\n NDIA,LAY,NUMPNTS,MAX=    1    1   31   29\n"),
              std::string::npos);
}

TEST_F(Modify, CapAndEndFactors) {
    // F4 = 0.5 and F5 = 0.8: every resistance within 0.8 of the largest (100),
    // then the four end points x 0.8 again; F6 scales their displacements.
    Setup(21, 1);
    cmn.PYMOD(1, 1) = {1.0, 1.0, 0.0, 0.5, 0.8, 2.0};
    vaskol::MODIFY(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    EXPECT_EQ(Pr(PY, 22, 1), 70.0);
    EXPECT_EQ(Pr(PY, 23, 1), 0.8 * 100.0);
    EXPECT_EQ(Pr(PY, 24, 1), 0.8 * 100.0 * 0.8);
    EXPECT_EQ(Pr(PY, 25, 1), 0.8 * 100.0 * 0.8);
    EXPECT_EQ(Yr(PY, 24, 1), 0.09 * 2.0);
    EXPECT_EQ(Yr(PY, 25, 1), 2000.0);
    EXPECT_EQ(Pr(PY, 6, 1), -0.8 * 100.0 * 0.8);
    EXPECT_EQ(Pr(PY, 26, 1), 0.8 * 100.0 * 0.8);  // the extension repeats the end
}

TEST_F(Modify, SequenceErrorsAreReported) {
    Setup(7, 2);
    KeepTipTension();
    Yr(PY, 17, 2) = Yr(PY, 16, 2);  // two equal displacements
    vaskol::MODIFY(cmn);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/MODIFY : P-Y DATA SEQUENCE ERROR\n NDIA,LAY,N, PYDSP(N),PYDSP(N-1)=    1    2"
                         "   17  0.1000E-01  0.1000E-01\n"),
              std::string::npos);
    // Layer 1 was finished before the error.
    EXPECT_EQ(Nr(PY, 1), 29);

    Setup(7, 1);
    KeepTipTension();
    Yr(QZ, 13, 1) = -0.005;  // two tension points out of order
    Yr(QZ, 14, 1) = -0.02;
    vaskol::MODIFY(cmn);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/MODIFY : Q-Z DATA SEQUENCE ERROR\n NDIA,LAY,N,QZDSP(N),QZDSP(N-1)="),
              std::string::npos);
}
