// The formatted write loop of the runtime (declared in fem_mended/fem/write.hpp):
// fem's record and format handling, our conversion of reals and integers.
#include <fem/write.hpp>

#include <cstdio>
#include <cstring>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/NonFiniteOutput.hpp"
#include "common/ScannedFormat.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Common {

namespace {

// The runtime with `unit` connected and ready for the write: a unit written
// without an open gets a private scratch file of its own
// (Common::ConnectUnopenedUnit); one at the end of its file is not cut
// there (Common::PrepareUnitForWrite).
fem::common& Connected(fem::common& cmn, int unit) {
    ConnectUnopenedUnit(cmn, unit);
    PrepareUnitForWrite(cmn, unit);
    return cmn;
}

// The records of a file unit, written into the C stream's buffer: the
// stream passes them to the system a block at a time, and a failed write
// shows in its error state, which the checked flush and close of the unit
// look at. The standard output and error streams are flushed after every
// record, so that their lines keep their order with one another, and so is
// a run log (".MLG"), which shows how far a run came however it ended.
// The characters of a record are gathered here and passed to the C stream
// in one piece: at the end of the record, or where it stops early (the
// stream is dropped then, and what the record held so far is written).
class RecordStream : public fem::utils::simple_ostream {
public:
    RecordStream(std::FILE* f, bool flushEachRecord) : f_(f), flushEachRecord_(flushEachRecord) {
        // The text of an earlier record, for its room.
        if (!Spares().empty()) {
            record_.swap(Spares().back());
            Spares().pop_back();
        }
    }
    ~RecordStream() override {
        Pass();
        if (Spares().size() < kSpares) Spares().push_back(std::move(record_));
    }
    void put(char c) override { record_ += c; }
    void put(char const* str, std::size_t n) override { record_.append(str, n); }
    void flush() override {
        Pass();
        if (flushEachRecord_) std::fflush(f_);
    }
    bool err() override {
        Pass();
        return std::ferror(f_) != 0;
    }

private:
    static constexpr std::size_t kSpares = 4;
    static std::vector<std::string>& Spares() {
        thread_local std::vector<std::string> spares;
        return spares;
    }
    void Pass() {
        if (!record_.empty()) std::fwrite(record_.data(), 1, record_.size(), f_);
        record_.clear();
    }

    std::FILE* f_;
    bool flushEachRecord_;
    std::string record_;
};

// The stream of a formatted write on `unit`: the runtime's, for its
// positioning of the unit, with its records buffered (RecordStream).
fem::utils::slick_ptr<fem::utils::simple_ostream> RecordsOf(fem::common& cmn, int unit) {
    fem::utils::slick_ptr<fem::utils::simple_ostream> runtime = Connected(cmn, unit).io.simple_ostream(unit);
    auto* file = dynamic_cast<fem::utils::simple_ostream_to_c_file*>(runtime.get());
    if (file == nullptr || file->f == nullptr) return runtime;
    bool flushEachRecord = file->f == stdout || file->f == stderr;
    if (const fem::io_unit* u = cmn.io.unit_ptr(unit, /*auto_open*/ false); u != nullptr && !flushEachRecord) {
        const std::string& name = u->file_name;
        const std::size_t end = name.find_last_not_of(' ') + 1;
        flushEachRecord = end >= 4 && name.compare(end - 4, 4, ".MLG") == 0;
    }
    return fem::utils::slick_ptr<fem::utils::simple_ostream>(new RecordStream(file->f, flushEachRecord));
}

}  // namespace

WriteLoop::WriteLoop(fem::common& cmn, int unit, fem::unformatted_type const&)
    : plain_(std::in_place, Connected(cmn, unit), unit, fem::unformatted), cmn_(&cmn), unit_(unit) {}

WriteLoop::WriteLoop(fem::common& cmn, int unit, fem::star_type const&)
    : plain_(std::in_place, Connected(cmn, unit), unit, fem::star), cmn_(&cmn), unit_(unit) {}

WriteLoop::WriteLoop(fem::common& cmn, int unit, fem::str_cref fmt)
    : out_(RecordsOf(cmn, unit)), format_(ScannedFormat(fmt)), cmn_(&cmn), unit_(unit) {}

WriteLoop::WriteLoop(fem::str_ref const& internalFile, fem::star_type const&)
    : plain_(std::in_place, internalFile, fem::star) {}

WriteLoop::WriteLoop(fem::str_ref const& internalFile, fem::str_cref fmt)
    : WriteLoop(internalFile.elems(), internalFile.len(), fmt) {}

WriteLoop::WriteLoop(char* internalFile, int length, fem::str_cref fmt)
    : out_(new fem::utils::simple_ostream_to_char_ptr_and_size(internalFile, static_cast<std::size_t>(length))),
      internalFileLength_(length),
      format_(ScannedFormat(fmt)) {}

void WriteLoop::Fail() {
    out_.reset();
    throw TBXX_NOT_IMPLEMENTED();
}

void WriteLoop::Unreachable() {
    out_.reset();
    throw TBXX_UNREACHABLE_ERROR();
}

std::string const& WriteLoop::next_edit_descriptor(bool final) {
    static const std::string none;
    while (true) {
        if (terminatedByColon_) return none;
        fem::utils::token const* t = format_.next_executable_token(final);
        if (t == nullptr) return none;
        std::string const& tv = t->value;
        if (t->type == "string") {
            Put(tv.data(), tv.size());
        } else if (t->type == "op") {
            if (tv[0] == ':') {
                if (final) terminatedByColon_ = true;
            } else if (tv[0] == '/') {
                // Blanks of X editing that no text follows are not written,
                // at the end of a record as at a "/".
                heldBlanks_ = 0;
                Put("\n", 1);
            } else if (tv[0] == '$') {
                suppressNewLine_ = true;
            } else {
                Unreachable();
            }
        } else if (t->type == "format") {
            if (fem::utils::ends_with_char(tv, 'x')) {
                unsigned n = static_cast<unsigned>(tv.size());
                if (n != 1) n = fem::utils::unsigned_integer_value(tv.data(), n - 1);
                heldBlanks_ += n;
            } else if (std::strchr("adefgilz", tv[0]) != nullptr) {
                return tv;
            } else if (fem::utils::ends_with_char(tv, 'p')) {
                scale_ = tv.size() == 1 ? 1 : fem::utils::signed_integer_value(tv.data(), 0, tv.size() - 1);
            } else {
                // T, S and B editing are not part of the runtime.
                Fail();
            }
        } else {
            Unreachable();
        }
    }
}

void WriteLoop::Put(char const* text, std::size_t n) {
    // Blanks of X editing are written only before a text that follows them.
    while (heldBlanks_ != 0) {
        out_->put(" ", 1);
        --heldBlanks_;
    }
    out_->put(text, n);
}

void WriteLoop::RefuseNonFinite(double val) {
    if (std::isfinite(val) || !NonFiniteOutputRefusal::Active()) return;
    std::string file;
    if (cmn_ != nullptr) {
        fem::io_unit* u = cmn_->io.unit_ptr(unit_);
        if (u != nullptr) file = u->file_name;
    }
    // The record ends where it stands: nothing more of it is written.
    out_.reset();
    throw NonFiniteOutput(unit_, file);
}

void WriteLoop::Integer(long long val) {
    Put(EditInteger(next_edit_descriptor(), val));
}

void WriteLoop::Real(double val) {
    // The descriptor first: the P editing before it sets the scale factor.
    std::string const& ed = next_edit_descriptor();
    // The text is made in a buffer kept from item to item.
    thread_local std::string text;
    text.clear();
    AppendReal(text, ed, val, scale_);
    Put(text.data(), text.size());
}

WriteLoop& WriteLoop::operator,(char const& val) {
    if (plain_) return Plain(val);
    Fail();
}

WriteLoop& WriteLoop::operator,(char const* val) {
    if (plain_) return Plain(val);
    std::string const& ed = next_edit_descriptor();
    std::size_t l = std::strlen(val);
    if (ed[0] == 'a' && ed.size() > 1) {
        // A text literal: right-aligned in a wider field, its leftmost
        // characters in a narrower one.
        const std::size_t n = fem::utils::unsigned_integer_value(ed.data() + 1, static_cast<unsigned>(ed.size() - 1));
        if (n < l) {
            l = n;
        } else {
            for (std::size_t i = l; i < n; ++i) Put(" ", 1);
        }
    }
    Put(val, l);
    return *this;
}

WriteLoop& WriteLoop::operator,(bool const& val) {
    if (plain_) return Plain(val);
    std::string const& ed = next_edit_descriptor();
    int n = 1;
    if (ed[0] == 'l' && ed.size() > 1) {
        n = static_cast<int>(fem::utils::unsigned_integer_value(ed.data() + 1, static_cast<unsigned>(ed.size() - 1)));
    }
    for (int i = 1; i < n; ++i) Put(" ", 1);
    Put(val ? "T" : "F", 1);
    return *this;
}

WriteLoop& WriteLoop::operator,(fem::integer_star_1 const& val) {
    if (plain_) return Plain(val);
    Integer(val);
    return *this;
}

WriteLoop& WriteLoop::operator,(fem::integer_star_2 const& val) {
    if (plain_) return Plain(val);
    Integer(val);
    return *this;
}

WriteLoop& WriteLoop::operator,(fem::integer_star_4 const& val) {
    if (plain_) return Plain(val);
    Integer(val);
    return *this;
}

WriteLoop& WriteLoop::operator,(fem::integer_star_8 const& val) {
    if (plain_) return Plain(val);
    Integer(val);
    return *this;
}

WriteLoop& WriteLoop::operator,(float const& val) {
    RefuseNonFinite(static_cast<double>(val));
    if (plain_) return Plain(val);
    Real(static_cast<double>(val));
    return *this;
}

WriteLoop& WriteLoop::operator,(double const& val) {
    RefuseNonFinite(val);
    if (plain_) return Plain(val);
    Real(val);
    return *this;
}

WriteLoop& WriteLoop::operator,(long double const& val) {
    if (plain_) return Plain(val);
    Fail();
}

WriteLoop& WriteLoop::operator,(std::complex<float> const& val) {
    if (plain_) return Plain(val);
    Fail();
}

WriteLoop& WriteLoop::operator,(std::complex<double> const& val) {
    if (plain_) return Plain(val);
    Fail();
}

WriteLoop& WriteLoop::operator,(std::complex<long double> const& val) {
    if (plain_) return Plain(val);
    Fail();
}

WriteLoop& WriteLoop::operator,(fem::str_cref const& val) {
    if (plain_) return Plain(val);
    std::string const& ed = next_edit_descriptor();
    const int l = val.len();
    if (ed[0] == 'a' && ed.size() > 1) {
        // A held text: left-aligned in a wider field (the runtime's rule).
        const int n = static_cast<int>(fem::utils::unsigned_integer_value(ed.data(), 1, static_cast<unsigned>(ed.size())));
        Put(val.elems(), static_cast<std::size_t>(std::min(l, n)));
        for (int i = l; i < n; ++i) Put(" ", 1);
    } else {
        Put(val.elems(), static_cast<std::size_t>(l));
    }
    return *this;
}

WriteLoop& WriteLoop::operator,(fem::str_addends const& val) {
    std::string joined(val.lhs.elems(), static_cast<std::size_t>(val.lhs.len()));
    joined.append(val.rhs.elems(), static_cast<std::size_t>(val.rhs.len()));
    return (*this), fem::str_cref(joined.data(), static_cast<int>(joined.size()));
}

WriteLoop::~WriteLoop() NOEXCEPT_FALSE {
    if (out_.get() == nullptr) return;
    next_edit_descriptor(/*final*/ true);
    if (internalFileLength_ < 0) {
        if (!suppressNewLine_) out_->put('\n');
        out_->flush();
    } else {
        // The rest of the internal record is blank.
        for (int i = 0; i < internalFileLength_; ++i) out_->put(' ');
    }
}

}  // namespace Common
