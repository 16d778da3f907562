#pragma once
// The last guard against a NaN or an infinity in an output file: while a
// program's run holds a NonFiniteOutputRefusal, a real item that is not
// finite is not written by the runtime's write loop (formatted,
// list-directed or unformatted, to a unit or an internal file); the write
// raises NonFiniteOutput instead, and the program ends its run with its
// error exit. The readers of the programs refuse such values first, with
// the file, the line and the value; this guard is for what gets past them.
#include <stdexcept>
#include <string>

namespace Common {

class NonFiniteOutput : public std::runtime_error {
public:
    // unit: the unit written to, 0 for an internal file, -1 for a file
    // written without a unit; file: its file name (empty when it has none).
    NonFiniteOutput(int unit, const std::string& file);
    // A write that no unit or file name describes: `where` says what was
    // written (unit -1, no file name).
    explicit NonFiniteOutput(const std::string& where);
    int Unit() const { return unit_; }
    const std::string& File() const { return file_; }

private:
    int unit_;
    std::string file_;
};

// Refusal for the lifetime of the object (nested objects are counted).
class NonFiniteOutputRefusal {
public:
    NonFiniteOutputRefusal();
    ~NonFiniteOutputRefusal();
    NonFiniteOutputRefusal(const NonFiniteOutputRefusal&) = delete;
    NonFiniteOutputRefusal& operator=(const NonFiniteOutputRefusal&) = delete;

    static bool Active();
};

}  // namespace Common
