#pragma once

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
}

namespace Corvell::WrapperLib
{

/** The controller's general face. Only what the undo changes use is declared here. */
class IBaseController
{
public:
    virtual ~IBaseController() = default;

    /** The controller's preset manager, or null when it has none. */
    virtual JuceCorvellLib::IPresetManager* GetPresetManager() const = 0;
};

} // namespace Corvell::WrapperLib
