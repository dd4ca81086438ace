#pragma once

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

/** What the samples manager needs of the controller beyond its parameter face: whether the
    preset manager and its browser controller exist, and the instrument display names. The
    controller implements it next to IParamManager; tests use a small fake. */
class ISamplesManagerHost
{
public:
    virtual ~ISamplesManagerHost() = default;

    virtual bool HasPresetManager() = 0;
    virtual bool HasPresetBrowserController() = 0;
    /** The display name of an instrument key, with its prefix when asked. */
    virtual std::string GetInstrumentDisplayName(int32_t instrumentKey, bool withPrefix) = 0;
};

} // namespace Corvell::WrapperLib
