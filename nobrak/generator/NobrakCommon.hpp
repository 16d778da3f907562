#pragma once
// NobrakCommon: the one global state of a pile-data generator run (limits,
// units, control values, input tables, generated tables) and INIPIL.
// It derives from fem::common, whose unit table carries the open units.
#include <fem.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/ZeroFilledAllocator.hpp"

namespace nobrak {

// A fixed-size table indexed from 1 with the first index running fastest
// (column-major), zero-filled at construction (zero pages of the system: a
// run pays for the part it uses). Out-of-range indices throw.
template <typename T>
class Table {
public:
    using Values = std::vector<T, Common::ZeroFilledAllocator<T>>;
    explicit Table(int n1, int n2 = 1) : n1_(n1), n2_(n2), v_(static_cast<std::size_t>(n1) * n2) {}

    T& operator()(int i) { return v_.at(index(i, 1)); }
    const T& operator()(int i) const { return v_.at(index(i, 1)); }
    T& operator()(int i, int j) { return v_.at(index(i, j)); }
    const T& operator()(int i, int j) const { return v_.at(index(i, j)); }

    int size1() const { return n1_; }
    int size2() const { return n2_; }
    const Values& values() const { return v_; }
    void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
    // Every value zero (+0.0). A value that is zero already is not written,
    // so that a table still on the system's zero pages stays there.
    void zero() {
        for (T& x : v_) {
            if constexpr (std::is_floating_point_v<T>) {
                if (x != T{} || std::signbit(x)) x = T{};
            } else {
                if (x != T{}) x = T{};
            }
        }
    }

private:
    std::size_t index(int i, int j) const {
        if (i < 1 || i > n1_ || j < 1 || j > n2_) throw std::out_of_range("invalid vector<T> subscript");
        return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n1_;
    }
    int n1_;
    int n2_;
    Values v_;
};

// Kept state of PRINTPIL: the month abbreviations.
struct PrintpilSaved {
    std::vector<std::string> months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
};

// Kept state of SKETCH: the cell symbols and the digits.
struct SketchSaved {
    std::vector<char> symbols{' ', 'H', 'V', 'M', '*', 'W'};
    std::vector<char> digits{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
};

struct NobrakCommon : fem::common {
    // Texts.
    std::string TITLE = std::string(80, ' ');
    std::string LINE = std::string(640, ' ');

    // Limits (set by CONTRL).
    int MAXPIL = 0;
    int MAXCRS = 0;
    int MAXMAT = 0;
    int MAXSEG = 0;
    int MAXELM = 0;
    int MAXNOD = 0;
    int MAXPSG = 0;
    int MAXSNV = 0;

    // Unit numbers (set by CONTRL).
    int NF06 = 0;
    int NF07 = 0;
    int NF09 = 0;
    int NF11 = 0;
    int NF12 = 0;
    int NF13 = 0;
    int NF14 = 0;

    // Control values.
    int IERR = 0;
    int NLINE = 0;
    int NUMPIL = 0;
    int NUMCRS = 0;
    int NLOAD = 0;
    int NSNV = 0;
    int JPRINT = 0;
    int JECHO = 0;
    int NUMMAT = 0;
    int NREV = 0;
    std::vector<int> IDATE = std::vector<int>(3, 0);

    // Reals.
    double PI = 0.0;
    double EPS = 0.0;
    double FFACT = 0.0;
    double LFACT = 0.0;

    // Material types.
    Table<double> EMOD{20};
    Table<double> GMOD{20};
    Table<double> SIGYLD{20};
    Table<double> WEIGHT{20};
    Table<double> EPSTMP{20};

    // Cross-section types (slots after NUMCRS hold composite sub-sections).
    Table<int> CRSMAT{200};
    Table<int> CRSTYP{200};
    Table<int> NONLIN{200};
    // The diameter-to-wall message of the member checks has been written for
    // the cross section whose yield curve is being computed (once per
    // section, not once per check call).
    bool DTREPORTED = false;
    Table<int> CMPSUB{12, 200};
    Table<double> DIAM{200};
    Table<double> WALL{200};
    Table<double> AXSTIF{200};
    Table<double> BNSTIF{200};
    Table<double> SHSTIF{200};
    Table<double> TOSTIF{200};
    Table<double> FLDWGT{200};
    Table<double> CRSVAL{20, 200};
    Table<double> AXLEL{10, 200};
    Table<double> MOMEL{10, 200};
    Table<double> AXLPL{10, 200};
    Table<double> MOMPL{10, 200};
    Table<double> ECCENT{200};
    Table<double> MISCL{3, 200};

    // Pile segment types.
    Table<int> SEGCRS{2, 1000};
    Table<double> SEGLEN{1000};
    Table<int> SEGNEL{1000};

    // Piles.
    Table<int> NGEN{200};
    Table<int> NSYM{200};
    Table<double> HEAD{3, 200};
    Table<double> TIP{3, 200};
    Table<int> NSEG{200};
    Table<int> SEG{20, 200};
    Table<int> NELEM{200};
    Table<int> IFIX{200};
    Table<int> ITIP{200};

    // Elements.
    Table<int> ELMCRS{450, 200};
    Table<double> ELMDIA{450};
    Table<double> ELMLEN{450};
    Table<double> ELMEPT{450};

    // Nodes.
    Table<double> XNODE{451, 200};
    Table<double> YNODE{451, 200};
    Table<double> ZNODE{451, 200};
    Table<double> SPRNOD{6, 451};
    Table<double> FRCNOD{6, 451};
    Table<double> DSPNOD{6, 451};
    Table<double> TMPNOD{451, 200};

    // Special pile node value entries.
    Table<int> SNVRNG{4, 500};
    Table<int> SNVCOD{500};
    Table<double> SNVVAL{6, 500};

    // Kept records of PRINTPIL and SKETCH (declared last: destroyed first,
    // the sketch record before the listing record).
    std::unique_ptr<PrintpilSaved> printpil_save;
    std::unique_ptr<SketchSaved> sketch_save;

    NobrakCommon() = default;
    NobrakCommon(const NobrakCommon&) = delete;
    NobrakCommon& operator=(const NobrakCommon&) = delete;
};

// The tolerance EPS as a length and as a stress of the units of the factors
// (times LFACT, times FFACT / LFACT**2; factors of 1 before the control
// section is read): a level, length, diameter, wall or modulus is compared
// with the tolerance of the description's own units, so that a description
// gives one answer in every unit system.
inline double LengthTolerance(const NobrakCommon& cmn) { return cmn.EPS * (cmn.LFACT > 0.0 ? cmn.LFACT : 1.0); }
inline double StressTolerance(const NobrakCommon& cmn) {
    const double l = cmn.LFACT > 0.0 ? cmn.LFACT : 1.0;
    return cmn.EPS * (cmn.FFACT > 0.0 ? cmn.FFACT : 1.0) / l / l;
}

// The first n characters of a text as an output item of the runtime.
inline fem::str_cref Field(const std::string& s, std::size_t n) {
    return fem::str_cref(s.data(), static_cast<int>(std::min(n, s.size())));
}

// Clears the per-pile tables of all 200 pile slots.
void INIPIL(NobrakCommon& cmn);

// The unit numbers NF07..NF14, pi, the tolerance and the table limits that
// the main routine sets at the start of every run.
void SetUnitsAndLimits(NobrakCommon& cmn);

}  // namespace nobrak
