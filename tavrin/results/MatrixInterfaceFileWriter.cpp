#include "tavrin/results/MatrixInterfaceFileWriter.hpp"

#include "common/kobran/CardWriter.hpp"
#include "common/BackupRotation.hpp"

namespace Print {

MatrixInterfaceFileWriter::MatrixInterfaceFileWriter(const std::vector<IO::Kobran::DataGroup>& cards,
                                                     const std::string& fileName)
    : fileName_(fileName), cards_(cards) {
    Common::RotateBackup(fileName_);
    stream_ = CreateOutputStream();
    stream_->open(fileName_, std::ios::out | std::ios::trunc);
    // Rewrite of the cards up to IEND: not yet built.
}

MatrixInterfaceFileWriter::~MatrixInterfaceFileWriter() {
    // Pending cards (FORMAT16, IEND and what follows it): not yet built.
    stream_->flush();
    stream_->close();
    stream_.reset();
}

void MatrixInterfaceFileWriter::WriteDisplacementHeader(std::int64_t, std::int64_t) {
    // not yet built
}

void MatrixInterfaceFileWriter::WriteDisplacementCard(const std::vector<double>&) {
    // not yet built
}

}  // namespace Print
