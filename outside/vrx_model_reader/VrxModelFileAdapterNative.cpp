#include "outside/vrx_model_reader/VrxModelFileAdapterNative.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <stdexcept>

#include "common/kobran/VrxReader.hpp"

namespace Corvel::Talmo::VrxApi::Data {

namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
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

std::string FormatValue(double v) {
    std::string s = std::to_string(v);
    return s;
}

}  // namespace

int KeyLength(const std::string& recordName) {
    const std::string n = TrimRight(recordName);
    if (n == "TSOILPRF" || n == "RDSOIPRF") return 1;
    if (n == "RVSOILAY" || n == "RDSOILDI" || n == "RDSOIDSP") return 2;
    if (n == "RVSOILPY" || n == "RVSOILTZ" || n == "RVSOILQZ" || n == "RVSOILBM" || n == "RVSOILDM" ||
        n == "RVSOILBS")
        return 3;
    return 0;
}

bool IsTextRecord(const std::string& recordName) {
    return TrimRight(recordName) == "TSOILPRF" || IO::Kobran::IsTextCard(recordName);
}

VrxModelFileAdapterNative::VrxModelFileAdapterNative(std::string modelName, std::string fileName)
    : modelName_(std::move(modelName)), fileName_(std::move(fileName)) {}

VrxModelFileAdapterNative::~VrxModelFileAdapterNative() = default;

int VrxModelFileAdapterNative::CreateModel() {
    entries_.clear();
    index_.clear();
    std::ifstream in(fileName_, std::ios::binary);
    if (!in) return 1;

    bool pending = false;
    bool pendingText = false;
    Entry card;
    std::vector<Entry> entries;
    auto store = [&]() {
        if (!pending) return;
        // The written count (value 0) bounds the record: the reader's padding
        // of a last line to four numbers is dropped.
        if (!card.numbers.empty()) {
            const double c = card.numbers[0];
            if (c >= 1.0 && c == std::floor(c) && c <= static_cast<double>(card.numbers.size())) {
                card.numbers.resize(static_cast<std::size_t>(c));
                card.lines.resize(static_cast<std::size_t>(c));
            }
        }
        const int k = KeyLength(card.name);
        card.key = {0, 0, 0};
        for (int i = 0; i < k && static_cast<std::size_t>(i + 1) < card.numbers.size(); ++i) {
            const double v = card.numbers[static_cast<std::size_t>(i) + 1];
            if (v != std::floor(v) || std::fabs(v) > 9.0e15)
                throw std::runtime_error("record '" + card.name + "' has a key value that is not a whole number: " +
                                         FormatValue(v));
            card.key[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(v);
        }
        if (k > 0 && card.numbers.size() < static_cast<std::size_t>(k) + 1) card.key = {-1, -1, -1};
        entries.push_back(std::move(card));
        card = Entry{};
        pending = false;
    };

    // A file that is not text (a binary file, a disk image, a file of NUL
    // bytes) is refused at its first bytes, before it is read whole.
    constexpr std::size_t kHead = 4096;
    std::string contents(kHead, '\0');
    in.read(contents.data(), static_cast<std::streamsize>(kHead));
    if (in.bad()) return 1;
    contents.resize(static_cast<std::size_t>(in.gcount()));
    if (const std::string fault = FirstControlByte(contents, 1); !fault.empty())
        throw std::runtime_error("file " + fileName_ + " is not a text file: " + fault);
    // The rest is read whole and cut into lines where it stands.
    if (contents.size() == kHead) {
        // One read of the rest when the file tells its size, else the
        // stream's blocks one after the other.
        const std::streampos here = in.tellg();
        in.seekg(0, std::ios::end);
        const std::streampos end = in.tellg();
        if (here != std::streampos(-1) && end != std::streampos(-1) && end >= here) {
            in.seekg(here);
            const auto rest = static_cast<std::size_t>(end - here);
            contents.resize(kHead + rest);
            in.read(contents.data() + kHead, static_cast<std::streamsize>(rest));
            if (in.bad()) return 1;
            contents.resize(kHead + static_cast<std::size_t>(in.gcount()));
            // A file that grew while it was read: the rest as well.
            if (in.peek() != std::char_traits<char>::eof()) {
                std::ostringstream more;
                more << in.rdbuf();
                contents += std::move(more).str();
            }
            if (in.bad()) return 1;
        } else {
            in.clear();
            std::ostringstream rest;
            rest << in.rdbuf();
            if (in.bad()) return 1;
            contents += std::move(rest).str();
        }
    }
    std::size_t lineNumber = 0;
    auto scan = [&](std::string_view text) {
        try {
            const bool first = card.numbers.empty();
            IO::Kobran::ScanCardNumbers(text, card.numbers);
            // The count that the card's first line begins with: room for
            // all its numbers at once.
            if (first && !card.numbers.empty()) {
                const double c = card.numbers[0];
                if (c >= 1.0 && c <= 1.0e6) {
                    card.numbers.reserve(static_cast<std::size_t>(c) + 4);
                    card.lines.reserve(static_cast<std::size_t>(c) + 4);
                }
            }
            card.lines.resize(card.numbers.size(), lineNumber);
        } catch (const IO::Kobran::CardLineError& e) {
            throw e.At(card.name, lineNumber);
        }
    };
    // The first control byte of the file (a line end's carriage return is
    // none): only the line that holds it is searched for its column.
    std::size_t control = 0;
    while (control < contents.size() && !ControlByte(static_cast<unsigned char>(contents[control]))) ++control;
    for (std::size_t at = 0; at < contents.size();) {
        const char* const feedAt =
            static_cast<const char*>(std::memchr(contents.data() + at, '\n', contents.size() - at));
        const std::size_t feed = feedAt == nullptr ? std::string::npos : static_cast<std::size_t>(feedAt - contents.data());
        const std::size_t lineEnd = feed == std::string::npos ? contents.size() : feed;
        std::string_view line(contents.data() + at, lineEnd - at);
        const std::size_t lineStart = at;
        at = feed == std::string::npos ? contents.size() : feed + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (control >= lineStart && control < lineEnd) {
            if (const std::string fault = FirstControlByte(line, lineNumber); !fault.empty())
                throw std::runtime_error("file " + fileName_ + " holds a " + fault);
        }
        if (line.empty()) {
            store();
            continue;
        }
        std::string head(line.substr(0, 8));
        head.resize(8, ' ');
        if (head.find_first_not_of(' ') != std::string::npos) {
            store();
            pending = true;
            card.name = TrimRight(head);
            pendingText = IsTextRecord(head);
            try {
                IO::Kobran::CheckCardName(head);
            } catch (const IO::Kobran::CardLineError& e) {
                throw e.At(head, lineNumber);
            }
            scan(line);
        } else if (pending) {
            if (pendingText)
                card.text.emplace_back(line.size() > 8 ? line.substr(8) : std::string_view());
            else
                scan(line);
        }
    }
    store();
    if (entries.empty()) return 2;
    entries_ = std::move(entries);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (KeyLength(e.name) == 0) continue;
        index_[IndexKey{e.name, e.key[0], e.key[1], e.key[2]}].push_back(i);
    }
    return 0;
}

const std::vector<std::size_t>* VrxModelFileAdapterNative::Find(const std::string& recordName,
                                                                const Key& key) const {
    const std::string n = TrimRight(recordName);
    if (KeyLength(n) == 0 || key.size() != 3) return nullptr;
    const auto it = index_.find(IndexKey{n, key[0], key[1], key[2]});
    return it == index_.end() || it->second.empty() ? nullptr : &it->second;
}

const VrxModelFileAdapterNative::Entry* VrxModelFileAdapterNative::First(const std::string& recordName,
                                                                         const Key& key) const {
    const std::vector<std::size_t>* found = Find(recordName, key);
    return found ? &entries_[found->front()] : nullptr;
}

std::vector<VrxModelFileAdapterNative::Record> VrxModelFileAdapterNative::ReadExt(const std::string& recordName,
                                                                                   const Key& key) const {
    std::vector<Record> out;
    if (const std::vector<std::size_t>* found = Find(recordName, key)) {
        out.reserve(found->size());
        for (const std::size_t i : *found) out.push_back(entries_[i].numbers);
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
    return e != nullptr && index < e->lines.size() ? e->lines[index] : 0;
}

}  // namespace Corvel::Talmo::VrxApi::Data
