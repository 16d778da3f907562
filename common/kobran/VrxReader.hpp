#pragma once
// The formatted interface-file reader IO::Kobran::VrxReader with its card
// table and the routines it is built from (IsTextCard, ScanCardNumbers).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/kobran/DataGroup.hpp"

namespace IO::Kobran {

struct CardTableRow {
    std::string name;
    int kind;
};

// The static table of 140 known card names and their kinds, built on first use.
const std::vector<CardTableRow>& CardTable();

// The names of the rows of kind 40 to 49 (text cards), in table order.
const std::vector<std::string>& TextCardNames();

// True when the name with every white-space character removed is a text card.
bool IsTextCard(std::string_view name);

// A card line that cannot be read as written: its numbers do not follow the
// field layout, or a value is not a finite number where only finite values
// are taken. Card and line are empty and 0 when the line was scanned alone.
class CardLineError : public std::runtime_error {
public:
    enum class Problem { Layout, NotFinite, Name };
    CardLineError(Problem problem, std::string card, std::size_t line, std::string value);

    Problem GetProblem() const { return problem_; }
    // The card name without its trailing blanks.
    const std::string& GetCard() const { return card_; }
    // The line of the file, counted from 1.
    std::size_t GetLine() const { return line_; }
    // NotFinite: the field's text without its blanks.
    const std::string& GetValue() const { return value_; }

    // The same error for the line `line` of card `card`.
    CardLineError At(const std::string& card, std::size_t line) const;

private:
    Problem problem_;
    std::string card_;
    std::size_t line_;
    std::string value_;
};

// The name columns (1 to 8) of a line that starts a card: the name must begin
// in column 1 and hold no blank before its trailing blanks (a name that
// does not would name no known card, and the card would be lost without a
// word). Throws CardLineError (Name) otherwise.
void CheckCardName(std::string_view nameColumns);

// Appends the numbers of one card line (columns 9 to 104) to `numbers`; a
// line of fewer than four fields gives zeros up to four numbers, a line of
// eight characters or fewer (trailing blanks removed) gives none. The data
// columns must be cut by one width, 16 or 24, into fields that each hold
// leading blanks and one whole number (the last field may end early with
// the line) and no number may run on into the next field or past column
// 104 (a digit or point on both sides of a field boundary); a line of any
// other layout throws CardLineError (Layout), as it cannot be told which
// columns belong to which number. With
// `finiteOnly`, a value that is not a finite number (NaN, an infinity, or
// a number beyond the range of a double) throws CardLineError (NotFinite).
// The value of the field [begin, end) of a card line, converted as the card
// scan converts each field: as standard stream extraction of a double, but
// the infinity of its sign for a number beyond the range.
double CardFieldValue(const std::string& line, std::size_t begin, std::size_t end);

void ScanCardNumbers(std::string_view line, std::vector<double>& numbers, bool finiteOnly = false);

// Calls `take` with each line of `in`, in order, as a std::string_view
// without its line feed (a carriage return before it stays): the bytes of
// `first` (already read from the stream) and then the rest of the stream to
// its end, read in blocks and cut into lines where they stand. A last line
// without a line feed counts; an empty stream gives no line. What `take`
// throws ends the reading.
template <typename Take>
void ForEachLine(std::istream& in, std::string_view first, Take&& take) {
    // The start of a line that runs on past a block is moved to the front
    // of the next; the block grows for a line longer than itself.
    // (Not filled first: the reads fill it.)
    std::size_t capacity = std::max(std::size_t{1} << 16, first.size());
    std::unique_ptr<char[]> block(new char[capacity]);
    std::copy(first.begin(), first.end(), block.get());
    std::size_t kept = first.size();
    for (;;) {
        if (kept == capacity) {
            std::unique_ptr<char[]> larger(new char[2 * capacity]);
            std::copy(block.get(), block.get() + kept, larger.get());
            block = std::move(larger);
            capacity *= 2;
        }
        in.read(block.get() + kept, static_cast<std::streamsize>(capacity - kept));
        const std::size_t size = kept + static_cast<std::size_t>(in.gcount());
        const char* const data = block.get();
        std::size_t at = 0;
        while (at < size) {
            const void* const feed = std::memchr(data + at, '\n', size - at);
            if (feed == nullptr) break;
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(feed) - data);
            take(std::string_view(data + at, end - at));
            at = end + 1;
        }
        if (!in) {
            // The end of the stream: a last line without its line feed.
            if (at < size) take(std::string_view(data + at, size - at));
            return;
        }
        std::copy(block.get() + at, block.get() + size, block.get());
        kept = size - at;
    }
}

// Reads a formatted interface file into a list of cards in file order.
class VrxReader {
public:
    VrxReader() = default;
    VrxReader(const VrxReader&) = default;
    VrxReader& operator=(const VrxReader&) = default;
    virtual ~VrxReader();

    // Appends the cards of the file at `path`. A file that cannot be opened
    // adds nothing and reports nothing. A card line that ScanCardNumbers
    // or CheckCardName refuses throws CardLineError naming the card and the
    // line; the cards read before it stay in the list.
    void Read(const std::string& path);
    // The same from an open stream, read to its end.
    void Read(std::istream& in);

    // Values that are not finite numbers are refused from now on (they are
    // read as NaN and infinities by default).
    void RefuseNonFiniteValues() { finiteOnly_ = true; }

    // A copy of the cards read, in file order.
    std::vector<DataGroup> GetDataGroups() const { return groups_; }
    // The line of the file (from 1) on which each card's name stands, in
    // the order of the cards.
    const std::vector<std::size_t>& GetCardLines() const { return lines_; }

private:
    std::vector<DataGroup> groups_;
    std::vector<std::size_t> lines_;
    bool finiteOnly_ = false;
};

}  // namespace IO::Kobran
