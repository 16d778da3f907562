// The figures that the READMEs (README.md and examples/*/README.md) quote as
// the programs' output, against a run of the example as shipped. A quoted
// block is a fenced block right after a line
//
//   <!-- output: EXAMPLE INPUT [ARGUMENTS] -> FILE -->
//   <!-- output of Tavrin alone: EXAMPLE INPUT [ARGUMENTS] -> FILE -->
//
// EXAMPLE is a directory of examples/, INPUT its analysis input (copied to
// "TAVRIN.INP"), ARGUMENTS those of Tavrin, FILE the file of the run that the
// block is copied from. The chain is run in a copy of the example: Nobrak
// when it has a "NOBRAK.INP", Vaskol when it has a "VASKOL.INP", then
// Tavrin (with "of Tavrin alone", Tavrin on the example's files as they
// are); an example without a pile description (the minimal one) takes the
// descriptions of examples/single-pile-rev5, as scripts/run_example.sh does.
// Every line of a block but "..." must be a line of FILE (blanks between the
// words do not count, nor the digits of round-off below 1e-9), the lines in
// the order of the block.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "BuildTree.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

struct Block {
    std::string example, input, args, file;
    bool alone = false;  // Tavrin without the generators
    int line = 0;  // of the README, the marker's
    std::vector<std::string> text;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The words of a line joined by one blank; a number below 1e-9 in size (the
// round-off that stands for 0 in a table) as "0".
std::string Words(const std::string& line) {
    std::istringstream in(line);
    std::string out;
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        if (end != w.c_str() && *end == '\0' && std::abs(v) < 1e-9) w = "0";
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

std::vector<Block> Blocks(const std::string& readme) {
    static const std::regex marker(R"(^<!-- output( of Tavrin alone)?: (\S+) (\S+)((?: \S+)*?) -> (\S+) -->$)");
    std::vector<Block> blocks;
    const auto lines = Lines(readme);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::smatch m;
        if (!std::regex_match(lines[k], m, marker)) {
            EXPECT_EQ(lines[k].find("<!-- output:"), std::string::npos) << "line " << k + 1 << ": " << lines[k];
            continue;
        }
        Block b{m[2], m[3], Words(m[4]), m[5], m[1].matched, static_cast<int>(k + 1), {}};
        EXPECT_TRUE(k + 1 < lines.size() && lines[k + 1].rfind("```", 0) == 0) << "line " << k + 1 << ": no block";
        for (k += 2; k < lines.size() && lines[k].rfind("```", 0) != 0; ++k) b.text.push_back(lines[k]);
        blocks.push_back(b);
    }
    return blocks;
}

int Exec(const std::string& program, const std::string& args, const std::string& output) {
    const std::string command = "\"" + program + "\" " + args + " >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The chain on a copy of the example in the working directory; "" when every
// program ended normally, otherwise what failed.
std::string RunChain(const Block& b) {
    const fs::path examples = testsupport::SourceDir() / "examples";
    const fs::path dir = examples / b.example;
    if (!fs::is_directory(dir)) return "no example " + b.example;
    fs::copy(dir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!b.alone && !fs::exists(dir / "NOBRAK.INP")) {
        for (const char* name : {"NOBRAK.INP", "VASKOL.INP"})
            fs::copy_file(examples / "single-pile-rev5" / name, name, fs::copy_options::overwrite_existing);
        fs::remove("VASKOL.VRX");
        fs::remove("LOAD.09");
    }
    if (!fs::exists(dir / b.input)) return "no input " + b.input;
    if (b.input != "TAVRIN.INP") fs::copy_file(dir / b.input, "TAVRIN.INP", fs::copy_options::overwrite_existing);
    if (!b.alone && Exec(testsupport::NobrakExe(), "", "nobrak.txt") != 0) return "Nobrak failed";
    if (!b.alone && Exec(testsupport::VaskolExe(), "", "vaskol.txt") != 0) return "Vaskol failed";
    if (Exec(testsupport::TavrinExe(), b.args, "tavrin.txt") != 0) return "Tavrin failed";
    return "";
}

// The lines of `block` that are not found in `file`, in order.
std::vector<std::string> Missing(const std::vector<std::string>& block, const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& l : Lines(file)) lines.push_back(Words(l));
    std::vector<std::string> missing;
    std::size_t at = 0;
    for (const std::string& raw : block) {
        const std::string want = Words(raw);
        if (want.empty() || want == "...") continue;
        std::size_t k = at;
        while (k < lines.size() && lines[k] != want) ++k;
        if (k == lines.size()) {
            missing.push_back(raw);
        } else {
            at = k + 1;
        }
    }
    return missing;
}

void CheckReadme(const fs::path& readme) {
    const auto blocks = Blocks(ReadFile(readme));
    // One run per example, input and arguments.
    std::map<std::string, std::vector<const Block*>> runs;
    for (const Block& b : blocks)
        runs[b.example + " " + b.input + " " + b.args + (b.alone ? " alone" : "")].push_back(&b);
    for (const auto& [name, group] : runs) {
        SCOPED_TRACE(readme.string() + ": " + name);
        const testsupport::TempDir dir;
        const std::string failed = RunChain(*group.front());
        ASSERT_EQ(failed, "");
        for (const Block* b : group) {
            ASSERT_TRUE(fs::exists(b->file)) << b->file;
            for (const std::string& line : Missing(b->text, ReadFile(b->file)))
                ADD_FAILURE() << "README line " << b->line << ", " << b->file << " has no line\n" << line;
        }
    }
}

// The READMEs with quoted output (the top one and those of the examples).
const char* const kReadmes[] = {
    "README.md",
    "examples/pilegroup-rev5/README.md",
    "examples/pilegroup-rev4/README.md",
    "examples/new-site/README.md",
    "examples/minimal/README.md",
    "examples/jacket4-superstructure/README.md",
    "examples/jacket4-rev5/README.md",
    "examples/monopile-rev4/README.md",
};

}  // namespace

class ExampleReadme : public testing::TestWithParam<const char*> {};

TEST_P(ExampleReadme, QuotedOutputIsTheRunsOutput) {
    const fs::path readme = testsupport::SourceDir() / GetParam();
    ASSERT_TRUE(fs::exists(readme)) << readme;
    CheckReadme(readme);
}

INSTANTIATE_TEST_SUITE_P(Readmes, ExampleReadme, testing::ValuesIn(kReadmes),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = fs::path(info.param).parent_path().filename().string();
                             if (name.empty()) name = "top";
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Every example has a README, the list above holds it, and the top README
// names the example.
TEST(ExampleReadme, EveryExampleHasAReadmeNamedAtTheTop) {
    const fs::path root = testsupport::SourceDir();
    const std::string top = ReadFile(root / "README.md");
    std::set<std::string> listed(std::begin(kReadmes), std::end(kReadmes));
    for (const auto& e : fs::directory_iterator(root / "examples")) {
        if (!e.is_directory()) continue;
        const std::string name = e.path().filename().string();
        EXPECT_NE(top.find("examples/" + name), std::string::npos) << name;
        if (name == "single-pile-rev5") continue;  // the descriptions of the minimal example
        EXPECT_TRUE(fs::exists(e.path() / "README.md")) << name;
        EXPECT_TRUE(listed.count("examples/" + name + "/README.md")) << name;
    }
}

// The block reader and the comparison on a small text: the marker, the
// lines in order, blanks between words not counting, "..." skipped.
TEST(ExampleReadme, BlocksAreReadAndComparedLineByLine) {
    const auto blocks = Blocks("text\n<!-- output: new-site TAVRIN.INP /fos -> TAVRIN.LIS -->\n```\n a  b\n   ...\n c\n```\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].example, "new-site");
    EXPECT_EQ(blocks[0].input, "TAVRIN.INP");
    EXPECT_EQ(blocks[0].args, "/fos");
    EXPECT_EQ(blocks[0].file, "TAVRIN.LIS");
    EXPECT_EQ(blocks[0].line, 2);
    EXPECT_FALSE(blocks[0].alone);
    const auto alone = Blocks("<!-- output of Tavrin alone: minimal TAVRIN.INP -> TAVRIN.MLG -->\n```\n```\n");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0].alone);
    EXPECT_EQ(alone[0].args, "");
    EXPECT_EQ(alone[0].file, "TAVRIN.MLG");
    EXPECT_EQ(blocks[0].text, (std::vector<std::string>{" a  b", "   ...", " c"}));
    EXPECT_EQ(Missing(blocks[0].text, "x\na b\ny\n   c\n"), std::vector<std::string>{});
    EXPECT_EQ(Missing(blocks[0].text, "c\na b\n"), std::vector<std::string>{" c"});  // out of order
    EXPECT_EQ(Missing(blocks[0].text, "a bc\n c\n"), std::vector<std::string>{" a  b"});
    EXPECT_EQ(Words(" 1  2.5E-16 -3.1E-12 1.0E-03 0.0 x"), "1 0 0 1.0E-03 0 x");
}
