// The preset database file, which other instances and processes share and any program can
// write: the model opens it, applies the version rule and reads every kind of row it reads
// back (status marks, vocabulary maps, stored files, subtype names, orphan removal).

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    namespace fs = std::filesystem;
    static const auto folder = KeystrandFuzz::FreshFolder("PresetDatabase");
    const auto path = folder / PresetBrowserModel::kDatabaseFileName;
    for (const char* suffix : { "-wal", "-shm" })
        KeystrandTest::RemoveTestPath(path.string() + suffix);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try
    {
        PresetBrowserModel model(path.string(), {});
        std::string value;
        std::uint64_t time = 0;
        model.GetStatus("DBUpdate", value, time);
        model.LoadVocabularyKeys();
        KnownPresetFiles known;
        model.GetInstrumentPresetFiles(known, 102);
        model.GetSubtypeNames("Keys", 82);
        model.DeleteOrphanRows(true);
    }
    catch (const DatabaseError&)
    {
    }
    return 0;
}
