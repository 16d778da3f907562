/*
 * Writes one tab-separated capacity table per pile into a directory, and finds or deletes such
 * tables there. Open closes any table still open, maps the pile name to a file stem, writes two
 * header lines and a zero row, and reports through its return value and the `written_` callback
 * whether that stem is new to this object. WriteRow then appends rows with the decimals set by
 * SetUnits. Close, also run by the destructor, closes with a check and names a failed table in the
 * run log.
 */
#include "tavrin/results/PileCapacityDataFile.hpp"

#include "common/ExactRealPut.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/NonFiniteOutput.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ios>
#include <system_error>
#include <vector>

namespace Print {

namespace {
const std::string kSuffix = "CapacityData.txt";
}

void DeletePileCapacityDataFiles(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return;
    fs::directory_iterator it(directory, ec), end;
    // Paths are collected first and removed only after the scan, so the directory is not changed
    // while it is being read; removal errors are ignored.
    std::vector<fs::path> doomed;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() >= kSuffix.size() &&
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed) {
        std::error_code ec3;
        fs::remove(p, ec3);
    }
}

std::vector<std::string> PileCapacityTables(const std::string& directory, const std::string& suffix) {
    namespace fs = std::filesystem;
    const std::string ending = kSuffix + suffix;
    std::vector<std::string> tables;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return tables;
    fs::directory_iterator it(directory, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        // symlink_status judges a link itself, so a link with a matching name is listed whatever
        // it points to.
        const fs::file_status status = it->symlink_status(ec2);
        if (ec2 || (!fs::is_regular_file(status) && !fs::is_symlink(status))) continue;
        const std::string name = it->path().filename().string();
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            tables.push_back(directory + "/" + name);
    }
    // The full paths come back sorted, so their order does not depend on the order in which the
    // directory is read.
    std::sort(tables.begin(), tables.end());
    return tables;
}

PileCapacityDataFile::PileCapacityDataFile(std::string directory, std::string suffix, Written written)
    : directory_(std::move(directory)), suffix_(std::move(suffix)), written_(std::move(written)) {}

PileCapacityDataFile::~PileCapacityDataFile() { Close(); }

std::string PileCapacityDataFile::FileStem(const std::string& pileName) {
    std::string s = pileName;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    for (char& c : s)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // A stem of "." or ".." would name a directory rather than a file.
    if (s == ".") s = "_";
    if (s == "..") s = "__";
    return s;
}

std::string PileCapacityDataFile::FileName(const std::string& pileName) const {
    return directory_ + "/" + FileStem(pileName) + kSuffix;
}

int PileCapacityDataFile::Decimals(double factor) {
    if (!(factor > 0.0) || !std::isfinite(factor)) return 3;
    // 1e-9 keeps a factor of a power of ten on its own count.
    const double d = std::ceil(3.0 - std::log10(factor) - 1e-9);
    return d < 3.0 ? 3 : d > 12.0 ? 12 : static_cast<int>(d);
}

void PileCapacityDataFile::SetUnits(double lengthFactor, double forceFactor) {
    depthDecimals_ = Decimals(lengthFactor);
    forceDecimals_ = Decimals(forceFactor);
}

bool PileCapacityDataFile::Open(const std::string& pileName) {
    CloseTable();
    const std::string stem = FileStem(pileName);
    // Two names that map to one stem, such as "P1" and "P1 ", share a file: the second call gets
    // false and truncates it again.
    const bool fresh = used_.insert(stem).second;
    std::string shown = pileName;
    while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\0')) shown.pop_back();
    // This clears error flags left by an earlier failed open or close, which would otherwise block
    // output to the new file.
    out_.clear();
    Common::UseExactRealPut(out_);
    current_ = FileName(pileName);
    const std::string written = current_ + suffix_;
    // The callback runs only for the first use of a stem and only with a suffix, with the name
    // being written and the name the file should finally take.
    if (fresh && written_ && !suffix_.empty()) written_(written, current_);
    out_.open(written, std::ios::out | std::ios::trunc);
    // A table that cannot be made (the directory is a file, or cannot be
    // written) is a result lost: named at the end of the run, which ends
    // with an error.
    if (!out_.is_open()) Common::NoteFailedWrite(current_);
    out_.setf(std::ios::fixed, std::ios::floatfield);
    out_.precision(3);
    out_ << "# pile capacities for plugged pile, pile name: " << shown << '\n';
    out_ << "# penetration depth \t  capacity compression \t capacity tension \t"
            " capacity compression ex. wght \t  capacity tension ex. wght"
         << '\n';
    WriteRow(0.0, 0.0, 0.0, 0.0, 0.0);
    return fresh;
}

void PileCapacityDataFile::WriteRow(double depth, double compression, double tension,
                                    double compressionExWeight, double tensionExWeight) {
    for (double v : {depth, compression, tension, compressionExWeight, tensionExWeight}) {
        // Every value is checked before any is written, so a refused row leaves no partial line in
        // the file.
        if (!std::isfinite(v) && Common::NonFiniteOutputRefusal::Active()) throw Common::NonFiniteOutput(-1, current_);
    }
    out_.precision(depthDecimals_);
    out_ << depth;
    out_.precision(forceDecimals_);
    out_ << '\t' << compression << '\t' << tension << '\t' << compressionExWeight << '\t' << tensionExWeight << '\n';
}

void PileCapacityDataFile::CloseTable() {
    if (out_.is_open() && !Common::CloseStreamChecked(out_)) Common::NoteFailedWrite(current_);
}

void PileCapacityDataFile::Close() { CloseTable(); }

}  // namespace Print
