/*
 * Answers the interface equations' requests for a 6 x 6 stiffness block or a support node's loads
 * from one of two sources, chosen by SuperstructureOf. The first non-empty source wins: a
 * SUPERSTRUCTURE already set, the solver object SCHUR, or the matrix data of MIFMODEL's first
 * matrix element. Both sources take 1-based connection entries. The matrix file maps them through
 * SUPNOD; the solver maps them through EXTNOD(CONNOD(k)). Any lookup that cannot be made returns
 * an empty vector, which callers see as a block or load with the wrong count.
 */
#include "tavrin/solution/Superstructure.hpp"

#include "element_model/SuperElementModel.hpp"
#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace InterfaceEquations {

namespace {

using Corvel::ElementModel::Materials::IMatrixData;
using Corvel::ElementModel::Materials::KeyPair;

// The matrix data of the matrix interface file, keyed by the support nodes'
// numbers SUPNOD.
class MatrixFileSuperstructure final : public ISuperstructure {
public:
    MatrixFileSuperstructure(TavrinCommon& c, std::shared_ptr<IMatrixData> data) : cmn(c), data_(std::move(data)) {}

    bool FromSolver() const override { return false; }

    // The matrix data key a block with the smaller node number first, so an inverted pair is
    // swapped and flagged. For example, entries mapping to nodes 12 and 5 look up (5, 12) with
    // reversed true, and the caller then reads the values column by column.
    std::vector<double> StiffnessBlock(int o, int h, bool& reversed, int& nodeI, int& nodeJ) override {
        const int a = Node(o), b = Node(h);
        reversed = a > b;
        nodeI = reversed ? b : a;
        nodeJ = reversed ? a : b;
        // nodeI is the smaller of the two, so a -1 from either entry ends up here.
        if (nodeI < 0) return {};
        return data_->GetStiffness(KeyPair(static_cast<std::uint64_t>(nodeI), static_cast<std::uint64_t>(nodeJ)));
    }

    std::vector<double> Load(int k, int v, int& node) override {
        node = Node(k);
        if (node < 0 || v < 0) return {};
        return data_->GetLoad(KeyPair(static_cast<std::uint64_t>(node), static_cast<std::uint64_t>(v)));
    }

private:
    // k is 1-based, and -1 means k lies outside SUPNOD; k = 0 is caught by the first test before
    // the index is used.
    int Node(int k) const {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        return k >= 1 && i < cmn.SUPNOD.size() ? cmn.SUPNOD[i] : -1;
    }

    TavrinCommon& cmn;
    std::shared_ptr<IMatrixData> data_;
};

// The outside solver's reduced superelement, which knows support node k as
// the external node EXTNOD(CONNOD(k)).
class SolverSuperstructure final : public ISuperstructure {
public:
    explicit SolverSuperstructure(TavrinCommon& c) : cmn(c) {}

    bool FromSolver() const override { return true; }

    // Block (o, h): GetStiffnessBlock with the external numbers of o and h, in
    // this order; the solver gives it row by row.
    std::vector<double> StiffnessBlock(int o, int h, bool& reversed, int& nodeI, int& nodeJ) override {
        // The solver's block for (o, h) already comes row by row in the asked order, so it is
        // never flagged as reversed.
        reversed = false;
        nodeI = static_cast<int>(External(o));
        nodeJ = static_cast<int>(External(h));
        if (!cmn.SCHUR) return {};
        return cmn.SCHUR->GetStiffnessBlock(External(o), External(h));
    }

    std::vector<double> Load(int k, int v, int& node) override {
        node = static_cast<int>(External(k));
        if (!cmn.SCHUR) return {};
        auto values = cmn.SCHUR->GetLoadBlock(External(k), v);
        return values ? *values : std::vector<double>();
    }

private:
    // Both steps are 1-based. An entry outside CONNOD, or a CONNOD value outside EXTNOD, gives 0.
    std::int64_t External(int k) const {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (k < 1 || i >= cmn.CONNOD.size()) return 0;
        const std::int64_t internal = cmn.CONNOD[i];
        if (internal < 1 || static_cast<std::size_t>(internal) > cmn.EXTNOD.size()) return 0;
        return cmn.EXTNOD[static_cast<std::size_t>(internal - 1)];
    }

    TavrinCommon& cmn;
};

}  // namespace

std::shared_ptr<ISuperstructure> MakeSolverSuperstructure(TavrinCommon& cmn) {
    return std::make_shared<SolverSuperstructure>(cmn);
}

std::shared_ptr<ISuperstructure> SuperstructureOf(TavrinCommon& cmn) {
    if (cmn.SUPERSTRUCTURE) return cmn.SUPERSTRUCTURE;
    if (cmn.SCHUR) return std::make_shared<SolverSuperstructure>(cmn);
    if (!cmn.MIFMODEL) return nullptr;
    const auto provider = cmn.MIFMODEL->GetElementProvider();
    if (!provider) return nullptr;
    // Only the first matrix element id is used; further matrix elements are ignored.
    const auto ids = provider->GetMatrixElementIds();
    if (ids.empty()) return nullptr;
    const auto element = provider->GetMatrixElement(ids.front());
    if (!element) return nullptr;
    auto data = element->GetMatrixData();
    if (!data) return nullptr;
    return std::make_shared<MatrixFileSuperstructure>(cmn, std::move(data));
}

}  // namespace InterfaceEquations
