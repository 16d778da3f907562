#pragma once
// Print::MatrixInterfaceFileWriter: rewrites the matrix interface file from
// its cards and appends the displacement records of every load vector.
#include <fstream>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/kobran/DataGroup.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"

namespace Print {

class MatrixInterfaceFileWriter final : public IMatrixInterfaceFileWriter {
public:
    // Writes the new file beside the earlier one, as fileName + ".new", from
    // the cards up to IEND. When it cannot be opened std::runtime_error is
    // thrown and nothing of the earlier file changes.
    MatrixInterfaceFileWriter(const std::vector<IO::Kobran::DataGroup>& cards, const std::string& fileName);
    // Writes FORMAT16, IEND and what follows it and closes the new file; once
    // it is complete, and when the run ended normally or the file holds
    // displacement records of every load vector the header announced, the
    // earlier file becomes fileName + ".bak" and the new one takes its name.
    // A run that ends before (a failed run) removes the new file and leaves
    // the earlier one and its ".bak" as they were. A new file that could not be written in full is
    // kept as fileName + ".failed"; when the earlier file cannot be kept as
    // ".bak" (or the new one cannot take its name) the earlier file stays and
    // the new one stays as ".new". Each failure goes to the standard error
    // stream and is noted for the end of the run.
    ~MatrixInterfaceFileWriter() override;

    void WriteDisplacementHeader(std::int64_t numberOfLoadVectors, std::int64_t numberOfNodes) override;
    void WriteDisplacementCard(const std::vector<double>& values) override;
    bool HadDisplacementCards() const override { return hadDisplacementCards_; }
    void RunEndedNormally() override { endedNormally_ = true; }

    // The AMATRIX numbers with the displacement entry (5, 1) added when no
    // entry has it. A card whose layout gives no entries (fewer than 5
    // values, d < 1 or c < 8) comes back unchanged and `usable` is false.
    static std::vector<double> EnsureDisplacementEntry(const std::vector<double>& numbers, bool& usable);

private:
    void CopyInputCards();
    void ReplaceEarlierFile();
    void WriteFormatCard(const std::string& name);
    void WriteDateCard();
    void Write(const std::string& name, const std::vector<double>& values, int precision,
               const std::vector<std::string>& lines);

    std::string fileName_;
    std::string newName_;
    std::vector<IO::Kobran::DataGroup> cards_;
    std::size_t next_ = 0;  // first card of cards_ not yet written
    std::unique_ptr<std::ofstream> stream_;
    int precision_ = 8;
    bool hadDisplacementCards_ = false;
    std::int64_t announcedVectors_ = -1;       // by the header; -1 before it
    std::set<long long> writtenVectors_;       // load vectors with displacement records
    bool endedNormally_ = false;
};

}  // namespace Print
