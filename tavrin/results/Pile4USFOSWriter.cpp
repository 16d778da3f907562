#include "tavrin/results/Pile4USFOSWriter.hpp"

#include <cmath>
#include <fstream>
#include <limits>

#include "common/BackupRotation.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/IntegerConversion.hpp"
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
const char* const kNodeFormat = "(1x,'NODE',8x,i7,3(6x,f10.5))";
const char* const kMaterialFormat = "(' MISOIEP',6x,i4,1p,e10.2,2x,f4.2,3(e10.2,2x),f5.4)";
const char* const kGeometryFormat = "(' PILEGEO',4x,i5,9x,' 1 ',10x,f6.3,3x,f5.4)";
const char* const kSegmentFirstFormat = "(' PILE_D-T',3x,i5,6x,f7.2,2x,2(5x,f7.2),7x,f6.3,5x,f5.4)";
const char* const kSegmentNextFormat = "(32x,2(5x,f7.2),7x,f6.3,5x,f5.4)";
const char* const kPileMaterialFirstFormat = "(' PILEMAT',3x,i8,2(5x,f7.2),5x,i5)";
const char* const kPileMaterialNextFormat = "(18x,2(5x,f7.2),5x,i5)";

// A node number of the pile model as an int, or empty.
std::optional<int> NodeNumber(std::int64_t n, std::size_t nodeCount) {
    if (n < 1 || static_cast<std::uint64_t>(n) > nodeCount) return std::nullopt;
    if (n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

Pile4USFOSWriter::Pile4USFOSWriter(TavrinCommon& cmn) : cmn_(cmn) {
    Common::RotateBackup(kFile);
    int status = 0;
    open_ = Common::OpenUnit(cmn_, kUnit, kFile, "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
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
    const auto soil = SoilId(diameter(n - 1));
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
    for (const auto& r : piles_) write(kUnit, kNodeFormat), r.head, r.headX, r.headY, r.headZ;
    for (const auto& r : piles_) write(kUnit, kNodeFormat), r.tip, r.tipX, r.tipY, r.tipZ;
}

void Pile4USFOSWriter::WriteMainPiles() {
    fem::common_write write(cmn_);
    write(kUnit,
          "('''',1x,/,'''',/,'''','Main piles:',/,'''',8x,'Pile_id    Nodex1  Nodex2  Soil_id Pile_mat Pilegeo_ID  "
          "Lcoor Imper',/,'''','                    (top)    (tip)',)");
    // The material id is written in full in its one-digit field.
    for (const auto& r : piles_) {
        write(kUnit, "(' PILE',3x,3(i7,2x),5x,i4,4x,i1,9x,i4,8x,'0',7x,'!')"), r.id, r.head, r.tip, r.soil,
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
            write(kUnit, kMaterialFormat), *MaterialId(*m), m->GetYoungsModulus(), m->GetPoissonsRatio(),
                m->GetValue8(), m->GetValue4(), m->GetValue6();
        }
    }
}

void Pile4USFOSWriter::WritePileGeometry() {
    fem::common_write write(cmn_);
    for (const auto& r : piles_) {
        const Segment& first = r.segments.front();
        write(kUnit, "('''',1x,/,'''',10x,'   ID         Type           Do       T',)");
        write(kUnit, kGeometryFormat), r.geometry, first.d, first.t;
        if (r.segments.size() < 2) continue;
        write(kUnit, "('''',1x,/,'''',10x,'   ID       Z_pilehd        Z1       Z2           Do        T',)");
        write(kUnit, kSegmentFirstFormat), r.geometry, r.headZ, first.z1 - r.headZ, first.z2 - r.headZ, first.d,
            first.t;
        for (std::size_t k = 1; k < r.segments.size(); ++k) {
            const Segment& s = r.segments[k];
            write(kUnit, kSegmentNextFormat), s.z1 - r.headZ, s.z2 - r.headZ, s.d, s.t;
        }
    }
}

void Pile4USFOSWriter::WritePileMaterials() {
    fem::common_write write(cmn_);
    for (const auto& r : piles_) {
        if (r.segments.size() < 2) continue;
        // The heading stands before the lines of pile 1 only.
        if (r.pile == 1) write(kUnit, "('''',1x,/,'''',10x,'Pile ID        Z1       Z2      MISOIEP_ID',)");
        const Segment& first = r.segments.front();
        write(kUnit, kPileMaterialFirstFormat), r.id, first.z1 - r.headZ, first.z2 - r.headZ, first.material;
        for (std::size_t k = 1; k < r.segments.size(); ++k) {
            const Segment& s = r.segments[k];
            write(kUnit, kPileMaterialNextFormat), s.z1 - r.headZ, s.z2 - r.headZ, s.material;
        }
    }
}

void Pile4USFOSWriter::AppendSoilFile() {
    // The model written so far is completed on disk first.
    open_ = false;
    if (!Common::CloseUnitChecked(cmn_, kUnit)) Failed();
    std::ofstream out(kFile, std::ios::app);
    std::ifstream soil(kSoilFile);
    bool copied = soil.is_open();
    if (copied) {
        std::string line;
        while (std::getline(soil, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out << line << '\n';
        }
        copied = !soil.bad();
    }
    if (!copied) {
        out << "'***ERROR*** Could not open soil_70.fem file\n";
        fem::common_write write(cmn_);
        write(cmn_.NF16,
              "(/,' **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" COULD NOT BE READ;',/,20x,"
              "'\"PileSoil.fem\" HAS NO SOIL DATA.')");
        Failed();
    }
    if (!Common::CloseStreamChecked(out)) Failed();
}

}  // namespace Print
