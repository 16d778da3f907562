#pragma once
// The formatted interface-file reader IO::Kobran::VrxReader with its card
// table and the routines it is built from (IsTextCard, ScanCardNumbers).
#include <istream>
#include <string>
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
bool IsTextCard(const std::string& name);

// Appends the numbers of one card line (columns 9 to 104) to `numbers`; a
// line of fewer than four fields gives zeros up to four numbers, a line of
// eight characters or fewer (trailing blanks removed) gives none.
void ScanCardNumbers(const std::string& line, std::vector<double>& numbers);

// Reads a formatted interface file into a list of cards in file order.
class VrxReader {
public:
    VrxReader() = default;
    VrxReader(const VrxReader&) = default;
    VrxReader& operator=(const VrxReader&) = default;
    virtual ~VrxReader();

    // Appends the cards of the file at `path`. A file that cannot be opened
    // adds nothing and reports nothing.
    void Read(const std::string& path);
    // The same from an open stream, read to its end.
    void Read(std::istream& in);

    // A copy of the cards read, in file order.
    std::vector<DataGroup> GetDataGroups() const { return groups_; }

private:
    std::vector<DataGroup> groups_;
};

}  // namespace IO::Kobran
