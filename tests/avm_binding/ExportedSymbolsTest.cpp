// The binding exports the five subroutines of its module and nothing else.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include "BuildTree.hpp"

namespace {

// The exact set the defined dynamic symbols must equal. As a std::set its order does not matter,
// and the second test looks up every name in it with dlsym.
const std::set<std::string> kExports = {
    "AVMAPIFORTRAN_mp_FINDALLAPPLICATIONS",
    "AVMAPIFORTRAN_mp_GETAPPLICATION",
    "AVMAPIFORTRAN_mp_GETAPPLICATIONVERSIONS",
    "AVMAPIFORTRAN_mp_GETDEFAULTAPPLICATION",
    "AVMAPIFORTRAN_mp_GETSTRINGFROMCHAR",
};

// Copies sizeof(T) bytes at offset out of the buffer with memcpy, so a header at an unaligned
// offset is read without an unaligned access; a read past the end throws instead.
template <typename T>
T At(const std::vector<char>& file, std::size_t offset) {
    if (offset + sizeof(T) > file.size()) throw std::runtime_error("truncated ELF file");
    T value;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// The names of the dynamic symbol table that the library defines and others
// can bind to (global or weak, not undefined).
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto header = At<Elf64_Ehdr>(file, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error("not a 64-bit ELF file");
    }
    std::set<std::string> names;
    for (unsigned s = 0; s < header.e_shnum; ++s) {
        const auto section = At<Elf64_Shdr>(file, header.e_shoff + s * header.e_shentsize);
        if (section.sh_type != SHT_DYNSYM) continue;
        // For a symbol table section, sh_link holds the index of its string table section, whose
        // header is found the same way as the section's own.
        const auto strings = At<Elf64_Shdr>(file, header.e_shoff + section.sh_link * header.e_shentsize);
        // Entry 0 of an ELF symbol table is the reserved null symbol, so the walk starts at 1.
        for (std::size_t i = 1; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            const auto sym = At<Elf64_Sym>(file, section.sh_offset + i * sizeof(Elf64_Sym));
            // Undefined entries are imports from other libraries, and local ones cannot be bound
            // to, so neither counts as an export.
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_BIND(sym.st_info) == STB_LOCAL) continue;
            names.insert(std::string(file.data() + strings.sh_offset + sym.st_name));
        }
    }
    return names;
}

TEST(AvmExportedSymbols, ExactlyTheFiveSubroutinesOfTheModule) {
    EXPECT_EQ(DefinedDynamicSymbols(testsupport::AvmBindingLibrary()), kExports);
}

TEST(AvmExportedSymbols, EachExportIsFoundByName) {
    // RTLD_NOW resolves every undefined symbol at load time, so a library with an unresolved
    // dependency fails here and dlerror says why.
    void* library = dlopen(testsupport::AvmBindingLibrary(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const auto& name : kExports) EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    // A name outside kExports must not be found.
    EXPECT_EQ(dlsym(library, "NULPOS"), nullptr);
    dlclose(library);
}

}  // namespace
