#pragma once
// Print::PileUtilizationWriter: the code-check listing "TAVRIN_CODECHECK.LIS"
// on unit 32 and the table "TAVRIN_CODECHECK.csv" on unit 33: per pile and
// increment the utilisation along the pile, the summary of the worst line of
// every line position over the run, and the summary of the maximum per pile
// and load vector. Values are converted from the input's units (those of the
// analysis, after the unit factors) to SI (kN, m, MPa) or US (kipf, ft, ksi)
// units by the stress unit code of the code-check parameters, which names the
// input's force and length units. Every value keeps a blank before it in the
// listing at every magnitude.
#include <array>
#include <string>
#include <vector>

#include "tavrin/results/IPileUtilizationWriter.hpp"

struct TavrinCommon;

namespace Print {

class PileUtilizationWriter final : public IPileUtilizationWriter {
public:
    static constexpr int kListingUnit = 32;
    static constexpr int kCsvUnit = 33;
    static constexpr const char* kListing = "TAVRIN_CODECHECK.LIS";
    static constexpr const char* kCsv = "TAVRIN_CODECHECK.csv";

    // Opens the listing and, with `csv`, the table; writes the titles and
    // the code name line. Without a suffix the earlier files are rotated and
    // the new ones written under their names; with one, they are written
    // beside their names (the owner puts them in place at a normal end). A
    // table that cannot be opened is reported in the listing and switched
    // off; a failed open of either file is reported in the run log.
    PileUtilizationWriter(TavrinCommon& cmn, bool csv, const std::string& suffix = "");
    // Closes the files; a file whose output did not reach it is reported in
    // the run log and sets IERR = 1.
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

    // Conversions by the stress unit code P7 (0 for a code outside 1..16).
    double ConvertForce(double value) const;
    double ConvertMoment(double value) const;
    double ConvertStress(double value) const;
    double ConvertLength(double value) const;

    // The places of a value of the table ("TAVRIN_CODECHECK.csv") whose
    // report field has `decimals`: those where the report's value is in the
    // units its unit line names, more where the stress unit code P7 names
    // other units than the factors' and the value is so more than ten times
    // smaller (a stress in kN and mm under P7 2 is the MPa value times 1e-6:
    // 2 + 6 places), as many as keep the report's last place.
    enum class Quantity { Length, Force, Moment, Stress, Ratio };
    int TablePlaces(Quantity q, int decimals) const;

    // Number of summary rows kept for the pile.
    std::size_t SummaryRowCount(int pile) const;

private:
    // The line of one element end: the keys of its cross-section type and the
    // ten values of its code check (axial force, lateral force, lateral
    // moment, axial moment, axial stress, bending stress, shear stress,
    // allowable axial and bending stress, utilisation ratio).
    struct Line {
        double diameter = 0.0, wall = 0.0, yield = 0.0;
        std::array<double, 10> values{};
    };
    struct SummaryRow {
        double ratio = 0.0;
        int loadVector = 0;
        int node = 0;
        std::array<double, 9> values{};
    };

    void WriteCodeName();
    void WriteUnitLine(const char* us, const char* usCsv, const char* si, const char* siCsv);
    void KeepSummaryRow(int pile, std::size_t position, int node);
    bool Take(int pile, int element);
    bool UsUnits() const;
    double Penetration(int pile, int node) const;
    int Layer(int pile, int node) const;

    TavrinCommon& cmn_;
    bool csv_;
    int lines_ = 0;
    int linePile_ = 0;  // the pile whose lines lines_ counts (0: none)
    Line line_;
    std::vector<std::vector<SummaryRow>> rows_;
};

}  // namespace Print
