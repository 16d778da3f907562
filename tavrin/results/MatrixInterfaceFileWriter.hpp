#pragma once
// Print::MatrixInterfaceFileWriter: rewrites the matrix interface file from
// its cards and appends the displacement records of every load vector.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/kobran/DataGroup.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"

namespace Print {

class MatrixInterfaceFileWriter final : public IMatrixInterfaceFileWriter {
public:
    // Keeps the earlier file as fileName + ".bak" and opens the new one.
    MatrixInterfaceFileWriter(const std::vector<IO::Kobran::DataGroup>& cards, const std::string& fileName);
    ~MatrixInterfaceFileWriter() override;

    void WriteDisplacementHeader(std::int64_t numberOfLoadVectors, std::int64_t numberOfNodes) override;
    void WriteDisplacementCard(const std::vector<double>& values) override;
    bool HadDisplacementCards() const override { return hadDisplacementCards_; }

private:
    std::string fileName_;
    std::vector<IO::Kobran::DataGroup> cards_;
    std::unique_ptr<std::ofstream> stream_;
    int precision_ = 8;
    bool hadDisplacementCards_ = false;
};

}  // namespace Print
