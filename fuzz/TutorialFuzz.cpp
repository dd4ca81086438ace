// One tutorial file from the user's tutorial folder, listed and parsed into the catalogue
// beside a good one: whatever the file holds, it may drop only its own tutorial.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/tutorials/TutorialCatalogue.h"

#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    static const std::filesystem::path folder = [] {
        const auto fresh = KeystrandFuzz::FreshFolder("tutorials");
        std::ofstream(fresh / "a-good.xml") << "<rootnode><screen cond=\"next\" title=\"S\"/></rootnode>";
        return fresh;
    }();
    std::ofstream(folder / "b-input.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    shared.mParameterResolver = [](const std::string&, const std::string& name, bool) {
        return name == "Volume" ? 3 : -1;
    };
    std::vector<Corvell::JuceCorvellLib::TutorialFileEntry> files;
    Corvell::JuceCorvellLib::ListTutorialFiles(folder.string(), files);
    std::vector<Corvell::JuceCorvellLib::Tutorial> tutorials;
    std::vector<std::int32_t> params;
    bool hasCategories = false;
    Corvell::JuceCorvellLib::GetTutosAndParams(files, tutorials, hasCategories, params, shared);
    if (tutorials.empty() || tutorials.front().name != "a-good")
        std::abort();
    return 0;
}
