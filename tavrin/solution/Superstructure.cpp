#include "tavrin/solution/Superstructure.hpp"

#include "element_model/SuperElementModel.hpp"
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

    std::vector<double> StiffnessBlock(int o, int h, bool& reversed, int& nodeI, int& nodeJ) override {
        const int a = Node(o), b = Node(h);
        reversed = a > b;
        nodeI = reversed ? b : a;
        nodeJ = reversed ? a : b;
        if (nodeI < 0) return {};
        return data_->GetStiffness(KeyPair(static_cast<std::uint64_t>(nodeI), static_cast<std::uint64_t>(nodeJ)));
    }

    std::vector<double> Load(int k, int v, int& node) override {
        node = Node(k);
        if (node < 0 || v < 0) return {};
        return data_->GetLoad(KeyPair(static_cast<std::uint64_t>(node), static_cast<std::uint64_t>(v)));
    }

private:
    int Node(int k) const {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        return k >= 1 && i < cmn.SUPNOD.size() ? cmn.SUPNOD[i] : -1;
    }

    TavrinCommon& cmn;
    std::shared_ptr<IMatrixData> data_;
};

}  // namespace

std::shared_ptr<ISuperstructure> SuperstructureOf(TavrinCommon& cmn) {
    if (cmn.SUPERSTRUCTURE) return cmn.SUPERSTRUCTURE;
    if (!cmn.MIFMODEL) return nullptr;
    const auto provider = cmn.MIFMODEL->GetElementProvider();
    if (!provider) return nullptr;
    const auto ids = provider->GetMatrixElementIds();
    if (ids.empty()) return nullptr;
    const auto element = provider->GetMatrixElement(ids.front());
    if (!element) return nullptr;
    auto data = element->GetMatrixData();
    if (!data) return nullptr;
    return std::make_shared<MatrixFileSuperstructure>(cmn, std::move(data));
}

}  // namespace InterfaceEquations
