#include "tavrin/solution/SolverSuperstructure.hpp"

#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace InterfaceEquations {

namespace {

class SolverSuperstructure final : public ISuperstructure {
public:
    explicit SolverSuperstructure(TavrinCommon& c) : cmn(c) {}

    bool FromSolver() const override { return true; }

    // Block (o, h): GetStiffnessBlock with the external numbers of o and h, in
    // this order; the solver gives it row by row.
    std::vector<double> StiffnessBlock(int o, int h, bool& reversed, int& nodeI, int& nodeJ) override {
        reversed = false;
        nodeI = External(o);
        nodeJ = External(h);
        if (!cmn.SCHUR) return {};
        return cmn.SCHUR->GetStiffnessBlock(nodeI, nodeJ);
    }

    std::vector<double> Load(int k, int v, int& node) override {
        node = External(k);
        if (!cmn.SCHUR) return {};
        const auto load = cmn.SCHUR->GetLoadBlock(node, v);
        return load ? *load : std::vector<double>();
    }

private:
    // The external node number of connection entry k: EXTNOD(CONNOD(k)).
    int External(int k) const {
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

}  // namespace InterfaceEquations
