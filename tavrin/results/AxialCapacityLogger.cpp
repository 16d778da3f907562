#include "tavrin/results/AxialCapacityLogger.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/PileGroupAxes.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace Print {

namespace {

// Index of pile `pile` in a per-pile list of `size` entries, or -1.
long PileIndex(int pile, std::size_t size) {
    if (pile < 1 || static_cast<std::size_t>(pile) > size) return -1;
    return pile - 1;
}

// A head coordinate in twelve columns with a blank before it at every
// magnitude the offsets allow (three decimals up to 1e7 units, then the E
// form).
std::string Coordinate(double value) { return Common::SpacedF(value, 12, 3); }

}  // namespace

AxialCapacityLogger::AxialCapacityLogger(TavrinCommon& cmn) : cmn_(cmn) {}

void AxialCapacityLogger::AddCapacities(PileHeadRecord& head, CapacityRecord& compression, CapacityRecord& tension,
                                        int pile) {
    auto c = compression_.find(pile);
    if (c == compression_.end()) c = compression_.emplace(pile, compression).first;
    auto t = tension_.find(pile);
    if (t == tension_.end()) t = tension_.emplace(pile, tension).first;
    // Equal forces (the same load on a pile in two load vectors) are equal
    // but for the rounding of the units: the later vector is taken in every
    // unit system, unless the kept force is beyond it.
    if (!Beyond(c->second.force, compression.force)) {
        c->second = compression;
        heads_[pile] = head;
    }
    if (!Beyond(tension.force, t->second.force)) t->second = tension;
}

std::array<double, 3> AxialCapacityLogger::HeadPosition(int pile) const {
    return PileGroupAxes::HeadPosition(cmn_, pile);
}

std::string AxialCapacityLogger::CaseLabel(int loadVector) const {
    std::string label;
    const long v = PileIndex(loadVector, cmn_.VECNAM.size());
    if (v >= 0) label = cmn_.VECNAM[v].substr(0, 10);
    return Common::Padded(label, 10);
}

std::string AxialCapacityLogger::PileNameOf(int pile) const {
    const long i = PileIndex(pile, cmn_.PILNAM.size());
    if (i < 0) return Common::Padded("", 72);
    return Common::Padded(std::string(cmn_.PILNAM[i].elems, 72), 72);
}

double AxialCapacityLogger::Weight(int pile) const {
    const long i = PileIndex(pile, cmn_.PILCAP.size());
    return i < 0 ? 0.0 : cmn_.PILCAP[i][0];
}

double AxialCapacityLogger::Penetration(int pile) const {
    const long i = PileIndex(pile, cmn_.ZNOD.size());
    if (i < 0 || cmn_.ZNOD[i].empty()) return 0.0;
    std::size_t last = 0;
    if (PileIndex(pile, cmn_.NELPIL.size()) >= 0 && cmn_.NELPIL[i] > 0) last = std::size_t(cmn_.NELPIL[i]);
    if (last >= cmn_.ZNOD[i].size()) last = cmn_.ZNOD[i].size() - 1;
    return cmn_.ZNOD[i][last];
}

// The labels of the pile description's load vectors ("LOAD.09") under the
// tables, each after the load case it names in the LC columns: the columns
// hold eight characters, the list the whole label.
void AxialCapacityLogger::LoadCaseNames(int unit) const {
    std::vector<int> named;
    for (std::size_t v = 0; v < cmn_.VECLBN.size(); ++v)
        if (cmn_.VECLBN[v].find_first_not_of(' ') != std::string::npos) named.push_back(static_cast<int>(v + 1));
    if (named.empty()) return;
    fem::common_write write(cmn_);
    write(unit, "(/,/,1x,'LC',7x,'LOAD VECTOR LABEL (NOBRAK)')");
    for (const int v : named) {
        std::string text = cmn_.VECLBN[static_cast<std::size_t>(v - 1)];
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, text.find_first_not_of(' '));
        write(unit, "(1x,a8,1x,a)"), Common::Text(CaseLabel(v)), Common::Text(text);
    }
}

void AxialCapacityLogger::WriteReport() {
    fem::common_write write(cmn_);
    const int unit = cmn_.NF14;
    if (!Common::IsUnitOpen(cmn_, unit)) {
        write(cmn_.NF16,
              "(/,' **** SR/AxialCapacityLogger : THE LISTING (UNIT',i3,') IS NOT OPEN.',"
              "' THE AXIAL CAPACITY REPORT IS NOT WRITTEN')"),
            unit;
        cmn_.IERR = 1;
        return;
    }
    write(unit, "(/,/,' SOIL MAXIMUM AXIAL CAPACITY FOR CRITICAL LOAD CASES IN THE INPUT (SUPERSTRUCTURE) AXES',/,1x,86('*'))");

    // The label is blank at the start of each table and is replaced only for
    // a record with a load vector number above 0.
    std::string label = Common::Padded("", 10);
    auto takeLabel = [&](int loadVector) {
        if (loadVector > 0) label = CaseLabel(loadVector);
    };

    write(unit,
          "(/,/,1x,'PILE',11x,'PILE HEAD COORDINATES',14x,'PILE',7x,'PILE',10x,'LOCAL PILE HEAD DISP AND ROT',/,1x,"
          "'NAME',13x,'X',11x,'Y',11x,'Z',8x,'WGHT',7x,'PEN',6x,'AXL-DSP    LAT-DSP    AXL-ROT    LAT-ROT      LC')");
    for (const auto& [pile, head] : heads_) {
        const auto c = compression_.find(pile);
        takeLabel(c == compression_.end() ? 0 : c->second.loadVector);
        const auto X = HeadPosition(pile);
        const std::string name = PileNameOf(pile);
        write(unit, "(1x,a8,3a12,6(1p,e11.3),1x,a8)"), Common::Text(name), Common::Text(Coordinate(X[0])), Common::Text(Coordinate(X[1])),
            Common::Text(Coordinate(X[2])), Weight(pile),
            Penetration(pile), head.axialDisplacement, head.lateralDisplacement, head.axialRotation,
            head.lateralRotation, Common::Text(label);
    }

    label = Common::Padded("", 10);
    write(unit,
          "(/,/,1x,'PILE',11x,'PILE HEAD COORDINATES',14x,'PILE',7x,'PILE',17x,'COMPRESSION',27x,'TENSION',/,1x,"
          "'NAME',13x,'X',11x,'Y',11x,'Z',8x,'WGHT',7x,'PEN',5x,'CAPACITY   MAX-LOAD      LC     FOS',3x,"
          "'CAPACITY   MAX-LOAD      LC     FOS')");
    for (const auto& [pile, comp] : compression_) {
        const auto X = HeadPosition(pile);
        const std::string name = PileNameOf(pile);
        takeLabel(comp.loadVector);
        const std::string compLabel = label;
        const auto t = tension_.find(pile);
        const CapacityRecord tens = t == tension_.end() ? CapacityRecord{} : t->second;
        takeLabel(tens.loadVector);
        write(unit, "(1x,a8,3a12,4(1p,e11.3),1x,a8,0p,f7.2,2(1p,e11.3),1x,a8,0p,f7.2)"), Common::Text(name),
            Common::Text(Coordinate(X[0])), Common::Text(Coordinate(X[1])), Common::Text(Coordinate(X[2])), Weight(pile), Penetration(pile), comp.capacity, comp.force, Common::Text(compLabel),
            comp.factorOfSafety, tens.capacity, tens.force, Common::Text(label), tens.factorOfSafety;
    }
    LoadCaseNames(unit);

    if (!Common::FlushUnit(cmn_, unit)) {
        write(cmn_.NF16,
              "(/,' **** SR/AxialCapacityLogger : ERROR WRITING THE AXIAL CAPACITY REPORT',"
              "' TO THE LISTING (UNIT',i3,')')"),
            unit;
        cmn_.IERR = 1;
    }
}

}  // namespace Print
