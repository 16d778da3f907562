#include "tavrin/app/PileDataStorage.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/CurveCapacity.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/SoilDataReader.hpp"
#include "tavrin/results/IPile4USFOSWriter.hpp"
#include "tavrin/results/PileCapacityDataFile.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/PileTipCoupling.hpp"
#include "tavrin/solution/SoilSprings.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace {

const char* const kDirectory = Print::PileCapacityDataFile::kDirectory;

// The multi-line report of a failing tip or soil routine, then the end of the run.
void RoutineFailed(TavrinCommon& cmn, const std::vector<std::string>& routines) {
    const int status = cmn.IERR;
    ERRWRN(cmn, routines, std::string(80, ' '), std::string(60, ' '), {}, {}, 0, "", status);
    cmn.IERR = 1;
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
}

// The connection of pile p: its master, its element count and its tip code.
void CheckConnection(TavrinCommon& cmn, int p, bool tbln) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int ND = cmn.NELPIL[i];
    fem::common_write write(cmn);
    // Connection.
    if (!tbln) {
        if (ND == 0) {
            cmn.MASPIL[i] = p;
            ++cmn.NCONN;
        } else if (cmn.MASPIL[i] == 0) {
            ++cmn.NCONN;
        }
    } else if (ND == 0) {
        cmn.MASPIL[i] = p;
        cmn.ITIP[i] = 0;
    }
    // A negative master from "PILE.07" would leave the pile neither
    // independent nor tied: refused like one beyond NPH.
    if (cmn.MASPIL[i] > cmn.NPH || cmn.MASPIL[i] < 0) {
        ERRLIN(cmn, 420, 0, cmn.MASPIL[i], 0.0);
        ERRLINCAUSE(cmn, "CRNF12",
                    "Pile " + std::to_string(p) + " is tied to pile " + std::to_string(cmn.MASPIL[i]) +
                        ", which is not a pile",
                    "Correct the pile the pile is tied to");
    } else if (!tbln && cmn.MASPIL[i] != 0 && cmn.MASPIL[i] != p &&
               static_cast<std::size_t>(cmn.MASPIL[i]) <= cmn.NELPIL.size() &&
               cmn.NELPIL[static_cast<std::size_t>(cmn.MASPIL[i] - 1)] > 0) {
        // A tied pile of "PILE.07" hands its head to a dummy head, which the
        // analysis holds in place of the heads tied to it; a pile with
        // elements holds its own head only, and the loads of a pile tied to
        // it would be counted twice. (The interface-file route ties piles to
        // the dummy heads it makes.)
        ERRLIN(cmn, 420, 0, cmn.MASPIL[i], 0.0);
        ERRLINCAUSE(cmn, "CRNF12",
                    "Pile " + std::to_string(p) + " is tied to pile " + std::to_string(cmn.MASPIL[i]) +
                        ", which has elements:\na pile is tied to a dummy pile head only",
                    "Tie the pile to a dummy pile head");
    }
    if (ND > 450) {
        ERRLIN(cmn, 430, 0, ND, 0.0);
        ERRLINCAUSE(cmn, "CRNF12", "Pile " + std::to_string(p) + " has " + std::to_string(ND) +
                                       " elements; at most 450 are allowed",
                    "Use fewer elements on the pile");
    }
    if (cmn.ITIP[i] > 3 || cmn.ITIP[i] <= -(ND + 1)) {
        ERRLIN(cmn, 440, 0, cmn.ITIP[i], 0.0);
        // The number alone does not say what is wrong.
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(' PILE',i5,': THE TIP CODE',i12,' IS OUTSIDE THE RANGE',i6,' TO 3',/,"
                        "'  (0 FREE, 1 FIXED, 2 ELASTIC, 3 SPECIAL AXIAL TIP, -N LATERAL MODEL ENDING AT NODE N',/,"
                        "'  ABOVE THE TIP; THE PILE HAS',i5,' ELEMENTS)')"),
                p, cmn.ITIP[i], -ND, ND;
    }
    if (cmn.MASPIL[i] == p && ND != 0) {
        ERRLIN(cmn, 450, 0, ND, 0.0);
        ERRLINCAUSE(cmn, "CRNF12",
                    "Pile " + std::to_string(p) + " is tied to itself (a dummy pile head)\nbut has " +
                        std::to_string(ND) + " elements",
                    "Give a dummy pile head no elements, or tie\nthe pile to its dummy head");
    }
    // ID 460 cannot be reached today: a pile without elements was tied to
    // itself just above on both routes, and a negative element count is
    // refused when "PILE.07" is read (ID 290) or cannot arise from the
    // interface file (a count of found elements). The check stays as the
    // guard of that rule should either of those change.
    if (cmn.MASPIL[i] != 0 && cmn.MASPIL[i] != p && ND < 1) {
        ERRLIN(cmn, 460, 0, cmn.MASPIL[i], 0.0);
        ERRLINCAUSE(cmn, "CRNF12",
                    "Pile " + std::to_string(p) + " is tied to pile " + std::to_string(cmn.MASPIL[i]) +
                        " but has no elements",
                    "Give the tied pile its elements");
    }
    if (ND == 0) cmn.IDUMMY = 1;
}

// The element types, diameters, strains and lengths of pile p on the
// interface-file route.
void TakeElementData(TavrinCommon& cmn, int p, bool tbln) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int ND = cmn.NELPIL[i];
    // Element data of the interface-file route.
    if (tbln && ND > 0) {
        cmn.ELTYP[i].clear();
        cmn.DIAEL[i].clear();
        cmn.ELSTRN[i].clear();
        cmn.ELLEN[i].clear();
        for (int k = 1; k <= ND; ++k) {
            const int t = cmn.ITYPEL[k - 1][i];
            cmn.ELTYP[i].push_back(t);
            cmn.DIAEL[i].push_back(cmn.CRSEC[t - 1][0]);
            cmn.ELSTRN[i].push_back(cmn.CRSEC[t - 1][10]);
        }
        for (int k = 1; k <= ND; ++k) {
            const double dx = cmn.XNOD[i][k] - cmn.XNOD[i][k - 1];
            const double dy = cmn.YNOD[i][k] - cmn.YNOD[i][k - 1];
            const double dz = cmn.ZNOD[i][k] - cmn.ZNOD[i][k - 1];
            cmn.ELLEN[i].push_back(std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    }
}

void TakeDummyHeadValues(TavrinCommon& cmn, int p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    // Dummy pile head: its special node values into the axis matrices.
    cmn.PILCAP[i] = {};
    auto nv = [&](int kind, int c) {
        const auto& k = cmn.NODVAL[kind - 1];
        return k.size() > i && !k[i].empty() ? k[i][0][c - 1] : 0.0;
    };
    double values[18];
    for (int c = 1; c <= 6; ++c) values[c - 1] = nv(1, c);
    for (int c = 1; c <= 3; ++c) values[5 + c] = nv(3, c);
    for (int c = 4; c <= 6; ++c) values[5 + c] = nv(3, c);
    for (int c = 1; c <= 6; ++c) values[11 + c] = nv(2, c);
    for (int k = 0; k < 9; ++k) {
        cmn.PILAX[i][k] = values[k];
        cmn.PILAX2[i][k] = values[9 + k];
    }
}

// The soil layer of each node of pile p; false after a node below the last
// layer.
bool TakeNodeLayers(TavrinCommon& cmn, int p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int ND = cmn.NELPIL[i];
    fem::common_write write(cmn);
    bool stopped = false;
    // Soil layer of each node.
    for (int n = 1; n <= ND + 1 && !stopped; ++n) {
        const double z = cmn.ZNOD[i][n - 1];
        int layer = 0;
        for (int L = 1; L <= cmn.LAYER; ++L)
            if (z - cmn.ZBOTM[L - 1] < UnitScaled::Scaled(cmn, UnitScaled::Value::NodeOnLayerBottom)) {
                layer = L;
                break;
            }
        if (layer == 0) {
            const double bottom = cmn.LAYER > 0 ? cmn.ZBOTM[cmn.LAYER - 1] : 0.0;
            for (int unit : {cmn.NF14, cmn.NF16})
                write(unit,
                      "(/,' **** SR/CRNF12_TBLN : ERROR, PILE NODE BELOW LAST SOIL',' LAYER',/,' **** "
                      "PILE,NODE,Z-NODE,Z-LAYER = ',2i5,2a,/)"),
                    p, n, Common::Text(Common::SpacedFull(z, 10, 3)), Common::Text(Common::SpacedFull(bottom, 10, 3));
            cmn.IERR = 1;
            stopped = true;
            break;
        }
        cmn.LAYNOD[i][n - 1] = layer;
    }
    return !stopped;
}

void TakeNodeDiameters(TavrinCommon& cmn, int p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int ND = cmn.NELPIL[i];
    // p-y diameter index of each node.
    for (int n = 1; n <= ND + 1; ++n) {
        const double above = cmn.DIAEL[i][std::max(1, n - 1) - 1];
        const double below = cmn.DIAEL[i][std::min(ND, n) - 1];
        const double d = (above + below) / 2.0;
        int index = cmn.NUMDIA;
        if (cmn.NUMDIA > 1) {
            for (int k = 1; k <= cmn.NUMDIA - 1; ++k)
                if (d < (cmn.DIAPY[k - 1] + cmn.DIAPY[k]) / 2.0) {
                    index = k;
                    break;
                }
        }
        cmn.DIANOD[i][n - 1] = index;
    }
}

// Heads of tied piles (interface-file route with dummy piles).
void CheckTiedHeads(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    for (int m = 1; m <= cmn.NPH; ++m) {
        const int j = cmn.MASPIL[m - 1];
        if (j == 0 || j == m) continue;
        const double diff = cmn.ZNOD[m - 1][0] - cmn.ZNOD[j - 1][0];
        const int t = cmn.ITYPEL.empty() ? 0 : cmn.ITYPEL[0][m - 1];
        const double size = t > 0 ? cmn.CRSEC[t - 1][0] : 0.0;
        if (std::abs(diff) > cmn.TIETOL * size) {
            for (int unit : {cmn.NF14, cmn.NF16})
                write(unit, "(/,' ***** ERROR MESSAGE : ',3i8,1p,e12.3)"), 470, m, j, diff;
            ERRLINCAUSE(cmn, "CRNF12",
                        "The head of pile " + std::to_string(m) + " is further from the head of pile " +
                            std::to_string(j) + ",\nthe dummy head it is tied to, than the tie\ntolerance "
                            "allows (the level difference is the value)",
                        "Put the heads of tied piles at their dummy head");
            cmn.IERR = 1;
        }
    }
}

}  // namespace

void CRNF12(TavrinCommon& cmn) {
    const bool tbln = cmn.IFUSED(2) != 0;
    cmn.IDUMMY = 0;
    cmn.IERR = 0;
    {
        std::error_code ec;
        std::filesystem::create_directory(kDirectory, ec);
    }
    Print::DeletePileCapacityDataFiles(kDirectory);
    // The tables are written beside their names and put in place with the
    // other result files at a normal end of the run (the earlier ones were
    // set aside at its start).
    Print::ResultWriters& writers = Print::ResultWriters::Of(cmn);
    Print::PileCapacityDataFile table(kDirectory, Print::ResultWriters::BesideSuffix(),
                                      [&writers](const std::string& written, const std::string& file) {
                                          writers.AddCapacityTable(written, file);
                                      });
    table.SetUnits(cmn.LENFAC, cmn.FRCFAC);
    std::vector<std::string> routines = {"CRNF12_TBLN", ""};
    fem::common_write write(cmn);

    const std::size_t nph = static_cast<std::size_t>(cmn.NPH);
    for (auto* v : {&cmn.ELTYP}) v->resize(std::max(v->size(), nph));
    for (auto* v : {&cmn.DIAEL, &cmn.ELLEN, &cmn.ELSTRN}) v->resize(std::max(v->size(), nph));
    if (cmn.PRFLAB.size() < nph) cmn.PRFLAB.resize(nph);
    if (cmn.PILNAM.size() < nph) cmn.PILNAM.resize(nph);

    bool stopped = false;
    for (int p = 1; p <= cmn.NPH && !stopped; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        const int ND = cmn.NELPIL[i];

        CheckConnection(cmn, p, tbln);

        TakeElementData(cmn, p, tbln);
        PileSolution::SizePileLists(cmn);
        if (ND == 0) {
            TakeDummyHeadValues(cmn, p);
            continue;
        }

        // Soil profile of the pile.
        if (cmn.IREV != 4 && cmn.NUMPRF != 1 && cmn.PRFLAB[i] != cmn.CURPRF) SOILIN(cmn, p);
        cmn.PILSOL[i] = {cmn.ZSCRGEN, cmn.ESOL0, cmn.ESOL1, cmn.POSAVR};
        if (cmn.PRFNUM.size() < nph) cmn.PRFNUM.resize(nph, 1);
        cmn.PRFNUM[i] = std::max(1, cmn.CURPRFNUM);

        // Scour check.
        if (ScourAboveGeneralLevel(cmn, cmn.SCRPIL[i])) {
            for (int unit : {cmn.NF14, cmn.NF16})
                write(unit,
                      "(/,' **** SR/CRNF12  : An error condition was detected,',' ID =',i4,/,' "
                      "NP,SCRPIL(NP),ZSCRGEN=',i5,2a,/,' Explanation     : Pile NP has scour Z-level SCRPIL(NP)  "
                      "         ',/,'                   read by TAVRIN. Program VASKOL used a    ',/,'              "
                      "     general scour level of ZSCRGEN.          ',/,' Proposed action : Correct TAVRIN or "
                      "VASKOL input data file.')"),
                    470, p, Common::Text(Common::SpacedFull(cmn.SCRPIL[i], 9, 4)),
                    Common::Text(Common::SpacedFull(cmn.ZSCRGEN, 9, 4));
            cmn.IERR = 1;
            stopped = true;
            break;
        }

        if (!TakeNodeLayers(cmn, p)) {
            stopped = true;
            break;
        }

        TakeNodeDiameters(cmn, p);

        // Tip coupling and soil/gravity terms (piles with elements only).
        // A flag left by the connection checks is kept; only a failure of
        // the routines themselves counts here.
        const int before = cmn.IERR;
        cmn.IERR = 0;
        routines[1] = "PILTIP";
        PILTIP(cmn, p);
        if (cmn.IERR != 0) RoutineFailed(cmn, routines);
        routines[1] = "SOLGRV";
        SOLGRV(cmn, p);
        if (cmn.IERR != 0) RoutineFailed(cmn, routines);
        cmn.IERR = before;

        // Axial capacity and its table.
        const std::string name(cmn.PILNAM[i].elems, 72);
        if (!table.Open(name)) {
            const std::string file = table.FileName(name);
            write(cmn.NF16,
                  "(/,' **** SR/CRNF12  : Pile',i5,' writes the capacity table of an earlier pile:',/,"
                  "'                   ',a)"),
                p, fem::str_cref(file.data(), static_cast<int>(file.size()));
        }
        const double T = cmn.PTQFAC[i][1];
        const double Qf = cmn.PTQFAC[i][2];
        auto abc = [&](int kind, int node, int k) {
            return CapacityResistance(cmn, kind, cmn.LAYNOD[i][node - 1], cmn.DIANOD[i][node - 1], k);
        };
        // The tip's Q-z values of the pile's own soil profile, for the input
        // summary: the curves of the next pile's profile replace these.
        cmn.TIPQZ[i] = {abc(2, ND + 1, 1), abc(2, ND + 1, 2), abc(2, ND + 1, 3)};
        double W = 0.0, SFC = 0.0, SFT = 0.0, F = 0.0, E = 0.0;
        const PileSolution::Pile pile(cmn, p);
        for (int k = 1; k <= ND; ++k) {
            const double zk1 = cmn.ZNOD[i][k];
            W = W + cmn.ELLEN[i][k - 1] * cmn.ELLOAD[2][i][k - 1];
            const double a = pile.inSoil(k) ? 1.0 : 0.0;
            const double A = pile.inSoil(k + 1) ? cmn.PI * cmn.DIAEL[i][k - 1] * cmn.ELLEN[i][k - 1] : 0.0;
            SFC = SFC + (a * abc(1, k, 1) + abc(1, k + 1, 1)) / 2.0 * A * T;
            SFT = SFT + (a * abc(1, k, 3) + abc(1, k + 1, 3)) / 2.0 * A * T;
            if (zk1 - cmn.ZSCRGEN > 0.0) {
                const double D = cmn.DIAEL[i][k - 1];
                const double area = cmn.PI / 4.0 * D * D;
                F = area * abc(2, k + 1, 1) * Qf + SFC - W;
                E = std::abs(abc(2, k + 1, 3)) * area * Qf + std::abs(SFT) + W;
                table.WriteRow(zk1 - cmn.ZSCRGEN, std::max(F, 0.0), std::max(E, 0.0), F + W, E - W);
            }
        }
        table.CloseTable();
        const double Dt = cmn.DIAEL[i][ND - 1];
        auto& cap = cmn.PILCAP[i];
        cap = {W,
               SFC,
               std::abs(SFT),
               cmn.PI / 4.0 * Dt * Dt * abc(2, ND + 1, 1) * Qf,
               std::abs(abc(2, ND + 1, 3)) * cmn.PI / 4.0 * Dt * Dt * Qf,
               F,
               E};
        // A pile whose nodes above the tip are all out of the soil (Pile::inSoil:
        // none at least EPS below its scour level) has no capacity but its
        // weight, even where its tip node is in the soil.
        if (!pile.inSoil(ND))
            for (int k = 1; k < 7; ++k) cap[k] = 0.0;
        if (cmn.ITIP[i] == 1 || cmn.ITIP[i] == 2)
            for (int k = 3; k < 7; ++k) cap[k] = 0.0;

        // End factors and non-linear sections.
        for (int k = 1; k <= ND; ++k) {
            cmn.ENDFAC[i][k - 1] = {1.0, 1.0};
            const int t = cmn.ELTYP[i][k - 1];
            if (cmn.NYLDPT.size() >= std::size_t(t) && cmn.NYLDPT[t - 1] > 0) cmn.INONL = 1;
        }
    }

    if (!stopped && tbln && cmn.IDUMMY != 0) CheckTiedHeads(cmn);

    // End step.
    table.Close();
    if (tbln) {
        if (auto* model = Print::ResultWriters::USFWRITER(cmn)) model->WritePileSoilModel();
        cmn.NODXYZ.clear();
        cmn.NODMOD.clear();
        cmn.PILELM.clear();
    }
}
