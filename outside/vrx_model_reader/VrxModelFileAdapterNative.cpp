#include "outside/vrx_model_reader/VrxModelFileAdapterNative.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "common/kobran/VrxReader.hpp"

namespace Corvel::Talmo::VrxApi::Data {

namespace {

std::string_view TrimmedRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A byte that no text file holds: a control character other than the tab,
// the line feed and the carriage return.
bool ControlByte(unsigned char b) { return b == 0x7f || (b < 0x20 && b != '\t' && b != '\n' && b != '\r'); }

// The first control byte of `text`, named by its code, line and column
// (counted from `line`, column 1); empty when there is none.
std::string FirstControlByte(std::string_view text, std::size_t line) {
    std::size_t column = 1;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (ControlByte(b)) {
            static const char digits[] = "0123456789ABCDEF";
            return std::string("byte 0x") + digits[b >> 4] + digits[b & 15] + " (a control character) at line " +
                   std::to_string(line) + ", column " + std::to_string(column);
        }
        if (b == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {};
}

// The position of the first control byte of `text` (its size when there is
// none), looked for 32 bytes at a time: the compiler turns the test of a
// whole group into a few vector instructions, and only a group that holds
// a byte below 0x20 or 0x7F (a line end's carriage return, a tab) is looked
// at byte by byte.
std::size_t FirstControlAt(std::string_view text) {
    constexpr std::size_t kGroup = 32;
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = 0;
    for (; at + kGroup <= size; at += kGroup) {
        unsigned char suspect = 0;
        for (std::size_t k = 0; k < kGroup; ++k) {
            const unsigned char c = b[at + k];
            suspect |= static_cast<unsigned char>((c < 0x20) | (c == 0x7f));
        }
        if (suspect == 0) continue;
        for (std::size_t k = at; k < at + kGroup; ++k) {
            if (ControlByte(b[k])) return k;
        }
    }
    while (at < size && !ControlByte(b[at])) ++at;
    return at;
}

// The first eight characters of a record name as one number, the first in
// the highest byte and a missing one as 0: names of at most eight
// characters (as every name of a card is) compare as their numbers.
std::uint64_t NameNumber(std::string_view name) {
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < 8; ++i)
        number = (number << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return number;
}

std::string FormatValue(double v) {
    std::string s = std::to_string(v);
    return s;
}

}  // namespace

int KeyLength(std::string_view recordName) {
    const std::string_view n = TrimmedRight(recordName);
    // All the keyed names have eight characters and begin with "R" or "T".
    if (n.size() != 8 || (n[0] != 'R' && n[0] != 'T')) return 0;
    if (n == "TSOILPRF" || n == "RDSOIPRF") return 1;
    if (n == "RVSOILAY" || n == "RDSOILDI" || n == "RDSOIDSP") return 2;
    if (n == "RVSOILPY" || n == "RVSOILTZ" || n == "RVSOILQZ" || n == "RVSOILBM" || n == "RVSOILDM" ||
        n == "RVSOILBS")
        return 3;
    return 0;
}

bool IsTextRecord(std::string_view recordName) {
    return TrimmedRight(recordName) == "TSOILPRF" || IO::Kobran::IsTextCard(recordName);
}

VrxModelFileAdapterNative::VrxModelFileAdapterNative(std::string modelName, std::string fileName)
    : modelName_(std::move(modelName)), fileName_(std::move(fileName)) {}

VrxModelFileAdapterNative::~VrxModelFileAdapterNative() = default;

int VrxModelFileAdapterNative::CreateModel() {
    entries_.clear();
    numbers_.clear();
    lines_.clear();
    index_.clear();
    std::ifstream in(fileName_, std::ios::binary);
    if (!in) return 1;

    bool pending = false;
    bool pendingText = false;
    // The key length of the pending card's name.
    int pendingKey = 0;
    // The cards of the file; only the keyed records can be found and are kept.
    std::size_t cards = 0;
    Entry card;
    std::vector<Entry> entries;
    // The numbers of the kept records one after the other, and the file line
    // of each: the pending card's stand at their end, from card.first on.
    std::vector<double> numbers;
    std::vector<std::size_t> lines;
    auto store = [&]() {
        if (!pending) return;
        ++cards;
        pending = false;
        if (pendingKey == 0) {
            numbers.resize(card.first);
            lines.resize(card.first);
            card.text.clear();
            return;
        }
        // The written count (value 0) bounds the record: the reader's padding
        // of a last line to four numbers is dropped.
        std::size_t count = numbers.size() - card.first;
        if (count > 0) {
            const double c = numbers[card.first];
            if (c >= 1.0 && c == std::floor(c) && c <= static_cast<double>(count)) {
                count = static_cast<std::size_t>(c);
                numbers.resize(card.first + count);
                lines.resize(card.first + count);
            }
        }
        card.count = count;
        const int k = pendingKey;
        card.key = {0, 0, 0};
        for (int i = 0; i < k && static_cast<std::size_t>(i + 1) < count; ++i) {
            const double v = numbers[card.first + static_cast<std::size_t>(i) + 1];
            if (v != std::floor(v) || std::fabs(v) > 9.0e15)
                throw std::runtime_error("record '" + card.name + "' has a key value that is not a whole number: " +
                                         FormatValue(v));
            card.key[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(v);
        }
        if (count < static_cast<std::size_t>(k) + 1) card.key = {-1, -1, -1};
        entries.push_back(std::move(card));
        card = Entry{};
    };

    // A file that is not text (a binary file, a disk image, a file of NUL
    // bytes) is refused at its first bytes, before it is read on.
    constexpr std::size_t kHead = 4096;
    char firstBytes[kHead];
    in.read(firstBytes, static_cast<std::streamsize>(kHead));
    if (in.bad()) return 1;
    const std::string_view start(firstBytes, static_cast<std::size_t>(in.gcount()));
    if (FirstControlAt(start) != start.size())
        throw std::runtime_error("file " + fileName_ + " is not a text file: " + FirstControlByte(start, 1));
    // A number takes at least 16 columns of its line: room for the numbers
    // of the first bytes, and once the lines read pass 64 KiB, for those of
    // the whole file when it tells its size (a small file is spared the
    // question).
    numbers.reserve(start.size() / 16 + 4);
    lines.reserve(start.size() / 16 + 4);
    constexpr std::size_t kLarge = std::size_t{1} << 16;
    bool sized = false;
    const auto makeRoom = [&]() {
        sized = true;
        std::error_code sizeUnknown;
        const std::uintmax_t fileSize = std::filesystem::file_size(fileName_, sizeUnknown);
        if (sizeUnknown) return;
        // At most 4 Mi numbers at once: past them the arrays grow as read.
        const std::size_t room = static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize / 16 + 4, 1u << 22));
        numbers.reserve(room);
        lines.reserve(room);
    };
    std::size_t lineNumber = 0;
    // The bytes of the lines before the current one: the first bytes hold
    // no control byte.
    std::size_t lineStart = 0;
    auto scan = [&](std::string_view text) {
        try {
            IO::Kobran::ScanCardNumbers(text, numbers);
            lines.resize(numbers.size(), lineNumber);
        } catch (const IO::Kobran::CardLineError& e) {
            throw e.At(card.name, lineNumber);
        }
    };
    // The rest is read in blocks and cut into lines where they stand.
    IO::Kobran::ForEachLine(in, start, [&](std::string_view line) {
        ++lineNumber;
        // A control byte (a line end's carriage return is none): the line
        // that holds it is searched for its column.
        const bool checked = lineStart + line.size() <= start.size();
        lineStart += line.size() + 1;
        if (!sized && lineStart > kLarge) makeRoom();
        if (!checked && FirstControlAt(line) != line.size())
            throw std::runtime_error("file " + fileName_ + " holds a " + FirstControlByte(line, lineNumber));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            store();
            return;
        }
        // The name columns; those past the end of a short line are blank.
        const std::string_view head = line.substr(0, 8);
        if (head.find_first_not_of(' ') != std::string_view::npos) {
            store();
            pending = true;
            card.first = numbers.size();
            card.name.assign(TrimmedRight(head));
            pendingKey = KeyLength(head);
            pendingText = IsTextRecord(head);
            try {
                IO::Kobran::CheckCardName(head);
            } catch (const IO::Kobran::CardLineError& e) {
                std::string columns(head);
                columns.resize(8, ' ');
                throw e.At(columns, lineNumber);
            }
            scan(line);
        } else if (pending) {
            if (pendingText) {
                if (pendingKey != 0) card.text.emplace_back(line.size() > 8 ? line.substr(8) : std::string_view());
            } else {
                scan(line);
            }
        }
    });
    if (in.bad()) return 1;
    store();
    if (cards == 0) return 2;
    entries_ = std::move(entries);
    numbers_ = std::move(numbers);
    lines_ = std::move(lines);
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        index_.push_back(IndexRow{NameNumber(e.name), e.key, i});
    }
    std::sort(index_.begin(), index_.end(), [](const IndexRow& a, const IndexRow& b) {
        return std::tie(a.name, a.key, a.entry) < std::tie(b.name, b.key, b.entry);
    });
    return 0;
}

std::pair<const VrxModelFileAdapterNative::IndexRow*, const VrxModelFileAdapterNative::IndexRow*>
VrxModelFileAdapterNative::Find(const std::string& recordName, const Key& key) const {
    const std::string_view n = TrimmedRight(recordName);
    // Every keyed name has eight characters: its number is the whole name.
    if (KeyLength(n) == 0 || key.size() != 3) return {nullptr, nullptr};
    const std::array<std::int64_t, 3> k{key[0], key[1], key[2]};
    const auto range = std::equal_range(index_.begin(), index_.end(), IndexRow{NameNumber(n), k, 0},
                                        [](const IndexRow& a, const IndexRow& b) {
                                            return std::tie(a.name, a.key) < std::tie(b.name, b.key);
                                        });
    if (range.first == range.second) return {nullptr, nullptr};
    return {&*range.first, &*range.first + (range.second - range.first)};
}

const VrxModelFileAdapterNative::Entry* VrxModelFileAdapterNative::First(const std::string& recordName,
                                                                         const Key& key) const {
    const auto found = Find(recordName, key);
    return found.first != nullptr ? &entries_[found.first->entry] : nullptr;
}

std::vector<VrxModelFileAdapterNative::Record> VrxModelFileAdapterNative::ReadExt(const std::string& recordName,
                                                                                   const Key& key) const {
    std::vector<Record> out;
    const auto found = Find(recordName, key);
    out.reserve(static_cast<std::size_t>(found.second - found.first));
    for (const IndexRow* row = found.first; row != found.second; ++row) {
        const Entry& e = entries_[row->entry];
        out.emplace_back(numbers_.begin() + static_cast<std::ptrdiff_t>(e.first),
                         numbers_.begin() + static_cast<std::ptrdiff_t>(e.first + e.count));
    }
    return out;
}

void VrxModelFileAdapterNative::ReadText(const std::string& recordName, const Key& key,
                                         std::vector<std::string>& lines) const {
    lines.clear();
    if (const Entry* e = First(recordName, key)) lines = e->text;
}

std::size_t VrxModelFileAdapterNative::ValueLine(const std::string& recordName, const Key& key,
                                                  std::size_t index) const {
    const Entry* e = First(recordName, key);
    return e != nullptr && index < e->count ? lines_[e->first + index] : 0;
}

}  // namespace Corvel::Talmo::VrxApi::Data
