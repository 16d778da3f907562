// Conformance of the reals that the runtime reads with a Fortran compiler.
//
// Each text of kCases is read, list-directed or under its format, by our
// runtime and by a small Fortran program that gfortran compiles at test time
// (as for the formatted output in FormatConformanceTest.cpp). The values must
// have the same bits and the reads the same outcome (read, read error, end
// of input), but for the one rule of our runtime that the programs rely on:
// - kBeyondRangeIsAnError: a value beyond the range of its type is a read
//   error where the compiler gives an infinity.
// The texts are the hard cases of decimal to binary conversion: values that
// a summation of scaled digits gets one unit in the last place off, halfway
// cases in the last bit, the limits of the normal and denormal range, long
// digit strings, the implied decimal point of Fw.d, scale factors, BZ and
// BN, D exponents and exponents without a letter, list-directed repeat
// counts and null values.
#include "common/FemRuntime.hpp"

#include "FortranOracle.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "BuildTree.hpp"

using testsupport::ExpectFortranCompiler;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

enum class Kind { Double, Float };

struct Case {
    const char* text;
    const char* format;  // "*": list-directed
    int items = 1;
    Kind kind = Kind::Double;
    bool beyondRange = false;  // kBeyondRangeIsAnError applies
};

const Case kCases[] = {
    // Summation of scaled digits is off by one unit here.
    {"0.1", "*"},
    {"0.2", "*"},
    {"0.3", "*"},
    {"24500.0", "*"},
    {"1e23", "*"},
    {"8.589973e9", "*"},
    {"2.0E+11", "*"},
    {"123456789012345678901234567890", "*"},
    {"0.000000000000000000000000000001", "*"},
    {"3.14159265358979323846264338327950288", "*"},
    // Halfway between two doubles: to the even one, and away from it as soon
    // as a digit far on says so.
    {"9007199254740993", "*"},
    {"9007199254740995", "*"},
    {"9007199254740993.0000000000000000001", "*"},
    {"1.00000000000000011102230246251565404236316680908203125", "*"},
    {"1.00000000000000011102230246251565404236316680908203126", "*"},
    // The ends of the range.
    {"2.2250738585072011e-308", "*"},
    {"2.2250738585072014e-308", "*"},
    {"4.9e-324", "*"},
    {"2.4703282292062327e-324", "*"},
    {"2.4703282292062328e-324", "*"},
    {"1e-400", "*"},
    {"1.7976931348623157e308", "*"},
    {"1.7976931348623158e308", "*"},
    {"1.7976931348623159e308", "*", 1, Kind::Double, true},
    {"1e400", "*", 1, Kind::Double, true},
    {"-9e308", "*", 1, Kind::Double, true},
    // Signs, points, exponents.
    {"-0.0", "*"},
    {"+.5", "*"},
    {"5.", "*"},
    {"1.5d-2", "*"},
    {"2.0D+11", "*"},
    {"1.5+3", "*"},
    {"0.1-3", "*"},
    {"1.5e", "*"},
    {"1.5e+", "*"},
    {"12x", "*"},
    {"", "*"},
    // Several items, separators and repeat counts.
    {"0.1,0.2 0.3", "*", 3},
    {"  0.1\t0.7 , 1e23 ", "*", 3},
    {"1 ,2,\t 3", "*", 3},
    {"0.5 ,", "*", 1},
    {"3*0.1", "*", 3},
    {"2*1e23 0.3", "*", 3},
    {"5*8.589973e9", "*", 3},
    {"2*0.1", "*", 3},
    {"2* 0.3", "*", 3},
    {"0.2,2*,0.7", "*", 4},
    {"2*-0.0,1*5.", "*", 3},
    {"0*0.1", "*", 1},
    {"2*0.1x", "*", 1},
    {"-2*0.1", "*", 1},
    // Formatted fields: F, E, D and G.
    {"0.1", "(f10.0)"},
    {"0.3", "(e10.0)"},
    {"0.3", "(d10.0)"},
    {"0.1", "(g10.0)"},
    {"8.589973e9", "(e15.0)"},
    {"2.2250738585072011e-308", "(e30.0)"},
    {"4.9e-324", "(e10.0)"},
    {"9007199254740993", "(f20.0)"},
    {"1e23", "(f10.0)"},
    {"1e-400", "(e10.0)"},
    {"      2e308", "(f11.0)", 1, Kind::Double, true},
    {"0.10.20.3", "(3f3.1)", 3},
    {"    0.3    -0.1", "(2f7.3)", 2},
    // The implied decimal point of Fw.d when the field has no point.
    {"12345", "(f10.5)"},
    {"12345", "(f5.2)"},
    {"  -12345", "(f8.3)"},
    {"12345.", "(f10.5)"},
    {"1234-2", "(f6.2)"},
    {"3e1", "(f3.1)"},
    // Scale factors on input: applied without an exponent only.
    {"1.5", "(2p,f10.0)"},
    {"1.5e0", "(2p,f10.0)"},
    {"1.5", "(-2p,f10.0)"},
    {"25", "(-1p,f5.1)"},
    {"0.1", "(1p,e10.3)"},
    {"0.1", "(3p,g10.3)"},
    {"0.1d0", "(3p,g10.3)"},
    // Blanks: passed over (BN, the default) or zeros (BZ) but for leading ones.
    {"1 2 3", "(f5.0)"},
    {"1 2 3", "(bz,f5.0)"},
    {"  -1.5", "(bz,f6.1)"},
    {"1.5e1  ", "(bz,f7.0)"},
    {"1.5 e 1", "(bn,f7.0)"},
    {"1 5", "(bz,f3.1)"},
    {"1 5", "(bz,bn,f3.1)"},
    {"     ", "(bz,f5.2)"},
    // D exponents and exponents without a letter.
    {"1.5d-2", "(f10.0)"},
    {"1.5D+2", "(e10.0)"},
    {"2.0+11", "(e10.3)"},
    {"2.0-11", "(d10.3)"},
    {"7-324", "(e10.0)"},
    {"1.5e", "(e10.0)"},
    // Single precision: rounded once, to the nearest float.
    {"0.1", "*", 1, Kind::Float},
    {"16777217", "*", 1, Kind::Float},
    {"16777219", "(f10.0)", 1, Kind::Float},
    {"1.000000059604644776257986", "*", 1, Kind::Float},
    {"3.4028235e38", "*", 1, Kind::Float},
    {"1e-46", "*", 1, Kind::Float},
    {"3.5e38", "*", 1, Kind::Float, true},
};

// The outcome of a read as the Fortran status: 0 read, > 0 error, < 0 end.
struct Outcome {
    int status = 0;
    std::vector<std::uint64_t> bits;
};

const double kUnread = -7.0;

std::uint64_t Bits(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::uint64_t Bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

template <typename T>
Outcome ReadOurs(const Case& c) {
    const std::string text = c.text;
    std::vector<T> v(static_cast<std::size_t>(c.items), static_cast<T>(kUnread));
    Outcome out;
    fem::common cmn;
    fem::common_read read(cmn);
    const fem::str_cref file(text.data(), static_cast<int>(text.size()));
    try {
        fem::read_loop loop = std::strcmp(c.format, "*") == 0 ? read(file, fem::star) : read(file, c.format);
        loop.iostat(out.status);
        for (T& x : v) loop, x;
    } catch (const fem::io_err&) {
        EXPECT_EQ(out.status, 1) << c.text;
    } catch (const fem::read_end&) {
        EXPECT_EQ(out.status, -1) << c.text;
    }
    for (T x : v) out.bits.push_back(Bits(x));
    return out;
}

std::string FortranLiteral(const std::string& s) {
    std::string q = "'";
    for (char ch : s) {
        if (ch == '\t') {
            q += "' // achar(9) // '";
        } else {
            q += ch;
            if (ch == '\'') q += '\'';
        }
    }
    return q + "'";
}

std::string FortranProgram() {
    std::ostringstream p;
    p << "program readconformance\n"
         "  implicit none\n"
         "  open(11, file='REF.TXT', status='replace')\n";
    for (const Case& c : kCases) {
        p << "  call " << (c.kind == Kind::Float ? "r4" : "r8") << "(" << FortranLiteral(c.text) << ", "
          << FortranLiteral(c.format) << ", " << c.items << ")\n";
    }
    p << "  close(11)\n"
         "contains\n";
    for (const char* kind : {"4", "8"}) {
        p << "  subroutine r" << kind << "(s, f, n)\n"
          << "    character(*), intent(in) :: s, f\n"
          << "    integer, intent(in) :: n\n"
          << "    real(" << kind << ") :: v(n)\n"
          << "    integer :: ios\n"
          << "    v = " << kUnread << "\n"
          << "    if (f == '*') then\n"
          << "      read(s, *, iostat=ios) v\n"
          << "    else\n"
          << "      read(s, f, iostat=ios) v\n"
          << "    end if\n"
          << "    write(11, '(i0,*(1x,z0))') ios, v\n"
          << "  end subroutine\n";
    }
    p << "end program readconformance\n";
    return p.str();
}

std::string Describe(const Outcome& o) {
    std::ostringstream s;
    s << "status " << o.status;
    for (std::uint64_t b : o.bits) s << " " << std::hex << b;
    return s.str();
}

bool IsInfinity(std::uint64_t bits, Kind kind) {
    if (kind == Kind::Float) return (bits & 0x7fffffffu) == 0x7f800000u;
    return (bits & 0x7fffffffffffffffULL) == 0x7ff0000000000000ULL;
}

TEST(ReadConformance, RealsReadAsAFortranCompilerReadsThem) {
    const std::string gfortran = testsupport::Gfortran();
    ASSERT_NO_FATAL_FAILURE(ExpectFortranCompiler(gfortran));

    TempDir dir;
    WriteFile("readconformance.f90", FortranProgram());
    ASSERT_EQ(RunProgram({gfortran, "-O0", "-o", "readconformance", "readconformance.f90"}, "gfortran.log"), 0)
        << ReadFile("gfortran.log");
    ASSERT_EQ(RunProgram({(dir.path() / "readconformance").string()}, "run.log"), 0) << ReadFile("run.log");

    std::istringstream ref(ReadFile("REF.TXT"));
    int beyondRange = 0;
    for (const Case& c : kCases) {
        std::string line;
        ASSERT_TRUE(std::getline(ref, line)) << "no line of the compiler for " << c.text;
        std::istringstream fields(line);
        Outcome theirs;
        fields >> theirs.status;
        theirs.status = theirs.status > 0 ? 1 : theirs.status < 0 ? -1 : 0;
        for (std::string hex; fields >> hex;) theirs.bits.push_back(std::stoull(hex, nullptr, 16));
        ASSERT_EQ(theirs.bits.size(), static_cast<std::size_t>(c.items)) << line;

        const Outcome ours = c.kind == Kind::Float ? ReadOurs<float>(c) : ReadOurs<double>(c);
        const std::string what = std::string("\"") + c.text + "\" under " + c.format + ": ours " + Describe(ours) +
                                 ", compiler " + Describe(theirs);
        if (c.beyondRange) {
            // The compiler reads an infinity; our runtime raises the error.
            EXPECT_EQ(theirs.status, 0) << what;
            EXPECT_TRUE(IsInfinity(theirs.bits.back(), c.kind)) << what;
            EXPECT_EQ(ours.status, 1) << what;
            ++beyondRange;
            continue;
        }
        EXPECT_EQ(ours.status, theirs.status) << what;
        // Values are compared where both read them: after an error or the end
        // of the input the items are left undefined.
        if (theirs.status == 0 && ours.status == 0) {
            EXPECT_EQ(ours.bits, theirs.bits) << what;
        }
    }
    EXPECT_GT(beyondRange, 0);
}

}  // namespace
