#pragma once
// A soil generator state with one profile's arrays sized, the run log and
// the listing open in a fresh working directory, for the curve routines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "common/FemRuntime.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

namespace curvetest {

class CurveFixture : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    vaskol::VaskolCommon cmn;

    // numlay layers (all of type 1 unless changed), the given diameters,
    // `types` soil types, revision `ivers`.
    void Profile(int numlay, const std::vector<double>& diameters, int types = 1, int ivers = 4) {
        cmn.EPS = 1e-10;
        cmn.PI = 4.0 * std::atan(1.0);
        cmn.MAXPTS = 29;
        cmn.NF16 = 16;
        cmn.NF18 = 18;
        cmn.IVERS = ivers;
        cmn.GAMWAT = 10.0;
        cmn.ATMPRS = 100.0;
        cmn.SFTPHI = cmn.SFSU = cmn.SFSKF = cmn.SFSIGT = 1.0;
        cmn.FFACT = cmn.LFACT = 1.0;
        cmn.NUMLAY = numlay;
        cmn.NUMDIA = static_cast<int>(diameters.size());
        cmn.DIAM.resize(cmn.NUMDIA);
        for (int d = 1; d <= cmn.NUMDIA; ++d) cmn.DIAM(d) = diameters[d - 1];
        cmn.YPLAT = 1000.0 * diameters.back();
        cmn.NUMTYP = types;
        vaskol::SizeSoilTypeArrays(cmn, types);
        cmn.LAYCOD.clear();
        cmn.ZLAY.clear();
        for (int L = 1; L <= numlay; ++L) {
            cmn.LAYCOD.push_back(vaskol::LayerCodes{1, 0, 0, 0});
            cmn.ZLAY.push_back(static_cast<double>(L));
        }
        if (cmn.NUMLAYM < 1) cmn.NUMLAYM = 1;
        vaskol::SizeMainLayerArrays(cmn);
        vaskol::SizeTzQzTable(cmn, 2 * cmn.NUMLAYM + 1);
        vaskol::SizeLayerArrays(cmn);
        Common::OpenUnit(cmn, 18, "VASKOL.MLG", "unknown", "formatted");
        Common::OpenUnit(cmn, 16, "VASKOL.LIS", "unknown", "formatted");
    }

    // A layer's values: those results of the layer building (BUILD, BUILD5)
    // that the curve routines read.
    void Layer(int L, double z, double depth, double sigz, double phi, double su, double dsig = 0.0) {
        cmn.ZLAY(L) = z;
        cmn.DEPTH(L) = depth;
        cmn.SIGZRES(L) = sigz;
        cmn.PHIR(L) = phi;
        cmn.SURED(L) = su;
        cmn.DSIGZ(L) = dsig;
    }

    std::string Log() {
        Common::CloseUnit(cmn, 18);
        return testsupport::ReadFile("VASKOL.MLG");
    }
    std::string Listing() {
        Common::CloseUnit(cmn, 16);
        return testsupport::ReadFile("VASKOL.LIS");
    }

    double P(vaskol::CurveKind k, int i, int L = 1, int d = 1) {
        return k == vaskol::CurveKind::PY ? cmn.PYP(i, d, L) : k == vaskol::CurveKind::TZ ? cmn.TZT(i, d, L) : cmn.QZQ(i, d, L);
    }
    double Y(vaskol::CurveKind k, int i, int L = 1, int d = 1) {
        return k == vaskol::CurveKind::PY ? cmn.PYDSP(i, d, L)
               : k == vaskol::CurveKind::TZ ? cmn.TZDSP(i, d, L)
                                            : cmn.QZDSP(i, d, L);
    }
};

// Relative closeness for values computed by two independent routes.
inline void ExpectClose(double actual, double expected, double rel = 1e-12) {
    EXPECT_NEAR(actual, expected, rel * (std::fabs(expected) + 1e-300)) << "expected " << expected;
}

}  // namespace curvetest
