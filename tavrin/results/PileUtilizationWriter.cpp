#include "tavrin/results/PileUtilizationWriter.hpp"

#include "common/FemRuntime.hpp"
#include "common/BackupRotation.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

PileUtilizationWriter::PileUtilizationWriter(TavrinCommon& cmn, bool csv) : cmn_(cmn), csv_(csv) {
    Common::RotateBackup(kListing);
    int status = 0;  // not examined
    Common::OpenUnit(cmn_, kListingUnit, kListing, "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
    // Listing title: not yet built.
    if (csv_) {
        Common::RotateBackup(kCsv);
        int csvStatus = 0;
        Common::OpenUnit(cmn_, kCsvUnit, kCsv, "new", "formatted", csvStatus, Common::OpenStatusRule::ZeroOnSuccess);
        if (csvStatus != 0) {
            fem::common_write write(cmn_);
            write(kListingUnit, "('*** ERROR WRITING TO TAVRIN_CODECHECK.CSV FILE ***')");
            csv_ = false;
            return;
        }
        // Table title: not yet built.
    }
    // Code name line: not yet built.
}

PileUtilizationWriter::~PileUtilizationWriter() {
    Common::CloseUnit(cmn_, kListingUnit);
    if (csv_) Common::CloseUnit(cmn_, kCsvUnit);
}

// not yet built
void PileUtilizationWriter::WriteHeader(int) {}
// not yet built
void PileUtilizationWriter::WriteNodeLine(int, int) {}
// not yet built
void PileUtilizationWriter::WriteNodeResults(int, int, bool) {}
// not yet built
void PileUtilizationWriter::WriteSummaryTitle() {}
// not yet built
void PileUtilizationWriter::WriteSummaryHeader(int) {}
// not yet built
void PileUtilizationWriter::WriteSummaryLine(int) {}
// not yet built
void PileUtilizationWriter::WriteMaximumSummaryTitle() {}
// not yet built
void PileUtilizationWriter::WriteMaximumSummaryHeader() {}
// not yet built
void PileUtilizationWriter::WriteMaximumSummaryLine(int, int) {}

}  // namespace Print
