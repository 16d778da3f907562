#include "tavrin/results/PileUtilizationWriter.hpp"

#include "tavrin/frame/RunFiles.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

PileUtilizationWriter::PileUtilizationWriter(TavrinCommon& cmn, bool csv) : cmn_(cmn), csv_(csv) {
    Tavrin::RotateBackup(kListing);
    int status = 0;  // not examined
    cmn_.io.open(kListingUnit, kListing).status("new").form("formatted").access("sequential").iostat(status);
    // Listing title: not yet built.
    if (csv_) {
        Tavrin::RotateBackup(kCsv);
        int csvStatus = 0;
        cmn_.io.open(kCsvUnit, kCsv).status("new").form("formatted").access("sequential").iostat(csvStatus);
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
    cmn_.io.close(kListingUnit);
    if (csv_) cmn_.io.close(kCsvUnit);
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
