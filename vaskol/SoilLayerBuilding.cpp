// BUILD and BUILD5: calculation layers and their data.
#include "vaskol/SoilLayerBuilding.hpp"
#include "vaskol/WorkingUnits.hpp"

#include "common/FemRuntime.hpp"
#include "common/InputFileCheck.hpp"
#include "common/ItemEditing.hpp"

#include <fem/stop.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vaskol {

namespace {

constexpr double kSingle0p31 = 0.3100000023841858;
constexpr double kSingle0p001 = 0.0010000000474974513;
constexpr double kSingle0p002 = 0.0020000000949949026;

// Curve levels: the layer mid-point or its bottom.
void CurveLevels(VaskolCommon& cmn) {
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        const double top = L == 1 ? cmn.ZSEA : cmn.ZBOTM(L - 1);
        const double bottom = cmn.ZBOTM(L);
        cmn.ZLAY.push_back(cmn.MIDBOT == 1 ? bottom - (bottom - top) * 0.5 : bottom);
    }
}

// Effective overburden of the stretch from `from` down to `to` (to >= from)
// with unit weight gamma, the pore-water weight acting below ZGAMP.
double Overburden(const VaskolCommon& cmn, double from, double to, double gamma) {
    return (to - from) * gamma - std::min(to - from, std::max(0.0, to - cmn.ZGAMP)) * cmn.GAMPWP;
}

// The layer data; `routine` names the routine in the messages.
void LayerData(VaskolCommon& cmn, bool build5) {
    fem::common_write write(cmn);
    const int n = cmn.NUMLAY;
    // EPS tests the angles; the stresses, lengths and unit weights are
    // tested against EPS kPa, m and kN/m3.
    const double eps = cmn.EPS;
    const double epsStress = EpsStress(cmn);
    const double epsLength = EpsLength(cmn);
    const double zp = cmn.ZGAMP;
    const double f = cmn.ZSEA + cmn.SCRLOC;
    const double g = cmn.ZSEA + cmn.SCRGEN;
    auto gamma = [&](int L) { return cmn.GAMTOT(cmn.LAYCOD(L).TYP); };
    auto top = [&](int L) { return L == 1 ? cmn.ZSEA : cmn.ZBOTM(L - 1); };

    for (int L = 1; L <= n; ++L) {
        const double t = top(L);
        const double b = cmn.ZBOTM(L);
        const double gam = gamma(L);
        if (zp > b)
            cmn.GAMEFF(L) = gam;
        else if (t > zp)
            cmn.GAMEFF(L) = gam - cmn.GAMPWP;
        else
            cmn.GAMEFF(L) = ((b - zp) * (gam - cmn.GAMPWP) + (zp - t) * gam) / (b - t);
        if (cmn.GAMEFF(L) < (build5 ? 0.01 * EpsUnitWeight(cmn) : EpsUnitWeight(cmn)))
            write(cmn.NF18, build5 ? "(/,' WARNING FROM SR/BUILD5 : LAY,GAMEFF=',i5,a)"
                                   : "(/,' WARNING FROM SR/BUILD : LAY,GAMEFF=',i5,a)"),
                L, Common::Text(Common::SpacedFull(cmn.GAMEFF(L), 10, 3));
    }

    const double a = std::max(cmn.DIAM(1) / 1000.0,
                              (cmn.SCRLOC - cmn.SCRGEN) / std::tan(std::max(eps, cmn.SLOPE * cmn.PI / 180.0)));

    // Removed overburden between the general scour level and the bottom of
    // the scour hole, from the layer that holds the general scour level.
    double S = 0.0;
    {
        int L = 1;
        while (L <= n && cmn.ZBOTM(L) <= g) ++L;
        double t = g;
        for (; L <= n; ++L) {
            const double b = cmn.ZBOTM(L);
            if (b < f) {
                S += (b - t) * cmn.GAMEFF(L);
                t = b;
                continue;
            }
            S += (f - t) * gamma(L) - std::min(f - t, std::max(0.0, f - zp)) * cmn.GAMPWP;
            break;
        }
    }

    for (int L = 1; L <= n; ++L) {
        cmn.SIGZRES(L) = 0.0;
        cmn.DSIGZ(L) = 0.0;
    }
    double R = 0.0;
    double l = f;
    for (int L = 1; L <= n; ++L) {
        const double z = cmn.ZLAY(L);
        if (z < f) continue;
        R += Overburden(cmn, l, z, gamma(L));
        cmn.SIGZRES(L) = R + (1.0 - std::pow(kSingle0p31, (z - f) / a)) * S;
        if (cmn.MIDBOT == 1) R += Overburden(cmn, z, cmn.ZBOTM(L), gamma(L));
        l = cmn.ZBOTM(L);
    }

    for (int L = 1; L <= n; ++L) {
        if (cmn.ZLAY(L) < f) continue;
        const double z = cmn.ZLAY(L) - g;
        double se = 0.0;
        if (std::fabs(cmn.SIGEMB) >= epsStress) {
            const double w = cmn.AEMB;
            const double b = cmn.BEMB;
            auto angle = [&](double den) {
                if (std::fabs(den) < epsLength) den = epsLength;
                double v = std::atan(z / den);
                if (v < 0.0) v += cmn.PI;
                return v;
            };
            const double a1 = angle(w + b);
            const double a2 = angle(b);
            se = (a1 - b / std::max(epsLength, w) * (a2 - a1)) * cmn.SIGEMB / cmn.PI;
        }
        double sp = 0.0;
        for (int k = 1; k <= cmn.NUMFRC; ++k) {
            const double x = cmn.FRCR(k);
            const double r2 = x * x + z * z;
            if (r2 > 0.0) sp += 1.5 / cmn.PI * cmn.FRCP(k) * (z * z * z) / std::pow(r2, 2.5);
        }
        double sc = 0.0;
        if (std::fabs(cmn.SIGCIR) >= epsStress) {
            const double r = cmn.RCIRC;
            if (z > 0.0)
                sc = (1.0 - std::pow(1.0 / ((r / z) * (r / z) + 1.0), 1.5)) * cmn.SIGCIR;
            else if (r > 0.0)
                sc = cmn.SIGCIR;  // at the loaded surface itself
        }
        cmn.DSIGZ(L) = sp + se + sc + cmn.SIGSUR;
        cmn.SIGZRES(L) += cmn.DSIGZ(L);
    }

    for (int L = 1; L <= n; ++L) {
        const int typ = cmn.LAYCOD(L).TYP;
        cmn.PHIR(L) = std::atan(std::tan(cmn.PHI(typ) * cmn.PI / 180.0) / cmn.SFTPHI) * 180.0 / cmn.PI;
        cmn.SURED(L) =
            ((cmn.SU100(typ) - cmn.SU0(typ)) / (cmn.LFACT * 100.0) * cmn.ZLAY(L) + cmn.SU0(typ)) / cmn.SFSU;
        if (cmn.SURED(L) < -epsStress) {
            write(cmn.NF18, build5 ? "(/,' **** SR/BUILD5 : NEGATIVE SU VALUE CALCULATED',/,"
                                     "' LAY,TYP,SU0,SU100,ZLAY,SU=',2i5,4a)"
                                   : "(/,' **** SR/BUILD : NEGATIVE SU VALUE CALCULATED',/,"
                                     "' LAY,TYP,SU0,SU100,ZLAY,SU=',2i5,4a)"),
                L, typ, Common::Text(Common::SpacedFull(cmn.SU0(typ), 10, 3)),
                Common::Text(Common::SpacedFull(cmn.SU100(typ), 10, 3)),
                Common::Text(Common::SpacedFull(cmn.ZLAY(L), 10, 3)),
                Common::Text(Common::SpacedFull(cmn.SURED(L), 10, 3));
            cmn.IERR = 1;
            return;
        }
        if (cmn.PHIR(L) > eps && cmn.SURED(L) > epsStress) {
            write(cmn.NF18, build5 ? "(/,' **** SR/BUILD5 : BOTH PHI AND SU ARE NON-ZERO',/,' LAY,PHI,SU=',i5,f10.3,a)"
                                   : "(/,' **** SR/BUILD : BOTH PHI AND SU ARE NON-ZERO',/,' LAY,PHI,SU=',i5,f10.3,a)"),
                L, cmn.PHIR(L), Common::Text(Common::SpacedFull(cmn.SURED(L), 10, 3));
            cmn.IERR = 1;
            return;
        }
    }

    for (int L = 1; L <= n; ++L) {
        double depth = cmn.ZLAY(L) - f;
        if (depth >= epsLength)
            depth = std::min(depth + (cmn.SCRLOC - cmn.SCRGEN), depth * (1.0 + (cmn.SCRLOC - cmn.SCRGEN) / a));
        cmn.DEPTH(L) = depth;
    }

    cmn.NCLAY = 0;
    for (int L = 1; L <= n; ++L) {
        if (cmn.SURED(L) < epsStress) continue;
        ++cmn.NCLAY;
        cmn.SUCLAY(cmn.NCLAY) = cmn.SURED(L);
        cmn.DPCLAY(cmn.NCLAY) = cmn.DEPTH(L);
        cmn.ZLCLAY(cmn.NCLAY) = cmn.ZLAY(L);
    }
}

// Shear modulus of each row of the t-z/Q-z type table.
void ShearModuli(VaskolCommon& cmn) {
    const double eps = cmn.EPS;
    const double epsStress = EpsStress(cmn);
    for (int k = 1; k <= cmn.NUMTQZ; ++k) {
        // A given modulus (a stress) is kept; 0 and a negative factor (a
        // plain number) ask for the computed one.
        double u = cmn.G0SOIL(k);
        if (u > epsStress) continue;
        if (u > -eps) u = -1.0;
        int L = cmn.NUMLAY;
        for (int j = 1; j <= cmn.NUMLAY; ++j) {
            if (cmn.ZBOTM(j) >= cmn.ZTQZ(k) - EpsLength(cmn)) {
                L = j;
                break;
            }
        }
        double g0 = 0.0;
        if (cmn.PHIR(L) > eps) {
            g0 = std::sqrt(std::max(0.0, cmn.SIGZRES(L) / cmn.ATMPRS)) * std::tan(cmn.PHIR(L) * cmn.PI / 180.0) *
                 1000.0 * cmn.ATMPRS * 0.5 / (cmn.POIS(k) + 1.0);
        } else {
            double ocr = cmn.OCR(cmn.LAYCOD(L).TYP);
            if (ocr < eps) ocr = 4.0 * cmn.SURED(L) / std::max(epsStress, cmn.SIGZRES(L));
            const double F = std::min(std::max(1.0, ocr), 10.0) - 1.0;
            double ratio = F > 0.0 ? 300.0 - 85.0 * std::sqrt(F) : 300.0;
            ratio = std::max(ratio, 50.0);
            g0 = ratio * cmn.SURED(L);
        }
        cmn.G0SOIL(k) = std::fabs(u) * g0;
        // The floor of a computed modulus is a stress of 1e-10 kPa.
        const double floor = eps * cmn.FFACT / cmn.LFACT / cmn.LFACT;
        if (cmn.G0SOIL(k) < floor) cmn.G0SOIL(k) = floor;
    }
}

[[noreturn]] void Terminate(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF18, "(/,' **** Error termination by SR/BUILD5')");
    FEM_STOP(0);
}

void AddLayer(VaskolCommon& cmn, int m, double bottom) {
    if (cmn.NUMLAY >= cmn.MAXLAY) {
        fem::common_write write(cmn);
        write(cmn.NF18, "(/,' **** SR/BUILD5 : Maximum allowed number of layers',' is reached. Max = ',i3)"),
            cmn.MAXLAY;
        // Dividing at the nodes of a pile: one layer a node in the soil and
        // one a main layer bottom that no node meets.
        if (cmn.NUMPIL > 0)
            write(cmn.NF18, "(' Pile ',i3.3,' used for layer sub-division has',i5,' nodes: too many for',i4,"
                            "' calculation layers')"),
                cmn.NUMPIL, cmn.NPNOD, cmn.MAXLAY;
        Terminate(cmn);
    }
    ++cmn.NUMLAY;
    cmn.ZBOTM.push_back(bottom);
    cmn.LAYCOD.push_back(LayerCodes{m, cmn.PYM(m), cmn.TZM(m), cmn.QZM(m)});
}

// "PILEPLOT.TXT" read line by line, so that every message can name the
// line. Values are taken as a list-directed read takes them: empty lines
// are passed over, a group of values may go on to the next line, and the
// rest of the line after the group's last value is not read.
class PileNodeFile {
public:
    struct End {};     // the file ended inside a group
    struct Format {};  // a value that is not a number of its kind

    explicit PileNodeFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::string text;
        while (std::getline(in, text)) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            lines_.push_back(text);
        }
    }
    // The number of the line read last (0 before the first).
    int Line() const { return static_cast<int>(next_); }

    // The next line as a text.
    std::string Text() {
        if (next_ >= lines_.size()) throw End{};
        return lines_[next_++];
    }
    // The next `count` words, separated by blanks or commas.
    std::vector<std::string> Words(std::size_t count) {
        std::vector<std::string> words;
        while (words.size() < count) {
            std::istringstream s(Replace(Text()));
            std::string w;
            while (words.size() < count && s >> w) words.push_back(w);
        }
        return words;
    }
    static int Integer(const std::string& w) {
        std::size_t i = (w[0] == '+' || w[0] == '-') ? 1 : 0;
        if (i == w.size() || w.find_first_not_of("0123456789", i) != std::string::npos) throw Format{};
        const double v = std::strtod(w.c_str(), nullptr);
        if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw Format{};
        return static_cast<int>(v);
    }
    // A finite real: digits, a point, an E or D exponent (no hexadecimal
    // form, no NaN or Infinity).
    static double Real(std::string w) {
        if (w.find_first_not_of("0123456789+-.eEdD") != std::string::npos) throw Format{};
        if (w.find_first_of("0123456789") == std::string::npos) throw Format{};
        for (char& c : w)
            if (c == 'd' || c == 'D') c = 'E';
        // An exponent beyond 99 is written without its letter
        // ("1.0000000000000000-100"): a sign after the first character.
        if (w.find('E') == std::string::npos && w.find('e') == std::string::npos) {
            const std::size_t sign = w.find_first_of("+-", 1);
            if (sign != std::string::npos) w.insert(sign, 1, 'E');
        }
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        if (end == nullptr || *end != '\0' || !std::isfinite(v)) throw Format{};
        return v;
    }

private:
    static std::string Replace(std::string t) {
        for (char& c : t)
            if (c == ',' || c == '\t') c = ' ';
        return t;
    }
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// The node levels of pile NUMPIL from "PILEPLOT.TXT" into ZPNOD. The pile
// is found by its number: piles without elements are not in the file. The
// levels of that pile must increase from node to node (downward).
// Returns false after a failed open (IERR holds the status).
bool ReadPileNodes(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    Common::CloseUnit(cmn, cmn.NF17);
    cmn.IERR = 0;
    if (const std::string problem = Common::PresentInputFileProblem("PILEPLOT.TXT"); !problem.empty()) {
        cmn.IERR = 1;
        write(cmn.NF18, "(/,' **** SR/BUILD5 : File \"PILEPLOT.TXT\" ',a)"), Common::Text(problem);
        return false;
    }
    Common::OpenUnit(cmn, cmn.NF17, "PILEPLOT.TXT", "old", "formatted", cmn.IERR,
                     Common::OpenStatusRule::UnchangedOnSuccess);
    if (cmn.IERR != 0) {
        write(cmn.NF18, "(/,' **** SR/BUILD5 : File \"PILEPLOT.TXT\" open problem,',' IERR=',i5)"), cmn.IERR;
        if (cmn.IERR == 29) write(cmn.NF18, "(' The above error code means that the file was not found')");
        return false;
    }
    PileNodeFile file("PILEPLOT.TXT");
    int location = 100;
    try {
        std::string head = file.Text();
        head.resize(80, ' ');
        cmn.PPHEAD = head;
        const int count = PileNodeFile::Integer(file.Words(1)[0]);
        if (count < cmn.NUMPIL) {
            write(cmn.NF18, "(/,' **** SR/BUILD5 : Layer sub-division using pile',' NUMPIL=',i5,/,"
                            "' File with pile node coords only has',i4,' piles',/,' This file has heading line :',/,"
                            "1x,a78)"),
                cmn.NUMPIL, count, Field(cmn.PPHEAD, 78);
            Terminate(cmn);
        }
        int previous = 0;
        for (int w = 1;; ++w) {
            location = 100 + w;
            const auto pileLine = file.Words(2);
            const int pile = PileNodeFile::Integer(pileLine[0]);
            const int nodes = PileNodeFile::Integer(pileLine[1]);
            if (pile <= previous || pile > cmn.NUMPIL) {
                write(cmn.NF18, "(/,' **** SR/BUILD5 : File PILEPLOT.TXT pile sequence error, line',i6,/,"
                                "' Pile1, Pile2 =',2i5)"),
                    file.Line(), pile <= previous ? previous + 1 : cmn.NUMPIL, pile;
                Terminate(cmn);
            }
            previous = pile;
            if (nodes < 1 || nodes > 100000) {
                write(cmn.NF18, "(/,' **** SR/BUILD5 : File PILEPLOT.TXT pile node count error, line',i6,/,"
                                "' Pile, Nodes =',2i5)"),
                    file.Line(), pile, nodes;
                Terminate(cmn);
            }
            std::string text = file.Text();
            text = file.Text();
            text.resize(80, ' ');
            cmn.TXTBUF = text + std::string(560, ' ');
            if (pile == cmn.NUMPIL) {
                cmn.NPNOD = nodes;
                cmn.ZPNOD.resize(nodes);
            }
            for (int k = 1; k <= nodes; ++k) {
                location = 1000 * w + k;
                const auto group = file.Words(4);
                const int node = PileNodeFile::Integer(group[0]);
                for (int j = 1; j <= 2; ++j) PileNodeFile::Real(group[static_cast<std::size_t>(j)]);
                const double z = PileNodeFile::Real(group[3]);
                if (node != k) {
                    write(cmn.NF18, "(/,' **** SR/BUILD5 : File PILEPLOT.TXT pile node sequence error, line',i6,/,"
                                    "' Pile, Node1, Node2 =',3i5)"),
                        file.Line(), pile, k, node;
                    Terminate(cmn);
                }
                if (pile != cmn.NUMPIL) continue;
                if (k > 1 && !(z > cmn.ZPNOD(k - 1))) {
                    write(cmn.NF18,
                          "(/,' **** SR/BUILD5 : File PILEPLOT.TXT pile node levels do not increase,"
                          " line',i6,/,' Pile, Node, Z.before, Z.node =',2i5,2a)"),
                        file.Line(), pile, k, Common::Text(Common::SpacedFull(cmn.ZPNOD(k - 1), 10, 3)),
                        Common::Text(Common::SpacedFull(z, 10, 3));
                    Terminate(cmn);
                }
                cmn.ZPNOD(k) = z;
            }
            if (pile == cmn.NUMPIL) return true;
        }
    } catch (const PileNodeFile::End&) {
        write(cmn.NF18, "(/,' **** SR/BUILD5 : End-of-file error reading file',' PILEPLOT.TXT after line',i6,/,"
                        "' Location =',i5)"),
            file.Line(), location;
        Terminate(cmn);
    } catch (const PileNodeFile::Format&) {
        write(cmn.NF18, "(/,' **** SR/BUILD5 : Input format error reading file',' PILEPLOT.TXT, line',i6,/,"
                        "' Location =',i5)"),
            file.Line(), location;
        Terminate(cmn);
    }
}

void DivideAtPileNodes(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    const int last = cmn.NUMLAYM;
    const int n = cmn.NPNOD;
    // The tolerance, the offset of a layer bottom below its node and the
    // thinnest layer are lengths in m.
    const double tolerance = kSingle0p002 * cmn.LFACT;
    const double offset = 0.001 * cmn.LFACT;
    const double thinnest = kSingle0p001 * cmn.LFACT;
    int h = 1;
    int i = 1;
    bool complete = true;
    for (;;) {
        const double zi = cmn.ZPNOD(i);
        const double delta = cmn.ZMAIN(h) - zi;
        if (delta > tolerance) {
            if (zi >= cmn.ZSEA) AddLayer(cmn, h, zi + offset);
            if (i == n) break;
            ++i;
        } else if (delta < -tolerance) {
            if (h == last) {
                write(cmn.NF18,
                      "(/,' **** SR/BUILD5 : Pile ',i3.3,' used for layer sub-','division has its tip',/,"
                      "' below the last main layer',/,' Z.last.layer, Z.pile.tip =',2a)"),
                    cmn.NUMPIL, Common::Text(Common::SpacedFull(cmn.ZMAIN(last), 10, 4)),
                    Common::Text(Common::SpacedFull(cmn.ZPNOD(n), 10, 4));
                Terminate(cmn);
            }
            AddLayer(cmn, h, cmn.ZMAIN(h));
            ++h;
        } else {
            AddLayer(cmn, h, zi + offset);
            if (h == last && i == n) {
                complete = false;
                break;
            }
            if (h < last) ++h;
            if (i < n) ++i;
        }
    }
    if (complete)
        for (int m = h; m <= last; ++m) AddLayer(cmn, m, cmn.ZMAIN(m));
    for (int L = 2; L <= cmn.NUMLAY; ++L)
        if (cmn.ZBOTM(L) - cmn.ZBOTM(L - 1) < thinnest) cmn.ZBOTM(L) = cmn.ZBOTM(L - 1) + thinnest;
}

}  // namespace

void BUILD(VaskolCommon& cmn) {
    cmn.IERR = 0;
    CurveLevels(cmn);
    LayerData(cmn, false);
    if (cmn.IERR != 0) return;
    ShearModuli(cmn);
}

void BUILD5(VaskolCommon& cmn, int mode) {
    cmn.IERR = 0;
    if (mode == 2) {
        LayerData(cmn, true);
        return;
    }
    if (mode != 1) return;
    cmn.MIDBOT = 1;
    cmn.NUMLAY = 0;
    if (cmn.NUMPIL == 0) {
        double bottom = cmn.ZSEA;
        for (int m = 1; m <= cmn.NUMLAYM; ++m) {
            const double top = m == 1 ? cmn.ZSEA : cmn.ZMAIN(m - 1);
            const int count = cmn.NSUB(m);
            if (count < 1) {
                // REV5INP refuses a main layer without sub-layers: the stop
                // text stays in the run log should it ever be reached.
                fem::common_write write(cmn);
                write(cmn.NF18, "(/,a)"), " **** SR/BUILD5 : Impossible error 100";
                FEM_STOP(" **** SR/BUILD5 : Impossible error 100");
            }
            for (int k = 1; k <= count; ++k) {
                bottom += (cmn.ZMAIN(m) - top) / count;
                AddLayer(cmn, m, bottom);
            }
        }
    } else {
        cmn.MIDBOT = 2;
        if (!ReadPileNodes(cmn)) return;
        DivideAtPileNodes(cmn);
    }
    CurveLevels(cmn);
}

}  // namespace vaskol
