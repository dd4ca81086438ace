/*
 * Holds the state and helpers the module tests share: a table of loaded modules, a reader for ELF
 * symbol tables, stream helpers and a shell runner. LoadedModule fills the table on demand, and a
 * global test environment empties it once the tests have run. The symbol reader works on the bytes
 * of the file, so it needs no loaded module.
 */
#include "tests/module/ModuleTestSupport.h"

#include "public.sdk/source/common/memorystream.h"

#include <elf.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace KeystrandTest
{

namespace
{

// A local static is built on first use, so it does not depend on the order in which other files'
// statics are set up.
std::map<std::filesystem::path, std::unique_ptr<Corvell::Tools::ModuleLoader>>& Modules()
{
    static std::map<std::filesystem::path, std::unique_ptr<Corvell::Tools::ModuleLoader>> modules;
    return modules;
}

// Modules are unloaded after the last test, before static destruction, like a host closing.
class UnloadModulesAtEnd : public ::testing::Environment
{
public:
    // Destroys the loaders, so references returned by LoadedModule end here.
    void TearDown() override { Modules().clear(); }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const gUnloadModules =
    ::testing::AddGlobalTestEnvironment(new UnloadModulesAtEnd);

// Subtracting instead of adding keeps a huge offset from wrapping round. With a 100-byte image and
// a 64-byte T, offset 36 is the last that passes. The copy also avoids reading through a
// misaligned pointer.
template <typename T>
bool ReadAt(const std::string& image, uint64_t offset, T& out)
{
    if (offset > image.size() || image.size() - offset < sizeof(T))
        return false;
    std::memcpy(&out, image.data() + offset, sizeof(T));
    return true;
}

} // namespace

std::vector<BundleUnderTest> BundlesUnderTest()
{
    std::vector<BundleUnderTest> bundles;
#ifdef KEYSTRAND_FIXTURE_BUNDLE
    bundles.push_back({ "Fixture", KEYSTRAND_FIXTURE_BUNDLE, false });
#endif
#ifdef KEYSTRAND_MODULE_BUNDLE
    bundles.push_back({ "Product", KEYSTRAND_MODULE_BUNDLE, true });
#endif
    return bundles;
}

Corvell::Tools::ModuleLoader& LoadedModule(const BundleUnderTest& bundle)
{
    // The lookup inserts an empty pointer for a new path. If the constructor throws, the entry
    // stays empty and the next call tries again.
    auto& module = Modules()[bundle.bundle];
    if (!module)
        module = std::make_unique<Corvell::Tools::ModuleLoader>(bundle.bundle);
    return *module;
}

std::set<std::string> ReadExportedSymbols(const std::filesystem::path& library)
{
    std::ifstream in(library, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::set<std::string> names;
    Elf64_Ehdr header {};
    // A file that could not be opened gives an empty image, fails the first read and yields an
    // empty set.
    if (!ReadAt(image, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64)
        return names;

    for (uint16_t index = 0; index < header.e_shnum; ++index)
    {
        Elf64_Shdr section {};
        // An entry size of 0 is skipped, since the loop over the symbols would never advance.
        if (!ReadAt(image, header.e_shoff + uint64_t(index) * header.e_shentsize, section)
            || section.sh_type != SHT_DYNSYM || section.sh_entsize == 0)
            continue;
        // For a dynamic symbol table, sh_link is the index of the section that holds its names.
        Elf64_Shdr strings {};
        if (!ReadAt(image, header.e_shoff + uint64_t(section.sh_link) * header.e_shentsize, strings))
            continue;
        for (uint64_t offset = 0; offset + section.sh_entsize <= section.sh_size; offset += section.sh_entsize)
        {
            // An undefined section index marks a symbol the library imports, not one it exports.
            Elf64_Sym symbol {};
            if (!ReadAt(image, section.sh_offset + offset, symbol) || symbol.st_shndx == SHN_UNDEF)
                continue;
            const unsigned bind = ELF64_ST_BIND(symbol.st_info);
            if ((bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE)
                || ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT || symbol.st_name >= strings.sh_size)
                continue;
            const char* name = image.data() + strings.sh_offset + symbol.st_name;
            names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
        }
    }
    names.erase("");
    return names;
}

std::string ReadAllBytes(Steinberg::IBStream& stream)
{
    // Seeking to the end gives the size. The stream is left at its start, not at the position the
    // caller had.
    Steinberg::int64 end = 0;
    stream.seek(0, Steinberg::IBStream::kIBSeekEnd, &end);
    stream.seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    std::string bytes(static_cast<size_t>(end), '\0');
    Steinberg::int32 read = 0;
    if (end > 0)
        stream.read(bytes.data(), static_cast<Steinberg::int32>(end), &read);
    bytes.resize(static_cast<size_t>(read));
    stream.seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    return bytes;
}

CommandRun RunCommand(const std::string& command)
{
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, read);
    // The output is read to its end first, so a command that prints a lot does not block on a full
    // pipe while pclose waits for it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
    // quote added and the word reopened: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Steinberg::IBStream* MakeStream(const std::string& bytes)
{
    auto* stream = new Steinberg::MemoryStream();
    if (!bytes.empty())
        stream->write(const_cast<char*>(bytes.data()), static_cast<Steinberg::int32>(bytes.size()), nullptr);
    // Writing leaves the position after the last byte, where a reader would find nothing.
    stream->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    return stream;
}

} // namespace KeystrandTest
