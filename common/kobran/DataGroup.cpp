/*
 * Builds the cards of a formatted interface file: a DataGroup holds an eight-character name, its
 * numbers and optional text lines. SetNumbers adds a leading field count and GetValues strips it,
 * and both first ask IsCountless, so a card's name decides how its numbers are stored. DGIDENT and
 * DGDATE fix their numbers at construction. MakeDateGroup reads the clock, formats four lines with
 * DateGroupLines and passes them to DGDATE, which pads or cuts each one to 72 characters.
 */
#include "common/kobran/DataGroup.hpp"

#include <array>
#include <cstdio>

#include "common/SystemInfo.hpp"
#include <string_view>

namespace IO::Kobran {

namespace {

constexpr std::array<std::string_view, 10> kCountlessPrefixes = {
    "SPRO", "SCON", "TD", "GSETMEMB", "AMD", "AMATRIX", "HIERARCH", "HSUPSTAT", "HSUPTRAN", "TSLAYER"};

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string PadOrCut(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

DataGroup::DataGroup() : name_("NONAME  ") {}

DataGroup::DataGroup(std::string name) : name_(std::move(name)) {}

DataGroup::DataGroup(std::string name, std::vector<double> numbers)
    : name_(std::move(name)), numbers_(std::move(numbers)) {}

DataGroup::~DataGroup() = default;

void DataGroup::SetNumbers(const std::vector<double>& values) {
    // A count-less card stores the values exactly as given, even when there are none.
    if (IsCountless(name_)) {
        numbers_ = values;
        return;
    }
    numbers_.clear();
    numbers_.reserve(values.size() + 1);
    // The count includes its own slot: three values are stored as 4 followed by those three.
    numbers_.push_back(static_cast<double>(values.size() + 1));
    numbers_.insert(numbers_.end(), values.begin(), values.end());
}

std::vector<double> DataGroup::GetValues() const {
    // An empty list is returned as it is, so begin() + 1 is never taken on an empty vector.
    if (numbers_.empty() || IsCountless(name_)) return numbers_;
    return std::vector<double>(numbers_.begin() + 1, numbers_.end());
}

bool DataGroup::IsCountless(const std::string& name) {
    std::string_view n(name);
    while (!n.empty() && IsWhite(n.back())) n.remove_suffix(1);
    for (std::string_view prefix : kCountlessPrefixes) {
        if (n == prefix) return true;
    }
    // Prefix examples: "SPROSELE" matches "SPRO" at length 4, and "TDNODE" matches "TD" at length
    // 2.
    for (std::size_t len : {4u, 3u, 2u}) {
        if (n.size() < len) continue;
        const std::string_view head = n.substr(0, len);
        for (std::string_view prefix : kCountlessPrefixes) {
            if (head == prefix) return true;
        }
    }
    return false;
}

DGIDENT::DGIDENT() : DataGroup("IDENT   ", {1.0, 1.0, 0.0}) {}

DGDATE::DGDATE(const std::vector<std::string>& lines) : DataGroup("DATE    ", {1.0, 0.0, 4.0, 72.0}) {
    std::vector<std::string> held;
    held.reserve(lines.size());
    for (const std::string& line : lines) held.push_back(PadOrCut(line, 72));
    SetTextLines(std::move(held));
}

std::vector<std::string> DateGroupLines(const std::tm& local, const std::string& program,
                                        const std::string& version, const std::string& date,
                                        const std::string& operatingSystem, const std::string& computer,
                                        const std::string& user) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 0 to 11 falls back to Jan, so kMonths is never indexed outside its twelve
    // entries.
    const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
    char day[48];
    // The modulo keeps each number within its printed width: the day stays at two digits and the
    // year at four.
    std::snprintf(day, sizeof day, "%02d-%s-%04d", local.tm_mday % 100, kMonths[month], (local.tm_year + 1900) % 10000);
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour % 100, local.tm_min % 100, local.tm_sec % 100);

    std::vector<std::string> lines;
    // Padding the date part to 38 puts "TIME:" at column 39, whatever the length of the date text.
    lines.push_back(PadOrCut(PadOrCut("        DATE:     " + std::string(day), 38) + "TIME:         " + time, 72));
    lines.push_back("        PROGRAM:  TALMO " + PadOrCut(program, 11) + "   VERSION:      " + version.substr(0, 9) + date);
    lines.push_back(PadOrCut("        COMPUTER: " + operatingSystem, 38) +
                    PadOrCut("INSTALLATION: " + computer.substr(0, 15), 34));
    lines.push_back(PadOrCut("        USER:     " + user, 38) + PadOrCut("ACCOUNT:", 34));
    return lines;
}

std::shared_ptr<DGDATE> MakeDateGroup(const std::string& program, const std::string& version,
                                      const std::string& date) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than shared static storage.
    localtime_r(&now, &local);
    return std::make_shared<DGDATE>(
        DateGroupLines(local, program, version, date, GetWindowsName(), Common::ComputerName(), Common::UserName()));
}

}  // namespace IO::Kobran
