#pragma once
// Result writers that write nothing and record the order in which they are
// destroyed (and the matrix interface file writer's notice of a normal end),
// for the tests of the end of a run.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tavrin/results/IAxialCapacityLogger.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/IPile4USFOSWriter.hpp"
#include "tavrin/results/IPileUtilizationWriter.hpp"

namespace tavrintest {

using Order = std::shared_ptr<std::vector<std::string>>;

struct Logger : Print::IAxialCapacityLogger {
    // Shared with the test and the other writers, so every tag lands in one vector in the order it
    // happens.
    Order order;
    explicit Logger(Order o) : order(std::move(o)) {}
    void AddCapacities(Print::PileHeadRecord&, Print::CapacityRecord&, Print::CapacityRecord&, int) override {}
    void WriteReport() override {}
    ~Logger() override { order->push_back("AXC"); }
};
struct Eqs : Print::IEquivalenStiffnesswriter {
    Order order;
    explicit Eqs(Order o) : order(std::move(o)) {}
    int SelectCalibrationPile() const override { return -1; }
    void WriteEquivalentStiffness() override {}
    int GetUnit() const override { return 28; }
    ~Eqs() override { order->push_back("EQS"); }
};
struct Utl : Print::IPileUtilizationWriter {
    Order order;
    explicit Utl(Order o) : order(std::move(o)) {}
    void WriteHeader(int) override {}
    void WriteNodeLine(int, int) override {}
    void WriteNodeResults(int, int, bool) override {}
    void WriteSummaryTitle() override {}
    void WriteSummaryHeader(int) override {}
    void WriteSummaryLine(int) override {}
    void WriteMaximumSummaryTitle() override {}
    void WriteMaximumSummaryHeader() override {}
    void WriteMaximumSummaryLine(int, int) override {}
    // Fixed unit numbers that differ for the CSV and the plain output, with HasCsv reporting that
    // a CSV file exists.
    int GetUnit(bool csv) const override { return csv ? 33 : 32; }
    bool HasCsv() const override { return true; }
    ~Utl() override { order->push_back("UTL"); }
};
struct Mif : Print::IMatrixInterfaceFileWriter {
    Order order;
    explicit Mif(Order o) : order(std::move(o)) {}
    void WriteDisplacementHeader(std::int64_t, std::int64_t) override {}
    void WriteDisplacementCard(const std::vector<double>&) override {}
    // False because WriteDisplacementCard keeps nothing.
    bool HadDisplacementCards() const override { return false; }
    // Pushed as a separate tag, so it appears before "MIF" only if the notice comes before
    // destruction.
    void RunEndedNormally() override { order->push_back("MIF NORMAL END"); }
    ~Mif() override { order->push_back("MIF"); }
};

struct Usf : Print::IPile4USFOSWriter {
    Order order;
    explicit Usf(Order o) : order(std::move(o)) {}
    void WritePileSoilModel() override {}
    ~Usf() override { order->push_back("USF"); }
};

}  // namespace tavrintest
