#include "tavrin/results/EquivalenStiffnesswriter.hpp"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "common/Banner.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/FileReplacement.hpp"
#include "common/RunTime.hpp"
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"
#include "tavrin/frame/PileGroupAxes.hpp"
#include "tavrin/frame/RunConfiguration.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"
#include "tavrin/results/ResultWriters.hpp"

namespace Print {

namespace {

// The first `n` characters of the name of pile p; blanks for a pile outside
// the name list.
std::string NameOf(const TavrinCommon& cmn, int p, std::size_t n) {
    if (p < 1 || static_cast<std::size_t>(p) > cmn.PILNAM.size()) return std::string(n, ' ');
    return std::string(cmn.PILNAM[static_cast<std::size_t>(p - 1)].elems, n);
}

// The open failure of one of the writer's files, on the run log and the
// listing: the re-analysis cannot give its matrices.
void ReportOpenFailure(TavrinCommon& cmn, const char* file) {
    const std::string line = std::string(" **** SR/EquivalenStiffnesswriter : OPEN ERROR FOR FILE \"") + file + "\"";
    fem::common_write write(cmn);
    for (int unit : {cmn.NF16, cmn.NF14})
        if (unit > 0 && Common::IsUnitOpen(cmn, unit)) write(unit, "(/,a)"), Common::Text(line);
}

}  // namespace

EquivalenStiffnesswriter::EquivalenStiffnesswriter(TavrinCommon& cmn, const std::string& suffix)
    : cmn_(cmn), listing_(std::string(kListing) + suffix), interfaceFile_(std::string(kInterfaceFile) + suffix) {
    const bool blocked = !Common::ReadyToWrite(kListing, suffix);
    int status = 0;
    if (blocked ||
        !Common::OpenUnit(cmn_, kUnit, listing_, "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess)) {
        ReportOpenFailure(cmn_, kListing);
        throw ResultFileOpenFailure(kListing);
    }
    ListingHeading();
    stream_ = CreateOutputStream();
    if (suffix.empty() || Common::ReadyToWrite(kInterfaceFile, suffix))
        stream_->open(interfaceFile_, std::ios::out | std::ios::trunc);
    if (!stream_->is_open()) {
        ReportOpenFailure(cmn_, kInterfaceFile);
        if (!Common::CloseUnitChecked(cmn_, kUnit)) Common::NoteFailedWrite(kListing);
        throw ResultFileOpenFailure(kInterfaceFile);
    }
    IdentificationCards();
    PileHeads();
}

EquivalenStiffnesswriter::~EquivalenStiffnesswriter() {
    IO::Kobran::WriteIendCard(*stream_);
    if (!Common::CloseStreamChecked(*stream_)) Common::NoteFailedWrite(kInterfaceFile);
    stream_.reset();
    if (!Common::CloseUnitChecked(cmn_, kUnit)) Common::NoteFailedWrite(kListing);
}

bool EquivalenStiffnesswriter::Named() const { return cmn_.IFUSED(2) != 0; }

void EquivalenStiffnesswriter::ListingHeading() {
    fem::common_write write(cmn_);
    const auto& t = cmn_.CLOCK;
    write(kUnit, "(' TAVRIN Output   Program Version = ',a11,'    Time = ',i2.2,'-',a3,'-',i4,2x,i2.2,':',i2.2,':',"
                 "i2.2)"),
        cmn_.PRGVER, t(3), Common::Text(Common::MonthName(t(2))), t(1), t(4), t(5), t(6);
    write(kUnit, "(/,' NUMBER OF PILE HEADS',i19,/,' NUMBER OF LOADED',' PILE HEADS',i12,/,' JACKET CODE',i28,2x,a20)"),
        cmn_.NPH, cmn_.NLPH, GivenJacketCode(cmn_);
    write(kUnit, "(' NUMBER OF SOIL LAYERS',i18,/,' NUMBER OF SOIL DISPL',' LEVELS',i12)"), cmn_.LAYER, cmn_.NSDSP;
    write(kUnit, "(' NUMBER OF LOAD VECTORS   ',i14)"), cmn_.NUMVEC;
    if (Named())
        write(kUnit, "(/,/,' SUMMARY OF PILE GEOMETRY VALUES',/,1x,62('*'),/,/,'  PILE',4x,'PILE',20x,'PILE HEAD "
                     "COORDINATES',9x,/,'  NUM ',4x,'NAME',20x,'X',9x,'Y',11x,'Z',11x)");
    else
        write(kUnit, "(/,/,' SUMMARY OF PILE GEOMETRY VALUES',/,1x,50('*'),/,/,'  PILE',4x,'PILE HEAD COORDINATES',9x,/,"
                     "'  NUM ',7x,'X',9x,'Y',11x,'Z',11x)");
}

void EquivalenStiffnesswriter::IdentificationCards() {
    const IO::Kobran::DGIDENT ident;
    WriteCard(*stream_, ident.GetName(), ident.GetNumbers(), 8);
    std::string name, title, version, blank1, blank2, date;
    PRGIDN("Tavrin", name, title, version, blank1, blank2, date);
    const auto card = IO::Kobran::MakeDateGroup(name, version, date);
    WriteCard(*stream_, card->GetName(), card->GetNumbers(), 8);
    // Held text lines carry the eight blank name columns already.
    for (const std::string& line : card->GetTextLines()) *stream_ << line << '\n';
}

void EquivalenStiffnesswriter::PileHeads() {
    fem::common_write write(cmn_);
    for (int p = 1; p <= cmn_.NPH; ++p) {
        const auto X = PileGroupAxes::HeadPosition(cmn_, p);
        const double n = static_cast<double>(p);
        WriteCard(*stream_, "GNODE   ", {n, n, 6.0, 123456.0}, 8);
        WriteCard(*stream_, "GCOORD  ", {n, X[0], X[1], X[2]}, 8);
        if (Named())
            write(kUnit, "(2x,i4,4x,a16,3(1p,e12.3))"), p, Common::Text(NameOf(cmn_, p, 16)), X[0], X[1], X[2];
        else
            write(kUnit, "(2x,i4,3(1p,e12.3))"), p, X[0], X[1], X[2];
    }
    write(kUnit, "(/,' VALUES ARE IN INPUT COORDINATE SYSTEM ')");
}

int EquivalenStiffnesswriter::SelectCalibrationPile() const {
    int best = -1;
    double value = 0.0;
    for (int p = 1; p <= cmn_.NPH; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        if (i >= cmn_.DSPINC.size() || cmn_.DSPINC[i].empty()) continue;
        const double axial = cmn_.DSPINC[i][0][2];
        // Of piles placed alike the first, in every unit system.
        if (Beyond(axial, std::fabs(value))) {
            best = p;
            value = axial;
        }
    }
    return best;
}

std::array<double, 36> EquivalenStiffnesswriter::TransformedHeadStiffness(int pile) const {
    std::array<double, 36> K{};  // column-major
    const std::size_t i = static_cast<std::size_t>(pile - 1);
    if (pile >= 1 && i < cmn_.SHEAD.size()) {
        // K(r, s) is value 6 (r - 1) + s of the stored 36.
        const auto& S = cmn_.SHEAD[i];
        for (std::size_t r = 0; r < 6; ++r)
            for (std::size_t s = 0; s < 6; ++s) K[r + 6 * s] = S[6 * r + s];
    }
    // Q(r, s) = c(3 (s - 1) + r): column-major, the stored cosines themselves.
    STFTRA(6, cmn_.COS.values.data(), K.data());
    // The superstructure takes a symmetric superelement. The lateral coupling
    // of a pile in soil is not quite reciprocal: each term above the diagonal
    // takes its mirror below it, so the moments per head displacement stay
    // and the forces per head rotation become them (the turning keeps the
    // blocks of translations and rotations apart, so the rule holds in any
    // axes). On uniform springs the moment per head displacement is the
    // accurate term of the pair, within a few 1e-5 of the continuous pile
    // where the force per head rotation is a few 1e-3 off.
    for (std::size_t s = 1; s < 6; ++s)
        for (std::size_t r = 0; r < s; ++r) K[r + 6 * s] = K[s + 6 * r];
    return K;
}

void EquivalenStiffnesswriter::WriteEquivalentStiffness() {
    fem::common_write write(cmn_);
    if (Named())
        write(kUnit, "(/,/,' PILE HEAD GLOBAL EQUIVALENT LINEAR STIFFNESS MATRICES',/,' LOADCASE:',i3,', CALIBRATED "
                     "AGAINST : ',a,/,1x,82('*'),/,/,22x,'K-X',8x,'K-Y',8x,'K-Z',8x,'K-XX',7x,'K-YY',7x,'K-ZZ')"),
            cmn_.LVEC, Common::Text(NameOf(cmn_, cmn_.NPCAL, 72));
    else
        write(kUnit, "(/,/,' PILE HEAD GLOBAL EQUIVALENT LINEAR STIFFNESS MATRICES',/,' LOADCASE:',i3,', CALIBRATED "
                     "AGAINST PILE:',i3,/,1x,76('*'),/,/,15x,'K-X',8x,'K-Y',8x,'K-Z',8x,'K-XX',7x,'K-YY',7x,'K-ZZ')"),
            cmn_.LVEC, cmn_.NPCAL;
    WriteFloatCard(*stream_, "AMATRIX ",
                   {12.0, 1.0, 0.0, static_cast<double>(cmn_.NPH), 8.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0,
                    static_cast<double>(cmn_.LVEC)});
    for (int p = 1; p <= cmn_.NPH; ++p) {
        const auto K = TransformedHeadStiffness(p);
        {
            auto line = Named() ? write(kUnit, "(/,1x,a16,1p,6e11.3,/(17x,6e11.3))")
                                : write(kUnit, "(/,'  PILE:',i3,1x,1p,6e11.3,/(11x,6e11.3))");
            if (Named())
                line, Common::Text(NameOf(cmn_, p, 16));
            else
                line, p;
            for (std::size_t r = 0; r < 6; ++r)
                for (std::size_t s = 0; s < 6; ++s) line, K[r + 6 * s];
        }
        // The record of every pile head, with or without pile names: value
        // 6 s + r (0-based) is the force r of a unit displacement s, as the
        // matrix interface file's blocks are read.
        const double n = static_cast<double>(p);
        std::vector<double> record = {41.0, 1.0, n, n, 6006.0};
        record.insert(record.end(), K.begin(), K.end());
        WriteFloatCard(*stream_, "AMDSTIFF", record);
    }
}

}  // namespace Print
