// API87, ISO04, API14 and API84 with their sand, stiff-clay and soft-clay
// curves. Single-precision constants are held as their widened values.
#include "vaskol/curves/ApiIsoPy.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/InterpolationAndText.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"
#include "vaskol/curves/StiffClayPy.hpp"
#include "vaskol/curves/UltimateLateralResistance.hpp"

namespace vaskol {
namespace {

constexpr double S09 = 0.8999999761581421;   // 0.9
constexpr double S08 = 0.800000011920929;    // 0.8
constexpr double S38 = 3.799999952316284;    // 3.8
constexpr double S072 = 0.7200000286102295;  // 0.72
constexpr double S023 = 0.23000000417232513;
constexpr double S033 = 0.33000001311302185;
constexpr double S01 = 0.10000000149011612;
constexpr double S03 = 0.30000001192092896;
constexpr double S101 = 1.0099999904632568;
constexpr double S0002 = 0.0020000000949949026;
constexpr double S13 = 0.3333333432674408;
constexpr double S23 = 0.6666666865348816;
constexpr double S1013 = 101.30000305175781;
constexpr double S1013W = 10.130000114440918;
constexpr double K0111[9] = {0.11100000143051147, 0.22200000286102295, 0.3330000042915344,
                             0.4440000057220459,  0.5550000071525574,  0.6660000085830688,
                             0.7770000100135803,  0.8880000114440918,  0.9990000128746033};

enum class Edition { API87, ISO04, API14, API84 };

// The messages of one routine.
struct Texts {
    const char* apilat;
    const char* intpol;
    const char* pyrck;
};

const Texts& TextsOf(Edition e) {
    static const Texts t[4] = {
        {"(/,' **** SR/API87 : ERROR FROM SR/APILAT  NL,ND,IERR=',3i5)",
         "(/,' **** SR/API87 : ERROR FROM SR/INTPOL  IERR=',i5)",
         "(/,' **** SR/API87 : ERROR FROM SR/PYRCK  NL,ND,IERR=',3i5)"},
        {"(/,' **** SR/ISO04 : ERROR FROM SR/APILAT  NL,ND,IERR=',3i5)",
         "(/,' **** SR/ISO04 : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(  IERR=',i5)",
         "(/,' **** SR/ISO04 : ERROR FROM SR/PYRCK  NL,ND,IERR=',3i5)"},
        {"(/,' **** SR/API14 : ERROR FROM SR/APILAT  NL,ND,IERR=',3i5)",
         "(/,' **** SR/API14 : ERROR FROM SR/INTPOL  IERR=',i5)",
         "(/,' **** SR/API14 : ERROR FROM SR/PYRCK  NL,ND,IERR=',3i5)"},
        {"(/,' **** SR/API84 : ERROR FROM SR/APILAT  NL,ND,IERR=',3i5)",
         "(/,' **** SR/API84 : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(  IERR=',i5)",
         "(/,' **** SR/API84 : ERROR FROM SR/PYRCK  NL,ND,IERR=',3i5)"},
    };
    return t[static_cast<int>(e)];
}

// The layer values every curve of the frame uses.
struct Layer {
    int L, d, T;
    double D, z, sig, gam;
    int cyclic;
};

bool Fail3(VaskolCommon& cmn, const char* fmt, int L, int d, int code) {
    fem::common_write write(cmn);
    write(cmn.NF18, fmt), L, d, code;
    cmn.IERR = 1;
    return false;
}

bool Fail1(VaskolCommon& cmn, const char* fmt, int code) {
    fem::common_write write(cmn);
    write(cmn.NF18, fmt), code;
    cmn.IERR = 1;
    return false;
}

int EditionYear(Edition e) {
    switch (e) {
        case Edition::API14: return 2014;
        case Edition::API84: return 1984;
        default: return 1987;
    }
}

// The layer values of layer L at diameter d.
Layer LayerOf(VaskolCommon& cmn, int L, int d) {
    Layer s;
    s.L = L;
    s.d = d;
    s.T = LayerType(cmn, L);
    s.D = cmn.DIAM(d);
    s.z = cmn.DEPTH(L);
    s.sig = cmn.SIGZRES(L);
    s.gam = s.z > 0.0 ? (cmn.SIGZRES(L) - cmn.DSIGZ(L)) / cmn.DEPTH(L) : 0.0;
    s.cyclic = cmn.ZCYCPY > cmn.ZLAY(L) ? 1 : 0;
    return s;
}

// The terms of the tanh sand curve of edition e (1987 terms for API87 and
// ISO04, 2014 terms for API14); ApiSandTerms' status.
ApiSandStatus SandTerms(VaskolCommon& cmn, Edition e, const Layer& s, ApiSand& t, int& error) {
    t = ApiSand{};
    error = 0;
    APILAT(EditionYear(e), 0.0, cmn.APIJ(s.T), cmn.PHIR(s.L), s.z, s.sig, s.gam, s.D, s.cyclic, StressFactor(cmn),
           LengthFactor(cmn), t.pu, error);
    if (error != 0) return ApiSandStatus::UltimateResistance;
    t.A = s.cyclic ? S09 : std::max(S09, 3.0 - S08 * s.z / s.D);

    double ratio = 0.0;  // k / gamma_w
    if (e == Edition::API14) {
        if (GivenSubgradeModulus(cmn, s.T) > 1e-12 * UnitWeightFactor(cmn)) {
            ratio = GivenSubgradeModulus(cmn, s.T) / cmn.GAMWAT;
        } else {
            static const double F[7] = {0, 20, 25, 30, 35, 40, 45};
            static const double V[7] = {0, 537, 537, 1094, 2189, 4476, 5974};
            INTPOL(7, 1, F, V, cmn.PHIR(s.L), ratio, error);
        }
    } else {
        static const double F[7] = {0, 29, 30, 36, 40, 45, 90};
        static const double ABOVE[7] = {0, 272, 1222, 4263, 7549, 10183, 10183};
        static const double BELOW[7] = {0, 272, 869, 2498, 4209, 5974, 5974};
        INTPOL(7, 1, F, cmn.ZGAMP > cmn.ZLAY(s.L) ? ABOVE : BELOW, cmn.PHIR(s.L), ratio, error);
    }
    if (error != 0) return ApiSandStatus::SubgradeModulus;
    t.k = ratio * cmn.GAMWAT;
    return ApiSandStatus::Ok;
}

// Sand curve of API87, ISO04 and API14 (hyperbolic tangent). tol is the
// edition's zero limit in kN and m: a resistance below it (kPa, or kN/m
// times A D) has no slope, and the curve takes 1 kN/m and 1 m in its place.
bool TanhSand(VaskolCommon& cmn, Edition e, const Layer& s, double tol, Curve& c) {
    ApiSand t;
    int err = 0;
    switch (SandTerms(cmn, e, s, t, err)) {
        case ApiSandStatus::UltimateResistance: return Fail3(cmn, TextsOf(e).apilat, s.L, s.d, err);
        case ApiSandStatus::SubgradeModulus: return Fail1(cmn, TextsOf(e).intpol, err);
        case ApiSandStatus::Ok: break;
    }
    const double pu = t.pu, A = t.A, k = t.k;

    const double kNm = ForceFactor(cmn) / LengthFactor(cmn);
    double apd = A * pu * s.D;
    if (apd < tol * kNm) apd = kNm;
    const double sk = k * s.z / apd;
    const double b = pu < tol * StressFactor(cmn) ? LengthFactor(cmn) : S38 / sk;
    const int O = c.O();
    for (int i = 1; i <= 9; ++i) c.Y(O + i) = b * K0111[i - 1];
    c.Y(O + 10) = cmn.YPLAT;
    for (int i = 1; i <= 10; ++i) {
        const double ex = std::exp(std::min(15.0, 2.0 * sk * c.Y(O + i)));
        c.P(O + i) = A * pu * (ex - 1.0) / (ex + 1.0);
    }
    c.N() = 11;

    return true;
}

// Code 588: the carbonate-sand points in place of API87's sand curve.
void CarbonateSand(VaskolCommon& cmn, const Layer& s, Curve& c) {
    const int O = c.O();
    // The slope (kPa/m) and the intercept (kPa) of the limit are read
    // as plain numbers, and the exponents of the law do not sum to 1
    // exactly: the law is evaluated in kPa and m (the depth and the
    // stress of the layer taken back by the profile's factors) and its
    // resistance turned into the profile's units.
    const double kPa = StressFactor(cmn);
    const double base = cmn.DEPTH(s.L) / LengthFactor(cmn) * cmn.APIJ(s.T) + cmn.OCR(s.T);
    const double N = std::pow(s.sig / kPa, S13);
    const double S = std::pow(base, S23);
    const double a = s.cyclic ? S09 / std::max(S09, 3.0 - S08 * s.z / s.D) : 1.0;
    double f = 1.0;  // 1.75^(i - 1)
    for (int i = 1; i <= 10; ++i) {
        const double y = S0002 * s.D * f;
        c.Set(O + i, std::min(base, a * 1.5 * N * S * std::pow(y / s.D, 0.5)) * kPa, y);
        f = f * 1.75;
    }
}

// Sand curve of API84 (the shape of Reese, Cox and Koop).
bool ReeseSand(VaskolCommon& cmn, const Layer& s, Curve& c) {
    double pu = 0.0;
    int err = 0;
    APILAT(1984, 0.0, cmn.APIJ(s.T), cmn.PHIR(s.L), s.z, s.sig, s.gam, s.D, s.cyclic, StressFactor(cmn),
           LengthFactor(cmn), pu, err);
    if (err != 0) return Fail3(cmn, TextsOf(Edition::API84).apilat, s.L, s.d, err);
    const int O = c.O();
    if (pu < EpsStress(cmn)) {
        // No resistance (no effective stress): the zero-resistance curve of
        // the other editions (its displacements in m); the parabola would
        // start at the origin.
        for (int i = 1; i <= 9; ++i) c.Set(O + i, 0.0, K0111[i - 1] * LengthFactor(cmn));
        c.Set(O + 10, 0.0, cmn.YPLAT);
        c.N() = 11;
        return true;
    }
    static const double ZD[7] = {0, 1, 2, 3, 4, 5, 6};
    static const double AC[7] = {0.78, 1.08, 1.04, 0.94, 0.91, 0.88, 0.88};
    static const double BC[7] = {0.54, 0.82, 0.83, 0.69, 0.56, 0.55, 0.55};
    static const double AS[7] = {2.91, 2.1, 1.46, 1.07, 0.9, 0.88, 0.88};
    static const double BS[7] = {2.15, 1.54, 1.05, 0.72, 0.52, 0.5, 0.5};
    double A = 0.0, B = 0.0;
    int ierr = 0;
    INTPOL(7, 1, ZD, s.cyclic ? AC : AS, s.z / s.D, A, ierr);
    if (ierr != 0) return Fail1(cmn, TextsOf(Edition::API84).intpol, ierr);
    INTPOL(7, 1, ZD, s.cyclic ? BC : BS, s.z / s.D, B, ierr);
    if (ierr != 0) return Fail1(cmn, TextsOf(Edition::API84).intpol, ierr);

    const double pk = A * pu;
    const double pm = B * pu;
    const double yu = 3.0 * s.D / 80.0;
    const double ym = s.D / 60.0;
    double q = pk - pm;
    if (std::fabs(pk - pm) < EpsStress(cmn)) q = EpsStress(cmn);
    double n = (yu - ym) / ym * pm / q;
    if (n < S101) {
        fem::common_write write(cmn);
        write(cmn.NF18,
              "(/,' WARNING FROM SR/API84 : ND,NL,EXPN=',2i5,e12.4,/,' ABOVE EXPONENT VALUE WAS REPLACED BY 1.01')"),
            s.d, s.L, n;
        n = S101;
    }
    const double phi = cmn.PHIR(s.L);
    const double k = (phi > 36.0 ? 3393.0 : phi > 30.0 ? 1628.0 : 543.0) * cmn.GAMWAT;
    const double yk = std::pow(s.D * pm / (s.z * k * std::pow(ym, 1.0 / n)), n / (n - 1.0));
    if (ym < yk) {
        c.Set(O + 1, pm, ym);
        c.Set(O + 2, pk, yu);
        c.Set(O + 3, pk, cmn.YPLAT);
        c.N() = 4;
    } else {
        c.Set(O + 1, s.z * k * yk / s.D, yk);
        for (int j = 1; j <= 2; ++j) {
            const double y = yk + j * (ym - yk) / 3.0;
            c.Set(O + 1 + j, pm * std::pow(y / ym, 1.0 / n), y);
        }
        c.Set(O + 4, pm, ym);
        c.Set(O + 5, pk, yu);
        c.Set(O + 6, pk, cmn.YPLAT);
        c.N() = 7;
    }
    return true;
}

// Stiff-clay curve through PYRCK, in kPa and m.
bool StiffClay(VaskolCommon& cmn, Edition e, const Layer& s, Curve& c) {
    const double C = S1013 / cmn.ATMPRS;
    const double E = S1013W / (cmn.ATMPRS / cmn.GAMWAT);
    for (int j = 1; j <= ClayCount(cmn); ++j) {
        cmn.SUCLAY(j) = cmn.SUCLAY(j) * C;
        cmn.DPCLAY(j) = cmn.DPCLAY(j) * E;
    }
    std::array<double, 11> P{}, Y{};
    int err = 0;
    PYRCK(cmn, ClayCount(cmn), ClayDepths(cmn), ClayStrengths(cmn), s.gam * C / E, s.D * E, s.cyclic, s.z * E, 0.0, 0,
          P, Y, err);
    if (err != 0) return Fail3(cmn, TextsOf(e).pyrck, s.L, s.d, err);
    for (int j = 1; j <= ClayCount(cmn); ++j) {
        cmn.SUCLAY(j) = cmn.SUCLAY(j) / C;
        cmn.DPCLAY(j) = cmn.DPCLAY(j) / E;
    }
    const int O = c.O();
    for (int i = 1; i <= 11; ++i) c.Set(O + i - 1, P[i - 1] / (s.D * E) / C, Y[i - 1] / E);
    c.N() = 11;
    return true;
}

// Soft-clay (Matlock) curve; with `plateau25` its cyclic part is the
// resistance pc from 15 yc through 25 yc on.
bool SoftClay(VaskolCommon& cmn, Edition e, const Layer& s, Curve& c, bool plateau25) {
    double pu = 0.0;
    int err = 0;
    const double su = cmn.SURED(s.L);
    const double J = cmn.APIJ(s.T);
    APILAT(EditionYear(e), su, J, cmn.PHIR(s.L), s.z, s.sig, s.gam, s.D, s.cyclic, StressFactor(cmn), LengthFactor(cmn),
           pu, err);
    if (err != 0) return Fail3(cmn, TextsOf(e).apilat, s.L, s.d, err);
    const double yc = 2.5 * cmn.EPS50(s.T) * s.D;
    double pc = 0.0;
    if (s.cyclic) {
        const double xR = 6.0 * s.D / (s.gam * s.D / su + J);
        const double f = std::min(1.0, s.z / std::max(2.5 * s.D, xR));
        pc = S072 * pu * f;
    }
    const double Y = cmn.YPLAT;
    const int O = c.O();
    int i = O;
    auto put = [&](double p, double y) { c.Set(++i, p, y); };
    const bool seven = e == Edition::API14 || e == Edition::ISO04;
    if (seven) {
        put(S023 * pu, S01 * yc);
        put(S033 * pu, S03 * yc);
    }
    put(0.5 * pu, yc);
    if (plateau25) {
        put(pc, 15.0 * yc);
        put(pc, 25.0 * yc);
        put(pc, Y);
    } else {
        put(S072 * pu, 3.0 * yc);
        if (s.cyclic) {
            put(pc, 15.0 * yc);
            put(pc, Y);
        } else {
            put(pu, 8.0 * yc);
            put(pu, Y);
        }
    }
    c.N() = i - O + 1;
    return true;
}

// Code 570 (modified Matlock): clay of any strength gets the soft-clay curve,
// whose cyclic part for clay at or above the stiff-clay limit keeps pc from
// 15 yc through 25 yc.
bool ModifiedMatlock(VaskolCommon& cmn, Edition e, const Layer& s, Curve& c) {
    return SoftClay(cmn, e, s, c, s.cyclic && cmn.SURED(s.L) >= cmn.SUSTIF);
}

// What a code changes in the curves of its edition: a step after the sand
// curve, a clay curve in place of the stiff/soft-clay choice.
struct Variant {
    void (*sand)(VaskolCommon& cmn, const Layer& s, Curve& c) = nullptr;
    bool (*clay)(VaskolCommon& cmn, Edition e, const Layer& s, Curve& c) = nullptr;
};

void Frame(VaskolCommon& cmn, Edition e, int L, int d, const Variant& v = {}) {
    Curve c(cmn, CurveKind::PY, L, d);
    // The edition's zero limit: a depth in m, an angle in degrees.
    const double tol = (e == Edition::API87 || e == Edition::API14) ? 1e-12 : cmn.EPS;
    const int O = c.O();
    if (cmn.DEPTH(L) <= tol * LengthFactor(cmn)) {
        c.Set(O + 1, 0.0, cmn.YPLAT);
        MirrorCurve(cmn, CurveKind::PY, L, d, 2);
        return;
    }
    const Layer s = LayerOf(cmn, L, d);

    bool ok;
    if (cmn.PHIR(L) > tol) {
        ok = e == Edition::API84 ? ReeseSand(cmn, s, c) : TanhSand(cmn, e, s, tol, c);
        if (ok && v.sand != nullptr) v.sand(cmn, s, c);
    } else if (v.clay != nullptr) {
        ok = v.clay(cmn, e, s, c);
    } else if (cmn.SURED(L) > cmn.SUSTIF) {
        ok = StiffClay(cmn, e, s, c);
    } else {
        ok = SoftClay(cmn, e, s, c, false);
    }
    if (ok) MirrorCurve(cmn, CurveKind::PY, L, d, c.N());
}

}  // namespace

void API87(VaskolCommon& cmn, int L, int d) { Frame(cmn, Edition::API87, L, d); }
void ISO04(VaskolCommon& cmn, int L, int d) { Frame(cmn, Edition::ISO04, L, d); }
void API14(VaskolCommon& cmn, int L, int d) { Frame(cmn, Edition::API14, L, d); }
void API84(VaskolCommon& cmn, int L, int d) { Frame(cmn, Edition::API84, L, d); }
void API87C(VaskolCommon& cmn, int L, int d) { Frame(cmn, Edition::API87, L, d, {.sand = CarbonateSand}); }
void ISO04M(VaskolCommon& cmn, int L, int d) { Frame(cmn, Edition::ISO04, L, d, {.clay = ModifiedMatlock}); }

ApiSandStatus ApiSandTerms(VaskolCommon& cmn, int L, int d, int edition, ApiSand& terms, int& error) {
    return SandTerms(cmn, edition == 2014 ? Edition::API14 : Edition::API87, LayerOf(cmn, L, d), terms, error);
}

}  // namespace vaskol
