/*
 * Loads the piles of the pile input model (PILMODEL) into the common block. The identification
 * text and the nodes are read first: external numbers, model coordinates and pile-group
 * coordinates. Each pile concept then gets its name, its connection, and its ordered element and
 * node lines. Pile numbers come from the order of the pile concepts. Dummy pile heads are appended
 * after the concepts and keyed by their negative support value. PileModelQuery answers the
 * per-concept questions from the model interfaces, while PileReader keeps the common block and its
 * own dummy-head maps. Every refused input goes through ERRFAT or ERRWR1, then EndRun.
 */
#include "tavrin/input/PileDataFromInterfaceFile.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "common/FemRuntime.hpp"
#include "common/InterpolationAndText.hpp"
#include "element_model/SuperElementModel.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/PileDataLists.hpp"
#include "tavrin/frame/PileGroupAxes.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/input/CrossSectionTypesFromInterfaceFile.hpp"
#include "tavrin/input/GivenNodalValues.hpp"
#include "tavrin/input/SolverReduction.hpp"
#include "tavrin/input/SuperstructureIdentification.hpp"

namespace em = Corvel::ElementModel;

namespace {

// Only checked when a dummy head raises NPH, since the input NPH already bounds the pile concepts.
constexpr int kMaxPiles = 200;        // the limit of NPH
constexpr std::size_t kMaxName = 80;  // longest pile concept name accepted
// The largest magnitude of a node coordinate.
constexpr double kLargestCoordinate = 1.0e100;

}  // namespace

PileModelQuery::PileModelQuery(std::shared_ptr<em::Properties::INodePropertyLookUp> properties,
                               std::shared_ptr<em::Topology::IMeshData> mesh,
                               std::shared_ptr<em::SuperElementModel::IElementProvider> elements,
                               std::shared_ptr<em::StructureConcepts::IStructureConceptManager> concepts)
    : properties_(std::move(properties)),
      mesh_(std::move(mesh)),
      elements_(std::move(elements)),
      concepts_(std::move(concepts)) {}

bool PileModelQuery::IsDummyHead(const Concept& pile) { return pile.GetValue3() == 10 && pile.GetPileAttribute(); }

// Follows only first entries: the first id of list B names a concept, and the first of that
// concept's mesh members 1 is the head. Any missing link (empty list, id below 1, no concept, no
// members) gives 0.
std::uint64_t PileModelQuery::GetPileHeadNode(const Concept& pile) const {
    const auto listB = pile.GetIdListB();
    if (listB.empty() || listB.front() < 1) return 0;
    const auto head = concepts_->GetConcept(static_cast<std::uint64_t>(listB.front()));
    if (!head) return 0;
    const auto nodes = head->GetMeshMembers1();
    return nodes.empty() ? 0 : nodes.front();
}

// The tolerance is value 3 of the pipe section of the first beam of the first child concept, times
// factor_ (0.012). For example, a value 3 of 1.5 gives 0.018. Without any link in that chain the
// bare factor 0.012 is used.
double PileModelQuery::GetCoincidenceTolerance(const Concept& pile) const {
    const auto listA = pile.GetIdListA();
    if (listA.empty() || listA.front() < 1) return factor_;
    const auto child = concepts_->GetConcept(static_cast<std::uint64_t>(listA.front()));
    if (!child) return factor_;
    const auto members = child->GetMeshMembers2();
    if (members.empty()) return factor_;
    const auto beam = elements_->GetBeamElement(members.front());
    const auto pipe = beam ? PipeSectionOf(*beam) : nullptr;
    return pipe ? pipe->GetValue3() * factor_ : factor_;
}

// Dummy heads never search the mesh: a property 901 of 7 gives -7. A key of 0 gives 0, which the
// caller treats as not connected.
std::int64_t PileModelQuery::FindSupportNode(const Concept& pile) const {
    if (IsDummyHead(pile)) {
        const std::uint64_t key = pile.GetPileAttribute()->GetProperty901();
        // A key beyond the 32-bit range names no dummy head.
        if (key > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return 0;
        return -static_cast<std::int64_t>(key);
    }
    const std::uint64_t h = GetPileHeadNode(pile);
    if (h == 0) return 0;
    const auto head = mesh_->GetNodeCoordinates(h);
    const double tolerance = GetCoincidenceTolerance(pile);
    // Linear scan in ascending internal node number, so the lowest-numbered matching node wins.
    for (std::uint64_t i = 1; i <= mesh_->GetNumberOfNodes(); ++i) {
        if (i == h) continue;
        const auto codes = properties_->GetBoundaryCodes(i);
        if (codes.empty()) continue;
        bool fixed = true;
        // All codes must equal 4. Nodes with no codes at all were skipped above, so an empty list
        // never counts as fixed.
        for (auto c : codes) fixed = fixed && c == 4;
        if (!fixed) continue;
        const auto x = mesh_->GetNodeCoordinates(i);
        // The test is per axis (a box of half-width tolerance), not a distance.
        if (std::fabs(x[0] - head[0]) < tolerance && std::fabs(x[1] - head[1]) < tolerance &&
            std::fabs(x[2] - head[2]) < tolerance) {
            return static_cast<std::int64_t>(i);
        }
    }
    return 0;
}

// Walks the child concepts of list A in order, and within each child its mesh members 2. Nodes are
// sorted by the height function, largest first.
std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> PileModelQuery::CollectPileElements(
    const Concept& pile, const std::function<double(std::uint64_t)>& height) const {
    std::vector<std::int64_t> elements;
    // Nodes ordered by height, highest first; nodes of equal height are one
    // entry.
    std::map<double, std::int64_t, std::greater<double>> byLevel;
    for (const auto id : pile.GetIdListA()) {
        if (id < 1) continue;
        const auto child = concepts_->GetConcept(static_cast<std::uint64_t>(id));
        if (!child) continue;
        for (const auto e : child->GetMeshMembers2()) {
            // Ends this child's members at the first non-beam, not just skipping it; later
            // children are still read.
            if (!elements_->GetBeamElement(e)) break;
            elements.push_back(static_cast<std::int64_t>(e));
            for (const auto n : mesh_->GetElementNodes(e)) {
                // emplace keeps the first node at a height. A node shared by two elements is
                // therefore kept once, but a different node at an equal height is dropped. The
                // line check in PilePass then refuses the pile on the count.
                byLevel.emplace(height ? height(n) : mesh_->GetNodeCoordinates(n)[2], static_cast<std::int64_t>(n));
            }
        }
    }
    std::vector<std::int64_t> nodes;
    for (const auto& entry : byLevel) nodes.push_back(entry.second);
    return {nodes, elements};
}

// r = COS · (p − Δ), where row i of COS is values 3i to 3i+2. With COS the identity, Δ = (1, 0, 0)
// and p = (3, 2, 1), the result is (2, 2, 1). A nonzero NOTRAN skips the offset as well.
TavrinCommon::Real3 ToPileGroup(const TavrinCommon& cmn, const TavrinCommon::Real3& p) {
    if (cmn.NOTRAN != 0) return p;
    const double d[3] = {p[0] - cmn.DELTAX, p[1] - cmn.DELTAY, p[2] - cmn.DELTAZ};
    TavrinCommon::Real3 r{};
    // COS holds the cosines in input order: line i, value j at 3(i-1) + (j-1).
    const auto& c = cmn.COS.values;
    for (std::size_t i = 0; i < 3; ++i) r[i] = c[3 * i] * d[0] + c[3 * i + 1] * d[1] + c[3 * i + 2] * d[2];
    return r;
}

namespace {

class PileReader {
public:
    explicit PileReader(TavrinCommon& c) : cmn(c), write(c) {}

    // The order matters. Nodes must be in place (EXTNOD, NODMOD, NODXYZ) before any pile pass, and
    // all piles must be read before the dummy heads are joined and CONXYZ is built.
    void Read() {
        TavrinCommon& c = cmn;
        c.IERR = 0;
        const auto& model = *c.PILMODEL;
        // Kept for the element checks of PilePass, which have no model at hand.
        mesh_ = model.GetMeshData();
        Identification(model);
        Nodes(model);
        // Taken from a float literal, so TIETOL carries float rounding rather than the exact
        // double 0.012.
        c.TIETOL = static_cast<double>(0.012f);
        c.NCONN = 0;
        c.NDUMMY = 0;
        c.CONNOD.clear();
        c.CONPIL.clear();
        c.DUMPIL.clear();
        c.PILCON.clear();
        c.PILELM.clear();
        c.PILNOD.clear();
        c.PILHED.clear();
        // Captured before dummy heads raise c.NPH, so both pile-count checks compare against the
        // input value.
        const int inputPiles = c.NPH;
        PileModelQuery query(model.GetNodePropertyLookUp(), model.GetMeshData(), model.GetElementProvider(),
                             model.GetStructureConceptManager());
        int p = 0;
        // Concept type 6 marks a pile. p counts only those, so pile numbers follow the concept
        // manager's order.
        for (const auto& pile : model.GetStructureConceptManager()->GetConcepts()) {
            if (!pile || pile->GetConceptType() != 6) continue;
            ++p;
            // Checked before PilePass, whose lists are sized to NPH and indexed by p − 1.
            if (p > inputPiles) TooManyPiles(inputPiles);
            PilePass(query, pile, p);
        }
        const int concepts = p;
        // NPH counts the pile concepts; the dummy heads are numbered after
        // them. Fewer concepts would leave piles of no elements at the origin
        // between the last concept and the dummy heads.
        if (concepts < inputPiles) FewerPiles(inputPiles, concepts);
        // Only with SCHUR is a dummy head's connection node moved from the pile head to the
        // coincident structure node.
        if (c.SCHUR) ConnectDummyHeadsToTheStructure(query);
        c.CONXYZ.clear();
        // Built after the dummy heads are joined, so it uses the final CONNOD. It uses model
        // coordinates, not pile-group ones.
        for (int k = 1; k <= c.NCONN; ++k) c.CONXYZ.push_back(c.NODMOD[static_cast<std::size_t>(c.CONNOD[k - 1] - 1)]);
        c.NTOTND = c.NCONN;
        // Counts one node per connection plus elements + 1 per pile concept; dummy heads add only
        // their connection. For example, 2 connections and piles of 3 and 4 elements give 2 + 4 +
        // 5 = 11.
        for (int q = 1; q <= concepts; ++q) c.NTOTND += c.NELPIL[static_cast<std::size_t>(q - 1)] + 1;

        CrossSectionKeys keys;
        StartCrossSectionTypes(c, keys);
        // Runs only over the real piles (q up to the number of concepts), never over the dummy
        // heads numbered after them.
        for (int q = 1; q <= concepts; ++q) {
            const std::size_t i = static_cast<std::size_t>(q - 1);
            if (!CrossSectionTypesOfPile(c, q, keys)) EndRun();
            const auto attribute = c.PILCON[i]->GetPileAttribute();
            // A pile without an attribute gets ITIP 0.
            c.ITIP[i] = attribute ? attribute->GetProperty900() : 0;
            STFRCDIS(c, q, c.NELPIL[i]);
        }

        const auto library = model.GetCardLibrary();
        // A negative NUMVEC gives an empty list.
        c.VECNAM.resize(static_cast<std::size_t>(std::max(c.NUMVEC, 0)));
        for (int v = 1; v <= c.NUMVEC; ++v) {
            c.LVEC = v;
            // LVEC is set before the lookup. The name is the first line of TDLOAD card v, trimmed.
            // With no card, or with IERR set, it falls back to "LC" and the number, e.g. "LC3" for
            // v = 3.
            const auto lines = library->GetTextCard("TDLOAD", static_cast<std::uint64_t>(v));
            c.VECNAM[static_cast<std::size_t>(v - 1)] =
                lines.empty() || c.IERR != 0 ? "LC" + std::to_string(v) : Common::Trim(lines.front(), " \t");
        }

        if (c.SCHUR) {
            const std::string failure = RunMurlenReduction(c);
            if (!failure.empty()) {
                ERRFAT(c, {"PILEIN_TBLN"}, failure, "WHEN READING FROM PILE INPUT INTERFACE FILE.", {}, {}, 0,
                       c.IFNAME(2, 5), c.IERR);
                EndRun();
            }
            const SolverPileNodeFault fault = SolverPileNodes(c);
            if (!fault.text.empty()) {
                std::vector<std::string> items = {"PILE:", "NODE OF THE PILE (1 THE HEAD):"};
                std::vector<int> values = {fault.pile, fault.node};
                // The load vector is reported only when positive, so the item count passed is 2 or
                // 3.
                if (fault.vector > 0) {
                    items.push_back("LOAD VECTOR:");
                    values.push_back(fault.vector);
                }
                ERRFAT(c, {"PILEIN_TBLN"}, fault.text, fault.advice, items, values, static_cast<int>(items.size()),
                       c.IFNAME(2, 5), 1);
                EndRun();
            }
        }
    }

private:
    // PRGLOG with −1 writes the end report. The throw only keeps the [[noreturn]] promise should
    // that call return.
    [[noreturn]] void EndRun() {
        PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
        throw std::logic_error("the end report returned");  // not reached: the end report ends the run
    }

    // IdentificationFromCards returns 1 for a missing IDENT record and 2 for a missing first DATE.
    // The text is then split into five 16-character PILID parts and echoed whole, as 80
    // characters, to NF14 and NF16.
    void Identification(const em::SuperElementModel::ISuperElementModel& model) {
        TavrinCommon& c = cmn;
        std::string text;
        const int missing = IdentificationFromCards(*model.GetCardLibrary(), text);
        if (missing == 1) {
            ERRFAT(c, {"PILEIN_TBLN"}, "'IDENT' RECORD NOT FOUND.", "WHEN READING FROM PILE INPUT INTERFACE FILE.", {},
                   {}, 0, c.IFNAME(2, 5), c.IERR);
            EndRun();
        }
        if (missing == 2) {
            ERRFAT(c, {"PILEIN_TBLN"}, "FIRST 'DATE' AND PROGR. INFORM. NOT FOUND.",
                   "WHEN READING FROM PILE INPUT INTERFACE FILE.", {"DATE RECORD NO.:"}, {1}, 1, c.IFNAME(2, 5),
                   c.IERR);
            EndRun();
        }
        for (int k = 1; k <= 5; ++k) c.PILID(k) = fem::str_cref(text.data() + 16 * (k - 1), 16);
        const fem::str_cref id(text.data(), 80);
        write(c.NF14, "(/,' PILE DATA FILE USED : ',/,1x,a80)"), id;
        write(c.NF16, "(/,' PILE DATA FILE USED : ',/,1x,a80)"), id;
    }

    // Internal node n is stored at index n − 1 in EXTNOD, NODMOD and NODXYZ. The raw coordinates
    // are checked, then the offsets, and only then are the coordinates transformed and checked
    // again.
    void Nodes(const em::SuperElementModel::ISuperElementModel& model) {
        TavrinCommon& c = cmn;
        const auto mesh = model.GetMeshData();
        const auto nodes = model.GetNodeManager();
        const std::uint64_t count = mesh->GetNumberOfNodes();
        c.EXTNOD.clear();
        c.NODMOD.clear();
        c.NODXYZ.clear();
        for (std::uint64_t n = 1; n <= count; ++n) {
            const std::uint64_t external = nodes->GetExternalNodeId(n);
            // External numbers are kept as int, so larger ones are refused rather than truncated.
            if (external > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                ERRFAT(c, {"PILEIN_TBLN"}, "EXTERNAL NODE NUMBER TOO LARGE.",
                       "WHEN READING FROM PILE INPUT INTERFACE FILE.", {"INTERNAL NODE NO.:"},
                       {static_cast<int>(std::min<std::uint64_t>(n, std::numeric_limits<int>::max()))}, 1,
                       c.IFNAME(2, 5), c.IERR);
                EndRun();
            }
            c.EXTNOD.push_back(static_cast<int>(external));
            c.NODMOD.push_back(mesh->GetNodeCoordinates(n));
            CheckCoordinates(n, c.NODMOD.back(), false);
        }
        CheckOffsets();
        for (std::size_t n = 1; n <= c.NODMOD.size(); ++n) {
            c.NODXYZ.push_back(ToPileGroup(c, c.NODMOD[n - 1]));
            CheckCoordinates(n, c.NODXYZ.back(), true);
        }
    }

    // A node coordinate must be finite and at most kLargestCoordinate in
    // magnitude, in the file and in the pile-group axes: element lengths and
    // distances are sums of squares of their differences.
    void CheckCoordinates(std::uint64_t n, const TavrinCommon::Real3& x, bool pileGroup) {
        TavrinCommon& c = cmn;
        for (int k = 1; k <= 3; ++k) {
            const double v = x[static_cast<std::size_t>(k - 1)];
            // Written as "<= passes" so that a NaN, which compares false, fails along with
            // infinities.
            if (std::fabs(v) <= kLargestCoordinate) continue;
            // Clamped only for the report, whose values are int.
            const int internal = static_cast<int>(std::min<std::uint64_t>(n, std::numeric_limits<int>::max()));
            c.IERR = -1;
            ERRFAT(c, {"PILEIN_TBLN"},
                   pileGroup ? "NODE COORDINATE IN THE PILE-GROUP AXES BEYOND 1.0E+100."
                             : "NODE COORDINATE NOT FINITE OR BEYOND 1.0E+100.",
                   "WHEN READING FROM PILE INPUT INTERFACE FILE.",
                   {"INTERNAL NODE NO.:", "EXTERNAL NODE NO.:", "COORDINATE (1 X, 2 Y, 3 Z):"},
                   {internal, c.EXTNOD[static_cast<std::size_t>(n - 1)], k}, 3, c.IFNAME(2, 5), c.IERR);
            for (int unit : {c.NF14, c.NF16}) write(unit, "(19x,'COORDINATE VALUE:',1p,e16.6)"), v;
            EndRun();
        }
    }

    // The offsets of the position section are taken from the node
    // coordinates: the differences of the node positions must survive it.
    void CheckOffsets() {
        TavrinCommon& c = cmn;
        const double extent = PileGroupAxes::Extent(c.NODMOD);
        // k is 1, 2 or 3 for the offending offset (DELTAX, DELTAY, DELTAZ) and indexes offsets[k −
        // 1]; 0 means all fit.
        const int k = PileGroupAxes::OffsetBeyondExtent(c, extent);
        if (k == 0) return;
        const double offsets[3] = {c.DELTAX, c.DELTAY, c.DELTAZ};
        c.IERR = -1;
        ERRFAT(c, {"PILEIN_TBLN"}, "POSITION OFFSET MORE THAN 1.0E+06 TIMES THE EXTENT OF THE NODES.",
               "THE NODE POSITIONS WOULD LOSE THEIR DIFFERENCES.", {"OFFSET (1 DELTAX, 2 DELTAY, 3 DELTAZ):"}, {k}, 1,
               c.IFNAME(2, 5), c.IERR);
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(19x,'OFFSET VALUE:',1p,e16.6,/,19x,'EXTENT OF THE NODES:',e16.6)"), offsets[k - 1], extent;
        EndRun();
    }

    void TooManyPiles(int inputPiles) {
        cmn.IERR = -1;
        ERRWR1(cmn, {"PILEIN_TBLN"}, "The interface file holds more pile concepts than the",
               "number of piles NPH of the input.", {"NUMBER OF PILES (NPH):"}, {inputPiles}, 1, cmn.IERR);
        EndRun();
    }

    // The first pile tied to a dummy head, in the order of the pile
    // concepts, is the one whose head the dummy head stands at.
    [[noreturn]] void DummyHeadOffTheStructure(std::size_t entry, std::int64_t headNode) {
        TavrinCommon& c = cmn;
        const int q = c.CONPIL[entry];
        int first = 0;
        // Stops at the lowest pile number whose MASPIL is q. It searches only the pile concepts,
        // as PILCON holds no dummy heads.
        for (int p = 1; p <= static_cast<int>(c.PILCON.size()) && first == 0; ++p)
            if (c.MASPIL[static_cast<std::size_t>(p - 1)] == q) first = p;
        c.IERR = -1;
        ERRWR1(c, {"PILEIN_TBLN"}, "No node of the structure at the dummy head of this pile:",
               "the dummy head stands at the head of its first tied pile.",
               {"PILE NUMBER:", "DUMMY PILE HEAD (PILE NO.):", "EXTERNAL NODE NO. OF THE HEAD:"},
               {first, q, External(headNode)}, 3, c.IERR);
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(' THE FIRST PILE TIED TO A DUMMY HEAD MUST HAVE ITS HEAD AT THE NODE OF THE STRUCTURE',/,"
                        "' (WITHIN 0.012 X ITS PIPE DIAMETER) THAT THE TIED PILES HANG FROM; THE OTHER TIED',/,"
                        "' PILES MAY STAND OFF IT.')");
        EndRun();
    }

    [[noreturn]] void FewerPiles(int inputPiles, int concepts) {
        cmn.IERR = -1;
        ERRWR1(cmn, {"PILEIN_TBLN"}, "The interface file holds fewer pile concepts than the",
               "number of piles NPH (which counts no dummy pile head).",
               {"NUMBER OF PILES (NPH):", "PILE CONCEPTS IN THE FILE:"}, {inputPiles, concepts}, 2, cmn.IERR);
        EndRun();
    }

    // Every per-pile list holds at least NPH entries.
    void SizePileLists() {
        // Called before every pile and after every NPH increase. The three lists only grow, so
        // entries already filled for earlier piles stay.
        TavrinCommon& c = cmn;
        GrowPileDataLists(c);
        const std::size_t n = static_cast<std::size_t>(c.NPH);
        if (c.PILELM.size() < n) c.PILELM.resize(n);
        if (c.PILNOD.size() < n) c.PILNOD.resize(n);
        if (c.PILHED.size() < n) c.PILHED.resize(n);
    }

    [[noreturn]] void NotConnected(int p) {
        cmn.IERR = -1;
        ERRWR1(cmn, {"PILEIN_TBLN"}, std::string("This pile is not connected to any node in the ") + "structure.",
               " ", {"PILE NUMBER:"}, {p}, 1, cmn.IERR);
        EndRun();
    }

    void MixedConnection(int p, int externalNode) {
        // Uses −2, unlike the other refusals here, which set −1.
        cmn.IERR = -2;
        ERRWR1(cmn, {"PILEIN_TBLN"}, std::string("The structure cannot be connected to both dummy ") + "piles",
               "and normal piles at the same time.", {"PILE NUMBER:", "EXTERNAL NODE NO.:"}, {p, externalNode}, 2,
               cmn.IERR);
        EndRun();
    }

    // Gives 0 for any number outside 1..EXTNOD size, including negative dummy keys.
    int External(std::int64_t internal) const {
        return internal >= 1 && static_cast<std::size_t>(internal) <= cmn.EXTNOD.size()
                   ? cmn.EXTNOD[static_cast<std::size_t>(internal - 1)]
                   : 0;
    }

    // Positions are in pile-group axes, in the order of the node list. Every NODVAL kind gets one
    // default value per node; a dummy head gets a single node, its head.
    void SetPosition(std::size_t i, const std::vector<std::int64_t>& nodes) {
        TavrinCommon& c = cmn;
        c.XNOD[i].clear();
        c.YNOD[i].clear();
        c.ZNOD[i].clear();
        for (const auto n : nodes) {
            const auto& x = c.NODXYZ[static_cast<std::size_t>(n - 1)];
            c.XNOD[i].push_back(x[0]);
            c.YNOD[i].push_back(x[1]);
            c.ZNOD[i].push_back(x[2]);
        }
        for (auto& kind : c.NODVAL) kind[i].assign(nodes.size(), {});
    }

    void PilePass(const PileModelQuery& query,
                  const std::shared_ptr<em::StructureConcepts::IStructureConcept>& pile, int p) {
        TavrinCommon& c = cmn;
        SizePileLists();
        const std::size_t i = static_cast<std::size_t>(p - 1);
        // Index p − 1 holds because PILCON is cleared in Read and piles are pushed in order, while
        // dummy heads never enter it.
        c.PILCON.push_back(pile);
        std::string name = Common::Trim(pile->GetName(), " \t");
        if (name.size() > kMaxName) {
            c.IERR = -1;
            ERRWR1(c, {"PILEIN_TBLN"}, "The name of this pile is longer than 80 characters.", " ",
                   {"PILE NUMBER:"}, {p}, 1, c.IERR);
            EndRun();
        }
        // An empty name becomes, for example, "Pile3" for pile 3.
        if (name.empty()) name = "Pile" + std::to_string(p);
        c.PILNAM[i] = Common::Padded(name, 72).c_str();

        // A positive value is a normal support node, a negative one a dummy key, and 0 means none.
        const std::int64_t k = query.FindSupportNode(*pile);
        if (k == 0) NotConnected(p);
        if (k > 0) {
            if (c.NDUMMY > 0) MixedConnection(p, External(k));
            c.CONNOD.push_back(k);
            c.CONPIL.push_back(p);
            ++c.NCONN;
            c.MASPIL[i] = 0;
        } else {
            // Dummy and normal connections are refused in either order.
            if (c.NCONN > c.NDUMMY) MixedConnection(p, External(c.CONNOD.front()));
            // Piles with the same key share one dummy head, and MASPIL records its pile number. A
            // new key creates pile NPH + 1, beyond the concepts.
            const auto known = dummyKeys_.find(k);
            if (known != dummyKeys_.end()) {
                c.MASPIL[i] = known->second;
            } else {
                if (c.NPH + 1 > kMaxPiles) TooManyPiles(c.NPH);
                const int q = ++c.NPH;
                SizePileLists();
                const std::size_t d = static_cast<std::size_t>(q - 1);
                ++c.NDUMMY;
                c.NELPIL[d] = 0;
                // A name of its own in the listings (the list entry is empty).
                c.PILNAM[d] = Common::Padded("Dummy head " + std::to_string(q), 72).c_str();
                c.DUMPIL.push_back(q);
                // The dummy head stands at the head of the first pile tied to
                // it, and that head node is its connection node.
                const std::uint64_t head = query.GetPileHeadNode(*pile);
                // The head must be a known node, since its position and its connection index
                // NODXYZ and NODMOD.
                if (head < 1 || head > c.NODXYZ.size()) NotConnected(p);
                c.CONNOD.push_back(static_cast<std::int64_t>(head));
                c.CONPIL.push_back(q);
                ++c.NCONN;
                dummyKeys_[k] = q;
                // The first pile with this key is the one whose head, and later whose tolerance,
                // places the dummy head.
                dummyHeads_.push_back({c.CONNOD.size() - 1, pile});
                c.MASPIL[i] = q;
                SetPosition(d, {static_cast<std::int64_t>(head)});
                // Announced once, on the first dummy head only.
                if (c.NDUMMY == 1) {
                    const char* format =
                        "(/,' AT LEAST ONE ''DUMMY PILE HEAD'' EXISTS (PILE NO.:',i5,'), THE PROGRAM THEREFORE',/,"
                        "' ASSUMES THE SUPERSTRUCTURE TO',' BE CONNECTED TO DUMMY PILEHEADS.')";
                    write(c.NF14, format), q;
                    write(c.NF16, format), q;
                }
            }
        }

        // The pile's nodes run from its head, the node its concept names,
        // whichever way the model's own z axis points: by their distance
        // from the head node, nearest first.
        const std::uint64_t headNode = query.GetPileHeadNode(*pile);
        std::function<double(std::uint64_t)> height;
        if (headNode >= 1 && headNode <= c.NODMOD.size()) {
            const auto h = c.NODMOD[static_cast<std::size_t>(headNode - 1)];
            // c is captured by reference and h by copy; the function is used only inside the
            // CollectPileElements call below. Heights are minus the distance, so the descending
            // map puts the head first. A head at distance 0 and nodes at 5 and 10 give keys 0, −5
            // and −10, in that order. Without a valid head node, the model z is used.
            height = [&c, h](std::uint64_t n) {
                if (n < 1 || n > c.NODMOD.size()) return 0.0;
                const auto& x = c.NODMOD[static_cast<std::size_t>(n - 1)];
                return -std::sqrt((x[0] - h[0]) * (x[0] - h[0]) + (x[1] - h[1]) * (x[1] - h[1]) +
                                  (x[2] - h[2]) * (x[2] - h[2]));
            };
        }
        auto [nodes, elements] = query.CollectPileElements(*pile, height);
        // Both refusals run before anything is stored for this pile.
        RefuseUnknownNodes(p, elements);
        RefuseElementsOffTheLine(p, elements);
        c.PILELM[i] = elements;
        c.PILNOD[i] = nodes;
        c.PILHED[i] = static_cast<std::int64_t>(query.GetPileHeadNode(*pile));
        c.NELPIL[i] = static_cast<int>(elements.size());
        // The node list must close the elements: one node more than elements.
        bool known = true;
        for (const auto n : nodes) known = known && n >= 1 && static_cast<std::size_t>(n) <= c.NODXYZ.size();
        // ... and each two neighbouring nodes of the line are the ends of one
        // of its elements.
        std::set<std::pair<std::int64_t, std::int64_t>> ends;
        for (const auto e : elements) {
            const auto n = mesh_->GetElementNodes(static_cast<std::uint64_t>(e));
            if (n.size() == 2)
                ends.insert(std::minmax(static_cast<std::int64_t>(n[0]), static_cast<std::int64_t>(n[1])));
        }
        // Pairs are compared unordered through minmax. For example, nodes [7, 8, 9] with elements
        // (7, 8) and (9, 8) pass.
        for (std::size_t k = 1; known && k < nodes.size(); ++k) known = ends.count(std::minmax(nodes[k - 1], nodes[k])) != 0;
        // The count test also catches nodes lost at equal heights, and branching lines.
        if (!known || nodes.size() != elements.size() + 1) {
            c.IERR = -1;
            ERRWR1(c, {"PILEIN_TBLN"}, "The elements of this pile do not form one line of nodes,",
                   "one node more than elements.", {"PILE NUMBER:"}, {p}, 1, c.IERR);
            EndRun();
        }
        SetPosition(i, nodes);
        // Per-element lists sized to the element count, zeroed for later filling.
        c.DIAEL[i].assign(elements.size(), 0.0);
        c.ELLEN[i].assign(elements.size(), 0.0);
        c.ELTYP[i].assign(elements.size(), 0);
        c.ELSTRN[i].assign(elements.size(), 0.0);
    }

    // An element node that no GNODE card gives would stand at (0, 0, 0) and
    // could drop out of the node line unseen: the element is refused.
    void RefuseUnknownNodes(int p, const std::vector<std::int64_t>& elements) {
        const std::uint64_t count = mesh_->GetNumberOfNodes();
        const auto shown = [](std::uint64_t n) {
            return static_cast<int>(std::min<std::uint64_t>(n, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
        };
        for (const auto e : elements) {
            for (const std::uint64_t n : mesh_->GetElementNodes(static_cast<std::uint64_t>(e))) {
                // Valid internal numbers are 1 to the node count.
                if (n >= 1 && n <= count) continue;
                cmn.IERR = -1;
                ERRWR1(cmn, {"PILEIN_TBLN"}, "An element of this pile names a node that does not exist.",
                       "(no GNODE card of that internal node number)",
                       {"PILE NUMBER:", "INTERNAL ELEMENT NO.:", "INTERNAL NODE NO.:"},
                       {p, shown(static_cast<std::uint64_t>(e)), shown(n)}, 3, cmn.IERR);
                EndRun();
            }
        }
    }

    // A pile element is a beam between two nodes of its own pile: an end
    // node of 0 or below (which ends the element's node list), the element's
    // own first node at its other end (no length), or a node of another
    // pile's line would leave its pile no line of nodes, or join two piles
    // unseen.
    void RefuseElementsOffTheLine(int p, const std::vector<std::int64_t>& elements) {
        const auto shown = [](std::uint64_t n) {
            return static_cast<int>(std::min<std::uint64_t>(n, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
        };
        for (const auto e : elements) {
            const auto nodes = mesh_->GetElementNodes(static_cast<std::uint64_t>(e));
            const int element = shown(static_cast<std::uint64_t>(e));
            if (nodes.size() != 2) {
                cmn.IERR = -1;
                ERRWR1(cmn, {"PILEIN_TBLN"}, "An element of this pile does not have two nodes.",
                       "(an end node of 0 or below ends the element's node list)",
                       {"PILE NUMBER:", "INTERNAL ELEMENT NO.:", "NUMBER OF NODES:"},
                       {p, element, shown(nodes.size())}, 3, cmn.IERR);
                EndRun();
            }
            if (nodes[0] == nodes[1]) {
                cmn.IERR = -1;
                ERRWR1(cmn, {"PILEIN_TBLN"}, "An element of this pile has one node at both ends.",
                       "(an element of no length)", {"PILE NUMBER:", "INTERNAL ELEMENT NO.:", "INTERNAL NODE NO.:"},
                       {p, element, shown(nodes[0])}, 3, cmn.IERR);
                EndRun();
            }
            // Only earlier piles are compared, because later ones have no PILNOD yet. An overlap
            // with a later pile is found when that pile is read.
            for (int q = 1; q < p; ++q) {
                const auto& other = cmn.PILNOD[static_cast<std::size_t>(q - 1)];
                for (const auto n : nodes) {
                    if (std::find(other.begin(), other.end(), static_cast<std::int64_t>(n)) == other.end()) continue;
                    cmn.IERR = -1;
                    ERRWR1(cmn, {"PILEIN_TBLN"}, "An element of this pile names a node of another pile.",
                           "(the piles would not be one line of nodes each)",
                           {"PILE NUMBER:", "INTERNAL ELEMENT NO.:", "INTERNAL NODE NO.:", "OTHER PILE NUMBER:"},
                           {p, element, shown(n), q}, 4, cmn.IERR);
                    EndRun();
                }
            }
        }
    }

    // The solver holds the structure, not the pile heads: a dummy head is
    // connected at the node of the structure that stands at its head (the
    // first node of no pile whose coordinates differ from the head's by less
    // than the pile's coincidence tolerance in x, in y and in z), as the
    // matrix interface file joins it at the superelement node of that place.
    // Without such a node the head node stays the connection node.
    void ConnectDummyHeadsToTheStructure(const PileModelQuery& query) {
        TavrinCommon& c = cmn;
        std::set<std::int64_t> pileNodes;
        // Dummy-head indices have empty PILNOD entries, so only real pile nodes are excluded.
        for (const auto& nodes : c.PILNOD) pileNodes.insert(nodes.begin(), nodes.end());
        for (const auto& [entry, pile] : dummyHeads_) {
            const std::int64_t headNode = c.CONNOD[entry];
            const auto& head = c.NODMOD[static_cast<std::size_t>(headNode - 1)];
            const double tolerance = query.GetCoincidenceTolerance(*pile);
            bool joined = false;
            // The lowest-numbered node within the first tied pile's tolerance, per axis, wins.
            for (std::size_t n = 1; n <= c.NODMOD.size() && !joined; ++n) {
                if (pileNodes.count(static_cast<std::int64_t>(n)) != 0) continue;
                const auto& x = c.NODMOD[n - 1];
                if (std::fabs(x[0] - head[0]) < tolerance && std::fabs(x[1] - head[1]) < tolerance &&
                    std::fabs(x[2] - head[2]) < tolerance) {
                    c.CONNOD[entry] = static_cast<std::int64_t>(n);
                    joined = true;
                }
            }
            // The solver holds no stiffness or load at a pile's own head
            // node: without a structure node there, the dummy head would not
            // be joined to the superstructure.
            if (!joined) DummyHeadOffTheStructure(entry, headNode);
        }
    }

    TavrinCommon& cmn;
    // Writer bound to the common block's units (NF14, NF16).
    fem::common_write write;
    std::shared_ptr<em::Topology::IMeshData> mesh_;
    // Maps a negative support value (the dummy key) to the pile number of its dummy head.
    std::map<std::int64_t, int> dummyKeys_;
    // Per dummy head: its connection entry (0-based) and the first pile tied to it.
    std::vector<std::pair<std::size_t, std::shared_ptr<em::StructureConcepts::IStructureConcept>>> dummyHeads_;
};

}  // namespace

void PILEIN_TBLN(TavrinCommon& cmn) {
    // Without a model only the fatal message and the end report are written; the return is reached
    // only if PRGLOG returns.
    if (!cmn.PILMODEL) {
        ERRFAT(cmn, {"PILEIN_TBLN"}, "NOT POSSIBLE TO OPEN PILE INPUT INTERFACE FILE.", " ", {}, {}, 0,
               cmn.IFNAME(2, 5), 1);
        PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
        return;
    }
    PileReader reader(cmn);
    reader.Read();
}
