// The mapping configuration reader: the input as "mapping.pref.xml" of a product, and as the
// per-instrument file of a container product.

#include "fuzz/support/FuzzHost.h"

#include "wrapperlib/src/Macros/MappingConfigReader.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{

void Load(const std::filesystem::path& folder, int productKey)
{
    using namespace Corvell::WrapperLib;
    static const std::vector<std::string> controllers { "Keys 49", "Pad 16" };
    std::vector<MappingFamilyDef> families;
    auto macros = std::make_unique<DefaultMacroTable>();
    auto data = std::make_unique<InstrumentDataTable>();
    const MappingConfigSetup setup { folder.string(), productKey, 4, &controllers };
    (void) LoadMappingConfig(setup, families, *macros, *data);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = KeystrandFuzz::Bytes(data, size);

    static const auto product = KeystrandFuzz::FreshFolder("mapping-product");
    WriteFile(product / "mapping.pref.xml", text);
    Load(product, 82);

    // A container product reads the per-instrument file first, then a minimal main file.
    static const auto container = [] {
        const auto folder = KeystrandFuzz::FreshFolder("mapping-container");
        std::filesystem::create_directories(folder / "Belmar" / "resources");
        WriteFile(folder / "mapping.pref.xml", "<rootnode/>");
        return folder;
    }();
    WriteFile(container / "Belmar" / "resources" / "mapping.pref.xml", text);
    Load(container, 1);
    return 0;
}
