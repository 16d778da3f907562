#pragma once
// Per-pile capacity tables in the directory "PileCapacityData":
// DeletePileCapacityDataFiles and PileCapacityDataFile.
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Print {

// Deletes every regular file of `directory` whose name ends in
// "CapacityData.txt". Synchronous; missing directory or files pass silently.
void DeletePileCapacityDataFiles(const std::string& directory);

// The tables of `directory` (the names, with the directory, of its files and
// links whose names end in "CapacityData.txt" + `suffix`), in name order.
std::vector<std::string> PileCapacityTables(const std::string& directory, const std::string& suffix = "");

// One capacity table after the other, written through one stream. The
// stream writes numbers in fixed notation: depths and capacities with three
// decimals in kN and m, and in other units with as many more as keep 1 mm
// and 1 N (`Decimals`).
//
// With a suffix, each table is written beside its name, under the name with
// the suffix added, and `written` is told of every such file (the written
// name, then the table's own) when it is first opened: the owner puts them
// in place at a normal end of the run. Without one, a table is written
// under its name.
class PileCapacityDataFile {
public:
    // The directory of the run's tables, in the working directory.
    static constexpr const char* kDirectory = "PileCapacityData";
    using Written = std::function<void(const std::string& written, const std::string& file)>;
    explicit PileCapacityDataFile(std::string directory = "PileCapacityData", std::string suffix = "",
                                  Written written = nullptr);
    ~PileCapacityDataFile();
    PileCapacityDataFile(const PileCapacityDataFile&) = delete;
    PileCapacityDataFile& operator=(const PileCapacityDataFile&) = delete;

    // The file-name part made of a pile name: trailing blanks (and NUL
    // padding) removed, path separators and NUL replaced by '_', and the
    // names "." and ".." replaced by "_" and "__".
    static std::string FileStem(const std::string& pileName);
    // directory + "/" + stem + "CapacityData.txt".
    std::string FileName(const std::string& pileName) const;

    // Opens (overwrites) the table of this pile (beside its name, with a
    // suffix) and writes its three header lines. Returns false when an earlier Open of this object already used
    // the same file (the later table replaces the earlier one).
    bool Open(const std::string& pileName);
    // The unit factors of the run: the depths keep 0.001 m times
    // `lengthFactor`, the capacities 0.001 kN times `forceFactor`.
    void SetUnits(double lengthFactor, double forceFactor);
    // The decimals that keep 0.001 times `factor`: 3 - log10(factor)
    // rounded up, at least 3, at most 12 (3 for a factor that is not a
    // positive finite number).
    static int Decimals(double factor);
    // One row: five numbers separated by tabs, a line end, flushed.
    void WriteRow(double depth, double compression, double tension,
                  double compressionExWeight, double tensionExWeight);
    std::ostream& Stream() { return out_; }
    void CloseTable();
    // The object's end: closes the stream when still open (the directory is
    // kept, so a later Open still writes into it).
    void Close();

private:
    std::string directory_;
    std::string suffix_;
    Written written_;
    std::ofstream out_;
    std::string current_;  // the file of the open table
    std::set<std::string> used_;
    int depthDecimals_ = 3;
    int forceDecimals_ = 3;
};

}  // namespace Print
