#include "tavrin/results/Pile4USFOSWriter.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <cstdio>
#include <cstdlib>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/InputFileCheck.hpp"

#include "common/FileReplacement.hpp"
#include "common/IntegerConversion.hpp"
#include "common/UsfosSoilIds.hpp"
#include "element_model/ElementProvider.hpp"
#include "element_model/Materials.hpp"
#include "element_model/SuperElementModel.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

namespace {

// The formats of the records whose fields were widened so that the values of
// ordinary models fit: coordinates below -100 (f9.5), levels of piles longer
// than 10 m and head levels below -10 (f5.2), diameters of 10 m and more
// (f5.3). The material record is as it was: its last item, the thermal
// expansion, takes the third e10.2 of the group (f5.4 is never reached), and
// the scale factor does not apply to Poisson's ratio under f4.2.
const char* const kMaterialFormat = "(' MISOIEP',6x,i4,1p,e10.2,2x,f4.2,3(e10.2,2x),f5.4)";
// The node coordinates, the tube's diameter and wall and the segment levels
// are texts of BlanksAndF: the blanks before a field and the field itself,
// as written when the value fits the field, and otherwise the same columns
// holding the value with a blank before it (so that 2000.000 mm ends where
// 2.000 m ends, rather than running into its neighbour, and -10000.00000 mm
// keeps the digits of -10.00000 m). Their decimals are those of the fields
// in units up to ten times the metre, and in larger units as many more as
// keep the last place of the field in m (Common::DecimalsKeepingDigits: a
// 2 m tube of 0.05 m in km 0.002000 and 0.0000500).
std::string BlanksAndF(double v, int blanks, int width, int decimals) {
    char descriptor[16];
    std::snprintf(descriptor, sizeof descriptor, "f%d.%d", width, decimals);
    const std::string f = Common::EditReal(descriptor, v, 0);
    if (static_cast<int>(f.size()) <= width) {
        std::string text(static_cast<std::size_t>(blanks), ' ');
        text.append(f);
        return text;
    }
    return Common::SpacedF(v, blanks + width, decimals);
}
// The fields (6x,f10.5) of a node coordinate, (10x,f6.3) or (7x,f6.3) of a
// diameter, (3x,f5.4) or (5x,f5.4) of a wall, (5x,f7.2) and the like of a
// level, in the units of the length factor.
struct LengthFields {
    double factor;
    std::string Coordinate(double v) const { return Field(v, 6, 10, 5); }
    std::string Diameter(double v, int blanks) const { return Field(v, blanks, 6, 3); }
    std::string Wall(double v, int blanks) const { return Field(v, blanks, 5, 4); }
    std::string Level(double v, int blanks) const { return Field(v, blanks, 7, 2); }
    std::string Field(double v, int blanks, int width, int decimals) const {
        return BlanksAndF(v, blanks, width, Common::DecimalsKeepingDigits(decimals, factor));
    }
};
const char* const kNodeFormat = "(1x,'NODE',8x,i7,3a16)";
const char* const kGeometryFormat = "(' PILEGEO',4x,i5,9x,' 1 ',a16,a8)";
const char* const kSegmentFirstFormat = "(' PILE_D-T',3x,i5,a13,a14,a12,a13,a10)";
const char* const kSegmentNextFormat = "(32x,a12,a12,a13,a10)";
const char* const kPileMaterialFirstFormat = "(' PILEMAT',3x,i8,2a12,5x,i5)";
const char* const kPileMaterialNextFormat = "(18x,2a12,5x,i5)";

// The smallest id above `from` that is neither given nor the derived id of
// another record (so that a record keeps its derived id where it can); from 1
// up when none is left above.
template <typename Given>
int FreeId(long long from, const Given& given, const std::set<long long>& derived) {
    const auto free = [&](long long id) { return given.count(id) == 0 && derived.count(id) == 0; };
    for (long long id = from + 1; id <= std::numeric_limits<int>::max(); ++id)
        if (free(id)) return static_cast<int>(id);
    long long id = 1;
    while (!free(id)) ++id;
    return static_cast<int>(id);
}

// A whole token that reads as a number that is not finite (nan, inf,
// Infinity, or a value beyond the doubles).
bool NotFinite(const std::string& token) {
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    return end != token.c_str() && *end == '\0' && !std::isfinite(v);
}

// A token that reads whole as a finite decimal number in one of the forms a
// Fortran reader takes: an optional sign, digits with an optional point, and
// an optional exponent (E or D and a signed or unsigned integer, or a sign
// and an integer without the letter).
bool FiniteDecimal(const std::string& token) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    auto digits = [&]() {
        const std::size_t from = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
        return i - from;
    };
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < n && token[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    std::string text = token.substr(0, i);
    if (i < n) {
        if (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd') ++i;
        else if (token[i] != '+' && token[i] != '-') return false;
        const std::size_t sign = i;
        if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
        if (digits() == 0 || i != n) return false;
        text.push_back('e');
        text.append(token, sign, std::string::npos);
    }
    const double v = std::strtod(text.c_str(), nullptr);
    return std::isfinite(v);
}

// A token that begins as a number does: a digit, a point, or a sign before
// a digit or a point.
bool BeginsAsNumber(const std::string& token) {
    std::size_t i = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
    return i < token.size() && (std::isdigit(static_cast<unsigned char>(token[i])) || token[i] == '.');
}

// A card name: a letter, then letters, digits or underscores, and no word
// that reads as a value that is not finite (nan, inf).
bool CardName(const std::string& token) {
    if (token.empty() || !std::isalpha(static_cast<unsigned char>(token[0])) || NotFinite(token)) return false;
    for (char ch : token)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

// The cards of the soil file whose values are all numbers.
bool NumericSoilCard(const std::string& name) {
    return name == "SOILCHAR" || name == "ELPLCURV" || name == "HYPELAST" || name == "MISOPL";
}

// A node number of the pile model as an int, or empty.
std::optional<int> NodeNumber(std::int64_t n, std::size_t nodeCount) {
    if (n < 1 || static_cast<std::uint64_t>(n) > nodeCount) return std::nullopt;
    if (n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

Pile4USFOSWriter::Pile4USFOSWriter(TavrinCommon& cmn, const std::string& suffix)
    : cmn_(cmn), fileName_(std::string(kFile) + suffix) {
    const bool blocked = !Common::ReadyToWrite(kFile, suffix);
    int status = blocked ? 1 : 0;
    open_ = !blocked && Common::OpenUnit(cmn_, kUnit, fileName_, "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
    fem::common_write write(cmn_);
    if (!open_) {
        // Nothing goes to the runtime's own file of the unit.
        write(cmn_.NF16, "(/,' **** SR/Pile4USFOSWriter : OPEN ERROR FOR FILE \"PileSoil.fem\"','  IERR=',i5)"),
            status;
        Failed();
        return;
    }
    write(kUnit, "('''','Pile-Soil model for USFOS')");
}

Pile4USFOSWriter::~Pile4USFOSWriter() {
    if (open_ && !Common::CloseUnitChecked(cmn_, kUnit)) Failed();
}

void Pile4USFOSWriter::Failed() {
    if (failed_) return;
    failed_ = true;
    Common::NoteFailedWrite(kFile);
}

std::optional<int> Pile4USFOSWriter::SoilId(double diameter) {
    const auto s = Common::RoundedToInt(diameter);
    if (s && *s >= 5) return s;
    return Common::RoundedToInt(1000.0 * diameter);
}

std::optional<int> Pile4USFOSWriter::MaterialId(const Material& material) {
    const std::uint64_t own = material.GetId();
    const double y = material.GetValue8();
    int e = 0;
    if (y != 0.0) {
        const auto digits = Common::TruncatedToInt(std::log10(std::fabs(y)));
        if (!digits) return std::nullopt;
        e = *digits + 1;
    }
    double q = e <= 3 ? y / std::pow(10.0, e) : y / std::pow(10.0, e - 3);
    if (!std::isfinite(q)) q = 0.0;  // only for a yield strength next to the smallest double
    const auto lead = Common::TruncatedToInt(q);
    if (!lead || own > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return Common::IntIfInRange(static_cast<double>(own) + 1000.0 + *lead);
}

std::shared_ptr<Pile4USFOSWriter::Material> Pile4USFOSWriter::GetElementMaterial(int p, int j) const {
    if (p < 1 || j < 1 || !cmn_.PILMODEL) return nullptr;
    const std::size_t i = static_cast<std::size_t>(p - 1);
    if (i >= cmn_.PILELM.size() || static_cast<std::size_t>(j) > cmn_.PILELM[i].size()) return nullptr;
    const std::int64_t id = cmn_.PILELM[i][static_cast<std::size_t>(j - 1)];
    if (id < 1) return nullptr;
    const auto provider = cmn_.PILMODEL->GetElementProvider();
    const auto beam = provider ? provider->GetBeamElement(static_cast<std::uint64_t>(id)) : nullptr;
    return beam ? beam->GetMaterial() : nullptr;
}

std::optional<Pile4USFOSWriter::PileRecord> Pile4USFOSWriter::MakePileRecord(int p, std::string& reason,
                                                                           bool& dummy) const {
    const TavrinCommon& c = cmn_;
    const std::size_t i = static_cast<std::size_t>(p - 1);
    dummy = false;
    const int nd = i < c.NELPIL.size() ? c.NELPIL[i] : 0;
    if (nd < 1) {
        dummy = true;
        reason = "it has no elements (a dummy pile head).";
        return std::nullopt;
    }
    const std::size_t n = static_cast<std::size_t>(nd);
    const bool complete = i < c.PILNOD.size() && c.PILNOD[i].size() == n + 1 && i < c.PILELM.size() &&
                          c.PILELM[i].size() == n && i < c.ELTYP.size() && c.ELTYP[i].size() >= n &&
                          i < c.PILHED.size();
    if (!complete) {
        reason = "its node or element lists are incomplete.";
        return std::nullopt;
    }
    const std::size_t nodeCount = c.NODMOD.size();
    PileRecord r;
    r.pile = p;
    r.id = 5000000 + p;
    const auto head = NodeNumber(c.PILHED[i], nodeCount);
    const auto tip = NodeNumber(c.PILNOD[i][n], nodeCount);
    bool nodesKnown = head && tip;
    for (const auto node : c.PILNOD[i]) nodesKnown = nodesKnown && NodeNumber(node, nodeCount);
    if (!nodesKnown) {
        reason = "its nodes are not nodes of the pile model.";
        return std::nullopt;
    }
    r.head = *head;
    r.tip = *tip;
    const auto& h = c.NODMOD[static_cast<std::size_t>(r.head - 1)];
    const auto& t = c.NODMOD[static_cast<std::size_t>(r.tip - 1)];
    r.headX = h[0], r.headY = h[1], r.headZ = h[2];
    r.tipX = t[0], r.tipY = t[1], r.tipZ = t[2];

    // Cross-section values and the material of every element.
    std::vector<int> types(n);
    for (std::size_t k = 0; k < n; ++k) {
        types[k] = c.ELTYP[i][k];
        if (types[k] < 1 || static_cast<std::size_t>(types[k]) > c.CRSEC.size()) {
            reason = "element " + std::to_string(k + 1) + " has no cross-section type.";
            return std::nullopt;
        }
        auto material = GetElementMaterial(p, static_cast<int>(k + 1));
        if (!material) {
            reason = "element " + std::to_string(k + 1) + " has no material.";
            return std::nullopt;
        }
        if (!MaterialId(*material)) {
            reason = "the material id of element " + std::to_string(k + 1) + " does not fit the records.";
            return std::nullopt;
        }
        r.materials.push_back(std::move(material));
    }
    const auto diameter = [&](std::size_t k) { return c.CRSEC[static_cast<std::size_t>(types[k] - 1)][0]; };
    // The soil of the pile's own profile: the soil file numbers the soils of
    // every profile of the soil data file.
    // The soil generator numbers its soils by the diameter in m: the
    // diameter is taken back from the input's length unit.
    const int profile = i < c.PRFNUM.size() ? std::max(1, c.PRFNUM[i]) : 1;
    const auto own = SoilId(diameter(n - 1) / c.LENFAC);
    const auto soil = own ? Common::UsfosProfileId(*own, profile) : std::nullopt;
    const auto first = SoilId(diameter(0));
    if (!soil || !first || *first > std::numeric_limits<int>::max() - p) {
        reason = "its diameter gives no soil id.";
        return std::nullopt;
    }
    r.soil = *soil;
    r.geometry = *first + p - 1;
    r.material = *MaterialId(*r.materials.front());

    // Segments of one cross-section type: a segment ends at node j when
    // element j differs from element j - 1, and at the last node.
    const auto level = [&](std::size_t node) {
        return c.NODMOD[static_cast<std::size_t>(c.PILNOD[i][node] - 1)][2];
    };
    std::size_t start = 0;  // first element of the segment
    double z1 = level(0);
    for (std::size_t k = 1; k <= n; ++k) {
        if (k < n && types[k] == types[k - 1]) continue;
        const auto& section = c.CRSEC[static_cast<std::size_t>(types[start] - 1)];
        Segment s;
        s.z1 = z1;
        s.z2 = level(k);
        s.d = section[0];
        s.t = section[1];
        s.material = *MaterialId(*r.materials[start]);
        s.own = r.materials[start]->GetId();
        r.segments.push_back(s);
        z1 = s.z2;
        start = k;
    }
    return r;
}

void Pile4USFOSWriter::CollectPiles() {
    fem::common_write write(cmn_);
    piles_.clear();
    for (int p = 1; p <= cmn_.NPH; ++p) {
        std::string reason;
        bool dummy = false;
        auto record = MakePileRecord(p, reason, dummy);
        if (record) {
            piles_.push_back(std::move(*record));
            continue;
        }
        write(cmn_.NF16, "(/,' **** SR/WritePileSoilModel : Pile',i5,' is left out of \"PileSoil.fem\":',/,20x,a)"),
            p, Common::Text(reason);
        if (!dummy) Failed();
    }
    AssignIds();
}

void Pile4USFOSWriter::AssignIds() {
    fem::common_write write(cmn_);
    const auto note = [&](const std::string& first, const std::string& second) {
        write(cmn_.NF16, "(/,1x,a,/,20x,a)"), Common::Text(first), Common::Text(second);
    };
    // Materials, in the order of their records; each by its own id.
    materialIds_.clear();
    std::vector<std::pair<std::uint64_t, int>> materials;  // own id, derived id
    std::set<long long> derived;
    for (const auto& r : piles_) {
        for (const auto& m : r.materials) {
            if (materialIds_.count(m->GetId()) != 0) continue;
            materialIds_[m->GetId()] = 0;
            materials.emplace_back(m->GetId(), *MaterialId(*m));
            derived.insert(materials.back().second);
        }
    }
    std::map<long long, std::uint64_t> taken;  // id -> own id of the material that has it
    for (const auto& [own, id] : materials) {
        int given = id;
        const auto holder = taken.find(id);
        if (holder != taken.end()) {
            given = FreeId(id, taken, derived);
            note("WARNING FROM SR/WritePileSoilModel : Material " + std::to_string(own) + " would share the id " +
                     std::to_string(id) + " of material " + std::to_string(holder->second) + " in \"PileSoil.fem\";",
                 "it gets the id " + std::to_string(given) + ".");
        }
        taken[given] = own;
        materialIds_[own] = given;
    }
    for (auto& r : piles_) {
        r.material = materialIds_.at(r.materials.front()->GetId());
        for (auto& s : r.segments) s.material = materialIds_.at(s.own);
    }

    // Pile geometries: one record each.
    derived.clear();
    for (const auto& r : piles_) derived.insert(r.geometry);
    std::map<long long, int> geometries;  // id -> pile that has it
    for (auto& r : piles_) {
        const auto holder = geometries.find(r.geometry);
        if (holder != geometries.end()) {
            const int given = FreeId(r.geometry, geometries, derived);
            note("WARNING FROM SR/WritePileSoilModel : Pile " + std::to_string(r.pile) + " would share the geometry id " +
                     std::to_string(r.geometry) + " of pile " + std::to_string(holder->second) +
                     " in \"PileSoil.fem\";",
                 "it gets the id " + std::to_string(given) + ".");
            r.geometry = given;
        }
        geometries[r.geometry] = r.pile;
    }
}

void Pile4USFOSWriter::WritePileSoilModel() {
    if (!open_ || written_) return;
    written_ = true;
    CollectPiles();
    WriteNodes();
    WriteMainPiles();
    WriteMaterials();
    WritePileGeometry();
    WritePileMaterials();
    AppendSoilFile();
}

void Pile4USFOSWriter::WriteNodes() {
    fem::common_write write(cmn_);
    write(kUnit, "('''',1x,/,'''','NODES            ID              x              y              z')");
    const LengthFields fields{cmn_.LENFAC};
    const auto node = [&](int id, double x, double y, double z) {
        const std::string X = fields.Coordinate(x), Y = fields.Coordinate(y), Z = fields.Coordinate(z);
        write(kUnit, kNodeFormat), id, Common::Text(X), Common::Text(Y), Common::Text(Z);
    };
    for (const auto& r : piles_) node(r.head, r.headX, r.headY, r.headZ);
    for (const auto& r : piles_) node(r.tip, r.tipX, r.tipY, r.tipZ);
}

void Pile4USFOSWriter::WriteMainPiles() {
    fem::common_write write(cmn_);
    write(kUnit,
          "('''',1x,/,'''',/,'''','Main piles:',/,'''',8x,'Pile_id    Nodex1  Nodex2  Soil_id Pile_mat Pilegeo_ID  "
          "Lcoor Imper',/,'''','                    (top)    (tip)',)");
    // The material id is written in full in its one-digit field. The soil
    // id ends where its four digits did, and holds the six of the ids of the
    // later soil profiles.
    for (const auto& r : piles_) {
        write(kUnit, "(' PILE',3x,3(i7,2x),3x,i6,4x,i1,9x,i4,8x,'0',7x,'!')"), r.id, r.head, r.tip, r.soil,
            r.material, r.geometry;
    }
}

void Pile4USFOSWriter::WriteMaterials() {
    fem::common_write write(cmn_);
    write(kUnit, "('''',1x,/,'''',13x,' id    E-mod     poiss   yield       dens     therm.exp',)");
    // A material is written once, judged by its own id.
    std::set<std::uint64_t> written;
    for (const auto& r : piles_) {
        for (const auto& m : r.materials) {
            if (!written.insert(m->GetId()).second) continue;
            write(kUnit, kMaterialFormat), materialIds_.at(m->GetId()), m->GetYoungsModulus(), m->GetPoissonsRatio(),
                m->GetValue8(), m->GetValue4(), m->GetValue6();
        }
    }
}

void Pile4USFOSWriter::WritePileGeometry() {
    fem::common_write write(cmn_);
    const LengthFields fields{cmn_.LENFAC};
    for (const auto& r : piles_) {
        const Segment& first = r.segments.front();
        write(kUnit, "('''',1x,/,'''',10x,'   ID         Type           Do       T',)");
        const std::string d = fields.Diameter(first.d, 10), t = fields.Wall(first.t, 3);
        write(kUnit, kGeometryFormat), r.geometry, Common::Text(d), Common::Text(t);
        if (r.segments.size() < 2) continue;
        write(kUnit, "('''',1x,/,'''',10x,'   ID       Z_pilehd        Z1       Z2           Do        T',)");
        const auto segment = [&](const Segment& g, int before) {
            return std::array<std::string, 4>{fields.Level(g.z1 - r.headZ, before), fields.Level(g.z2 - r.headZ, 5),
                                              fields.Diameter(g.d, 7), fields.Wall(g.t, 5)};
        };
        const std::string head = fields.Level(r.headZ, 6);
        const auto f = segment(first, 7);
        write(kUnit, kSegmentFirstFormat), r.geometry, Common::Text(head), Common::Text(f[0]), Common::Text(f[1]),
            Common::Text(f[2]), Common::Text(f[3]);
        for (std::size_t k = 1; k < r.segments.size(); ++k) {
            const auto n = segment(r.segments[k], 5);
            write(kUnit, kSegmentNextFormat), Common::Text(n[0]), Common::Text(n[1]), Common::Text(n[2]),
                Common::Text(n[3]);
        }
    }
}

void Pile4USFOSWriter::WritePileMaterials() {
    fem::common_write write(cmn_);
    const LengthFields fields{cmn_.LENFAC};
    for (const auto& r : piles_) {
        if (r.segments.size() < 2) continue;
        // The heading stands before the lines of pile 1 only.
        if (r.pile == 1) write(kUnit, "('''',1x,/,'''',10x,'Pile ID        Z1       Z2      MISOIEP_ID',)");
        const Segment& first = r.segments.front();
        write(kUnit, kPileMaterialFirstFormat), r.id, Common::Text(fields.Level(first.z1 - r.headZ, 5)),
            Common::Text(fields.Level(first.z2 - r.headZ, 5)), first.material;
        for (std::size_t k = 1; k < r.segments.size(); ++k) {
            const Segment& s = r.segments[k];
            write(kUnit, kPileMaterialNextFormat), Common::Text(fields.Level(s.z1 - r.headZ, 5)),
                Common::Text(fields.Level(s.z2 - r.headZ, 5)), s.material;
        }
    }
}

std::optional<std::vector<std::string>> Pile4USFOSWriter::ReadSoilFile(std::set<long long>& soils, std::string& error) {
    fem::common_write write(cmn_);
    // A soil file that is there but cannot be read as one (a directory, an
    // endless device, a pipe, a file far longer than any soil file) is named
    // with what is wrong before a line of it is read.
    if (const std::string problem = Common::PresentInputFileProblem(kSoilFile); !problem.empty()) {
        write(cmn_.NF16, "(/,' **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" ',a,';',/,20x,"
                         "'\"PileSoil.fem\" HAS NO SOIL DATA.')"),
            Common::Text(problem);
        error = "'***ERROR*** soil_70.fem " + problem;
        return std::nullopt;
    }
    std::ifstream soil(kSoilFile);
    std::vector<std::string> lines;
    if (soil.is_open()) {
        for (std::string line; std::getline(soil, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    if (!soil.is_open() || soil.bad()) {
        write(cmn_.NF16,
              "(/,' **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" COULD NOT BE READ;',/,20x,"
              "'\"PileSoil.fem\" HAS NO SOIL DATA.')");
        return std::nullopt;
    }
    // Comment lines begin with a quote; every other line holds a card name
    // and its values, or goes on with the values of the card before it. The
    // values of the soil cards are numbers; a token that begins as a number
    // must be one whatever the card.
    std::string card;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '\'') continue;
        std::istringstream fields(line);
        std::vector<std::string> tokens;
        for (std::string t; fields >> t;) tokens.push_back(t);
        std::size_t from = 0;
        if (!tokens.empty() && CardName(tokens[0])) {
            card = tokens[0];
            from = 1;
        }
        const bool numeric = NumericSoilCard(card);
        for (std::size_t k = from; k < tokens.size(); ++k) {
            const std::string& t = tokens[k];
            if (!NotFinite(t) && (FiniteDecimal(t) || (!numeric && !BeginsAsNumber(t)))) continue;
            write(cmn_.NF16,
                  "(/,' **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" LINE',i8,' HOLDS THE VALUE \"',a,"
                  "'\",',/,20x,'WHICH IS NO FINITE NUMBER; \"PileSoil.fem\" HAS NO SOIL DATA.')"),
                static_cast<int>(std::min<std::size_t>(n + 1, std::numeric_limits<int>::max())),
                Common::Text(t.substr(0, 40));
            error = "'***ERROR*** soil_70.fem line " + std::to_string(n + 1) + " holds a value that is no finite number";
            return std::nullopt;
        }
        if (tokens.size() >= 2 && tokens[0] == "SOILCHAR") {
            char* end = nullptr;
            const long long id = std::strtoll(tokens[1].c_str(), &end, 10);
            if (*end == '\0') soils.insert(id);
        }
    }
    return lines;
}

void Pile4USFOSWriter::AppendSoilFile() {
    // The model written so far is completed on disk first.
    open_ = false;
    if (!Common::CloseUnitChecked(cmn_, kUnit)) Failed();
    std::set<long long> soils;
    std::string error = "'***ERROR*** Could not open soil_70.fem file";
    const auto lines = ReadSoilFile(soils, error);
    std::ofstream out(fileName_, std::ios::app);
    if (!lines) {
        out << error << '\n';
        Failed();
    } else {
        for (const auto& line : *lines) out << line << '\n';
        fem::common_write write(cmn_);
        for (const auto& r : piles_) {
            if (soils.count(r.soil) != 0) continue;
            write(cmn_.NF16,
                  "(/,' **** SR/WritePileSoilModel : ERROR, PILE',i9,' NAMES THE SOIL ID',i9,/,20x,"
                  "'WHICH \"soil_70.fem\" DOES NOT HOLD.')"),
                r.id, r.soil;
            out << "'***ERROR*** Soil id " << r.soil << " of pile " << r.id << " is not in soil_70.fem\n";
            Failed();
        }
    }
    if (!Common::CloseStreamChecked(out)) Failed();
}

}  // namespace Print
