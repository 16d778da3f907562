#pragma once
// Stand-in for the outside interface-file model reader: opens a formatted
// interface file, parses it into records (CreateModel) and finds records by
// name and key (ReadExt for the numbers, ReadText for the text lines).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvel::Talmo::VrxApi::Data {

// How many leading values of a record of a given name form its key: a key is
// three integers, the positions a record kind does not use are 0.
//   1: TSOILPRF, RDSOIPRF                               [P, 0, 0]
//   2: RVSOILAY, RDSOILDI, RDSOIDSP                     [P, L|d|k, 0]
//   3: RVSOILPY, RVSOILTZ, RVSOILQZ, RVSOILBM,
//      RVSOILDM, RVSOILBS                               [P, d, L]
// Any other name has no key (0) and is never found.
int KeyLength(std::string_view recordName);

// True for the record names whose continuation lines are text: the text
// cards of the shared card reader, and TSOILPRF.
bool IsTextRecord(std::string_view recordName);

class VrxModelFileAdapterNative {
public:
    using Key = std::vector<std::int64_t>;
    using Record = std::vector<double>;

    // `modelName` is not used by this stand-in; `fileName` is the file read by
    // CreateModel.
    VrxModelFileAdapterNative(std::string modelName, std::string fileName);
    virtual ~VrxModelFileAdapterNative();

    // Parses the file. 0 = success; 1 = the file cannot be opened; 2 = it
    // holds no card. Throws std::runtime_error when a keyed record has a key
    // value that is not a whole number.
    int CreateModel();

    // The records of that name (trailing blanks of the name do not count)
    // whose key values equal `key`, in file order; each record is its numbers
    // as written, value 0 being the number of values. Empty when there is none.
    std::vector<Record> ReadExt(const std::string& recordName, const Key& key) const;

    // The text lines (from column 9 on) of the first matching text record;
    // `lines` is cleared first and stays empty when there is none.
    void ReadText(const std::string& recordName, const Key& key, std::vector<std::string>& lines) const;

    // The line of the file (from 1) on which value `index` of the first
    // matching record stands; 0 when there is no such record or value.
    std::size_t ValueLine(const std::string& recordName, const Key& key, std::size_t index) const;

private:
    // A keyed record (no other is ever found, so no other is kept): its
    // name and key, and where its numbers (count first, cut to the count
    // written) and their file lines stand in the arrays of all records.
    struct Entry {
        std::string name;                   // trailing blanks removed
        std::array<std::int64_t, 3> key{};  // three integers
        std::size_t first = 0;              // in numbers_ and lines_
        std::size_t count = 0;
        std::vector<std::string> text;
    };
    // A keyed record in the order of its name and key, then of the file;
    // the name's eight characters as one number (NameNumber).
    struct IndexRow {
        std::uint64_t name = 0;
        std::array<std::int64_t, 3> key{};
        std::size_t entry = 0;
    };
    // The rows of the records of that name and key; an empty range when
    // there is none.
    std::pair<const IndexRow*, const IndexRow*> Find(const std::string& recordName, const Key& key) const;
    const Entry* First(const std::string& recordName, const Key& key) const;

    std::string modelName_;
    std::string fileName_;
    std::vector<Entry> entries_;
    std::vector<double> numbers_;
    std::vector<std::size_t> lines_;
    std::vector<IndexRow> index_;
};

}  // namespace Corvel::Talmo::VrxApi::Data
