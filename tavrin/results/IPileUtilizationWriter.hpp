#pragma once
// Code-check report: the listing "TAVRIN_CODECHECK.LIS" (unit 32) and the
// comma-separated table "TAVRIN_CODECHECK.csv" (unit 33).
namespace Print {

class IPileUtilizationWriter {
public:
    virtual void WriteHeader(int pile) = 0;
    virtual void WriteNodeLine(int pile, int node) = 0;
    virtual void WriteNodeResults(int pile, int node, bool lowerEnd) = 0;
    virtual void WriteSummaryTitle() = 0;
    virtual void WriteSummaryHeader(int pile) = 0;
    virtual void WriteSummaryLine(int pile) = 0;
    virtual void WriteMaximumSummaryTitle() = 0;
    virtual void WriteMaximumSummaryHeader() = 0;
    virtual void WriteMaximumSummaryLine(int pile, int loadVector) = 0;
    // 33 (the table) when csv is true, else 32 (the listing).
    virtual int GetUnit(bool csv) const = 0;
    virtual bool HasCsv() const = 0;
    // Closes unit 32 and, when the table is written, unit 33.
    virtual ~IPileUtilizationWriter() = default;
};

}  // namespace Print
