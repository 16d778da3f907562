#ifndef SUITE_FEM_MENDED_WRITE_HPP
#define SUITE_FEM_MENDED_WRITE_HPP
// The formatted write of the fem runtime, mended for the three programs.
//
// This directory comes before the system's in the include path of every
// target (through suite_common), so fem's own headers find this file when
// they include <fem/write.hpp>. fem's write loop is compiled under another
// name (fem::fem_unmended_write_loop) and fem::write_loop / fem::common_write
// are the loop below: the units, the format scanner, the records, the
// list-directed and unformatted writes stay fem's; the conversion of the
// formatted items is ours (common/ItemEditing), so that
// - G editing keeps its field and follows the Fortran rule,
// - an F, E or G item of any size (1e300, an infinity, a NaN) is written in
//   full where fem overran a 64-byte buffer or wrote asterisks,
// and every other item is written exactly as fem writes it.
#include <noexcept_false.hpp>
#include <fem/common.hpp>
#include <fem/format.hpp>
#include <fem/star.hpp>
#include <fem/str_arr_ref.hpp>
#include <fem/utils/double_to_string.hpp>
#include <fem/utils/misc.hpp>
#include <fem/utils/real_as_string.hpp>

#include <complex>
#include <optional>
#include <string>

#define write_loop fem_unmended_write_loop
#define common_write fem_unmended_common_write
#include_next <fem/write.hpp>
#undef write_loop
#undef common_write

namespace Common {

class WriteLoop {
public:
    WriteLoop(fem::common& cmn, int unit, fem::unformatted_type const&);
    WriteLoop(fem::common& cmn, int unit, fem::star_type const&);
    WriteLoop(fem::common& cmn, int unit, fem::str_cref fmt);
    WriteLoop(fem::str_ref const& internalFile, fem::star_type const&);
    WriteLoop(fem::str_ref const& internalFile, fem::str_cref fmt);
    template <std::size_t Ndims>
    WriteLoop(fem::str_arr_ref<Ndims> const& internalFile, fem::star_type const&)
        : plain_(std::in_place, internalFile, fem::star) {}
    template <std::size_t Ndims>
    WriteLoop(fem::str_arr_ref<Ndims> const& internalFile, fem::str_cref fmt)
        : WriteLoop(internalFile.begin(), internalFile.len(), fmt) {}

    // The loop is handed on by value (ownership of the record moves along).
    WriteLoop(WriteLoop&& other) = default;
    WriteLoop(const WriteLoop&) = delete;
    WriteLoop& operator=(const WriteLoop&) = delete;
    WriteLoop& operator=(WriteLoop&&) = delete;
    ~WriteLoop() NOEXCEPT_FALSE;

    // Processes the format up to the next data edit descriptor (texts, X, P,
    // "/", ":", "$" on the way) and returns it; an empty text ends the record.
    std::string const& next_edit_descriptor(bool final = false);

    WriteLoop& operator,(char const& val);
    WriteLoop& operator,(char const* val);
    WriteLoop& operator,(bool const& val);
    WriteLoop& operator,(fem::integer_star_1 const& val);
    WriteLoop& operator,(fem::integer_star_2 const& val);
    WriteLoop& operator,(fem::integer_star_4 const& val);
    WriteLoop& operator,(fem::integer_star_8 const& val);
    WriteLoop& operator,(float const& val);
    WriteLoop& operator,(double const& val);
    WriteLoop& operator,(long double const& val);
    WriteLoop& operator,(std::complex<float> const& val);
    WriteLoop& operator,(std::complex<double> const& val);
    WriteLoop& operator,(std::complex<long double> const& val);
    WriteLoop& operator,(fem::str_cref const& val);
    WriteLoop& operator,(fem::str_addends const& val);

    template <typename T, std::size_t Ndims>
    WriteLoop& operator,(fem::arr_cref<T, Ndims> const& val) {
        const std::size_t n = val.size_1d();
        T const* begin = val.begin();
        for (std::size_t i = 0; i < n; ++i) (*this), begin[i];
        return *this;
    }

    template <std::size_t Ndims>
    WriteLoop& operator,(fem::str_arr_cref<Ndims> const& val) {
        const std::size_t n = val.size_1d();
        const int l = val.len();
        char const* begin = val.begin();
        for (std::size_t i = 0; i < n; ++i) (*this), fem::str_cref(&begin[i * static_cast<std::size_t>(l)], l);
        return *this;
    }

private:
    WriteLoop(char* internalFile, int length, fem::str_cref fmt);
    template <typename T>
    WriteLoop& Plain(T const& val) {
        (*plain_), val;
        return *this;
    }
    void Integer(long long val);
    void Real(double val);
    // Raises Common::NonFiniteOutput for a value that is not finite while a
    // program refuses such output (common/NonFiniteOutput.hpp).
    void RefuseNonFinite(double val);
    void Put(char const* text, std::size_t n);
    void Put(const std::string& text) { Put(text.data(), text.size()); }
    [[noreturn]] void Fail();
    [[noreturn]] void Unreachable();

    // List-directed and unformatted writes: fem's own loop.
    std::optional<fem::fem_unmended_write_loop> plain_;
    // Formatted writes.
    fem::utils::slick_ptr<fem::utils::simple_ostream> out_;
    int internalFileLength_ = -1;
    fem::format::token_loop format_;
    int scale_ = 0;
    unsigned heldBlanks_ = 0;
    bool terminatedByColon_ = false;
    bool suppressNewLine_ = false;
    // The unit written to (0: an internal file) and its runtime.
    fem::common* cmn_ = nullptr;
    int unit_ = 0;
};

struct CommonWrite {
    fem::common& cmn;

    CommonWrite(fem::common& cmn_) : cmn(cmn_) {}

    WriteLoop operator()(int unit, fem::unformatted_type const&) { return WriteLoop(cmn, unit, fem::unformatted); }
    WriteLoop operator()(int unit, fem::star_type const&) { return WriteLoop(cmn, unit, fem::star); }
    WriteLoop operator()(int const& unit, fem::str_cref fmt) { return WriteLoop(cmn, unit, fmt); }
    WriteLoop operator()(fem::str_ref const& internalFile, fem::star_type const&) {
        return WriteLoop(internalFile, fem::star);
    }
    WriteLoop operator()(fem::str_ref const& internalFile, fem::str_cref fmt) { return WriteLoop(internalFile, fmt); }
    template <std::size_t Ndims>
    WriteLoop operator()(fem::str_arr_ref<Ndims> const& internalFile, fem::star_type const&) {
        return WriteLoop(internalFile, fem::star);
    }
    template <std::size_t Ndims>
    WriteLoop operator()(fem::str_arr_ref<Ndims> const& internalFile, fem::str_cref fmt) {
        return WriteLoop(internalFile, fmt);
    }
};

}  // namespace Common

namespace fem {
using write_loop = Common::WriteLoop;
using common_write = Common::CommonWrite;
}  // namespace fem

#endif
