#pragma once
// The interface-file card IO::Kobran::DataGroup and the two cards of fixed
// contents, the identification card DGIDENT and the date card DGDATE
// (made by MakeDateGroup).
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace IO::Kobran {

// One card of a formatted interface file: a name (interface-file names are
// eight characters, blank-padded, such as "IDENT   "), its numbers and, for a
// text card, its text lines.
//
// An ordinary card keeps its field count (number of values + 1) as its first
// number; a count-less card (see IsCountless) keeps its values alone. A card
// built from explicit numbers holds them exactly as given.
class DataGroup {
public:
    DataGroup();                                   // name "NONAME  "
    explicit DataGroup(std::string name);          // no numbers, no text lines
    DataGroup(std::string name, std::vector<double> numbers);  // numbers unchanged
    DataGroup(const DataGroup&) = default;
    DataGroup(DataGroup&&) = default;
    DataGroup& operator=(const DataGroup&) = default;
    DataGroup& operator=(DataGroup&&) = default;
    virtual ~DataGroup();

    // Replaces the numbers; unless the card is count-less the field count
    // (values.size() + 1) goes in front, so no values give the single number 1.
    void SetNumbers(const std::vector<double>& values);

    const std::string& GetName() const { return name_; }
    // The numbers as stored, count included.
    const std::vector<double>& GetNumbers() const { return numbers_; }
    // The numbers without their first entry; a count-less card, or one
    // without numbers, gives its numbers unchanged.
    std::vector<double> GetValues() const;

    const std::vector<std::string>& GetTextLines() const { return textLines_; }
    void SetTextLines(std::vector<std::string> lines) { textLines_ = std::move(lines); }

    // True when the name without trailing white space equals one of SPRO,
    // SCON, TD, GSETMEMB, AMD, AMATRIX, HIERARCH, HSUPSTAT, HSUPTRAN, TSLAYER,
    // or when its first four, three or two characters do.
    static bool IsCountless(const std::string& name);

private:
    std::string name_;
    std::vector<double> numbers_;
    std::vector<std::string> textLines_;
};

// The identification card: "IDENT   " with the numbers 1, 1, 0 (no count).
class DGIDENT : public DataGroup {
public:
    DGIDENT();
};

// The date card: "DATE    " with the numbers 1, 0, 4, 72 (no count: the last
// two are the number of text lines and their length) and four text lines,
// each blank-padded or cut to exactly 72 characters.
class DGDATE : public DataGroup {
public:
    explicit DGDATE(const std::vector<std::string>& lines);
};

// A new date card for the time of the call, the program, the computer and the
// user: `program` of at most 11 characters, `version` (the first 9 of its
// characters are used; callers pass the 10-character version field) and
// `date` in the form DD-MON-YYYY. Reads the clock and the system afresh.
std::shared_ptr<DGDATE> MakeDateGroup(const std::string& program, const std::string& version,
                                      const std::string& date);

// The four text lines of the date card for the given local time and texts:
//   "        DATE:     " DD-Mon-YYYY, padded to 38, "TIME:         " hh:mm:ss,
//     padded to 72;
//   "        PROGRAM:  TALMO " program padded to 11, "   VERSION:      ",
//     the first 9 characters of the version, the date;
//   "        COMPUTER: " operating system, padded to 38, "INSTALLATION: "
//     and the computer name (at most 15 characters), padded to 34;
//   "        USER:     " user, padded to 38, "ACCOUNT:" padded to 34.
std::vector<std::string> DateGroupLines(const std::tm& local, const std::string& program,
                                        const std::string& version, const std::string& date,
                                        const std::string& operatingSystem, const std::string& computer,
                                        const std::string& user);

}  // namespace IO::Kobran
