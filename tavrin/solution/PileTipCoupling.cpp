/*
 * Works out, for one pile, the tip springs of a semi-infinite elastic pile below the end of its
 * lateral model, the top/tip coupling terms and the rotation to the pile's local axes. The cross
 * section of the model's end element and the soil layer of its lower node give the springs. The
 * depth from the scour level to that node gives the exponential couplings. The head-to-last-node
 * direction gives the axes. Each input check writes its message to NF14 and NF16, calls EndRun and
 * returns before the values it guards are divided by.
 */
#include "tavrin/solution/PileTipCoupling.hpp"

#include <cmath>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/frame/UnitScaled.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;
using PileSolution::WriteTwice;

void PILTIP(TavrinCommon& cmn, int NP) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const double EPS5 = EPS * EPS * EPS * EPS * EPS;

    // End of the lateral model and its cross section and soil layer.
    int n = pile.nel();
    // A negative tip code picks the element that ends the lateral model: itip = -5 gives n = 4.
    if (pile.itip() < 0) n = -pile.itip() - 1;
    if (n < 1) n = 1;
    // A tip code beyond the pile's elements was reported by the pile data
    // check; the pile's own last element stands in for it.
    if (n > pile.nel() && pile.nel() >= 1) n = pile.nel();
    // ND is the node below element n; its soil layer supplies E and nu.
    const int ND = n + 1;
    const int J = pile.eltyp(n);
    const double EA = cmn.CRSEC[J - 1][4];
    const double EI = cmn.CRSEC[J - 1][6];
    const double GJ = cmn.CRSEC[J - 1][7];
    const int MAT = pile.laynod(ND);
    const double E = cmn.LAYDAT[MAT - 1][3];
    const double nu = cmn.LAYDAT[MAT - 1][4];

    // These checks come before k, beta, mu and mut divide by EI, EA, GJ and (1 - nu*nu); keeping
    // nu within 0–0.5 also keeps nu + 1 and 1 - nu*nu positive.
    if (E < EPS) {
        // A negative modulus fills e12.5: it takes a blank before it.
        WriteTwice(cmn, cmn.NF14, cmn.NF16, "(/,' ERROR IN SR/PILTIP : ZERO SOIL MODULUS',/,' NP,ND,MAT,SOILM=',3i5,a)",
                   NP, ND, MAT, Common::Text(Common::SpacedReal("e12.5", E, 0)));
        EndRun(cmn, -1);
        return;
    }
    if (EI < EPS) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
               "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,NE,J,EI=',3i5,1p,"
               "e14.4,/,' Explanation     : Pile NP, last element NE, cross section J',/,'                   "
               "Zero bending stiffness EI.     ',/,' Proposed action : Correct NOBRAK input file.             ')",
               510, NP, n, J, EI);
        EndRun(cmn, -1);
        return;
    }
    if (nu > 0.5 || nu < 0.0) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
               "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,ND,MAT,POIS=',3i5,"
               "f8.2,/,' Explanation     : Pile NP, last node ND, in soil layer MAT',/,'                   "
               "Poisson ratio outside range 0.0-0.5',/,' Proposed action : Correct VASKOL input file.           "
               "  ')",
               520, NP, ND, MAT, nu);
        EndRun(cmn, -1);
        return;
    }
    if (EA < EPS) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
               "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,NE,J,EA=',3i5,1p,"
               "e14.4,/,' Explanation     : Pile NP, last element NE, cross section J',/,'                   "
               "Zero axial stiffness EA.     ',/,' Proposed action : Correct NOBRAK input file.             ')",
               530, NP, n, J, EA);
        EndRun(cmn, -1);
        return;
    }

    // Semi-infinite pile below the model end: subgrade modulus and beta.
    const double D = pile.diael(n);
    const double k = std::pow(D * D * D * D * E / EI, 0.0833333358168602) * 1.2999999523162842 * (E / (1.0 - nu * nu));
    const double beta = std::pow(k * 0.25 / EI, 0.25);
    // mu is the axial decay rate: the square root of the shaft's stiffness per unit length over
    // EA.
    const double mu = std::sqrt(D * cmn.PI * (E / (D * 3.0 * (nu + 1.0))) / EA);

    // h is the depth from the scour level down to node ND. For h >= 0 each coupling lies in (0,
    // 1]: h = 2 and beta = 0.5 give coupl(3) = exp(-1), about 0.368.
    const double h = pile.z(ND) - pile.scr();
    pile.coupl(1) = std::exp(-h * mu);
    pile.coupl(3) = std::exp(-h * beta);

    const double a = 2.0 * beta / k;
    const double b = a * beta;
    const double c = 2.0 * b * beta;
    // With b = a*beta and c = 2*a*beta*beta, DIV reduces to b*b, so it is positive in exact
    // arithmetic. The test catches it when it has fallen to EPS^5 or below.
    const double DIV = c * a - b * b;
    if (DIV <= EPS5) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
               "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,DIV=',i5,1p,e14.4,/,"
               "' Explanation     : Pile NP, lateral coupling top/tip        ',/,'                   Division by "
               "DIV attempted.     ',/,' Proposed action : Check soil and pile input data and units',/,'         "
               "          Try to increase number of pile elements')",
               540, NP, DIV);
        EndRun(cmn, -1);
        return;
    }
    // The lateral springs invert the 2 x 2 flexibility from a, b and c: tipspr(1) and tipspr(3)
    // are the diagonal over DIV, and tipspr(4) and tipspr(5) carry b/DIV with opposite signs.
    pile.tipspr(1) = c / DIV;
    pile.tipspr(2) = mu * EA;
    pile.tipspr(3) = a / DIV;
    pile.tipspr(4) = b / DIV;
    pile.tipspr(5) = -pile.tipspr(4);

    const double mut = std::sqrt(D * D * cmn.PI * E * 0.5 / (nu + 1.0) / GJ);
    pile.tipspr(6) = mut * GJ;
    pile.coupl(2) = std::exp(-h * mut);
    // A scour level far below the end of the lateral model (h < 0) makes the
    // couplings grow without bound: a level of the input that the analysis
    // cannot use once a coupling is beyond 1.0E+100 (the products of the
    // head and tip terms would no longer be finite).
    if (h < 0.0 && !(pile.coupl(1) <= 1.0e100 && pile.coupl(2) <= 1.0e100 && pile.coupl(3) <= 1.0e100)) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
               "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,ND,Z(ND),SCOUR=',2i5,1p,"
               "2e14.6,/,' Explanation     : The scour level of pile NP (\"TAVRIN.INP\", INTERACTION AND PILE SCOUR',"
               "/,'                   SECTION) lies so far below node ND, the end of its lateral',/,"
               "'                   model, that a tip coupling is beyond 1.0E+100',/,"
               "' Proposed action : Correct the scour level of the pile in TAVRIN.INP')",
               545, NP, ND, pile.z(ND), pile.scr());
        EndRun(cmn, 1);
        return;
    }

    const int itip = pile.itip();
    // Only a positive tip code keeps the axial spring, and a zero code clears all six springs.
    if (itip <= 0) pile.tipspr(2) = 0.0;
    if (itip == 0)
        for (int j = 1; j <= 6; ++j) pile.tipspr(j) = 0.0;

    // Scaling applies only where some ptqfac differs from 1 by more than EPS and the tip code is
    // above 1 or negative. Springs 1, 3, 4 and 5 take ptqfac(1), and torsion takes ptqfac(2).
    if (cmn.IREV != 4) {
        bool scaled = false;
        for (int j = 1; j <= 3; ++j)
            if (std::abs(pile.ptqfac(j) - 1.0) > EPS) scaled = true;
        if (scaled && (itip > 1 || itip < 0)) {
            for (int j : {1, 3, 4, 5}) pile.tipspr(j) *= pile.ptqfac(1);
            pile.tipspr(2) *= itip > 1 ? pile.ptqfac(2) : pile.ptqfac(3);
            pile.tipspr(6) *= pile.ptqfac(2);
        }
    }

    // Local axes from the head to the last node.
    const int last = pile.nel() + 1;
    const double dX = pile.x(last) - pile.x(1);
    const double dY = pile.y(last) - pile.y(1);
    const double dZ = pile.z(last) - pile.z(1);
    const double L = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    const double EPSL = UnitScaled::Scaled(cmn, UnitScaled::Value::PileOfNoLength);
    // EPSL comes from UnitScaled, so the zero-length test follows the run's units.
    if (L <= EPSL) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
               "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,HHH=',i5,1p,e14.4,/,"
               "' Explanation     : Pile NP has zero length HHH              ',/,' Proposed action : Check "
               "correct pile numbering and modelling')",
               550, NP, L);
        EndRun(cmn, -1);
        return;
    }
    // H is the length projected on the X-Z plane. A pile pointing straight down (dX = dY = 0, dZ =
    // -10) gives H = 10, cz = -1, sx = 0, ch = 1 and sy = 0. A pile along Y (H <= EPSL) takes the
    // fixed branch instead, with sy = ±1 from the sign of dY.
    const double H = std::sqrt(dZ * dZ + dX * dX);
    double cz, sx, ch, sy;
    if (H > EPSL) {
        cz = dZ / H;
        sx = dX / H;
        ch = H / L;
        sy = -dY / L;
    } else {
        cz = 1.0;
        sx = 0.0;
        ch = 0.0;
        sy = dY < 0.0 ? 1.0 : -1.0;
    }
    const double rows[3][3] = {{cz, 0.0, -sx}, {sy * sx, ch, sy * cz}, {ch * sx, -sy, ch * cz}};
    for (int r = 1; r <= 3; ++r)
        for (int s = 1; s <= 3; ++s) {
            // pilax2 receives the rows as built and pilax their transpose.
            pile.pilax2(r, s) = rows[r - 1][s - 1];
            pile.pilax(s, r) = rows[r - 1][s - 1];
        }

    bool failed = false;
    // All three couplings are checked before EndRun is called, so one run reports every term at or
    // below EPS^5.
    for (int j = 1; j <= 3; ++j)
        if (pile.coupl(j) <= EPS5) {
            WriteTwice(cmn, cmn.NF14, cmn.NF16,
                   "(/,' **** SR/PILTIP  : An error condition was detected,',' ID =',i4,/,' NP,J,COUPL(J,NP)=',"
                   "2i5,1p,e14.4,/,' Explanation     : Pile NP, very low top/tip coupling term. ',/,' Proposed "
                   "action : Use limited pile lateral solution depth,',/,'                   or increase number "
                   "of pile elements')",
                   560, NP, j, pile.coupl(j));
            failed = true;
        }
    if (failed) EndRun(cmn, -1);
}
