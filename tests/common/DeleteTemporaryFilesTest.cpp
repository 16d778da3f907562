// Cleanup of the runtime's own files and the directory listing under it.
#include "common/DeleteTemporaryFiles.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The lists are compared sorted, so the order in which ListFiles returns names does not matter.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Deltmp, DeletesTheRuntimeFilesOfTheWorkingDirectoryOnly) {
    TempDir dir;
    for (const char* f : {"fem_io_unit_016", "fem_io_unit_scratch_ab12cd34", "fem_iox", "fem_io", "xfem_io",
                          "FEM_IO_UNIT_016", "fem_i", "TAVRIN.MLG"}) {
        WriteFile(f, "x");
    }
    fs::create_directory("sub");
    WriteFile("sub/fem_io_unit_001", "x");
    fs::create_directory("fem_io_dir");
    // DELTMP removes the working directory's files whose names begin with lower-case fem_io.
    // Upper-case FEM_IO_UNIT_016, the short fem_i, xfem_io, the directory fem_io_dir and
    // everything inside sub stay.
    DELTMP();
    EXPECT_EQ(Sorted(Common::ListFiles(".", {})),
              (std::vector<std::string>{"FEM_IO_UNIT_016", "TAVRIN.MLG", "fem_i", "fem_io_dir", "sub", "xfem_io"}));
    EXPECT_TRUE(fs::exists("sub/fem_io_unit_001"));  // only the working directory itself
}

TEST(ListFiles, NamesOfTheDirectoryItself) {
    TempDir dir;
    WriteFile("a", "");
    WriteFile("b", "");
    fs::create_directory("sub");
    WriteFile("sub/c", "");
    EXPECT_EQ(Sorted(Common::ListFiles(dir.path(), {})), (std::vector<std::string>{"a", "b", "sub"}));
    // Excluded names leave out directories only.
    EXPECT_EQ(Sorted(Common::ListFiles(dir.path(), {"sub", "a"})), (std::vector<std::string>{"a", "b"}));
    // A path that is a file, or that is missing, yields an empty list rather than an exception.
    EXPECT_TRUE(Common::ListFiles(dir.path() / "a", {}).empty());        // not a directory
    EXPECT_TRUE(Common::ListFiles(dir.path() / "missing", {}).empty());  // does not exist
}

}  // namespace
