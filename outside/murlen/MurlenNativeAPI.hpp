#pragma once
// Interface of the outside finite-element solver's superelement: the solver
// reduces a superstructure to the nodes it is told to retain, serves the
// reduced stiffness and loads node by node and takes the displacements of
// the retained nodes back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvel::Murlen::API {

// Information object of the solver (the analysis passes none).
class IMurlenInfo {
public:
    virtual ~IMurlenInfo() = default;
};

class IMurlenSchurComplement {
public:
    virtual ~IMurlenSchurComplement() = default;
    // Condenses the stiffness to the retained nodes; 0 = success.
    virtual int ReduceMatrix() = 0;
    // Condenses the load vectors likewise; 0 = success.
    virtual int ReduceRightHandSide() = 0;
    // Six displacements of a retained node for a load vector (1-based); 0 = success.
    virtual int TransferDisplacements(std::int64_t externalNode, std::int64_t loadVector,
                                      const std::vector<double>& displacements) = 0;
    // The last call: the solver completes its work.
    virtual void Finish() = 0;
    // The 6 x 6 block coupling the two retained nodes, row by row (36 values).
    virtual std::vector<double> GetStiffnessBlock(std::int64_t externalNodeL, std::int64_t externalNodeM) = 0;
    // The six reduced loads of a retained node in a load vector; none when
    // the node carries no load in it.
    virtual std::optional<std::vector<double>> GetLoadBlock(std::int64_t externalNode, std::int64_t loadVector) = 0;
    // Adds a node to those the reduction keeps.
    virtual void RetainNode(std::int64_t externalNode) = 0;
};

class MurlenNativeAPI {
public:
    // The solver's superelement for the command file, or an empty pointer.
    static std::unique_ptr<IMurlenSchurComplement> CreateSchurComplementObject(
        const std::string& commandFileName, const std::shared_ptr<IMurlenInfo>& information);
};

}  // namespace Corvel::Murlen::API

// The factory the solver library exports by this name (found with dlsym):
// an owned new object, or null.
extern "C" {
using MurlenCreateSchurComplementFunction = Corvel::Murlen::API::IMurlenSchurComplement* (*)(const char* commandFileName,
                                                                                            const void* information);
}
inline constexpr const char* kMurlenFactorySymbol = "MurlenCreateSchurComplementObject";
