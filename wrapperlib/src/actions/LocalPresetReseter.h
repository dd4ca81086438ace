#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/IParamAction.h"
#include "wrapperlib/src/actions/PresetListenerRegistration.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Where the actions file being read lies; a constants holder that knows it implements this
    next to BasicShared. Without it a local preset has no folder and is not loaded. */
class IActionsFileLocation
{
public:
    virtual ~IActionsFileLocation() = default;
    /** Full path of the actions file being read. */
    virtual std::string GetActionsFilePath() const = 0;
};

/** The constants holder of one actions file, which knows the file it belongs to. */
class ActionsFileConstants : public JuceCorvellLib::BasicShared, public IActionsFileLocation
{
public:
    explicit ActionsFileConstants(std::string path) : mPath(std::move(path)) {}
    std::string GetActionsFilePath() const override { return mPath; }

private:
    std::string mPath;
};

/** After every preset load (optionally only while an enabling parameter is on) reads a small
    XML file of values from the "resources" folder beside the actions file and writes them,
    by position, into a fixed list of parameters.
    @code
    <local_preset_reseter path="init.xml" reset-enable-param="KeepInit">
        <param name="Attack"/> <param name="Release"/>
    </local_preset_reseter>
    @endcode
    The file ("rootnode" with "param" elements carrying "value") is read anew at every load.
*/
class LocalPresetReseter : public IParamAction, public JuceCorvellLib::IPresetManager::IListener
{
public:
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~LocalPresetReseter() override;

    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}

    /** Loads the file when enabled; while a stored state is applied, only before the
        controller is initialized. */
    void OnPresetLoaded() noexcept override;
    void OnPresetListChanged() override {}

    /** Reads the file and writes its values; failures are logged and write nothing. */
    void LoadLocalPreset() noexcept;

    const std::string& GetFilePath() const noexcept { return mFilePath; }
    const std::vector<uint32_t>& GetParamIds() const noexcept { return mParamIds; }

private:
    LocalPresetReseter(std::vector<uint32_t> ids, std::string filePath, uint32_t enableId, IParamManager* manager,
                       IActionsController* controller);

    std::vector<uint32_t> mParamIds;
    std::string mFilePath;
    uint32_t mEnableId;
    IParamManager* mManager;
    IActionsController* mController;
    PresetListenerRegistration mPresetRegistration; ///< last: unregisters first
};

} // namespace Corvell::WrapperLib
