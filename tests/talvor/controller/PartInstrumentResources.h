#pragma once

// Two part instruments named by the catalogue, described by the part fixture, in one
// resources folder for the whole test program: a description file is read once per process
// and the first folder that holds a name wins.

#include "ControllerTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

#include <cstdint>
#include <filesystem>

namespace KeystrandTest
{

inline constexpr int32_t kPartBrindle2 = 28;  // "Brindle 2"
inline constexpr int32_t kPartGlasmere2 = 88; // "Glasmere 2"

/** The folder (its "resources" subfolder), added to the resources on the first call. */
inline std::filesystem::path PartInstrumentResources()
{
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const fs::path resources = MakeTempFolder("part-reload") / "resources";
        fs::create_directories(resources);
        for (const int32_t key : { kPartBrindle2, kPartGlasmere2 })
            fs::copy_file(fs::path(KEYSTRAND_TEST_FIXTURES) / "part_instrument.xml",
                          resources / (Corvell::JuceCorvellLib::GetInstrumentFullName(key, true) + ".xml"));
        Corvell::Resources::GetInstance()->AddNewResourcesPath(resources.string() + "/");
        return resources;
    }();
    return folder;
}

} // namespace KeystrandTest
