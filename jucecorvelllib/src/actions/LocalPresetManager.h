#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include "basictools/xml_tools/xml_tools.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

namespace DeclarativeUI
{
class UIBuilder;
}

/** A GUI action that saves and recalls the values of groups of parameters (targets) as small
    XML files, local presets, apart from the product's presets.
    @code
    <localpresetmanager title="EnvPresets" extension="env" path="env_presets" handler="EnvCombo">
      <controlled-block preset-name-param="EnvPresetName">
        <controlled name="EnvEditor"/>
        <controlled param="EnvDepth"/>
      </controlled-block>
    </localpresetmanager>
    @endcode
    Presets sit in two banks: "Factory" (shipped, read from the view's resources, never changed)
    and "User" (saved by the user, below the data root; with "path_shared" both banks sit in
    the shared data folder). Index i < F is factory preset i, F <= i < F + U user preset i - F.
    Failures leave a last-error code whose text GetLastErrorMessage gives. Signal
    "LocalPresetLoading"(int); slots "LoadPrevious", "LoadNext" and "LoadIdx"(int).
    Message thread only. */
class LocalPresetManager : public DeclarativeUI::IViewControlled,
                           public DeclarativeUI::ISmartComponentListener,
                           public DeclarativeUI::Slots,
                           public DeclarativeUI::Signals
{
public:
    /** A widget that shows this manager's presets. */
    class GuiHandler
    {
    public:
        virtual ~GuiHandler();
        /** The preset name of `target` changed: a load, a save, or its parameter. */
        virtual void OnPresetNameChanged(std::int32_t target, const std::string& name)
        {
            (void) target;
            (void) name;
        }

        /** Set by the manager's creator; cleared when either side goes. */
        LocalPresetManager* mManager = nullptr;
    };

    /** One element of a target: a bound view (all its parameters) or one parameter. */
    struct TargetEntry
    {
        DeclarativeUI::IViewControlled* mView = nullptr;
        /** The view's component, when it is one: a view that is gone is skipped. */
        juce::Component::SafePointer<juce::Component> mComponent;
        bool mIsComponent = false;
        std::int32_t mParamId = -1;
    };
    using Target = std::vector<TargetEntry>;

    enum ErrorCode : std::int32_t
    {
        kNoError = 0,
        kBadTarget = 1,
        kFileNotFound = 2,
        kCannotOpen = 3,
        kCorrupted = 4,
        kCannotRead = 5,
        kAlreadyExisting = 6,
        kCannotCreate = 7,
        kInvalidName = 8,
        kCannotWrite = 9,
        kFactoryProtected = 10
    };

    /** Where the writable banks go; tests point them at temporary folders. */
    struct Roots
    {
        /** The data root: user presets of views that do not use the shared folder. */
        std::string mDataRoot;
        /** The shared data folder ("path_shared"). */
        std::string mSharedFolder;
    };
    /** The roots of the running product: the data root and its "Shared" folder. */
    static Roots DefaultRoots();
    /** Replaces the roots every later creation takes (empty: DefaultRoots again). */
    static void SetRootsOverride(std::optional<Roots> roots);

    /** The creator of "localpresetmanager"; faults of the node are CExceptions. */
    static std::unique_ptr<LocalPresetManager> Create(DeclarativeUI::UIBuilder& builder, const std::string& name,
                                                      const XmlNode& node, IPresetManager* presetManager);

    LocalPresetManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::int32_t>& paramIds, IPresetManager* presetManager);
    ~LocalPresetManager() override;

    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Chooses the banks: shared, the shared folder / product name / path; otherwise the
        factory bank below `resourcesFolder` / path and the user bank below the data root / path.
        Creates the writable folders and refreshes the lists; false for an empty or escaping path. */
    bool SetPresetFolder(const std::string& resourcesFolder, const std::string& path, bool shared);
    void RefreshPresetLists();

    bool LoadPreset(std::int32_t index, std::int32_t target);
    bool SavePreset(const std::string& name, std::int32_t target, bool failIfExists);
    bool DeletePreset(std::int32_t index);
    std::string GetPresetNameFromIdx(std::int32_t index);
    std::string GetPresetPathFromIdx(std::int32_t index);
    std::string GetLastErrorMessage() const;
    static std::string ErrorMessage(std::int32_t code);
    /** Records `name` as the current preset of `target` (empty: none selected), in its
        preset-name parameter too, and tells the handlers. The target's values then are the
        named preset's: a change of one of them from elsewhere (an undo, a product preset, a
        drag) clears the name again. */
    void SetPresetName(std::int32_t target, const std::string& name);

    void AddHandler(GuiHandler& handler);
    void RemoveHandler(GuiHandler& handler);

    std::int32_t GetLastError() const noexcept { return mLastError; }
    std::int32_t GetNbFactoryPresets() const noexcept { return static_cast<std::int32_t>(mFactoryList.size()); }
    std::int32_t GetNbUserPresets() const noexcept { return static_cast<std::int32_t>(mUserList.size()); }
    const std::vector<std::string>& GetFactoryList() const noexcept { return mFactoryList; }
    const std::vector<std::string>& GetUserList() const noexcept { return mUserList; }
    std::int32_t GetCurrentTarget() const noexcept { return mCurrentTarget; }
    std::int32_t GetCurrentPresetIndex() const noexcept { return mCurrentPresetIndex; }
    const std::vector<std::string>& GetPresetNames() const noexcept { return mPresetNames; }
    const std::vector<Target>& GetTargets() const noexcept { return mTargets; }
    const std::filesystem::path& GetFactoryFolder() const noexcept { return mFactoryFolder; }
    const std::filesystem::path& GetUserFolder() const noexcept { return mUserFolder; }
    const std::string& GetExtension() const noexcept { return mOptions.mExtension; }
    bool IsLoading() const noexcept { return mLoading; }

    /** What Create reads besides the targets. */
    struct Options
    {
        std::string mExtension;
        std::string mHistoryDescription;
        bool mShowSubfolders = false;
        bool mSaveOnlyShownTargets = false;
        bool mSaveAllTargets = false;
        bool mReverseUndo = false;
        bool mVerboseSave = false;
        std::int32_t mPrioritaryParam = -1;
        std::string mPathPrefix;
    };
    void SetOptions(Options options) { mOptions = std::move(options); }
    const Options& GetOptions() const noexcept { return mOptions; }
    void SetTargets(std::vector<Target> targets, std::vector<std::int32_t> presetNameParamIds);

private:
    struct WorkingEntry
    {
        std::int32_t mParamId = -1;
        bool mShown = true;
    };

    bool InitParamIdsFromTarget(std::int32_t target);
    DeclarativeUI::IParameterController* FindController(std::int32_t paramId) const;
    /** The root element of the preset file; none (last error set) when it cannot be read. */
    const XmlNode* OpenPreset(const std::string& path, xml_tools::Document& document, std::string& text);
    bool IsPresetValid(const XmlNode* root, std::int32_t& count);
    bool IsFactory(const XmlNode* root) const;
    std::string ValueText(const DeclarativeUI::IParameterController& controller) const;
    bool LoadFailed();
    /** Every handler hears the stored name of `target`. */
    void TellHandlers(std::int32_t target);
    /** The values of `target`'s parameters now, but for data parameters. */
    std::vector<std::pair<std::int32_t, float>> TargetValues(std::int32_t target) const;
    /** Clears the name of every named target whose parameter `paramId` left its preset's value. */
    void ForgetNamesLeftBy(std::int32_t paramId);
    void SetError(std::int32_t code) noexcept { mLastError = code; }

    IPresetManager* mPresetManager = nullptr;
    std::vector<Target> mTargets;
    std::vector<std::int32_t> mPresetNameParamIds;
    std::vector<std::string> mPresetNames;
    /** Per target, its values when its name was recorded; empty while it has none. */
    std::vector<std::vector<std::pair<std::int32_t, float>>> mNamedValues;
    Options mOptions;
    std::filesystem::path mFactoryFolder;
    std::filesystem::path mUserFolder;
    bool mLoading = false;
    std::vector<WorkingEntry> mWorking;
    std::vector<std::string> mFactoryList;
    std::vector<std::string> mUserList;
    std::int32_t mLastError = kNoError;
    std::vector<GuiHandler*> mHandlers;
    std::int32_t mCurrentTarget = 0;
    std::int32_t mCurrentPresetIndex = 0;
    std::unique_ptr<boost::signals2::signal<void(int)>> mLocalPresetLoading =
        std::make_unique<boost::signals2::signal<void(int)>>();
};

} // namespace Corvell::JuceCorvellLib
