// The formatted and list-directed read loop of the runtime (declared in
// fem_mended/fem/read.hpp): fem's record, format and item rules, with integers
// and reals outside the range of their type read as errors and reals
// converted to the nearest value of their type (common/RealConversion).
#include <fem/read.hpp>

#include "common/FemRuntime.hpp"
#include "common/ScannedFormat.hpp"

#include <sys/types.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace Common {

namespace {

const char* const kIntegerOutOfRange = "Out-of-range error while reading integer value.";

// The runtime with `unit` connected: a unit read without an open gets a
// private scratch file of its own (Common::ConnectUnopenedUnit).
fem::common& Connected(fem::common& cmn, int unit) {
    ConnectUnopenedUnit(cmn, unit);
    return cmn;
}

// The characters of a file unit, read from the C stream a line at a time
// and handed out from the line. It gives the characters, the end and the
// error of the input in the order the runtime's character-at-a-time stream
// gives them, and a backup puts back the character last given, as that
// stream's ungetc does (after the end of the input a NUL, which is what
// ungetc makes of the end's code). When the read is done, what was taken
// from the C stream and not handed out goes back to it, so the unit stands
// where the character-at-a-time read would have left it.
class LineStream : public fem::utils::simple_istream {
public:
    explicit LineStream(std::FILE* f) : f_(f) {}
    LineStream(const LineStream&) = delete;
    LineStream& operator=(const LineStream&) = delete;
    ~LineStream() override {
        if (length_ > position_) std::fseek(f_, -static_cast<long>(length_ - position_), SEEK_CUR);
        for (std::size_t i = 0; i < pushed_; ++i) std::ungetc(pushedBack_[i], f_);
        std::free(line_);
    }

    int get() override {
        if (pushed_ > 0) return last_ = pushedBack_[--pushed_];
        if (position_ == length_) {
            position_ = length_ = 0;
            const ssize_t n = ::getline(&line_, &capacity_, f_);
            if (n <= 0) return last_ = std::ferror(f_) ? fem::utils::stream_err : fem::utils::stream_end;
            length_ = static_cast<std::size_t>(n);
        }
        return last_ = static_cast<unsigned char>(line_[position_++]);
    }

    void backup() override {
        const unsigned char c = static_cast<unsigned char>(last_);
        if (pushed_ == 0 && position_ > 0 && static_cast<unsigned char>(line_[position_ - 1]) == c) {
            --position_;
        } else if (pushed_ < kPushBack) {
            pushedBack_[pushed_++] = c;
        }
    }

private:
    static constexpr std::size_t kPushBack = 8;
    std::FILE* f_;
    char* line_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
    int last_ = fem::utils::stream_end;
    unsigned char pushedBack_[kPushBack] = {};
    std::size_t pushed_ = 0;
};

// The stream of a read on `unit`: the runtime's, for its positioning of the
// unit, taken a line at a time (LineStream) from a file.
fem::utils::slick_ptr<fem::utils::simple_istream> LinesOf(fem::common& cmn, int unit) {
    fem::utils::slick_ptr<fem::utils::simple_istream> runtime = Connected(cmn, unit).io.simple_istream(unit);
    auto* file = dynamic_cast<fem::utils::simple_istream_from_c_file*>(runtime.get());
    if (file == nullptr || file->f == nullptr || file->f == stdin) return runtime;
    return fem::utils::slick_ptr<fem::utils::simple_istream>(new LineStream(file->f));
}

}  // namespace

ReadLoop::ReadLoop(fem::common& cmn, int unit, fem::unformatted_type const&)
    : plain_(std::in_place, Connected(cmn, unit), unit, fem::unformatted) {}

ReadLoop::ReadLoop(fem::common& cmn, int unit, fem::star_type const&) : in_(LinesOf(cmn, unit)) {}

ReadLoop::ReadLoop(fem::common& cmn, int unit, fem::str_cref fmt)
    : in_(LinesOf(cmn, unit)), format_(ScannedFormat(fmt)), formatted_(true) {}

ReadLoop::ReadLoop(fem::str_cref const& internalFile, fem::star_type const&)
    : in_(new fem::utils::simple_istream_from_char_ptr_and_size(internalFile.elems(),
                                                                 static_cast<std::size_t>(internalFile.len()))) {}

ReadLoop::ReadLoop(fem::str_cref const& internalFile, fem::str_cref fmt)
    : in_(new fem::utils::simple_istream_from_char_ptr_and_size(internalFile.elems(),
                                                                 static_cast<std::size_t>(internalFile.len()))),
      format_(ScannedFormat(fmt)),
      formatted_(true) {}

ReadLoop::~ReadLoop() NOEXCEPT_FALSE {
    if (in_.get() == nullptr) return;
    // The rest of the record is passed over. An end of input met here (a read
    // without items at the end of the file) is the end condition of the read,
    // unless the read is already ending by another exception.
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        try {
            SkipToEndOfLine();
        } catch (...) {
        }
        return;
    }
    SkipToEndOfLine();
}

void ReadLoop::Fail(int status, bool keepRecord, const std::string& message) {
    if (!keepRecord) in_.reset();
    if (status_ != nullptr) *status_ = status;
    if (status == IOSTAT_END) throw fem::read_end(message);
    throw fem::io_err(message);
}

void ReadLoop::NotImplemented() {
    in_.reset();
    throw TBXX_NOT_IMPLEMENTED();
}

ReadLoop& ReadLoop::rec(int const&) {
    NotImplemented();
}

ReadLoop& ReadLoop::iostat(int& status) {
    if (plain_) {
        plain_->iostat(status);
        return *this;
    }
    status_ = &status;
    status = IOSTAT_OK;
    return *this;
}

int ReadLoop::Get() {
    int c = in_->get();
    if (fem::utils::is_stream_err(c)) Fail(IOSTAT_ERROR, false, "Error during read");
    if (firstGet_) {
        firstGet_ = false;
        if (fem::utils::is_stream_end(c)) Fail(IOSTAT_END, false, "End of input during read");
    }
    if (formatted_ && c == '\r') {
        // A CRLF line end is one line end.
        const int next = in_->get();
        if (next == '\n') {
            c = '\n';
        } else {
            in_->backup();
        }
    }
    return c;
}

void ReadLoop::SkipX(unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        const int c = Get();
        if (c == fem::utils::stream_end) return;
        if (fem::utils::is_end_of_line(c)) {
            in_->backup();
            return;
        }
    }
}

void ReadLoop::SkipToEndOfLine() {
    while (true) {
        const int c = Get();
        if (fem::utils::is_stream_end(c) || fem::utils::is_end_of_line(c)) break;
    }
}

std::string const& ReadLoop::next_edit_descriptor() {
    while (true) {
        fem::utils::token const* t = format_.next_executable_token();
        std::string const& tv = t->value;
        if (t->type == "string") {
            NotImplemented();
        } else if (t->type == "op") {
            if (tv[0] == ':') {
                // ignored
            } else if (tv[0] == '/') {
                SkipToEndOfLine();
                const int c = Get();
                if (fem::utils::is_stream_end(c)) Fail(IOSTAT_END, false, "End of input while reading string");
                in_->backup();
            } else {
                NotImplemented();
            }
        } else if (t->type == "format") {
            if (fem::utils::ends_with_char(tv, 'x')) {
                SkipX(tv.size() == 1 ? 1u
                                     : static_cast<unsigned>(fem::utils::signed_integer_value(
                                           tv.data(), 0, static_cast<unsigned>(tv.size() - 1))));
            } else if (std::strchr("adefgilz", tv[0]) != nullptr) {
                return tv;
            } else if (fem::utils::ends_with_char(tv, 'p')) {
                scale_ = tv.size() == 1 ? 1
                                        : fem::utils::signed_integer_value(tv.data(), 0,
                                                                           static_cast<unsigned>(tv.size() - 1));
            } else if (tv[0] == 'b') {
                blanksZero_ = tv.size() > 1 && tv[1] == 'z';
            } else {
                NotImplemented();
            }
        } else {
            NotImplemented();
        }
    }
}

ReadLoop& ReadLoop::operator,(char&) {
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(bool& val) {
    if (plain_) return Plain(val);
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(fem::integer_star_1& val) {
    if (plain_) return Plain(val);
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(fem::integer_star_2& val) {
    if (plain_) return Plain(val);
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(fem::integer_star_4& val) {
    if (plain_) return Plain(val);
    if (const std::optional<long long> v = ReadInteger(INT_MIN, INT_MAX)) val = static_cast<fem::integer_star_4>(*v);
    return *this;
}

ReadLoop& ReadLoop::operator,(fem::integer_star_8& val) {
    if (plain_) return Plain(val);
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(float& val) {
    if (plain_) return Plain(val);
    if (const std::optional<double> v = ReadReal(RealPrecision::Single)) val = static_cast<float>(*v);
    return *this;
}

ReadLoop& ReadLoop::operator,(double& val) {
    if (plain_) return Plain(val);
    if (const std::optional<double> v = ReadReal(RealPrecision::Double)) val = *v;
    return *this;
}

ReadLoop& ReadLoop::operator,(std::complex<float>& val) {
    if (plain_) return Plain(val);
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(std::complex<double>& val) {
    if (plain_) return Plain(val);
    NotImplemented();
}

ReadLoop& ReadLoop::operator,(fem::str_ref const& val) {
    if (plain_) {
        (*plain_), val;
        return *this;
    }
    const int vl = val.len();
    int n = vl;
    if (formatted_) {
        std::string const& ed = next_edit_descriptor();
        if (ed[0] == 'a' && ed.size() > 1) {
            n = static_cast<int>(fem::utils::unsigned_integer_value(ed.data(), 1, static_cast<unsigned>(ed.size())));
        }
    }
    // A field wider than the text: its first characters are passed over.
    // The record's end (put back after it is met) or the input's end ends
    // the field: every further character would be that end again.
    bool ended = false;
    for (int i = 0; i < n - vl && !ended; ++i) {
        const int c = Get();
        if (fem::utils::is_stream_end(c)) {
            if (i == 0) Fail(IOSTAT_END, false, "End of input while reading string");
            break;
        }
        if (fem::utils::is_end_of_line(c)) {
            in_->backup();
            ended = true;
        }
    }
    int i = 0;
    for (; i < vl && !ended; ++i) {
        const int c = Get();
        if (fem::utils::is_stream_end(c)) {
            if (i == 0) Fail(IOSTAT_END, false, "End of input while reading string");
            ended = true;
            val[i] = ' ';
        } else if (fem::utils::is_end_of_line(c)) {
            in_->backup();
            ended = true;
            val[i] = ' ';
        } else {
            val[i] = static_cast<char>(c);
        }
    }
    if (i < vl) std::memset(val.elems() + i, ' ', static_cast<std::size_t>(vl - i));
    return *this;
}

std::optional<long long> ReadLoop::ReadInteger(long long lowest, long long highest) {
    if (!formatted_) return ReadListedInteger(lowest, highest);
    std::string const& ed = next_edit_descriptor();
    if (ed[0] == 'i' && ed.size() > 1) {
        const unsigned width = fem::utils::unsigned_integer_value(ed.data(), 1, static_cast<unsigned>(ed.size()));
        return ReadFormattedInteger(width, lowest, highest);
    }
    return ReadListedInteger(lowest, highest);
}

// Iw: the field's digits with an optional sign, blanks ignored; a comma or
// the end of the record ends the field early.
long long ReadLoop::ReadFormattedInteger(unsigned width, long long lowest, long long highest) {
    bool hadNonBlank = false;
    bool negative = false;
    unsigned long long magnitude = 0;
    const unsigned long long limit = static_cast<unsigned long long>(highest);
    const unsigned long long negativeLimit = static_cast<unsigned long long>(-(lowest + 1)) + 1;
    for (unsigned i = 0; i < width; ++i) {
        const int c = Get();
        if (fem::utils::is_stream_end(c) || c == ',') break;
        if (fem::utils::is_end_of_line(c)) {
            in_->backup();
            break;
        }
        if (c == ' ') continue;
        if (!hadNonBlank) {
            hadNonBlank = true;
            if (c == '-') {
                negative = true;
                continue;
            }
            if (c == '+') continue;
        }
        if (!fem::utils::is_digit(c)) Fail(IOSTAT_ERROR, false, "Invalid character while reading integer value.");
        magnitude = magnitude * 10 + static_cast<unsigned long long>(fem::utils::digit_as_int(c));
        if (magnitude > (negative ? negativeLimit : limit)) Fail(IOSTAT_ERROR, false, kIntegerOutOfRange);
    }
    return negative ? -static_cast<long long>(magnitude - 1) - 1 : static_cast<long long>(magnitude);
}

// The separator after a list-directed value, `c` the character that ended
// it: a comma with blanks before it is one separator with them ("1.0 , 2.0"
// is two values). A line end stays for the next item or the end of the read.
void ReadLoop::EndListedItem(int c) {
    if (c == ',' || fem::utils::is_stream_end(c)) return;
    while (c == ' ' || c == '\t' || c == '\r') c = Get();
    if (c != ',' && !fem::utils::is_stream_end(c)) in_->backup();
}

// The text of the next list-directed value: blanks and line ends before it
// are passed over; a blank, a comma, a line end or the end of the input ends
// it. A repeat "r*c" gives the constant c to this item and the next r - 1
// items of the read; "r*" gives r null values (none).
std::optional<std::string> ReadLoop::NextListedValue(const char* endMessage) {
    if (repeatsLeft_ > 0) {
        --repeatsLeft_;
        return repeated_;
    }
    int c = Get();
    while (fem::utils::is_whitespace(c)) c = Get();
    if (fem::utils::is_stream_end(c)) Fail(IOSTAT_END, false, endMessage);
    std::string text;
    while (!fem::utils::is_stream_end(c) && !fem::utils::is_whitespace(c) && c != ',') {
        text += static_cast<char>(c);
        c = Get();
    }
    EndListedItem(c);
    const std::size_t star = text.find('*');
    if (star == std::string::npos || star == 0 || text.find_first_not_of("0123456789") != star) return text;
    long long count = 0;
    for (std::size_t i = 0; i < star; ++i) {
        count = count * 10 + fem::utils::digit_as_int(text[i]);
        if (count > INT_MAX) Fail(IOSTAT_ERROR, true, "Repeat count too large in list-directed input.");
    }
    if (count == 0) Fail(IOSTAT_ERROR, true, "Zero repeat count in list-directed input.");
    repeated_.reset();
    if (star + 1 < text.size()) repeated_ = text.substr(star + 1);
    repeatsLeft_ = count - 1;
    return repeated_;
}

// A list-directed integer: an optional sign and digits.
std::optional<long long> ReadLoop::ReadListedInteger(long long lowest, long long highest) {
    const std::optional<std::string> text = NextListedValue("End of input while reading integer value");
    if (!text) return std::nullopt;
    std::size_t i = 0;
    const bool negative = (*text)[0] == '-';
    if (negative || (*text)[0] == '+') ++i;
    if (i == text->size()) Fail(IOSTAT_ERROR, true, "Invalid character while reading integer value.");
    const unsigned long long limit = negative ? static_cast<unsigned long long>(-(lowest + 1)) + 1
                                              : static_cast<unsigned long long>(highest);
    unsigned long long magnitude = 0;
    for (; i < text->size(); ++i) {
        const int c = (*text)[i];
        if (!fem::utils::is_digit(c)) Fail(IOSTAT_ERROR, true, "Invalid character while reading integer value.");
        magnitude = magnitude * 10 + static_cast<unsigned long long>(fem::utils::digit_as_int(c));
        if (magnitude > limit) Fail(IOSTAT_ERROR, true, kIntegerOutOfRange);
    }
    return negative ? -static_cast<long long>(magnitude - 1) - 1 : static_cast<long long>(magnitude);
}

void ReadLoop::ThrowIfConversionFailed(RealConversion const& conversion) {
    if (conversion.error) Fail(conversion.streamEnd ? IOSTAT_END : IOSTAT_ERROR, false, *conversion.error);
}

std::optional<double> ReadLoop::ReadReal(RealPrecision precision) {
    return formatted_ ? ReadFormattedReal(precision) : ReadListedReal(precision);
}

std::optional<double> ReadLoop::ReadFormattedReal(RealPrecision precision) {
    std::string const& ed = next_edit_descriptor();
    const unsigned n = static_cast<unsigned>(ed.size());
    if (n < 2 || std::strchr("defg", ed[0]) == nullptr) return ReadListedReal(precision);
    const int iw = fem::utils::unsigned_integer_scan(ed.data(), 1, n);
    const unsigned w = fem::utils::unsigned_integer_value(ed.data(), 1, static_cast<unsigned>(iw));
    unsigned d = 0;
    if (static_cast<unsigned>(iw) + 1 != n) d = fem::utils::unsigned_integer_value(ed.data(), static_cast<unsigned>(iw) + 1, n);
    const RealConversion conversion = ConvertRealField(*in_, precision, w, d, blanksZero_, scale_);
    ThrowIfConversionFailed(conversion);
    firstGet_ = false;
    return conversion.value;
}

// A list-directed real: the whole text of the value is the number.
std::optional<double> ReadLoop::ReadListedReal(RealPrecision precision) {
    const std::optional<std::string> text = NextListedValue("End of input while reading floating-point value.");
    if (!text) return std::nullopt;
    fem::utils::simple_istream_from_std_string value(*text);
    const RealConversion conversion = ConvertReal(value, precision);
    // The text is not empty: an end met inside it is a bad value ("-"), not
    // the end of the input.
    if (conversion.error) {
        Fail(IOSTAT_ERROR, false,
             conversion.streamEnd ? "Incomplete floating-point value: " + *text : *conversion.error);
    }
    const int c = value.get();
    if (!fem::utils::is_stream_end(c)) {
        Fail(IOSTAT_ERROR, false,
             "Invalid character while reading floating-point value: " + fem::utils::format_char_for_display(c));
    }
    return conversion.value;
}

}  // namespace Common
