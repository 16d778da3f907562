// A fault at every file operation of each program of the chain (Nobrak,
// Vaskol, Tavrin) in turn, on two examples, with and without an earlier good
// run in the directory: the program is stopped there (the revision-4
// example), or the operation fails (the revision-5 example: a full disk, a
// refused rename or removal), by a library preloaded into it
// (tests/support/FileFaults.cpp). The two examples make the same file
// operations in the same order, so that each operation of each program meets
// both faults. After each run:
// - every file of the program that another program reads and that stands
//   under its name is whole, and is either this description's (as a good run
//   writes it) or the earlier one's, never some of each;
// - the earlier good file of every kind is under its name or a backup name;
// - the run log's last line is the normal exit exactly when the exit code is
//   0, and then every file is this description's;
// - the analysis, run next on what the generator left, ends with this
//   description's results or refuses its files, naming one;
// - after a run that did not end normally, no file of the earlier run stands
//   under its name once the run is past the operation that moves it aside
//   (every earlier file is moved aside, and before anything else);
// - no run ends with an unexpected failure, and no scratch file of the
//   runtime is left behind by a run that was not stopped.
// The earlier run is the example itself, the new description the example
// with one value changed. The analysis is run once more with member checks,
// for its code-check report; its files include the capacity tables of
// "PileCapacityData".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.hpp"
#include "BuildTree.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

struct Program {
    const char* name;
    const char* exe;
    std::vector<std::string> logs;        // run logs that end with the exit line
    const char* normalExit;
    std::vector<std::string> outputs;     // files another program reads, and result files
    const char* description;              // the input the new description changes
    const char* from;                     // the changed text: from ...
    const char* to;                       // ... to
    const char* analysisInput = "TAVRIN.INP";  // the example's file taken as "TAVRIN.INP"
    bool capacityTables = false;          // the tables of "PileCapacityData" are outputs too
    int stride = 1;                       // each case faults every stride-th operation (see Cases)
};

const Program kPrograms[] = {
    // Vector 2's FX on pile 1.
    {"Nobrak", testsupport::NobrakExe(), {"NOBRAK.MLG"}, "NORMAL EXIT FROM NOBRAK", {"PILE.07", "LOAD.09", "PILEPLOT.TXT"},
     "NOBRAK.INP", "\n   1     500.0      0.0   8000.0", "\n   1     600.0      0.0   8000.0"},
    // The safety factor on the undrained shear strength.
    {"Vaskol", testsupport::VaskolExe(), {"VASKOL.MLG"}, "NORMAL EXIT FROM VASKOL", {"VASKOL.VRX", "soil_talmo.fem", "soil_70.fem"},
     "VASKOL.INP", "\n 1.0  1.0  1.0  1.0 ", "\n 1.0  1.1  1.0  1.0 "},
    // The load factor of vector 1.
    {"Tavrin", testsupport::TavrinExe(), {"TAVRIN.MLG", "TAVRIN.LIS"}, "NORMAL EXIT FROM TAVRIN",
     {"PileSoil.fem", "TAVRIN_EQSTIFF.FEM", "TAVRIN_EQSTIFF.LIS"}, "TAVRIN.INP", "\n 1 2 0 1.0 1.0 1.0\n",
     "\n 1 2 0 1.1 1.0 1.0\n", "TAVRIN.INP", true},
    // The same with member checks: the code-check report besides.
    {"TavrinCodeCheck", testsupport::TavrinExe(), {"TAVRIN.MLG", "TAVRIN.LIS"}, "NORMAL EXIT FROM TAVRIN",
     {"PileSoil.fem", "TAVRIN_EQSTIFF.FEM", "TAVRIN_EQSTIFF.LIS", "TAVRIN_CODECHECK.LIS", "TAVRIN_CODECHECK.csv"},
     "TAVRIN.INP", "\n 1 2 0 1.0 1.0 1.0\n", "\n 1 2 0 1.1 1.0 1.0\n", "TAVRIN-CODECHECK.INP", true, 2},
};
const Program& kTavrin = kPrograms[2];

// The programs that make the files of the analysis (and are followed by it).
bool Generator(const Program& p) { return p.exe != kTavrin.exe; }

constexpr int kStopped = 99;

// The program `exe` run in `dir` with the environment settings `env`.
int RunIn(const fs::path& dir, const std::string& exe, const std::string& env = "") {
    const std::string command = "cd '" + dir.string() + "' && " + env + " '" + exe + "' >run.out 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

std::string Preload(long at, const char* kind, const fs::path& count = fs::path()) {
    std::string env = std::string("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 LD_PRELOAD='") +
                      testsupport::FileFaultsLibrary() + "'";
    if (at > 0) env += " FILE_FAULT_AT=" + std::to_string(at) + " FILE_FAULT_KIND=" + kind;
    if (!count.empty()) env += " FILE_FAULT_COUNT='" + count.string() + "'";
    return env;
}

// The text of a file without what changes from run to run: the digits of
// the lines that give the clock (a date, a time, the time used).
std::string Normalised(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + at, end - at);
        bool clock = false;
        for (const char* word : {"TIME", "Time", "DATE", "STARTED", "TERMINATED", "END OF PROGRAM"})
            clock = clock || line.find(word) != std::string_view::npos;
        for (char ch : line)
            if (!clock || ch < '0' || ch > '9') out += ch;
        at = end;
    }
    return out;
}

std::optional<std::string> Content(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
    return Normalised(ReadFile(file));
}

// The file's identity (its inode number), 0 when there is none.
ino_t Identity(const fs::path& file) {
    struct stat s {};
    return ::lstat(file.c_str(), &s) == 0 ? s.st_ino : 0;
}

std::string LastLine(const fs::path& file) {
    std::istringstream in(ReadFile(file));
    std::string last;
    for (std::string line; std::getline(in, line);) {
        const auto b = line.find_first_not_of(' ');
        if (b != std::string::npos) last = line.substr(b, line.find_last_not_of(' ') - b + 1);
    }
    return last;
}

using Files = std::map<std::string, std::string>;  // normalised content by name

Files Outputs(const fs::path& dir, const std::vector<std::string>& outputs) {
    Files files;
    for (const std::string& f : outputs)
        if (auto c = Content(dir / f)) files[f] = *c;
    return files;
}

// The capacity tables in `dir` (their names from the working directory).
std::vector<std::string> CapacityTables(const fs::path& dir) {
    std::vector<std::string> tables;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / "PileCapacityData", ec)) {
        const std::string name = e.path().filename().string();
        const std::string ending = "CapacityData.txt";
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            tables.push_back("PileCapacityData/" + name);
    }
    return tables;
}

// The operation (its number, from 1) at which the run of the trace `trace`
// moves `file` aside (renames it to a backup name); 0 when it does not.
long SetAsideAt(const std::string& trace, const std::string& file) {
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long at = 0;
        std::string kind, to, from;
        words >> at >> kind >> to >> from;
        if (kind == "rename" && from == file && to.compare(0, file.size() + 4, file + ".bak") == 0) return at;
    }
    return 0;
}

// The runtime's scratch files left in `dir`.
std::vector<std::string> ScratchFiles(const fs::path& dir) {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().compare(0, 6, "fem_io") == 0) left.push_back(e.path().filename().string());
    return left;
}

void CopyDirectory(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void Change(const fs::path& file, const char* from, const char* to) {
    std::string text = ReadFile(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, std::strlen(from), to);
    WriteFile(file, text);
}

// The first increment of the analysis input with the equivalent-stiffness
// re-analysis (MISC(11) = 100: calibrated on pile 1), so that its files are
// written (before MISC(12) of an input with member checks).
void AskForReanalysis(const fs::path& file) {
    const std::regex line(R"(\n( \d \d 50 \d+ \d+ 0 \S+ 0\.0001 0 0 0 0 0) 0( 1)?\n)");
    const std::string text = ReadFile(file);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, line)) << file;
    WriteFile(file, m.prefix().str() + "\n" + m[1].str() + " 100" + m[2].str() + "\n" + m.suffix().str());
}

struct Case {
    const Program* program;
    const char* example;
    bool earlier;
    const char* kind;  // of the faults, see FILE_FAULT_KIND
    int offset;        // of the case among the program's (0 to 3)
};

// Every operation is faulted; the sanitizers' build, whose runs are some
// fifteen times as long, faults every eighth, each case of a program from its
// own start, so that the four together fault every second one.
const int kStride = testsupport::SanitizedBuild() ? 8 : 1;

class FileFaultRun : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        const Program& p = *c.program;
        // The earlier good run: the chain on the example.
        const fs::path good = dir_.path() / "good";
        fs::create_directories(good);
        const fs::path example = testsupport::SourceDir() / "examples" / c.example;
        for (const char* file : {"NOBRAK.INP", "VASKOL.INP"}) fs::copy_file(example / file, good / file);
        fs::copy_file(example / p.analysisInput, good / "TAVRIN.INP");
        ASSERT_NO_FATAL_FAILURE(AskForReanalysis(good / "TAVRIN.INP"));
        for (const Program* q : {&kPrograms[0], &kPrograms[1], &kTavrin}) ASSERT_EQ(RunIn(good, q->exe), 0) << q->name;
        outputs_ = p.outputs;
        if (p.capacityTables) {
            const std::vector<std::string> tables = CapacityTables(good);
            ASSERT_FALSE(tables.empty());
            outputs_.insert(outputs_.end(), tables.begin(), tables.end());
        }
        earlier_ = Outputs(good, outputs_);
        ASSERT_EQ(earlier_.size(), outputs_.size());
        // The new description and what its good run makes.
        start_ = dir_.path() / "start";
        CopyDirectory(good, start_);
        ASSERT_NO_FATAL_FAILURE(Change(start_ / p.description, p.from, p.to));
        if (!c.earlier) {
            for (const std::string& f : outputs_) fs::remove(start_ / f);
            earlier_.clear();
        }
        const fs::path next = dir_.path() / "next";
        CopyDirectory(start_, next);
        ASSERT_EQ(RunIn(next, p.exe), 0);
        now_ = Outputs(next, outputs_);
        ASSERT_EQ(now_.size(), outputs_.size());
        bool apart = !c.earlier;
        for (const auto& [f, text] : now_) apart = apart || text != earlier_[f];
        EXPECT_TRUE(apart) << "the new description's files are the earlier ones";
        if (Generator(p)) {
            ASSERT_EQ(RunIn(next, kTavrin.exe), 0);
            analysis_ = Normalised(ReadFile(next / "TAVRIN.LIS"));
        }
        // The number of file operations of the run, and where it moves each
        // earlier file aside: every one is, before the run writes anything.
        CopyDirectory(start_, next);
        const fs::path trace = dir_.path() / "trace";
        ASSERT_EQ(RunIn(next, p.exe, Preload(0, "", dir_.path() / "operations") + " FILE_FAULT_TRACE='" +
                                         trace.string() + "'"),
                  0);
        operations_ = std::stol(ReadFile(dir_.path() / "operations"));
        ASSERT_GT(operations_, 10);
        const std::string operations = ReadFile(trace);
        const std::size_t firstOpen = operations.find(" open ");
        ASSERT_NE(firstOpen, std::string::npos);
        const long firstWrite = std::stol(operations.substr(operations.rfind('\n', firstOpen) + 1));
        for (const auto& [f, text] : earlier_) {
            setAsideAt_[f] = SetAsideAt(operations, f);
            EXPECT_GT(setAsideAt_[f], 0) << f << " of the earlier run is not moved aside\n" << operations;
            EXPECT_LT(setAsideAt_[f], firstWrite) << f << " is moved aside after the run opened a file\n" << operations;
        }
    }

    // The checks after the run faulted at operation `at`, which ended with
    // `code`; `earlierLogs` and `earlierFiles` the identities of its run logs
    // and of the earlier outputs before the run.
    void Check(const fs::path& work, long at, int code, const std::string& trace, const std::vector<ino_t>& earlierLogs,
               const std::map<std::string, ino_t>& earlierFiles) {
        const Program& p = *GetParam().program;
        bool anyEarlier = false, anyNew = false;
        const Files present = Outputs(work, outputs_);
        for (const auto& [f, text] : present) {
            const bool isEarlier = earlier_.count(f) != 0 && earlier_.at(f) == text;
            const bool isNew = now_.at(f) == text;
            EXPECT_TRUE(isEarlier || isNew) << trace << ": " << f << " is neither run's whole file";
            anyEarlier = anyEarlier || (isEarlier && !isNew);
            anyNew = anyNew || (isNew && !isEarlier);
        }
        EXPECT_FALSE(anyEarlier && anyNew) << trace << ": files of two runs under their names";
        // A run that did not end normally leaves no earlier file under its
        // name once it is past the operation that moves it aside.
        if (code != 0) {
            for (const auto& [f, id] : earlierFiles) {
                if (at > setAsideAt_.at(f)) {
                    EXPECT_NE(Identity(work / f), id) << trace << ": the earlier " << f << " stands under its name";
                }
            }
        }
        if (code != kStopped) {
            const std::string out = ReadFile(work / "run.out");
            EXPECT_EQ(out.find("UNEXPECTED FAILURE"), std::string::npos) << trace << ":\n" << out;
            EXPECT_NE(code, 255) << trace << ":\n" << out;
            const std::vector<std::string> left = ScratchFiles(work);
            EXPECT_TRUE(left.empty()) << trace << ": the scratch file " << left.front() << " is left";
        }
        // The earlier good files are kept.
        for (const auto& [f, text] : earlier_) {
            bool kept = false;
            for (const char* suffix : {"", ".bak", ".bak1", ".bak2"}) {
                const auto c = Content(work / (f + suffix));
                kept = kept || (c && *c == text);
            }
            EXPECT_TRUE(kept) << trace << ": the earlier " << f << " is lost";
        }
        if (code != kStopped) {
            for (std::size_t k = 0; k < p.logs.size(); ++k) {
                const std::string& log = p.logs[k];
                // A run log that could not be created leaves the earlier one
                // as it was (the standard error stream says why), and the run
                // ends with an error.
                if (earlierLogs[k] != 0 && Identity(work / log) == earlierLogs[k]) {
                    EXPECT_NE(code, 0) << trace << ": " << log << " is the earlier run's";
                    continue;
                }
                const bool normalLine = fs::exists(work / log) && LastLine(work / log) == p.normalExit;
                EXPECT_EQ(normalLine, code == 0) << trace << ": " << log << " ends \""
                                                 << (fs::exists(work / log) ? LastLine(work / log) : "") << "\"";
            }
            if (code == 0) {
                EXPECT_TRUE(present.size() == outputs_.size() && !anyEarlier)
                    << trace << ": a normal end without all of this description's files";
            }
        }
        if (!Generator(p)) return;
        // The analysis on what is there: this description's files all whole
        // give its results; the earlier ones all untouched give the earlier
        // results; anything else is refused, naming the file (or, without
        // "PILE.07", the pile input interface file it then reads), or gives
        // this description's results.
        const bool allNew = present.size() == outputs_.size() && !anyEarlier;
        const bool untouched = !earlier_.empty() && present.size() == outputs_.size() && !anyNew;
        if (allNew || untouched) return;
        const int analysis = RunIn(work, kTavrin.exe);
        if (analysis == 0) {
            EXPECT_TRUE(Normalised(ReadFile(work / "TAVRIN.LIS")) == analysis_)
                << trace << ": the analysis ran on files that are not this description's";
            return;
        }
        const std::string log = ReadFile(work / "TAVRIN.MLG");
        bool named = false;
        for (const std::string& f : p.outputs) named = named || log.find(f) != std::string::npos;
        named = named || log.find("PILE INPUT INTERFACE FILE NAME: ") != std::string::npos;
        EXPECT_TRUE(named) << trace << ": the analysis failed without naming a file\n" << log;
        EXPECT_EQ(LastLine(work / "TAVRIN.MLG"), "ERROR EXIT FROM TAVRIN") << trace;
    }

    testsupport::TempDir dir_;
    fs::path start_;
    std::vector<std::string> outputs_;  // the program's, and its capacity tables
    Files earlier_, now_;
    std::map<std::string, long> setAsideAt_;  // the operation that moves an earlier file aside
    std::string analysis_;
    long operations_ = 0;
};

TEST_P(FileFaultRun, EveryOperationStoppedOrFailedLeavesNoStaleOrMixedFile) {
    const Program& p = *GetParam().program;
    const fs::path work = dir_.path() / "work";
    const std::string kind = GetParam().kind;
    const long stride = static_cast<long>(kStride) * p.stride;
    for (long at = 1 + GetParam().offset % stride; at <= operations_; at += stride) {
        const std::string trace = std::string(p.name) + " " + kind + " at operation " + std::to_string(at);
        CopyDirectory(start_, work);
        std::vector<ino_t> logs;
        for (const std::string& log : p.logs) logs.push_back(Identity(work / log));
        std::map<std::string, ino_t> files;
        for (const auto& [f, text] : earlier_) files[f] = Identity(work / f);
        const int code = RunIn(work, p.exe, Preload(at, kind.c_str()));
        if (kind == "stop") {
            EXPECT_EQ(code, kStopped) << trace;
        }
        Check(work, at, code, trace, logs, files);
        if (HasFailure()) return;  // the first case that fails tells it
    }
}

std::string Name(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.program->name) + "_" +
           std::regex_replace(info.param.example, std::regex("-"), "_") + "_" + info.param.kind +
           (info.param.earlier ? "_AfterAGoodRun" : "_WithoutAnEarlierRun");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Program& p : kPrograms) {
        int offset = 0;
        // The member checks are of the revision-5 example only: it meets both
        // faults. Its runs are the longest of the chain: each of its cases
        // faults every second operation, the two of a kind (with and without
        // an earlier run) one the odd, the other the even ones.
        if (p.analysisInput != std::string("TAVRIN.INP")) {
            for (const char* kind : {"stop", "fail"})
                for (bool earlier : {true, false}) cases.push_back({&p, "pilegroup-rev5", earlier, kind, offset++});
            continue;
        }
        for (const char* example : {"pilegroup-rev4", "pilegroup-rev5"})
            for (bool earlier : {true, false})
                cases.push_back(
                    {&p, example, earlier, example == std::string("pilegroup-rev4") ? "stop" : "fail", offset++});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Chain, FileFaultRun, testing::ValuesIn(Cases()), Name);

}  // namespace
