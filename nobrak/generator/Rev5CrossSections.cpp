// REV5INP: revision-5 cross-section types, read list-directed from the
// temporary input.
#include "nobrak/generator/Rev5CrossSections.hpp"

#include "nobrak/generator/PileDescriptionReading.hpp"
#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

#include <array>
#include <cmath>

namespace nobrak {
namespace {

// A diameter, wall or eccentricity of a message, with a blank before it in
// every length unit (2000 mm beside 1500 mm).
std::string Length(double v, int width, int decimals) { return Common::SpacedFull(v, width, decimals); }

// Ends REV5INP with IERR set to the code.
struct Stop {
    // 1 for a format error or a refused tab line, 2 for end of file, 4 for failed data checks.
    int code;
};

// One list-directed line. The integers fill in the order given by Section, and the eleven reals
// follow.
struct SectionLine {
    int num = 0, sub = 0, type = 0, nonlin = 0, mat = 0;
    // DIAM, WALL, AXSTIF, BNSTIF, SHSTIF, TOSTIF, FLDWGT, ECCENT, MISCL(1..3)
    std::array<double, 11> v{};
};

// Holds one reader and one writer on cmn. Every read goes through Read, which counts NLINE and
// turns read failures into Stop.
class Rev5Reader {
public:
    explicit Rev5Reader(NobrakCommon& cmn) : cmn_(cmn), write_(cmn), read_(cmn) {}

    fem::common_write& write() { return write_; }

    // Runs one read of the section; a read failure ends REV5INP.
    template <typename F>
    void Read(int location, F&& body) {
        // The line is counted before the read, so a failing read is counted as well.
        cmn_.NLINE += 1;
        try {
            body(read_);
        } catch (const fem::read_end&) {
            write_(cmn_.NF06, "(/,' **** SR/REV5INP : End-of-file at unit NF12  LOC=',i5)"), location;
            throw Stop{2};
        } catch (const fem::io_err&) {
            write_(cmn_.NF06, "(/,' **** SR/REV5INP : Input data format error  LOC=',i5)"), location;
            throw Stop{1};
        }
    }

    void TextLine(int location, fem::str<80>& text) {
        text = " ";
        Read(location, [&](fem::common_read& read) { read(cmn_.NF12, "(a80)"), text; });
        if (TabRefused(cmn_, std::string(text.elems, 80), "REV5INP", location)) throw Stop{1};
    }

    // A type line (with_sub false: NUM, CRSTYP, NONLIN, CRSMAT) or a
    // sub-section line (with_sub true: composite, sub-section, type,
    // non-linear code, CRSMAT), then the eleven reals.
    SectionLine Section(int location, bool with_sub) {
        SectionLine s;
        Read(location, [&](fem::common_read& read) {
            // A list-directed read, so the items of one line may continue on following input lines
            // until all of them are read.
            fem::read_loop loop = read(cmn_.NF12, fem::star);
            if (with_sub) {
                loop, s.num, s.sub, s.type, s.nonlin, s.mat;
            } else {
                loop, s.num, s.type, s.nonlin, s.mat;
            }
            for (double& x : s.v) loop, x;
        });
        return s;
    }

private:
    NobrakCommon& cmn_;
    fem::common_write write_;
    fem::common_read read_;
};

// Converts to the files' units: lengths take LFACT, AXSTIF and SHSTIF take FFACT, BNSTIF and
// TOSTIF take FFACT·LFACT², and FLDWGT takes FFACT/LFACT³. MISCL is stored as written. Example:
// FFACT 1000, LFACT 1000 turn a BNSTIF of 2 into 2.0e9.
void StoreSection(NobrakCommon& cmn, int slot, const SectionLine& s) {
    const double ff = cmn.FFACT;
    const double lf = cmn.LFACT;
    const double sfact = ff / lf / lf;
    cmn.CRSMAT(slot) = s.mat;
    cmn.DIAM(slot) = s.v[0] * lf;
    cmn.WALL(slot) = s.v[1] * lf;
    cmn.AXSTIF(slot) = s.v[2] * ff;
    cmn.BNSTIF(slot) = s.v[3] * ff * lf * lf;
    cmn.SHSTIF(slot) = s.v[4] * ff;
    cmn.TOSTIF(slot) = s.v[5] * ff * lf * lf;
    cmn.FLDWGT(slot) = s.v[6] * sfact / lf;
    cmn.ECCENT(slot) = s.v[7] * lf;  // a length, as the diameter
    cmn.MISCL(1, slot) = s.v[8];
    cmn.MISCL(2, slot) = s.v[9];
    cmn.MISCL(3, slot) = s.v[10];
}

// The reals of a type line (first value number 5) or a sub-section line
// (first value number 6) after their conversion: one that is not finite
// ends REV5INP.
void FiniteSection(NobrakCommon& cmn, fem::common_write& write, int location, int first, const SectionLine& s) {
    const double ff = cmn.FFACT;
    const double lf = cmn.LFACT;
    const double sfact = ff / lf / lf;
    // The factors match StoreSection value for value, so each product tested equals the value that
    // would be stored.
    const std::array<double, 11> factors{lf, lf, ff, ff * lf * lf, ff, ff * lf * lf, sfact / lf, lf, 1, 1, 1};
    for (std::size_t k = 0; k < s.v.size(); ++k) {
        if (std::isfinite(s.v[k] * factors[k])) continue;
        write(cmn.NF06, "(/,' **** SR/REV5INP : Value not finite after unit conversion',/,' LOC, value no. =',i6,i3)"),
            location, first + static_cast<int>(k);
        // The raw value and factor are printed only when the raw value is itself finite, that is,
        // when it is the product that overflowed.
        if (std::isfinite(s.v[k])) write(cmn.NF06, "(' Value, factor =',2e12.4)"), s.v[k], factors[k];
        throw Stop{4};
    }
}

// Type lines must come numbered 1..NUMCRS in order, each composite followed at once by its
// sub-section lines. Sub-sections take slots after NUMCRS in reading order: with NUMCRS 3 and type
// 1 made of two sub-sections, they go to slots 4 and 5.
void TypeLines(NobrakCommon& cmn, Rev5Reader& r) {
    auto& write = r.write();
    const double eps = LengthTolerance(cmn);
    int slot = cmn.NUMCRS;
    for (int n = 1; n <= cmn.NUMCRS; ++n) {
        const SectionLine t = r.Section(100 + n, false);
        if (t.num != n) {
            write(cmn.NF06, "(/,' **** SR/REV5INP : Cross section = ',i2,'  Expected',' value = ',i2)"), t.num, n;
            throw Stop{4};
        }
        FiniteSection(cmn, write, 100 + n, 5, t);
        cmn.CRSTYP(n) = t.type;
        cmn.NONLIN(n) = t.nonlin;
        StoreSection(cmn, n, t);

        // Each failing check overwrites the code, so only the last failing one is reported. A zero
        // diameter together with material 0 reports code 5.
        int code = 0;
        if (t.type < 2) {
            if (eps > cmn.DIAM(n)) code = 1;
            if (eps > cmn.WALL(n)) code = 2;
            if (cmn.WALL(n) > cmn.DIAM(n) * 0.5 + eps) code = 3;
            if (cmn.CRSMAT(n) < 1) code = 5;
            if (cmn.CRSMAT(n) > cmn.NUMMAT) code = 6;
            if (t.type < 1) code = 7;
            if (cmn.NONLIN(n) > 10) code = 8;
        } else {
            // A composite's own yield curve has the same ten places. Its
            // values must be 0 as written (in the description's units).
            if (cmn.NONLIN(n) > 10) code = 8;
            double sum = cmn.CRSMAT(n);
            for (std::size_t k = 0; k < 7; ++k) sum += t.v[k];
            // CRSMAT and the first seven reals as written must sum to at most EPS.
            if (sum > cmn.EPS) code = 9;
        }
        if (code != 0) {
            write(cmn.NF06, "(/,' **** SR/REV5INP : Cross section data input control',/,' Crs. no, IERR=',2i4)"), n,
                code;
            switch (code) {
            case 1: write(cmn.NF06, "(' Diameter =',a)"), Common::Text(Length(cmn.DIAM(n), 8, 4)); break;
            case 2: write(cmn.NF06, "(' Wall =',a)"), Common::Text(Length(cmn.WALL(n), 8, 4)); break;
            case 3:
                write(cmn.NF06, "(' Diameter,wall =',2a)"), Common::Text(Length(cmn.DIAM(n), 8, 4)),
                    Common::Text(Length(cmn.WALL(n), 8, 4));
                break;
            case 5:
            case 6: write(cmn.NF06, "(' Material no. =',i5)"), cmn.CRSMAT(n); break;
            case 7: write(cmn.NF06, "(' Cross section type error',i5)"), t.type; break;
            case 8: write(cmn.NF06, "(' Non-linear code error',i5)"), cmn.NONLIN(n); break;
            default: write(cmn.NF06, "(' Non-zero value given at composite crs sctn first line')"); break;
            }
            throw Stop{4};
        }
        // Simple types end here. A composite goes on to read exactly CRSTYP sub-section lines.
        if (t.type < 2) continue;

        double inside = 0.0;
        // Sub-section locations are n·1000+s; for example, type 3, sub-section 2 is location 3002.
        for (int s = 1; s <= t.type; ++s) {
            const SectionLine u = r.Section(n * 1000 + s, true);
            // The sub-sections share the 200 cross-section slots with the
            // given types.
            if (slot + 1 > cmn.MAXCRS) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section input',/,' Crs no. = ',i2,' Sub-sctn = ',i2,"
                      "' No free cross section slot, max =',i4)"),
                    n, u.sub, cmn.MAXCRS;
                throw Stop{4};
            }
            const int slot_s = ++slot;
            if (u.num != n) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section numbers',/,' Crs no. = ',i2,'  Expected value = "
                      "',i2)"),
                    u.num, n;
                throw Stop{4};
            }
            if (u.sub != s) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section sequence',/,' Crs no. = ',i2,' Sub-sctn = ',i2,"
                      "'  Expected value = ',i2)"),
                    n, u.sub, s;
                throw Stop{4};
            }
            if (u.type != 1) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section input',/,' Crs no. = ',i2,' Sub-sctn = ',i2,' "
                      "Crs type is not 1 :',i4)"),
                    n, u.sub, u.type;
                throw Stop{4};
            }
            if (u.nonlin != 0) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section input',/,' Crs no. = ',i2,' Sub-sctn = ',i2,' "
                      "Non-linear is not zero:',i4)"),
                    n, u.sub, u.nonlin;
                throw Stop{4};
            }
            FiniteSection(cmn, write, n * 1000 + s, 6, u);
            // Sub-sections are stored as simple type 1 with no yield curve; the read values for
            // both have been checked just above.
            cmn.CRSTYP(slot_s) = 1;
            cmn.NONLIN(slot_s) = 0;
            StoreSection(cmn, slot_s, u);

            // The same last-failure-wins rule as the type checks, with codes 21 to 26. The
            // eccentricity is tested as written, before conversion.
            int c = 0;
            if (eps > cmn.DIAM(slot_s)) c = 21;
            if (eps > cmn.WALL(slot_s)) c = 22;
            if (cmn.WALL(slot_s) > cmn.DIAM(slot_s) * 0.5 + eps) c = 23;
            if (cmn.CRSMAT(slot_s) < 1) c = 24;
            if (cmn.CRSMAT(slot_s) > cmn.NUMMAT) c = 25;
            if (u.v[7] > cmn.EPS) c = 26;  // as written
            if (c != 0) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section data input',' control',/,' Cross section, "
                      "sub-section, IERR=',3i4)"),
                    n, s, c;
                switch (c) {
                case 21: write(cmn.NF06, "(' Diameter =',a)"), Common::Text(Length(cmn.DIAM(slot_s), 8, 4)); break;
                case 22: write(cmn.NF06, "(' Wall =',a)"), Common::Text(Length(cmn.WALL(slot_s), 8, 4)); break;
                case 23:
                    write(cmn.NF06, "(' Diameter,wall =',2a)"), Common::Text(Length(cmn.DIAM(slot_s), 8, 4)),
                        Common::Text(Length(cmn.WALL(slot_s), 8, 4));
                    break;
                case 24:
                case 25: write(cmn.NF06, "(' Material no. =',i5)"), cmn.CRSMAT(slot_s); break;
                default:
                    write(cmn.NF06, "(' Composite sub-section, eccentricity is not zero',a)"),
                        Common::Text(Length(cmn.ECCENT(slot_s), 8, 4));
                    break;
                }
                throw Stop{4};
            }
            // The first sub-section sets the reference to its own diameter, so it always passes.
            // Each later outer diameter must equal the previous inside diameter within eps.
            // Example: D 2.0 and W 0.05 require the next diameter to be 1.9.
            if (s == 1) inside = cmn.DIAM(slot_s);
            if (std::fabs(inside - cmn.DIAM(slot_s)) > eps) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section data input',' control',/,' Cross section, "
                      "sub-section, D.inside.last, OD =',2i4,2a,/,' Sub-section diameters must be in decreasing',"
                      "' order')"),
                    n, s, Common::Text(Length(inside, 9, 5)), Common::Text(Length(cmn.DIAM(slot_s), 9, 5));
                throw Stop{4};
            }
            inside = cmn.DIAM(slot_s) - 2.0 * cmn.WALL(slot_s);
            // A 13th sub-section is read and stored before this check. The run is then stopped
            // through FEM_STOP instead of Stop, and CMPSUB is written only for sub-sections 1 to
            // 12.
            if (s > 12) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Composite cross section input',/,' Cross section',i3,' has more than "
                      "12 sub-sections',/,/,' **** Program stopped by SR/REV5INP')"),
                    n;
                FEM_STOP(0);
            }
            cmn.CMPSUB(s, n) = slot_s;
        }
    }
}

// Reads, after all type lines, NONLIN(n) point lines for each type in turn. Locations are
// (n+20)·100+j; for example, type 1, point 3 is location 2103.
void YieldCurves(NobrakCommon& cmn, Rev5Reader& r) {
    auto& write = r.write();
    const double eps = cmn.EPS;
    const char* head = "(/,' **** SR/REV5INP : Non-linear cross sections input',/,' Crs no. = ',i2,' Point no. = ',i2,";
    const std::string axial = std::string(head) + "'  Frc.Axl.Elast',' > Frc.Axl.Plast',/,2e14.4)";
    const std::string elastic_zero = std::string(head) + "'  The elastic moment',' is not zero',/,e14.4)";
    const std::string plastic_zero = std::string(head) + "'  The plastic moment',' is not zero',/,e14.4)";
    for (int n = 1; n <= cmn.NUMCRS; ++n) {
        double previous_e = 0.0, previous_p = 0.0;  // the axial forces of point j - 1 as written
        for (int j = 1; j <= cmn.NONLIN(n); ++j) {
            const int location = (n + 20) * 100 + j;
            int type = 0, point = 0;
            double e = 0, m = 0, p = 0, mp = 0;
            r.Read(location, [&](fem::common_read& read) { read(cmn.NF12, fem::star), type, point, e, m, p, mp; });
            // The points are a description's forces (kN) and moments (kNm):
            // they take the unit factors as every other section value does,
            // and are checked as written (kN and kNm), so that every pair of
            // factors gives the same verdict.
            const double ff = cmn.FFACT;
            const double fl = cmn.FFACT * cmn.LFACT;
            // Values are stored before any check, so a refused line still leaves its converted
            // values in the tables.
            cmn.AXLEL(j, n) = e * ff;
            cmn.MOMEL(j, n) = m * fl;
            cmn.AXLPL(j, n) = p * ff;
            cmn.MOMPL(j, n) = mp * fl;
            if (type != n) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Non-linear cross sections input',/,' Crs no. = ',i2,' Expected value = "
                      "',i2)"),
                    type, n;
                throw Stop{4};
            }
            if (point != j) {
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Non-linear cross sections input',/,' Crs no. = ',i2,' Point no. = ',i2,"
                      "'  Expected value =',i2)"),
                    n, point, j;
                throw Stop{4};
            }
            if (!(std::isfinite(e) && std::isfinite(m) && std::isfinite(p) && std::isfinite(mp))) {
                write(cmn.NF06, (std::string(head) + "'  A value is not a finite number')").c_str()), n, j;
                throw Stop{4};
            }
            const double written[4] = {e, m, p, mp};
            const double factors[4] = {ff, fl, ff, fl};
            for (int k = 0; k < 4; ++k) {
                if (std::isfinite(written[k] * factors[k])) continue;
                write(cmn.NF06,
                      "(/,' **** SR/REV5INP : Value not finite after unit conversion',/,' LOC, value no. =',i6,i3)"),
                    location, 3 + k;
                write(cmn.NF06, "(' Value, factor =',2e12.4)"), written[k], factors[k];
                throw Stop{4};
            }
            // The first point needs elastic axial at most plastic axial plus eps. The last point
            // needs the reverse. Both need moments of at most eps. With NONLIN 1, the single point
            // is checked only as first.
            const bool first = j == 1;
            const bool last = j > 1 && j == cmn.NONLIN(n);
            if (first || last) {
                if ((first && e - p > eps) || (last && p - e > eps)) {
                    write(cmn.NF06, axial.c_str()), n, j, e, p;
                    throw Stop{4};
                }
                if (m > eps) {
                    write(cmn.NF06, elastic_zero.c_str()), n, j, m;
                    throw Stop{4};
                }
                if (mp > eps) {
                    write(cmn.NF06, plastic_zero.c_str()), n, j, mp;
                    throw Stop{4};
                }
            }
            // From point 2 on, each axial force must fall by at least eps from the point before.
            // With eps 1e-6, a previous 100 followed by 100 is refused. Moments must not be below
            // -eps.
            if (j > 1) {
                const double e_prev = previous_e;
                const double p_prev = previous_p;
                if (e_prev - e < eps) {
                    write(cmn.NF06, (std::string(head) +
                                     "'  Present Frc.Axl.Elast',' is higher than last value given',/,2e14.4)")
                                        .c_str()),
                        n, j, e_prev, e;
                    throw Stop{4};
                }
                if (p_prev - p < eps) {
                    write(cmn.NF06, (std::string(head) +
                                     "'  Present Frc.Axl.Plast',' is higher than last value given',/,2e14.4)")
                                        .c_str()),
                        n, j, p_prev, p;
                    throw Stop{4};
                }
                if (m < -eps) {
                    write(cmn.NF06, (std::string(head) + "'  The elastic moment',' is negative',/,e14.4)").c_str()),
                        n, j, m;
                    throw Stop{4};
                }
                if (mp < -eps) {
                    write(cmn.NF06, (std::string(head) + "'  The plastic moment',' is negative',/,e14.4)").c_str()),
                        n, j, mp;
                    throw Stop{4};
                }
            }
            previous_e = e;
            previous_p = p;
        }
    }
}

}  // namespace

// Expects a blank line, three lines that are read and ignored, the type lines and then the
// yield-curve points. IERR is 0 after success or the Stop code after a failure.
void REV5INP(NobrakCommon& cmn) {
    Rev5Reader r(cmn);
    try {
        fem::str<80> text;
        r.TextLine(100, text);
        bool blank = true;
        // Blank means all 80 characters are spaces.
        for (int i = 0; i < 80; ++i) blank = blank && text.elems[i] == ' ';
        if (!blank) {
            r.write()(cmn.NF06, "(/,' **** SR/REV5INP : Missing blank line in front of',' cross section data section')");
            throw Stop{4};
        }
        for (int i = 0; i < 3; ++i) r.TextLine(100, text);
        TypeLines(cmn, r);
        YieldCurves(cmn, r);
    } catch (const Stop& s) {
        cmn.IERR = s.code;
        return;
    }
    cmn.IERR = 0;
}

}  // namespace nobrak
