#include "tavrin/input/SupportJoints.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "element_model/SuperElementModel.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace {

using Real3 = TavrinCommon::Real3;

// A coordinate of the joint report in the columns of f15.3 with a blank
// before it at every offset the input accepts (6.5e10 in mm fills f15.3).
std::string Coordinate(double v) { return Common::SpacedF(v, 15, 3); }

double Distance(const Real3& a, const Real3& b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

[[noreturn]] void EndRun(TavrinCommon& cmn) {
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
    throw std::logic_error("the end report returned");  // not reached: the end report ends the run
}

Real3 Head(const TavrinCommon& cmn, int pile) {
    const std::size_t i = static_cast<std::size_t>(pile - 1);
    if (pile < 1 || i >= cmn.XNOD.size() || cmn.XNOD[i].empty() || cmn.YNOD[i].empty() || cmn.ZNOD[i].empty()) {
        return Real3{};
    }
    return Real3{cmn.XNOD[i][0], cmn.YNOD[i][0], cmn.ZNOD[i][0]};
}

std::string Name(const TavrinCommon& cmn, int pile) {
    const std::size_t i = static_cast<std::size_t>(pile - 1);
    return pile >= 1 && i < cmn.PILNAM.size() ? std::string(cmn.PILNAM[i]) : std::string(72, ' ');
}

void Mismatch(TavrinCommon& cmn, int pile, const Real3& x, double tolerance) {
    PileHeadMismatch head;
    head.x = x[0];
    head.y = x[1];
    head.z = x[2];
    head.pile = Name(cmn, pile);
    head.tolerance = tolerance;
    head.routine = "ZERJAC_TBLN";
    HEDMIS(cmn, head);
}

void Both(TavrinCommon& cmn, const char* format) {
    fem::common_write write(cmn);
    write(cmn.NF14, format);
    write(cmn.NF16, format);
}


// The interface equations take the superelement's loads at the support
// joints only: a load of another node (a pile node of the superelement)
// would reach no pile head. The first such load ends the run, named.
void LoadsOffTheJoints(TavrinCommon& cmn, const Corvel::ElementModel::SuperElementModel::IMatrixElement& element) {
    const auto data = element.GetMatrixData();
    if (!data) return;
    for (const auto& key : data->GetLoadKeys()) {
        const int n = static_cast<int>(key.first);
        if (std::find(cmn.SUPNOD.begin(), cmn.SUPNOD.end(), n) != cmn.SUPNOD.end()) continue;
        const auto values = data->GetLoad(key);
        if (std::none_of(values.begin(), values.end(), [](double v) { return v != 0.0; })) continue;
        std::vector<std::string> items = {"NODE OF THE SUPERELEMENT:", "LOAD VECTOR:"};
        std::vector<int> numbers = {n, static_cast<int>(key.second)};
        for (std::size_t i = 0; i < cmn.NODMAP.size(); ++i)
            for (std::size_t s = 0; s < cmn.NODMAP[i].size(); ++s)
                if (cmn.NODMAP[i][s] == n) {
                    items.insert(items.end(), {"PILE:", "NODE OF THE PILE (1 THE HEAD):"});
                    numbers.insert(numbers.end(), {static_cast<int>(i) + 1, static_cast<int>(s) + 1});
                    i = cmn.NODMAP.size() - 1;
                    break;
                }
        ERRFAT(cmn, {"ZERJAC_TBLN"}, "LOADS ON A NODE OF THE SUPERELEMENT THAT IS NO SUPPORT JOINT",
               "NOT APPLIED: GIVE THEM ON THE STRUCTURE OR AS PILE LOADS.", items, numbers,
               static_cast<int>(items.size()), cmn.IFNAME(1, 5), 1);
        return;
    }
}
// The superelement of the matrix interface file and what the steps below
// share: its nodes in pile-group axes, the tolerance of coinciding joints and
// the piles a joint of "PILE.07" may belong to.
struct Superelement {
    std::shared_ptr<Corvel::ElementModel::SuperElementModel::IMatrixElement> element;
    int d = 0;  // its nodes
    std::vector<Real3> nodes;
    double exact = 0.0;
    std::vector<int> candidates;
};

// The first matrix element of the matrix interface file; none ends the run.
void FindMatrixElement(TavrinCommon& cmn, Superelement& s) {
    const auto provider = cmn.MIFMODEL ? cmn.MIFMODEL->GetElementProvider() : nullptr;
    const auto ids = provider ? provider->GetMatrixElementIds() : std::vector<std::uint64_t>();
    s.element = ids.empty() ? nullptr : provider->GetMatrixElement(ids.front());
    if (!s.element) {
        ERRFAT(cmn, {"ZERJAC_TBLN"}, "NO STIFFNESS MATRIX ELEMENT (TYPE 70) FOUND.",
               "WHEN READING FROM MATRIX INTERFACE FILE.", {"NO. OF 'GELMNT1' RECORDS (NREC):"}, {0}, 1,
               cmn.IFNAME(1, 5), 0);
        EndRun(cmn);
    }
}

// The piles without elements (DUMPIL), the first one named on both units.
void FindDummyPiles(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    cmn.NDUMMY = 0;
    cmn.DUMPIL.clear();
    for (int p = 1; p <= cmn.NPH; ++p) {
        if (cmn.NELPIL[static_cast<std::size_t>(p - 1)] != 0) continue;
        cmn.DUMPIL.push_back(p);
        if (++cmn.NDUMMY == 1) {
            const char* format =
                "(/,' AT LEAST ONE DUMMY PILE HEAD EXISTS (PILE NO.:',i5,'), THE PROGRAM THEREFORE',/,"
                "' ASSUMES THE SUPERSTRUCTURE TO',' BE CONNECTED TO DUMMY PILEHEADS.')";
            write(cmn.NF14, format), p;
            write(cmn.NF16, format), p;
        }
    }
}

// The superelement's node count against the pile and connection nodes of the
// pile input interface file; a difference ends the run.
void CheckNodeCount(TavrinCommon& cmn, int d) {
    if (cmn.NTOTND > 0 && d != cmn.NTOTND) {
        cmn.IERR = -cmn.NTOTND;
        ERRFAT(cmn, {"ZERJAC_TBLN"}, std::string("NO. OF NODES ON MATRIX INTERFACE FILE IS NOT EQUAL ") + "TO NO. OF",
               std::string("PILE NODES PLUS CONNECTION NODES IN STRUCT. ") + "FROM 'T-FILE'",
               {"NO. OF NODES ON 'M-FILE':", "PILE+CONN. NODES ON 'T-FILE':"}, {d, cmn.NTOTND}, 2, cmn.IFNAME(1, 5),
               cmn.IERR);
        EndRun(cmn);
    }
}

// The connection entries of the pile input interface file turned and moved
// like the superelement nodes, so that they compare.
void TurnConnections(TavrinCommon& cmn) {
    cmn.CONROT.clear();
    for (const auto& x : cmn.CONXYZ) cmn.CONROT.push_back(ToPileGroup(cmn, x));
}

// The piles a joint may belong to ("PILE.07"), in pile order: every pile but
// those tied to a dummy head, that is the dummy heads and the free heads
// beside them (the joints the pile data storage counted; a joint at a pile
// tied to another pile with elements is refused by CheckJoints).
std::vector<int> JointCandidates(const TavrinCommon& cmn) {
    std::vector<int> candidates;
    for (int p = 1; p <= cmn.NPH; ++p) {
        const int m = cmn.MASPIL[static_cast<std::size_t>(p - 1)];
        const bool toDummy = m != 0 && m != p && m >= 1 && m <= cmn.NPH && cmn.NELPIL[static_cast<std::size_t>(m - 1)] == 0;
        if (!toDummy) candidates.push_back(p);
    }
    return candidates;
}

// Each support joint matched to a pile head (CONPIL) and a superelement node
// (SUPNOD): the connection entries of the pile input interface file by their
// coordinates, the joints of "PILE.07" by the pile heads within 0.01 of the
// first p-y diameter. A joint without a match is reported (HEDMIS).
void MatchJoints(TavrinCommon& cmn, bool tbln, const Superelement& s) {
    const double byDiameter = static_cast<double>(0.01f) * (cmn.DIAPY.empty() ? 0.0 : cmn.DIAPY[0]);
    for (int k = 1; k <= cmn.NCONN; ++k) {
        const std::size_t j = static_cast<std::size_t>(k - 1);
        if (tbln) {
            const int candidate = cmn.NDUMMY > 0 && k <= cmn.NDUMMY ? cmn.DUMPIL[j] : k;
            bool matched = false;
            for (int n = 1; n <= s.d && !matched; ++n) {
                if (Distance(cmn.CONROT[j], s.nodes[static_cast<std::size_t>(n - 1)]) <= s.exact) {
                    cmn.CONPIL[j] = candidate;
                    cmn.SUPNOD[j] = n;
                    matched = true;
                }
            }
            if (!matched) Mismatch(cmn, candidate, cmn.CONROT[j], s.exact);
        } else {
            bool matched = false;
            int last = 0;
            if (k <= s.d) {
                for (const int r : s.candidates) {
                    last = r;
                    if (Distance(s.nodes[j], Head(cmn, r)) <= byDiameter) {
                        cmn.CONPIL[j] = r;
                        cmn.SUPNOD[j] = k;
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched) Mismatch(cmn, last, last > 0 ? Head(cmn, last) : Real3{}, byDiameter);
        }
    }
}

// The superelement node of joint k.
int JointNode(const TavrinCommon& cmn, bool tbln, int k) {
    return tbln ? cmn.SUPNOD[static_cast<std::size_t>(k - 1)] : k;
}

// The joint table on both units.
void PrintJoints(TavrinCommon& cmn, bool tbln) {
    fem::common_write write(cmn);
    for (int unit : {cmn.NF14, cmn.NF16}) {
        auto w = write(unit, "(/,' NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =',i5,/,' SUP.STRUCT NODE  PILE HEAD "
                             "NO.',/(8x,i4,5x,i7))");
        w, cmn.NCONN;
        for (int k = 1; k <= cmn.NCONN; ++k) w, JointNode(cmn, tbln, k), cmn.CONPIL[static_cast<std::size_t>(k - 1)];
    }
}

// The joints against the pile heads (IDs 310 to 340): a count of 1 to the
// number of heads, each joint at a pile head of the run that is tied to no
// other, every free head at a joint.
void CheckJoints(TavrinCommon& cmn) {
    const std::string routine = "ZERJAC_TBLN";
    if (cmn.NCONN < 1 || cmn.NCONN > cmn.NPH) {
        ERRLIN(cmn, 310, cmn.NCONN, cmn.NPH, 0.0);
        ERRLINCAUSE(cmn, routine,
                    std::to_string(cmn.NCONN) + " superstructure support joints for " + std::to_string(cmn.NPH) +
                        " pile heads:\nthere must be 1 to the number of pile heads",
                    "Check the support nodes of the superstructure\nand the pile heads of TAVRIN.INP");
    }
    std::vector<bool> joined(static_cast<std::size_t>(std::max(cmn.NPH, 0)), false);
    for (int k = 1; k <= cmn.NCONN; ++k) {
        const int q = cmn.CONPIL[static_cast<std::size_t>(k - 1)];
        if (q < 1 || q > cmn.NPH) {
            ERRLIN(cmn, 320, k, q, 0.0);
            ERRLINCAUSE(cmn, routine,
                        "Support joint " + std::to_string(k) + " names pile head " + std::to_string(q) +
                            ",\nwhich is not a pile head of the run",
                        "Check the support joints");
        }
        if (q >= 1 && q <= cmn.NPH) {
            joined[static_cast<std::size_t>(q - 1)] = true;
            const int m = cmn.MASPIL[static_cast<std::size_t>(q - 1)];
            if (m != 0 && m != q) {
                ERRLIN(cmn, 330, q, m, 0.0);
                ERRLINCAUSE(cmn, routine,
                            "Pile " + std::to_string(q) + " of a support joint is tied to pile " + std::to_string(m) +
                                ":\na tied pile carries no joint of its own",
                            "Connect the joint to the pile head the pile is tied to");
            }
        }
    }
    for (int p = 1; p <= cmn.NPH; ++p) {
        const int m = cmn.MASPIL[static_cast<std::size_t>(p - 1)];
        if ((m == 0 || m == p) && !joined[static_cast<std::size_t>(p - 1)]) {
            ERRLIN(cmn, 340, p, m, 0.0);
            ERRLINCAUSE(cmn, routine,
                        "Pile head " + std::to_string(p) +
                            " is at no support joint and not tied to\na pile head: the superstructure does not "
                            "hold it",
                        "Check that every pile head stands at a support\nnode of the superstructure");
        }
    }
}

// The joints' coordinates beside those of the pile heads, on both units, and
// the end of the run.
[[noreturn]] void ReportUnmatchedJoints(TavrinCommon& cmn, bool tbln, const Superelement& s) {
    fem::common_write write(cmn);
    Both(cmn, "(/,/,' **** AT LEAST ONE OF THE SUPERSTRUCTURE CONNECTION ','NODES DID NOT HAVE THE',/,6x,'SAME "
              "COORDINATES AS ANY OF THE (DUMMY) PILEHEADS IN ','TAVRIN.',/,/,6x,'TRANSFORMED HIGHEST LEVEL NODAL "
              "COORDINATES OF ','SUPERSTRUCTURE',/,6x,'CONNECTION NODES:',/)");
    // Each joint with its own coordinates.
    for (int k = 1; k <= cmn.NCONN; ++k) {
        const std::size_t j = static_cast<std::size_t>(k - 1);
        const Real3 x = tbln ? cmn.CONROT[j] : (k <= s.d ? s.nodes[j] : Real3{});
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(12x,i5,3a15)"), JointNode(cmn, tbln, k), Common::Text(Coordinate(x[0])),
                Common::Text(Coordinate(x[1])), Common::Text(Coordinate(x[2]));
    }
    Both(cmn, "(/,/,6x,'COORDINATES OF (DUMMY) PILEHEADS:',/)");
    for (int k = 1; k <= cmn.NCONN; ++k) {
        const std::size_t j = static_cast<std::size_t>(k - 1);
        const int pile = tbln ? (cmn.NDUMMY > 0 && k <= cmn.NDUMMY ? cmn.DUMPIL[j] : k)
                              : (j < s.candidates.size() ? s.candidates[j] : 0);
        const Real3 x = pile > 0 ? Head(cmn, pile) : Real3{};
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(12x,i5,3a15)"), pile, Common::Text(Coordinate(x[0])), Common::Text(Coordinate(x[1])),
                Common::Text(Coordinate(x[2]));
    }
    EndRun(cmn);
}

// Node correspondence of the piles of the pile input interface file
// (NODMAP): each pile node at the superelement node of its coordinates; a
// node without one is reported (HEDMIS).
void MapPileNodes(TavrinCommon& cmn, const Superelement& s) {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < cmn.PILCON.size() && i < cmn.NELPIL.size(); ++i) {
        longest = std::max(longest, static_cast<std::size_t>(cmn.NELPIL[i]) + 1);
    }
    cmn.NODMAP.assign(cmn.PILCON.size(), std::vector<int>(longest, 0));
    for (std::size_t i = 0; i < cmn.PILCON.size(); ++i) {
        const std::size_t nodes = static_cast<std::size_t>(cmn.NELPIL[i]) + 1;
        for (std::size_t m = 0; m < nodes && m < cmn.XNOD[i].size(); ++m) {
            const Real3 x{cmn.XNOD[i][m], cmn.YNOD[i][m], cmn.ZNOD[i][m]};
            bool matched = false;
            for (int n = 1; n <= s.d && !matched; ++n) {
                if (Distance(x, s.nodes[static_cast<std::size_t>(n - 1)]) <= s.exact) {
                    cmn.NODMAP[i][m] = n;
                    matched = true;
                }
            }
            if (!matched) Mismatch(cmn, static_cast<int>(i) + 1, x, s.exact);
        }
    }
}

// The pile node correspondence on the run log, then the joints.
void PrintNodeCorrespondence(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    {
        auto w = write(cmn.NF16, "(/,' PILE NODE CORRESPONDENCE TO THE ''M-FILE'' ','NODES (HIGHEST LEVEL IN "
                                 "STRUCT./PILE)',/,1x,'''M-FILE'' NODE NO.   PILE NO.   NODE NO. ON PILE',/(4x,i7,8x,"
                                 "i7,7x,i7))");
        for (std::size_t i = 0; i < cmn.PILCON.size(); ++i) {
            const std::size_t nodes = static_cast<std::size_t>(cmn.NELPIL[i]) + 1;
            for (std::size_t m = 0; m < nodes && m < cmn.NODMAP[i].size(); ++m) {
                w, cmn.NODMAP[i][m], static_cast<int>(i) + 1, static_cast<int>(m) + 1;
            }
        }
    }
    for (int k = 1; k <= cmn.NCONN; ++k) {
        write(cmn.NF16, "(4x,i7,8x,i7,7x,6x,'1')"), cmn.SUPNOD[static_cast<std::size_t>(k - 1)],
            cmn.CONPIL[static_cast<std::size_t>(k - 1)];
    }
}

}  // namespace

void ZERJAC_TBLN(TavrinCommon& cmn) {
    const bool tbln = cmn.IFUSED(2) != 0;
    const std::size_t nconn = static_cast<std::size_t>(std::max(cmn.NCONN, 0));
    cmn.CONPIL.resize(nconn, 0);
    cmn.SUPNOD.assign(nconn, 0);

    if (cmn.SCHUR) {
        // The joints are the connection entries themselves, each with the
        // pile the pile reader gave it.
        if (tbln) TurnConnections(cmn);
        return;
    }

    cmn.IERR = 0;
    Superelement s;
    FindMatrixElement(cmn, s);
    const auto elementNodes = s.element->GetNodes();
    s.d = static_cast<int>(elementNodes.size());
    FindDummyPiles(cmn);
    CheckNodeCount(cmn, s.d);
    const auto nodeManager = cmn.MIFMODEL->GetNodeManager();
    for (const auto n : elementNodes) s.nodes.push_back(ToPileGroup(cmn, nodeManager->GetNodeCoordinates(n)));
    if (tbln) TurnConnections(cmn);
    for (auto& c : cmn.CONPIL) c = 0;

    s.exact = UnitScaled::Scaled(cmn, UnitScaled::Value::CoincidingJoints);
    s.candidates = JointCandidates(cmn);
    MatchJoints(cmn, tbln, s);
    if (cmn.IERR >= 0) PrintJoints(cmn, tbln);
    if (cmn.IERR == 0) CheckJoints(cmn);
    if (cmn.IERR != 0) ReportUnmatchedJoints(cmn, tbln, s);

    MapPileNodes(cmn, s);
    if (cmn.IERR >= 0) PrintNodeCorrespondence(cmn);
    if (cmn.IERR == 0) LoadsOffTheJoints(cmn, *s.element);
    if (cmn.IERR == 0) return;
    EndRun(cmn);
}
