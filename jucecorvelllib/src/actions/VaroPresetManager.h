#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;
class IUndoSystem;

/** A GUI action that keeps the values of a set of parameters in a small XML file of its own
    (a varo preset), apart from the product's presets.
    @code
    <varo_preset_manager title="Kit" load="KitPath" preset-loading="KitLoading" undo-redo-transaction="1">
      <param key="gain" name="KitGain"/>
      <condition param="KitMode" value="Drums">
        <param key="pattern" name="KitPattern"/>
      </condition>
    </varo_preset_manager>
    @endcode
    A file is loaded when the "load" data parameter changes, through the slots "LoadPreset"
    (absolute path) and "LoadPresetFromSampleFolder" (below the sample folder), and saved
    through "SavePreset". Entries inside "condition" nodes are saved only while the discrete
    parameter shows one of the listed values. With "undo-redo-transaction" a load is one
    undoable change named "Load " + file name.
    Loads from the sample folder and saves stay inside their allowed folders; failures show on
    the view's "MessagePopup". Message thread only. */
class VaroPresetManager : public DeclarativeUI::IViewControlled,
                          public DeclarativeUI::ISmartComponentListener,
                          public DeclarativeUI::Slots
{
public:
    /** The outcome of a load or a save. */
    enum Status : std::int32_t
    {
        kOk = 0,
        kCannotOpen = 2,
        kCorrupted = 3,
        kCannotCreate = 4,
        kCannotWrite = 5
    };

    /** Entries are saved only while every condition holds. */
    struct SaveCondition
    {
        std::int32_t mParamId = -1;
        /** Value names of the discrete parameter; at least one. */
        std::vector<std::string> mValues;
    };

    struct VaroPresetParam
    {
        std::string mKey;
        std::int32_t mParamId = -1;
        /** Of every enclosing "condition", outermost first. */
        std::vector<SaveCondition> mConditions;
    };

    /** What the XML node declares. */
    struct Declaration
    {
        std::int32_t mLoadParamId = -1;
        std::int32_t mPresetLoadingParamId = -1;
        std::vector<VaroPresetParam> mEntries;
    };

    /** The creator of "varo_preset_manager"; every fault of the node is a CException.
        `baseFolder` is the view's sample folder (empty when it has none). */
    static std::unique_ptr<VaroPresetManager> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared,
                                                     const std::string& baseFolder = {});
    /** Reads the children of the node. */
    static Declaration CreateImpl(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared);

    VaroPresetManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                      Declaration declaration, DeclarativeUI::SmartComponent* root);
    ~VaroPresetManager() override;

    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Loads the file at `path` (below the base folder when `relative`). */
    void Load(const std::string& path, bool relative);
    /** Reads the file and applies it; a status. */
    std::int32_t LoadInternal(const std::string& fullPath);
    /** Writes the entries whose conditions hold; a status. */
    std::int32_t SaveInternal(const std::string& path);
    /** Applies one value text to the entry of `key`; a status (an unknown key is fine). */
    std::int32_t ReadAndNotifyValue(const std::string& key, const std::string& value);
    /** The value text stored for the entry. */
    std::string ValueToString(const VaroPresetParam& entry) const;
    bool CheckSaveConditions(const VaroPresetParam& entry) const;
    /** Shows the message of `status` with `path` on the view's message popup. */
    void ShowError(std::int32_t status, const std::string& path);
    /** The popup message of a status; empty for success and unknown codes. */
    static std::string ErrorMessage(std::int32_t status, const std::string& path);

    void SetBaseFolder(const std::string& folder) { mBaseFolder = folder; }
    /** Saves may also go below `folder` (besides the base folder and the data root). */
    void AddAllowedSaveFolder(const std::filesystem::path& folder) { mAllowedSaveFolders.push_back(folder); }
    void SetDontReload(bool value) noexcept { mDontReload = value; }
    void SetUndoRedoTransaction(bool value) noexcept { mUndoRedoTransaction = value; }
    void SetReversedUndo(bool value) noexcept { mReversedUndo = value; }

    const std::vector<VaroPresetParam>& GetEntries() const noexcept { return mEntries; }
    const std::string& GetCurrentFile() const noexcept { return mCurrentFile; }
    const std::string& GetBaseFolder() const noexcept { return mBaseFolder; }
    std::int32_t GetLoadParamId() const noexcept { return mLoadParamId; }
    std::int32_t GetPresetLoadingParamId() const noexcept { return mPresetLoadingParamId; }
    bool IsDontReload() const noexcept { return mDontReload; }
    bool IsUndoRedoTransaction() const noexcept { return mUndoRedoTransaction; }
    bool IsReversedUndo() const noexcept { return mReversedUndo; }

private:
    DeclarativeUI::IParameterController* FindController(std::int32_t paramId) const;
    void SetPresetLoading(float value);
    IUndoSystem* FindUndoSystem() const;
    /** Whether a save may write `path`. */
    bool IsAllowedSavePath(const std::string& path) const;

    std::int32_t mLoadParamId = -1;
    std::int32_t mPresetLoadingParamId = -1;
    std::vector<VaroPresetParam> mEntries;
    std::string mBaseFolder;
    std::string mCurrentFile;
    bool mDontReload = false;
    bool mUndoRedoTransaction = false;
    bool mReversedUndo = true;
    DeclarativeUI::SmartComponent* mRoot = nullptr;
    juce::Component::SafePointer<juce::Component> mMessagePopup;
    std::vector<std::filesystem::path> mAllowedSaveFolders;
    /** The undo history may outlive the manager: its changes check this first. */
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Corvell::JuceCorvellLib
