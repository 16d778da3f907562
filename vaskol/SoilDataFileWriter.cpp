// VaskolVRXWriter: the records of "VASKOL.VRX".
#include "vaskol/SoilDataFileWriter.hpp"

#include "common/ExactRealPut.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/InterpolationAndText.hpp"
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/WorkingUnits.hpp"

#include <cmath>

namespace Corvel::VaskolLibrary::IO {

namespace {

// The single-precision value of 0.3.
constexpr double kSingle0p3 = 0.30000001192092896;

// NUL characters are replaced by spaces and the length is kept, so fixed-width text fields print
// as blanks. The lengths written in TSOILPRF depend on this.
std::string Blank(std::string s) {
    for (char& c : s)
        if (c == '\0') c = ' ';
    return s;
}

}  // namespace

// Exact real output is set before the file opens. If opening fails, no cards are written, Card and
// Finish do nothing later, and IsGood returns false.
VaskolVRXWriter::VaskolVRXWriter(const std::string& version, const std::string& buildDate, const std::string& file)
    : out_(CreateOutputStream()) {
    Common::UseExactRealPut(*out_);
    out_->open(file, std::ios::out | std::ios::trunc);
    if (!out_->is_open()) return;
    // IDENT comes before DATE, and the DATE text lines follow their card.
    Card("IDENT   ", ::IO::Kobran::DGIDENT().GetNumbers());
    const auto date = ::IO::Kobran::MakeDateGroup("Vaskol", version, buildDate);
    Card("DATE    ", date->GetNumbers());
    // Held text lines carry the eight blank name columns already.
    for (const std::string& line : date->GetTextLines()) *out_ << line << '\n';
}

std::shared_ptr<VaskolVRXWriter> VaskolVRXWriter::Create(const std::string& version, const std::string& buildDate,
                                                         const std::string& file) {
    return std::make_shared<VaskolVRXWriter>(version, buildDate, file);
}

// Because the destructor calls Finish, IEND is written even without an explicit call. The
// finished_ flag keeps IEND from being written twice.
VaskolVRXWriter::~VaskolVRXWriter() { Finish(); }

bool VaskolVRXWriter::IsGood() const { return out_ && out_->is_open() && out_->good(); }

bool VaskolVRXWriter::Finish() {
    // A second call returns false, even when the first one closed the file without error.
    if (finished_) return false;
    finished_ = true;
    if (!out_->is_open()) return false;
    ::IO::Kobran::WriteIendCard(*out_);
    out_->flush();
    const bool good = out_->good();
    out_->close();
    // The result is true only if the stream was good after the flush and close did not fail.
    return good && !out_->fail();
}

void VaskolVRXWriter::Card(const std::string& name, const std::vector<double>& numbers) {
    // Cards are dropped without notice after Finish or when the file never opened.
    if (!out_->is_open() || finished_) return;
    WriteCard(*out_, name, numbers, 8);
}

bool VaskolVRXWriter::WriteSoilProfile(vaskol::VaskolCommon& c, const std::shared_ptr<Provider>& monopile, int P) {
    // A version-4 profile gets a fixed name instead of BORLAB.
    const std::string name = c.IVERS == 4 ? std::string("No given profile name") : Blank(c.BORLAB);
    const std::string title = Blank(c.TITLE);
    // The first number of every card is its total count of numbers, itself included. Here the last
    // two are 100 plus the text lengths, so a 12-character title gives 112. The two lines after
    // the card carry the eight blank name columns.
    Card("TSOILPRF", {4.0, double(P), 100.0 + double(name.size()), 100.0 + double(title.size())});
    if (out_->is_open() && !finished_) *out_ << "        " << name << "\n        " << title << '\n';
    for (int d = 1; d <= c.NUMDIA; ++d) Card("RDSOILDI", {4.0, double(P), double(d), c.DIAM(d)});
    // Version 4 writes 0 in the third and seventh fields, which other versions fill with a fixed
    // stamp and NUMLAYM.
    Card("RDSOIPRF", {13.0, double(P), c.IVERS == 4 ? 0.0 : 20090901.0, c.ZSEA, c.SCRGEN, double(c.NUMLAY),
                      c.IVERS == 4 ? 0.0 : double(c.NUMLAYM), double(c.NUMDSP), double(c.NUMDIA), c.ESOL0, c.ESOL1,
                      c.SIGREF, c.POSAVR});
    for (int k = 1; k <= c.NUMDSP; ++k)
        Card("RDSOIDSP", {8.0, double(P), double(k), c.DSPZ(k), c.DSPX(k), c.DSPY(k), c.DSPZZ(k), c.DSPHOL(k)});
    // A layer failure stops the profile before its curve and monopile records.
    if (!WriteLayerRecords(c, P)) return false;
    WriteCurveRecords(c, P);
    if (monopile) WriteMonoPileRecords(*monopile, c.NUMDIA, c.NUMLAY, P);
    return true;
}

bool VaskolVRXWriter::WriteLayerRecords(vaskol::VaskolCommon& c, int P) {
    fem::common_write write(c);
    for (int L = 1; L <= c.NUMLAY; ++L) {
        double nu = 0.0;
        double G = 0.0;
        if (c.IVERS == 4) {
            int error = 0;
            // For version 4, G and then nu are interpolated at the layer level ZLAY from the
            // NUMTQZ-point tables. The second interpolation runs only if the first one succeeded.
            INTPOL(c.NUMTQZ, 1, &c.ZTQZ(1), &c.G0SOIL(1), c.ZLAY(L), G, error);
            if (error == 0) INTPOL(c.NUMTQZ, 1, &c.ZTQZ(1), &c.POIS(1), c.ZLAY(L), nu, error);
            if (error != 0) {
                write(c.NF18,
                      "(/,' **** SR/!SAVE : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=',i5)"),
                    error;
                return false;
            }
        } else {
            // A clay (a strength above EPS kPa in the units of the factors) is
            // undrained.
            nu = c.SURED(L) > vaskol::EpsStress(c) ? 0.5 : kSingle0p3;
            G = c.R5GMOD(L);
        }
        // E = 2(1+nu)G, so nu = 0.5 and G = 10 give E = 30.
        const double E = 2.0 * (1.0 + nu) * G;
        const vaskol::LayerCodes& codes = c.LAYCOD(L);
        Card("RVSOILAY", {17.0, double(P), double(L), c.ZBOTM(L), c.ZLAY(L), c.DEPTH(L), c.GAMEFF(L), c.PHIR(L),
                          c.SURED(L), c.SIGZRES(L), c.DSIGZ(L), nu, E, G, double(codes.PY), double(codes.TZ),
                          double(codes.QZ)});
    }
    return true;
}

bool VaskolVRXWriter::WriteCurveRecords(vaskol::VaskolCommon& c, int P) {
    struct Kind {
        const char* name;
        vaskol::Array2<int>* count;
        vaskol::Array3<double>* resistance;
        vaskol::Array3<double>* displacement;
        bool py;
    };
    // The records of each layer and diameter are written in the order PY, QZ, TZ.
    const Kind kinds[3] = {{"RVSOILPY", &c.NPY, &c.PYP, &c.PYDSP, true},
                           {"RVSOILQZ", &c.NQZ, &c.QZQ, &c.QZDSP, false},
                           {"RVSOILTZ", &c.NTZ, &c.TZT, &c.TZDSP, false}};
    for (int L = 1; L <= c.NUMLAY; ++L) {
        for (int d = 1; d <= c.NUMDIA; ++d) {
            for (const Kind& k : kinds) {
                const auto& R = *k.resistance;
                const auto& Y = *k.displacement;
                // A is the largest resistance over all 29 points, and C the smallest, whatever the
                // point count. B is the steepest positive finite slope between neighbours, or 0 if
                // there is none. Equal displacements give a non-finite slope, which is skipped.
                // For resistances 0, 10, 15 at displacements 0, 1, 3 the slopes are 10 and 2.5, so
                // B = 10.
                double A = -1e12;
                double B = 0.0;
                double Cmin = 1e12;
                for (int i = 1; i <= 29; ++i) {
                    A = std::max(A, R(i, d, L));
                    Cmin = std::min(Cmin, R(i, d, L));
                    if (i < 29) {
                        const double slope = (R(i + 1, d, L) - R(i, d, L)) / (Y(i + 1, d, L) - Y(i, d, L));
                        if (std::isfinite(slope) && slope > B) B = slope;
                    }
                }
                double C = Cmin;
                // For p-y curves, C becomes the open-crack flag of the layer's type (1 or 0)
                // instead of the smallest resistance.
                if (k.py) C = c.IOPEN(c.LAYCOD(L).TYP) == 1 ? 1.0 : 0.0;
                // The point count is clamped to 0..29, so a negative count writes no points.
                const int n = std::max(0, std::min((*k.count)(d, L), 29));
                std::vector<double> numbers{double(2 * n + 8), double(P), double(d), double(L), A, B, C, double(n)};
                for (int i = 1; i <= n; ++i) {
                    numbers.push_back(R(i, d, L));
                    numbers.push_back(Y(i, d, L));
                }
                Card(k.name, numbers);
            }
        }
    }
    return true;
}

void VaskolVRXWriter::WriteMonoPileRecords(const Provider& m, int diameters, int layers, int P) {
    for (int L = 1; L <= layers; ++L) {
        for (int d = 1; d <= diameters; ++d) {
            // The record header holds five numbers. Each point is written as its second element,
            // then its first.
            auto put = [&](const char* name, const Provider::Curve& curve) {
                std::vector<double> numbers{double(2 * curve.size() + 5), double(P), double(d), double(L),
                                            double(curve.size())};
                for (const auto& point : curve) {
                    numbers.push_back(point.second);
                    numbers.push_back(point.first);
                }
                Card(name, numbers);
            };
            // The indices are widened to the unsigned type that the provider's getters take.
            const auto du = static_cast<std::uint64_t>(d);
            const auto lu = static_cast<std::uint64_t>(L);
            // Each of the three monopile curve kinds is written only when the provider reports
            // that it has it.
            if (m.HasBMThetaCurves()) put("RVSOILBM", m.GetBMThetaCurve(du, lu));
            if (m.HasMThetaCurves()) put("RVSOILDM", m.GetMThetaCurve(du, lu));
            if (m.HasBSYCurves()) put("RVSOILBS", m.GetBSYCurve(du, lu));
        }
    }
}

}  // namespace Corvel::VaskolLibrary::IO
