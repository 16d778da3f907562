#ifndef SUITE_FEM_MENDED_READ_HPP
#define SUITE_FEM_MENDED_READ_HPP
// The formatted and list-directed read of the fem runtime, mended for the
// three programs (see fem/write.hpp of this directory for how the mended
// headers take the place of fem's own). fem's read loop is compiled as
// fem::fem_unmended_read_loop and serves unformatted reads; fem::read_loop
// and fem::common_read are the loop below, which reads records, formats and
// items as fem does, except that
// - an integer (list-directed or under Iw) outside the range of its type is
//   a read error ("Out-of-range error while reading integer value.") where
//   fem wrapped it (4294967298 read as 2),
// - a real is the floating-point number nearest to its text (see
//   common/RealConversion.hpp), where fem's conversion could be one unit in
//   the last place off; one beyond the range of its type (9e308, 1e400) is a
//   read error ("Out-of-range error while reading floating-point value.")
//   where fem returned an infinity for some of them, one below it is 0 or a
//   denormal; an exponent may be a sign and digits without a letter
//   ("1.5-3"), and blanks before the first character of a field are passed
//   over under BZ as well,
// - a comma after blanks is one separator with them in a list-directed read
//   ("1.0 , 2.0"), where fem took the comma for a bad character.
#include <noexcept_false.hpp>
#include <fem/common.hpp>
#include <fem/format.hpp>
#include <fem/star.hpp>
#include <fem/str_arr_ref.hpp>
#include <fem/utils/misc.hpp>
#include <fem/utils/string_to_double_fmt.hpp>

#include "common/RealConversion.hpp"

#include <complex>
#include <exception>
#include <optional>
#include <string>

#define read_loop fem_unmended_read_loop
#define common_read fem_unmended_common_read
#define read_from_string fem_unmended_read_from_string
#include_next <fem/read.hpp>
#undef read_loop
#undef common_read
#undef read_from_string

namespace Common {

class ReadLoop {
public:
    ReadLoop(fem::common& cmn, int unit, fem::unformatted_type const&);
    ReadLoop(fem::common& cmn, int unit, fem::star_type const&);
    ReadLoop(fem::common& cmn, int unit, fem::str_cref fmt);
    ReadLoop(fem::str_cref const& internalFile, fem::star_type const&);
    ReadLoop(fem::str_cref const& internalFile, fem::str_cref fmt);

    ReadLoop(ReadLoop&& other) = default;
    ReadLoop(const ReadLoop&) = delete;
    ReadLoop& operator=(const ReadLoop&) = delete;
    ReadLoop& operator=(ReadLoop&&) = delete;
    ~ReadLoop() NOEXCEPT_FALSE;

    ReadLoop& rec(int const&);
    // The status variable: 0 now, 1 after a read error, -1 at the end of the
    // input (the exception of the condition is thrown as well).
    ReadLoop& iostat(int& status);

    std::string const& next_edit_descriptor();

    ReadLoop& operator,(char& val);
    ReadLoop& operator,(bool& val);
    ReadLoop& operator,(fem::integer_star_1& val);
    ReadLoop& operator,(fem::integer_star_2& val);
    ReadLoop& operator,(fem::integer_star_4& val);
    ReadLoop& operator,(fem::integer_star_8& val);
    ReadLoop& operator,(float& val);
    ReadLoop& operator,(double& val);
    ReadLoop& operator,(std::complex<float>& val);
    ReadLoop& operator,(std::complex<double>& val);
    ReadLoop& operator,(fem::str_ref const& val);

    template <typename T, std::size_t Ndims>
    ReadLoop& operator,(fem::arr_ref<T, Ndims> const& val) {
        T* v = val.begin();
        const std::size_t n = val.size_1d();
        for (std::size_t i = 0; i < n; ++i) (*this), v[i];
        return *this;
    }

    template <std::size_t Ndims>
    ReadLoop& operator,(fem::str_arr_ref<Ndims> const& val) {
        const std::size_t n = val.size_1d();
        const int l = val.len();
        char* begin = val.begin();
        for (std::size_t i = 0; i < n; ++i) (*this), fem::str_ref(&begin[i * static_cast<std::size_t>(l)], l);
        return *this;
    }

private:
    template <typename T>
    ReadLoop& Plain(T& val) {
        (*plain_), val;
        return *this;
    }
    int Get();
    void SkipX(unsigned n);
    void SkipToEndOfLine();
    long long ReadInteger(long long lowest, long long highest);
    long long ReadFormattedInteger(unsigned width, long long lowest, long long highest);
    long long ReadListedInteger(long long lowest, long long highest);
    void EndListedItem(int c);
    double ReadReal(RealPrecision precision);
    double ReadFormattedReal(RealPrecision precision);
    double ReadListedReal(RealPrecision precision);
    void ThrowIfConversionFailed(RealConversion const& conversion);
    [[noreturn]] void Fail(int status, bool keepRecord, const std::string& message);
    [[noreturn]] void NotImplemented();

    // Unformatted reads: fem's own loop.
    std::optional<fem::fem_unmended_read_loop> plain_;
    fem::utils::slick_ptr<fem::utils::simple_istream> in_;
    bool firstGet_ = true;
    fem::format::token_loop format_;
    bool formatted_ = false;
    bool blanksZero_ = false;
    int scale_ = 0;
    int* status_ = nullptr;
    int exceptionsAtStart_ = std::uncaught_exceptions();
};

struct CommonRead {
    fem::common& cmn;

    CommonRead(fem::common& cmn_) : cmn(cmn_) {}

    ReadLoop operator()(int unit, fem::unformatted_type const&) { return ReadLoop(cmn, unit, fem::unformatted); }
    ReadLoop operator()(int unit, fem::star_type const&) { return ReadLoop(cmn, unit, fem::star); }
    ReadLoop operator()(int const& unit, fem::str_cref fmt) { return ReadLoop(cmn, unit, fmt); }
    ReadLoop operator()(fem::str_cref const& internalFile, fem::star_type const&) {
        return ReadLoop(internalFile, fem::star);
    }
    ReadLoop operator()(fem::str_cref const& internalFile, fem::str_cref fmt) { return ReadLoop(internalFile, fmt); }
};

// A formatted read of a std::string.
struct ReadFromString : ReadLoop {
    ReadFromString(std::string const& internalFile, fem::str_cref fmt)
        : ReadLoop(fem::str_cref(internalFile.data(), static_cast<int>(internalFile.size())), fmt) {}
};

}  // namespace Common

namespace fem {
using read_loop = Common::ReadLoop;
using common_read = Common::CommonRead;
using read_from_string = Common::ReadFromString;
}  // namespace fem

#endif
