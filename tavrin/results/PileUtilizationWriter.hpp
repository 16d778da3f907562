#pragma once
// Print::PileUtilizationWriter: the code-check listing "TAVRIN_CODECHECK.LIS"
// on unit 32 and the table "TAVRIN_CODECHECK.csv" on unit 33.
#include "tavrin/results/IPileUtilizationWriter.hpp"

struct TavrinCommon;

namespace Print {

class PileUtilizationWriter final : public IPileUtilizationWriter {
public:
    static constexpr int kListingUnit = 32;
    static constexpr int kCsvUnit = 33;
    static constexpr const char* kListing = "TAVRIN_CODECHECK.LIS";
    static constexpr const char* kCsv = "TAVRIN_CODECHECK.csv";

    // Rotates and opens the listing and, with `csv`, the table; a table that
    // cannot be opened is reported in the listing and switched off.
    PileUtilizationWriter(TavrinCommon& cmn, bool csv);
    ~PileUtilizationWriter() override;

    void WriteHeader(int pile) override;
    void WriteNodeLine(int pile, int node) override;
    void WriteNodeResults(int pile, int node, bool lowerEnd) override;
    void WriteSummaryTitle() override;
    void WriteSummaryHeader(int pile) override;
    void WriteSummaryLine(int pile) override;
    void WriteMaximumSummaryTitle() override;
    void WriteMaximumSummaryHeader() override;
    void WriteMaximumSummaryLine(int pile, int loadVector) override;
    int GetUnit(bool csv) const override { return csv ? kCsvUnit : kListingUnit; }
    bool HasCsv() const override { return csv_; }

private:
    TavrinCommon& cmn_;
    bool csv_;
};

}  // namespace Print
