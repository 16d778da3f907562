#include "tavrin/input/SoilDataReader.hpp"

#include "common/IntegerConversion.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include <cmath>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/InputFileCheck.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace {

using Common::Text;
using Record = Input::SoilModelReader::Record;

// Points of the curve tables per layer and diameter.
constexpr int kCurvePoints = 29;
// Limits of the soil tables.
constexpr int kMaxLayers = 450;
constexpr int kMaxDisplacementLevels = 50;
constexpr int kMaxDiameters = 50;
// The largest magnitude of a curve or profile value that is taken: far
// beyond any soil value in any unit, and small enough that the capacity sums
// and moduli formed from such values stay finite.
constexpr double kLargestValue = 1.0e30;

// A value that the analysis can use: finite and not beyond kLargestValue.
bool Usable(double v) { return std::fabs(v) <= kLargestValue; }

[[noreturn]] void EndRun(TavrinCommon& c, int ierr) {
    c.IERR = ierr;
    PRGLOG(c, -1);
    throw Common::FailedanalysisException();
}

// The reader takes the first record of a name and key; a later one of the
// same name and key would be dropped without a word.
void WarnRepeatedRecord(TavrinCommon& c, const char* name, const std::vector<std::int64_t>& key, std::size_t count) {
    if (count < 2) return;
    fem::common_write write(c);
    const auto at = [&](std::size_t k) {
        return static_cast<int>(std::clamp<std::int64_t>(k < key.size() ? key[k] : 0, -99999, 999999));
    };
    for (int unit : {c.NF14, c.NF16})
        write(unit, "(/,' WARNING FROM SR/SOILIN : RECORD ',a,' OF KEY',3i6,' IS GIVEN',i4,' TIMES IN FILE',"
                    "' \"VASKOL.VRX\"',/,'                           THE FIRST IS USED, THE OTHERS ARE IGNORED')"),
            name, at(0), at(1), at(2), static_cast<int>(std::min<std::size_t>(count, 9999));
}

template <int N>
std::string ToString(const fem::str<N>& s) {
    return std::string(s.elems, N);
}

// The integer part of a count or key of the file. A value beyond the integer
// range (or not a number) becomes the nearest end of the range, so that it
// fails the check that follows like any other wrong count instead of being
// converted at random.
int Truncated(double v) {
    if (const std::optional<int> n = Common::TruncatedToInt(v)) return *n;
    return v > 0.0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

class ProfileReader {
public:
    ProfileReader(TavrinCommon& c, int pile) : cmn(c), write(c), pile_(pile) {}

    [[noreturn]] void ReadFailure() {
        write(cmn.NF16, "(/,' **** SR/SOILIN : ERROR TRYING TO READ DATA FROM FILE \"VASKOL.VRX\"')");
        EndRun(cmn, 1);
    }

    // A layer or curve record that is missing or shorter than 17 values.
    [[noreturn]] void MissingRecord() {
        if (cmn.NUMPRF > 1 && pile_ > 0) {
            write(cmn.NF16, "(/,' **** SR/SOILIN : Problems reading data from VASKOL.VRX',/,' Trying to read soil "
                            "data for pile ',i3.3,' with soil profile',' label = \"',a10,'\"',/,' No profile with "
                            "this label was found',/,/,' **** Run stopped by SR/SOILIN')"),
                pile_, cmn.PRFLAB[static_cast<std::size_t>(pile_ - 1)];
            EndRun(cmn, -1);
        }
        write(cmn.NF16, "(/,' **** SR/SOILIN : END-OF-FILE \"VASKOL.VRX\"')");
        EndRun(cmn, 1);
    }

    // A record that passed its length test but lacks values that are read.
    // line: the line of the file on which the record begins.
    [[noreturn]] void ShortRecord(const std::string& name, const Record& r, std::size_t needed, std::size_t line) {
        auto key = [&](std::size_t k) { return r.size() > k ? Truncated(r[k]) : 0; };
        write(cmn.NF16, "(/,' **** SR/SOILIN : Too few values in record ',a,' on file \"VASKOL.VRX\"',/,"
                        "' P,I,J,FOUND,NEEDED=',5i6)"),
            Text(name), key(1), key(2), key(3), static_cast<int>(r.size()), static_cast<int>(needed);
        RecordLine(line);
        EndRun(cmn, 1);
    }

    // The line of the file on which a record that is reported begins.
    void RecordLine(std::size_t line) {
        write(cmn.NF16, "(' THE RECORD BEGINS ON LINE',i8,' OF FILE \"VASKOL.VRX\"')"), LineNumber(line);
    }

    // The point count of a curve record (value `item`, on line `line`): a
    // whole number from 2 to 29 (a curve of fewer than two points has no
    // slope; a fraction would be cut to its integer part). A whole count
    // above 29 is too many points for the curve tables; any other value is
    // a count that the file cannot mean (negative, not a number, 0, 1).
    void CheckPointCount(const char* record, int P, int d, int L, int item, double count, std::size_t line) {
        const bool whole = count == std::floor(count);
        if (whole && count > kCurvePoints) {
            // The count in six columns, or in full with a blank before it.
            std::string n = std::to_string(Truncated(count));
            n = std::string(n.size() < 6 ? 6 - n.size() : 1, ' ') + n;
            write(cmn.NF16, "(/,' **** SR/SOILIN : Too many curve points in record ',a,' on file "
                            "\"VASKOL.VRX\"',/,' P,D,L,N,MAX=',3i6,a,i6,/,' N IS VALUE',i3,' OF THE RECORD, ON LINE',"
                            "i8,' OF FILE \"VASKOL.VRX\"')"),
                record, P, d, L, Text(n), kCurvePoints, item, LineNumber(line);
            EndRun(cmn, 1);
        }
        if (!(whole && count >= 2.0 && count <= kCurvePoints))
            BadCount(record, P, d, L, item, count, line, "A curve point count is not a whole number from 2 to 29");
    }

    // A curve of the file that the analysis cannot use: every value of a
    // curve is a finite number, and the displacements (the second value of
    // each point) of a p-y, t-z or Q-z curve increase from point to point,
    // as the slopes between points are divided by their differences.
    // value: the value found; previous: the displacement of the point before
    // (for an order error), NaN otherwise.
    // line: the line of the file on which the value stands.
    [[noreturn]] void BadCurve(const char* record, int P, int d, int L, int item, double value, double previous,
                               std::size_t line) {
        const bool order = !std::isnan(previous);
        const std::string shown = ValueText(order ? previous : value);
        const std::string then = order ? ValueText(value) : std::string();
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,"
                        "' RECORD,P,D,L,ITEM=',1x,a8,4i5,', LINE',i8,' OF FILE \"VASKOL.VRX\"',/,"
                        "' VALUE',a,' =',a,a,/,' Explanation     : ',a,/,"
                        "'                   of layer L, p-y diameter D of profile P',/,"
                        "' Proposed action : Check that VASKOL.VRX is correctly produced by Vaskol')"),
                order ? 251 : 250, record, P, d, L, item, LineNumber(line),
                order ? "S (POINT BEFORE, POINT)" : "", shown.c_str(), then.c_str(),
                order                 ? "Curve displacements do not increase from point to point"
                : std::isfinite(value) ? "A curve value is beyond 1.0E+30 in magnitude"
                                       : "A curve value is not a finite number";
        EndRun(cmn, 1);
    }

    // A count of the file that is not a whole number of the range its record
    // needs (a curve of fewer than two points has no slope; a fraction was
    // cut to its integer part). key: P and the two indices of the record;
    // item: the value's number in the record.
    [[noreturn]] void BadCount(const char* record, int P, int i, int j, int item, double value, std::size_t line,
                               const char* what) {
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,"
                        "' RECORD,P,I,J,ITEM=',1x,a8,4i5,', LINE',i8,' OF FILE \"VASKOL.VRX\"',/,"
                        "' VALUE =',a,/,' Explanation     : ',a,/,"
                        "' Proposed action : Check that VASKOL.VRX is correctly produced by Vaskol')"),
                254, record, P, i, j, item, LineNumber(line), CountText(value).c_str(), what;
        EndRun(cmn, 1);
    }

    // A value of the profile record RDSOIPRF that the analysis cannot use.
    [[noreturn]] void BadProfileValue(int P, int item, const char* what, double value, std::size_t line) {
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,"
                        "' RECORD,P,ITEM=',1x,a8,2i5,' (',a,'), LINE',i8,' OF FILE \"VASKOL.VRX\"',/,"
                        "' VALUE =',a,/,' Explanation     : ',a,/,"
                        "' Proposed action : Check that VASKOL.VRX is correctly produced by Vaskol')"),
                252, "RDSOIPRF", P, item, what, LineNumber(line), ValueText(value).c_str(),
                std::isfinite(value) ? "A soil profile value is beyond 1.0E+30 in magnitude"
                                     : "A soil profile value is not a finite number";
        EndRun(cmn, 1);
    }

    // A layer bottom level ZBOTM of record RVSOILAY that the analysis cannot
    // use: not a finite number of at most kLargestValue, or not below the
    // bottom of the layer above (previous: its level; NaN for layer 1). The
    // soil generator writes levels that increase from layer to layer.
    [[noreturn]] void BadLayerLevel(int P, int L, double value, double previous, std::size_t line) {
        const bool order = Usable(value);
        for (int unit : {cmn.NF14, cmn.NF16}) {
            write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,"
                        "' RECORD,P,L=',1x,a8,2i5,', LINE',i8,' OF FILE \"VASKOL.VRX\"')"),
                253, "RVSOILAY", P, L, LineNumber(line);
            if (order)
                write(unit, "(' ZBOTM(L-1),ZBOTM(L) =',2a)"), ValueText(previous).c_str(), ValueText(value).c_str();
            else
                write(unit, "(' ZBOTM(L) =',a)"), ValueText(value).c_str();
            write(unit, "(' Explanation     : ',a,/,"
                        "' Proposed action : Check that VASKOL.VRX is correctly produced by Vaskol')"),
                order                  ? "Layer bottom levels do not increase from layer to layer"
                : std::isfinite(value) ? "A layer bottom level is beyond 1.0E+30 in magnitude"
                                       : "A layer bottom level is not a finite number";
        }
        EndRun(cmn, 1);
    }

    static int LineNumber(std::size_t line) {
        return static_cast<int>(std::min<std::size_t>(line, std::numeric_limits<int>::max()));
    }

    // A value in twelve columns as e12.4 shows it; a NaN or an infinity as
    // its name (no such value is written as a number).
    static std::string ValueText(double v) {
        return std::isfinite(v) ? Common::EditE(v, 12, 4, 0) : Common::EditNonFinite(v, 12);
    }

    // A count as written: in e17.9, so that a fraction shows.
    static std::string CountText(double v) {
        return std::isfinite(v) ? Common::EditE(v, 17, 9, 0) : Common::EditNonFinite(v, 17);
    }

    TavrinCommon& cmn;
    fem::common_write write;

private:
    int pile_;
};

void SizeTables(TavrinCommon& c) {
    const std::size_t layers = static_cast<std::size_t>(c.LAYER);
    const std::size_t dias = static_cast<std::size_t>(c.NUMDIA);
    for (auto* counts : {&c.NPY, &c.NTZ, &c.NQZ}) counts->assign(layers, std::vector<int>(dias, 0));
    for (auto& codes : c.CRVCOD) codes.assign(layers, std::vector<int>(dias, 0));
    for (auto* table : {&c.PYTAB, &c.TZTAB, &c.QZTAB})
        for (auto& column : *table) column.assign(layers, std::vector<std::array<double, kCurvePoints>>(dias));
    for (auto& abc : c.CRVABC) abc.assign(layers, std::vector<std::array<double, 3>>(dias));
    c.LAYFLG.assign(layers, 0);
    c.ZBOTM.assign(layers, 0.0);
    c.LAYDAT.assign(layers, {});
    c.LAYMTH.assign(layers, {});
    c.DIAPY.assign(dias, 0.0);
    c.ZSDSP.assign(static_cast<std::size_t>(c.NSDSP), 0.0);
    c.SDSP.assign(static_cast<std::size_t>(c.NSDSP), {});
}

[[noreturn]] void CountError(ProfileReader& in, int id, const char* line1, const char* line2, int value) {
    TavrinCommon& c = in.cmn;
    const std::string fmt = std::string("(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,") +
                            line1 + ",/,' Explanation     : " + line2 +
                            "',/,' Proposed action : Correct VASKOL input data file.         ')";
    for (int unit : {c.NF14, c.NF16}) in.write(unit, fmt.c_str()), id, value;
    EndRun(c, 1);
}

// The soil data file as a model of its records.
void ParseSoilDataFile(ProfileReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    // The file is parsed at the first reading; later readings (another
    // profile for another pile) use the parsed model.
    if (!c.SOILMODEL) {
        // A file that cannot be read as one (a directory, a device) is named
        // with what is wrong; an endless device would never end the parse.
        // A missing one is no parse error: the soil-data generator has not
        // written it here.
        if (const std::string problem = Common::InputFileProblem("VASKOL.VRX"); !problem.empty()) {
            write(c.NF16, "(/,' **** SR/SOILIN : FILE \"VASKOL.VRX\" ',a)"), Text(problem);
            if (Common::InputFileMissing("VASKOL.VRX"))
                write(c.NF16, "(' **** SR/SOILIN : THE SOIL DATA FILE IS WRITTEN BY VASKOL FROM VASKOL.INP:',"
                              "' RUN VASKOL IN THIS DIRECTORY FIRST',/,'                (A FAILED VASKOL RUN',"
                              "' WRITES NONE; ITS RUN LOG VASKOL.MLG SAYS WHY)')");
            EndRun(c, 1);
        }
        auto parsed = OpenSoilDataFile();
        int status = 0;
        try {
            status = parsed->CreateModel();
        } catch (const std::exception& e) {
            // The text is data: an apostrophe in it cannot break the report.
            const std::string text = e.what();
            write(c.NF16, "(/,a)"), Text(text.empty() ? std::string("Unknown exception") : text);
            SOILERR(c);
        } catch (...) {
            write(c.NF16, "(/,a)"), "Unknown exception";
            SOILERR(c);
        }
        if (status != 0) SOILERR(c);
        c.SOILMODEL = parsed;
    }
}

// The profile's revision date, label and layer count against the analysis
// input; the title of the soil data file in the listing.
void CheckProfileIdentity(ProfileReader& in, const Record& prf, const std::vector<std::string>& text, int pile) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    if (c.IREV == 5) {
        const int y = c.IRVDAT.size() > 0 ? c.IRVDAT[0] : 0;
        const int m = c.IRVDAT.size() > 1 ? c.IRVDAT[1] : 0;
        const int d = c.IRVDAT.size() > 2 ? c.IRVDAT[2] : 0;
        // A file of revision 4 holds no date there.
        if (prf[2] == 0.0) {
            write(c.NF16, "(/,' **** SR/SOILIN : FILE \"VASKOL.VRX\" IS A SOIL DATA FILE OF REVISION 4, TAVRIN.INP IS',"
                          "' OF REVISION 5',/,' Proposed action : Run VASKOL on a VASKOL.INP of revision 5',"
                          "' (version line \"VASKOL Version: 2009-09-01\")')");
            EndRun(c, -1);
        }
        if (prf[2] != static_cast<double>(y * 10000 + m * 100 + d)) {
            const int v = Truncated(prf[2]);
            write(c.NF16, "(/,' **** SR/SOILIN : Program revision date mismatch',/,/,' Date from TAVRIN formatted "
                          "input      : ',i4.4,i3.2,i3.2,/,' Date from file VASKOL.VRX written by VASKOL : ',i4.4,"
                          "i3.2,i3.2,/,/,' Check that VASKOL and TAVRIN input data has the same revision',' date')"),
                y, m, d, v / 10000, (v / 100) % 100, v % 100;
            EndRun(c, -1);
        }
        c.CURPRF = Common::Padded(text[0], 10).c_str();
        if (pile == 0)
            for (int unit : {c.NF14, c.NF16}) write(unit, "(/,/,' SOIL DATA FILE USED : ',/,1x,a80)"), c.PRFTIT;
        if (c.NUMPRF <= 1 && ToString(c.CURPRF) != ToString(c.PRFLAB.at(0))) {
            write(c.NF16, "(/,' **** SR/SOILIN : Soil profile text label mismatch',/,' From VASKOL input : ',a10,/,"
                          "' From TAVRIN input : ',a10)"),
                c.CURPRF, c.PRFLAB[0];
            EndRun(c, -1);
        }
    } else {
        for (int unit : {c.NF14, c.NF16}) write(unit, "(/,/,' SOIL DATA FILE USED : ',/,1x,a80)"), c.PRFTIT;
        if (prf[5] != static_cast<double>(c.LAYER)) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,' LAYER,LAYNF10=',"
                            "2i5,/,' Explanation     : Mismatch for number of soil layers',/,'                   "
                            "TAVRIN input (LAYER) differs from value',/,'                   on soil data file "
                            "VASKOL.VRX.      ',/,' Proposed action : Check that correct input files are used.')"),
                    210, c.LAYER, Truncated(prf[5]);
            EndRun(c, 1);
        }
    }
}

// The counts of layers, displacement levels and diameters of the profile.
void TakeProfileCounts(ProfileReader& in, const Record& prf) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    c.LAYER = Truncated(prf[5]);
    // Revision-4 input gives its own count of soil displacement levels; a
    // revision-5 profile declares its own.
    if (c.IREV == 4 && prf[7] != static_cast<double>(c.NSDSP)) {
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,' NSDSP,NSDSP10=',2i5,"
                        "/,' Explanation     : Mismatch for number of Z-levels with',/,'                   given soil "
                        "displacements or hole diam.   ',/,'                   TAVRIN input (NSDSP) differs from "
                        "value',/,'                   on soil data file VASKOL.VRX      ',/,' Proposed action : Check "
                        "that correct input files are used.')"),
                210, c.NSDSP, Truncated(prf[7]);
        EndRun(c, 1);
    }
    c.NSDSP = Truncated(prf[7]);
    c.NUMDIA = Truncated(prf[8]);
    if (c.NUMDIA < 1 || c.NUMDIA > kMaxDiameters) {
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,' NUMDIA=',i5,/,"
                        "' Explanation     : Number of p-y diameters NUMDIA is outside',/,'                   allowed "
                        "range 1 to 50.                   ',/,' Proposed action : Correct VASKOL input data file.   "
                        "      ')"),
                221, c.NUMDIA;
        EndRun(c, 1);
    }
    if (c.LAYER < 1 || c.LAYER > kMaxLayers)
        CountError(in, 222, "' LAYER=',i5", "Number of soil layers LAYER is outside',/,'                   allowed "
                   "range 1 to 450.", c.LAYER);
    if (c.NSDSP < 0 || c.NSDSP > kMaxDisplacementLevels)
        CountError(in, 223, "' NSDSP=',i5", "Number of soil displacement levels NSDSP',/,'                   is "
                   "outside allowed range 0 to 50.", c.NSDSP);
}

// The monopile curves of profile P, each value checked.
void ReadMonoPileCurves(ProfileReader& in, const std::shared_ptr<Input::SoilModelReader>& model,
                        const std::shared_ptr<Input::MonoPileDataReader>& mono, int P) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    // The point count of each monopile curve (value 4), in the order the
    // curves are loaded: a whole number from 2 to 29, as the soil-data
    // generator writes its curves (29 points, mirrored about the origin).
    // A record too short to hold a count is reported by the loading.
    const char* loaded[3] = {"RVSOILBS", "RVSOILDM", "RVSOILBM"};
    for (int d = 1; d <= c.NUMDIA; ++d)
        for (int L = 1; L <= c.LAYER; ++L)
            for (const char* name : loaded) {
                const std::vector<std::int64_t> key{P, d, L};
                const auto records = model->ReadExt(name, key);
                if (records.empty() || records.front().size() < 5) continue;
                in.CheckPointCount(name, P, d, L, 4, records.front()[4], model->ValueLine(name, key, 4));
            }
    try {
        Input::LoadMonoPileCurves(*mono, static_cast<unsigned>(c.NUMDIA), static_cast<unsigned>(c.LAYER),
                                  static_cast<unsigned>(P));
    } catch (const Input::MonoPileRecordError& e) {
        write(c.NF16, "(/,' **** SR/SOILIN : Too few values in record ',a,' on file \"VASKOL.VRX\"',/,"
                      "' P,I,J,FOUND,NEEDED=',5i6)"),
            Text(e.Record()), P, static_cast<int>(e.Diameter()), static_cast<int>(e.Layer()),
            static_cast<int>(e.Found()), static_cast<int>(std::min<std::size_t>(e.Needed(), 2147483647));
        const std::vector<std::int64_t> key{P, static_cast<std::int64_t>(e.Diameter()),
                                            static_cast<std::int64_t>(e.Layer())};
        in.RecordLine(model->ValueLine(e.Record(), key, 0));
        EndRun(c, 1);
    }
    // The monopile curves: finite values.
    {
        const char* names[3] = {"RVSOILDM", "RVSOILBM", "RVSOILBS"};
        const bool has[3] = {mono->HasMThetaCurves(), mono->HasBMThetaCurves(), mono->HasBSYCurves()};
        for (int k = 0; k < 3; ++k) {
            if (!has[k]) continue;
            for (int d = 1; d <= c.NUMDIA; ++d) {
                for (int L = 1; L <= c.LAYER; ++L) {
                    const auto dd = static_cast<std::uint64_t>(d);
                    const auto ll = static_cast<std::uint64_t>(L);
                    const auto curve = k == 0 ? mono->GetMThetaCurve(dd, ll)
                                       : k == 1 ? mono->GetBMThetaCurve(dd, ll)
                                                : mono->GetBSYCurve(dd, ll);
                    const std::vector<std::int64_t> key{P, d, L};
                    for (std::size_t p = 0; p < curve.size(); ++p) {
                        // Values 5 + 2p and 6 + 2p of the record.
                        if (!Usable(curve[p].first))
                            in.BadCurve(names[k], P, d, L, static_cast<int>(5 + 2 * p), curve[p].first, NAN,
                                        model->ValueLine(names[k], key, 5 + 2 * p));
                        if (!Usable(curve[p].second))
                            in.BadCurve(names[k], P, d, L, static_cast<int>(6 + 2 * p), curve[p].second, NAN,
                                        model->ValueLine(names[k], key, 6 + 2 * p));
                    }
                }
            }
        }
    }
}

// The layers of profile P with their p-y, t-z and Q-z curves per diameter.
void ReadLayers(ProfileReader& in, const std::shared_ptr<Input::SoilModelReader>& model, int P) {
    TavrinCommon& c = in.cmn;
    const char* curveNames[3] = {"RVSOILPY", "RVSOILTZ", "RVSOILQZ"};
    std::vector<std::vector<int>>* counts[3] = {&c.NPY, &c.NTZ, &c.NQZ};
    decltype(c.PYTAB)* tables[3] = {&c.PYTAB, &c.TZTAB, &c.QZTAB};
    for (int L = 1; L <= c.LAYER; ++L) {
        const std::size_t l = static_cast<std::size_t>(L - 1);
        const auto layers = model->ReadExt("RVSOILAY", {P, L, 0});
        WarnRepeatedRecord(c, "RVSOILAY", {P, L, 0}, layers.size());
        if (layers.empty() || layers.front().size() < 17) in.MissingRecord();
        const Record& lay = layers.front();
        if (!Usable(lay[3]) || (L > 1 && !(lay[3] > c.ZBOTM[l - 1])))
            in.BadLayerLevel(P, L, lay[3], L > 1 ? c.ZBOTM[l - 1] : NAN, model->ValueLine("RVSOILAY", {P, L, 0}, 3));
        c.ZBOTM[l] = lay[3];
        c.LAYDAT[l][0] = lay[6];
        c.LAYDAT[l][1] = lay[7];
        c.LAYDAT[l][2] = lay[8];
        c.LAYDAT[l][3] = lay[12];
        c.LAYDAT[l][4] = lay[11];
        c.LAYDAT[l][5] = lay[13];
        // The method codes of the layer's curves (values 14 to 16), 0 when a
        // value is no whole number of the code range.
        for (int k = 0; k < 3; ++k) {
            const double code = lay[static_cast<std::size_t>(14 + k)];
            c.LAYMTH[l][static_cast<std::size_t>(k)] =
                std::isfinite(code) && std::fabs(code) <= 9999.0 && code == std::floor(code) ? static_cast<int>(code) : 0;
        }
        for (int d = 1; d <= c.NUMDIA; ++d) {
            const std::size_t i = static_cast<std::size_t>(d - 1);
            for (int k = 0; k < 3; ++k) {
                const auto curves = model->ReadExt(curveNames[k], {P, d, L});
                WarnRepeatedRecord(c, curveNames[k], {P, d, L}, curves.size());
                if (curves.empty() || curves.front().size() < 17) in.MissingRecord();
                const Record& r = curves.front();
                const std::vector<std::int64_t> key{P, d, L};
                in.CheckPointCount(curveNames[k], P, d, L, 7, r[7], model->ValueLine(curveNames[k], key, 7));
                const int n = Truncated(r[7]);
                const std::size_t needed = 2 * static_cast<std::size_t>(n) + 8;
                if (r.size() < needed) in.ShortRecord(curveNames[k], r, needed, model->ValueLine(curveNames[k], key, 0));
                // A, B, C and the points: values 4 to 7 + 2n.
                for (std::size_t v = 4; v < needed; ++v) {
                    if (!Usable(r[v]))
                        in.BadCurve(curveNames[k], P, d, L, static_cast<int>(v), r[v], NAN,
                                    model->ValueLine(curveNames[k], key, v));
                }
                for (int p = 1; p < n; ++p) {
                    const std::size_t at = static_cast<std::size_t>(9 + 2 * p);
                    const double before = r[at - 2];
                    const double here = r[at];
                    if (!(here > before))
                        in.BadCurve(curveNames[k], P, d, L, 9 + 2 * p, here, before,
                                    model->ValueLine(curveNames[k], key, at));
                }
                (*counts[k])[l][i] = n;
                auto& table = *tables[k];
                for (int p = 0; p < n; ++p) {
                    table[0][l][i][static_cast<std::size_t>(p)] = r[static_cast<std::size_t>(8 + 2 * p)];
                    table[1][l][i][static_cast<std::size_t>(p)] = r[static_cast<std::size_t>(9 + 2 * p)];
                }
                c.CRVABC[static_cast<std::size_t>(k)][l][i] = {r[4], r[5], r[6]};
            }
            for (auto& codes : c.CRVCOD) codes[l][i] = 15;
        }
    }
}

// The p-y diameters and the soil displacement levels of profile P.
void ReadDiametersAndDisplacements(ProfileReader& in, const std::shared_ptr<Input::SoilModelReader>& model, int P) {
    TavrinCommon& c = in.cmn;
    for (int d = 1; d <= c.NUMDIA; ++d) {
        const auto dia = model->ReadExt("RDSOILDI", {P, d, 0});
        WarnRepeatedRecord(c, "RDSOILDI", {P, d, 0}, dia.size());
        if (dia.empty() || dia.front().size() < 4) in.ReadFailure();
        c.DIAPY[static_cast<std::size_t>(d - 1)] = dia.front()[3];
    }
    for (int k = 1; k <= c.NSDSP; ++k) {
        const auto dsp = model->ReadExt("RDSOIDSP", {P, k, 0});
        WarnRepeatedRecord(c, "RDSOIDSP", {P, k, 0}, dsp.size());
        if (dsp.empty() || dsp.front().size() < 4) in.ReadFailure();
        const Record& r = dsp.front();
        if (r.size() < 8) in.ShortRecord("RDSOIDSP", r, 8, model->ValueLine("RDSOIDSP", {P, k, 0}, 0));
        const std::size_t i = static_cast<std::size_t>(k - 1);
        c.ZSDSP[i] = r[3];
        c.SDSP[i] = {r[4], r[5], r[6], r[7]};
    }
}

}  // namespace

bool ScourAboveGeneralLevel(const TavrinCommon& cmn, double level) {
    return level - cmn.ZSCRGEN + UnitScaled::Scaled(cmn, UnitScaled::Value::ScourCheck) < 0.0;
}

namespace {

// The general scour level against the analysis input's, and the soil modulus
// at the surface where the interaction or the friction needs it.
void CheckScourAndSurfaceModulus(ProfileReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    if (c.IREV == 4 && ScourAboveGeneralLevel(c, c.SCOUR)) {
        for (int unit : {c.NF14, c.NF16})
            write(unit,
                  "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,' SCOUR,ZSCRGEN=',"
                  "2a,/,' Explanation     : General scour Z-level error. Level read  ',/,'                   "
                  "by TAVRIN (SCOUR) is above the level     ',/,'                   used by VASKOL (ZSCRGEN).  "
                  "              ',/,' Proposed action : Correct TAVRIN or VASKOL input data file.')"),
                230, Common::Text(Common::SpacedFull(c.SCOUR, 9, 4)), Common::Text(Common::SpacedFull(c.ZSCRGEN, 9, 4));
        EndRun(c, 1);
    }

    if (std::abs(c.INTER) > 0 || c.IFRC > 0) {
        const double esurf = c.ESOL1 * c.ZSCRGEN + c.ESOL0;
        if (esurf < c.EPS) {
            write(c.NF16,
                  "(/,' **** SR/SOILIN : Zero or negative E-modulus at soil',' surface',/,"
                  "' ZSCRGEN,ESOL0,ESOL1,ESURF=',4a)"),
                Common::Text(Common::SpacedFull(c.ZSCRGEN, 10, 3)), Common::Text(Common::SpacedFull(c.ESOL0, 10, 3)),
                Common::Text(Common::SpacedFull(c.ESOL1, 10, 3)), Common::Text(Common::SpacedFull(esurf, 10, 3));
            EndRun(c, 1);
        }
    }
}

void OrderDiameters(ProfileReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    // Diameters in ascending order; a zero diameter takes the curves of the
    // one before it. The first diameter must be positive.
    // The diameters are lengths: the smallest one and the step of a zero
    // diameter follow the length factor.
    const double EPSL = UnitScaled::Scaled(c, UnitScaled::Value::FirstPyDiameter);
    if (c.DIAPY[0] <= EPSL) {
        for (int unit : {c.NF14, c.NF16})
            write(unit,
                  "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,' I,DIAPY(I)=',i5,"
                  "a,/,' Explanation     : The first p-y diameter DIAPY(1) is zero',/,'                   or "
                  "negative.                             ',/,' Proposed action : Correct VASKOL input data "
                  "file.')"),
                241, 1, Common::Text(Common::SpacedFull(c.DIAPY[0], 9, 4));
        EndRun(c, 1);
    }
    double largest = 0.0;
    for (int d = 1; d <= c.NUMDIA; ++d) {
        const std::size_t i = static_cast<std::size_t>(d - 1);
        if (c.DIAPY[i] >= largest) {
            largest = c.DIAPY[i];
        } else if (c.DIAPY[i] > EPSL) {
            for (int unit : {c.NF14, c.NF16}) {
                write(unit,
                      "(/,' **** SR/SOILIN  : An error condition was detected,',' ID =',i4,/,"
                      "' I,DIAPY(I-1),DIAPY(I)=',i5,2a,/,' Explanation     : P-y diameters DIAPY are not in "
                      "incr order',/,' Proposed action : Correct VASKOL input data file.')"),
                    240, d, Common::Text(Common::SpacedFull(c.DIAPY[i - 1], 9, 4)),
                    Common::Text(Common::SpacedFull(c.DIAPY[i], 9, 4));
                auto list = write(unit, "(/,' P-Y DIAMETERS : ',/(17x,5a12))");
                for (double v : c.DIAPY) list, Common::Text(Common::SpacedF(v, 12, 4));
            }
            EndRun(c, 1);
        } else {
            c.DIAPY[i] = EPSL + c.DIAPY[i - 1];
            for (std::size_t l = 0; l < static_cast<std::size_t>(c.LAYER); ++l) {
                for (auto* table : {&c.PYTAB, &c.TZTAB, &c.QZTAB})
                    for (auto& column : *table) column[l][i] = column[l][i - 1];
                for (auto& abc : c.CRVABC) abc[l][i] = abc[l][i - 1];
                for (auto* counts : {&c.NPY, &c.NTZ, &c.NQZ}) (*counts)[l][i] = (*counts)[l][i - 1];
                for (auto& codes : c.CRVCOD) codes[l][i] = codes[l][i - 1];
            }
        }
    }
}

// Loads profile P; returns false when the profile is not the one searched.
bool LoadProfile(TavrinCommon& c, int pile, int P) {
    ProfileReader in(c, pile);

    ParseSoilDataFile(in);
    const auto model = c.SOILMODEL;
    auto mono = Input::CreateMonoPileDataReader(model);

    const std::vector<std::int64_t> profileKey{P, 0, 0};
    const auto profiles = model->ReadExt("RDSOIPRF", profileKey);
    WarnRepeatedRecord(c, "RDSOIPRF", profileKey, profiles.size());
    // Every profile was examined and none has the pile's label.
    if (profiles.empty() && P > 1 && c.IREV == 5 && pile > 0 &&
        static_cast<std::size_t>(pile) <= c.PRFLAB.size()) {
        in.write(c.NF16, "(/,' **** SR/SOILIN : NONE OF THE',i5,' PROFILES OF \"VASKOL.VRX\" HAS THE LABEL \"',a10,"
                         "'\" OF PILE ',i3.3,/,'                GIVE VASKOL.INP A PROFILE OF THAT BORING LABEL,',"
                         "' OR THE PILE THE LABEL OF ONE OF ITS PROFILES')"),
            P - 1, c.PRFLAB[static_cast<std::size_t>(pile - 1)], pile;
        EndRun(c, 1);
    }
    if (profiles.empty() || profiles.front().size() < 13) SOILERR(c);
    const Record& prf = profiles.front();
    // The levels, moduli and factors of the profile; the counts are checked
    // where they are taken.
    {
        const std::pair<std::size_t, const char*> values[] = {{3, "ZSEA"},  {4, "SCRGEN"}, {9, "ESOL0"},
                                                             {10, "ESOL1"}, {11, "FACMIN"}, {12, "POSAVR"}};
        for (const auto& [v, what] : values)
            if (!Usable(prf[v]))
                in.BadProfileValue(P, static_cast<int>(v), what, prf[v], model->ValueLine("RDSOIPRF", profileKey, v));
    }

    std::vector<std::string> text;
    model->ReadText("TSOILPRF", profileKey, text);
    if (text.size() < 2) in.ReadFailure();
    c.PRFTIT = Common::Padded(text[1], 80).c_str();

    CheckProfileIdentity(in, prf, text, pile);

    // The counts of the profile are whole numbers (their ranges follow).
    {
        const std::pair<std::size_t, const char*> counts[] = {
            {5, "A layer count is not a whole number"},
            {7, "A count of displacement levels is not a whole number"},
            {8, "A diameter count is not a whole number"}};
        for (const auto& [v, what] : counts)
            if (!(prf[v] == std::floor(prf[v])))
                in.BadCount("RDSOIPRF", P, 0, 0, static_cast<int>(v), prf[v],
                            model->ValueLine("RDSOIPRF", profileKey, v), what);
    }

    TakeProfileCounts(in, prf);

    SizeTables(c);
    ReadMonoPileCurves(in, model, mono, P);
    c.MPREAD = mono;

    ReadLayers(in, model, P);

    c.ZSCRGEN = prf[3] + prf[4];
    c.ESOL0 = prf[9];
    c.ESOL1 = prf[10];
    c.FACMIN = prf[11];
    c.POSAVR = prf[12];

    ReadDiametersAndDisplacements(in, model, P);

    CheckScourAndSurfaceModulus(in);

    OrderDiameters(in);

    for (std::size_t l = 0; l < static_cast<std::size_t>(c.LAYER); ++l)
        c.LAYFLG[l] = c.CRVABC[0][l][0][2] > 0.5 ? 1 : 0;

    if (c.IREV == 5 && pile > 0 &&
        ToString(c.CURPRF) != ToString(c.PRFLAB.at(static_cast<std::size_t>(pile - 1))))
        return false;
    return true;
}

}  // namespace

std::shared_ptr<Input::SoilModelReader> OpenSoilDataFile() {
    return std::make_shared<Input::SoilModelReader>("", "VASKOL.VRX");
}

void SOILERR(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF16, "(/,' **** SR/SOILIN : Error parsing file VASKOL.VRX',/,/,' Check that VASKOL.VRX is correctly "
                    "produced by Vaskol')");
    EndRun(cmn, 1);
}

void SOILIN(TavrinCommon& cmn, int pile) {
    for (int P = 1;; ++P)
        if (LoadProfile(cmn, pile, P)) {
            cmn.CURPRFNUM = P;
            return;
        }
}
