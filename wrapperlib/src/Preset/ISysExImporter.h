#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace Corvell::WrapperLib
{

/** Reads the presets of a SysEx dump so they can join the preset database.

    A controller that understands a hardware instrument's dumps supplies one per file through
    `BaseController::CreateSysExImporter`; the preset manager reads the file, then takes the
    presets one index at a time.
    @code
    if (auto importer = controller.CreateSysExImporter(path); importer && importer->Read())
        for (std::size_t i = 0; i < importer->GetPresetCount(); ++i) ...
    @endcode
*/
class ISysExImporter
{
public:
    virtual ~ISysExImporter() = default;

    /** Reads the whole file; false when it holds no presets this importer understands. */
    virtual bool Read() = 0;
    virtual std::size_t GetPresetCount() const = 0;
    /** The name the dump gives preset `index`, as it stands in the file. */
    virtual std::string GetPresetName(std::size_t index) const = 0;
    virtual std::map<std::string, float> GetFloatParameters(std::size_t index) const = 0;
    virtual std::map<std::string, std::string> GetTextParameters(std::size_t index) const = 0;
};

} // namespace Corvell::WrapperLib
