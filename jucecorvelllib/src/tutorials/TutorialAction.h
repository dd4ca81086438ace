#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/tutorials/TutorialCatalogue.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class MultipleStepComponentAnimator;
class TutoFocusComponent;
class TutoListComponent;
class TutoTextDisplay;
class ZoomableComponent;

namespace DeclarativeUI
{
class SShared;
class UIBuilder;
}

/** One category of the catalogue and its tutorials' names, in catalogue order. */
struct TutorialCategory
{
    std::string category;
    std::vector<std::string> names;
};

/** The guided tours of the editor: the catalogue read from the tutorial folder, and the
    running tutorial, whose steps load presets, set parameters and call slots, then show their
    texts and highlights in the tutorial window.
    @code
    <tuto_action title="Tuto" launch-first-time="1" param="PluginHostType" internal="1"/>
    @endcode
    The window's parts are found by name once the GUI is built: title + "_Focus", "_Main",
    "_TextDisplay", "_Title", and "Tuto_List" and "Tuto Text Viewport".
    GUI thread only. */
class TutorialAction : public DeclarativeUI::ISmartComponentListener,
                       public DeclarativeUI::IViewControlled,
                       public DeclarativeUI::Slots,
                       public DeclarativeUI::Signals
{
public:
    static constexpr std::string_view kPreSignalPrefix = "__Internal_PreAction";

    /** The factory of the action element: reads the tutorial folder below the resources. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);
    /** The same over an explicit folder (tests and tools). */
    static std::unique_ptr<TutorialAction> Create(const XmlNode& node, const std::string& name,
                                                  IPresetManager* presetManager, DeclarativeUI::UIBuilder& builder,
                                                  const std::string& tutorialFolder);

    TutorialAction(const std::string& name, const std::string& titleText, IPresetManager* presetManager,
                   const std::vector<std::int32_t>& parameterIds, const std::vector<Tutorial>& catalogue,
                   DeclarativeUI::SShared& shared, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::string& tutorialFolder, bool hasCategories);
    ~TutorialAction() override;

    static void ListTutorialFiles(const std::string& folder, std::vector<TutorialFileEntry>& files)
    {
        Corvell::JuceCorvellLib::ListTutorialFiles(folder, files);
    }
    static void GetTutosAndParams(std::vector<TutorialFileEntry>& files, std::vector<Tutorial>& tutorials,
                                  bool& hasCategories, std::vector<std::int32_t>& paramIndices,
                                  DeclarativeUI::SShared& shared)
    {
        Corvell::JuceCorvellLib::GetTutosAndParams(files, tutorials, hasCategories, paramIndices, shared);
    }

    void onAllGUILoaded() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    using IViewControlled::CreateSignal;
    /** Creates the pre-signal `name` on demand. */
    bool CreateSignal(const std::string& name) override;

    void LaunchTutoByName(const std::string& name);
    void RequestLaunch(std::int32_t id);
    /** Starts tutorial `id` at its first step; an id outside the catalogue is refused. */
    bool LoadTuto(std::int32_t id);
    bool CloseTuto();
    /** 1 moves forward, anything else back; leaving the steps closes the tutorial. */
    bool ChangeStep(int direction);
    /** False also when the step closed, restarted or moved its own tutorial: the rest of it is left. */
    bool ExecuteAction(const TutoStep* step);
    /** Calls one slot with the step's literal arguments through a typed pre-signal. */
    bool SendPreSignal(const TutoSignal* signal);
    void ReloadTutorials(DeclarativeUI::SShared& shared);

    std::int32_t GetTutoIdFromName(const std::string& name) const;
    std::vector<std::string> GetTutorialNames() const;
    std::vector<TutorialCategory> GetTutorialsByCategory() const;
    static std::string GetTutoDisplayName(const Tutorial& tutorial);

    /** The tutorial loaded last, resolved from its id: null when none, or after a reload took
        it away. */
    const Tutorial* GetCurrentTuto() const;
    const TutoStep* GetCurrentStep() const noexcept { return mCurrentStep; }
    std::uint64_t GetCurrentStepIndex() const noexcept { return mCurrentStepIndex; }

    std::vector<Tutorial> mTutorials;
    std::string mTitleText;
    std::string mName;
    std::int32_t mCurrentTutoId = -1;
    std::string mHostTutoName;
    std::string mTutoFolder;
    bool mHasCategories = false;

private:
    /** Connects the pre-signal of row I to the slot, emits it with the values and disconnects. */
    template <std::size_t I, typename... Args>
    bool FirePreSignal(const std::string& name, DeclarativeUI::Slots* target, const std::string& slot,
                       Args... values);
    void OpenWelcomePopup();
    /** Undoes what LoadTuto did before its preset failed. */
    void AbandonLoad();
    void SetAnimatorsNoAnimation(bool noAnimation);
    void SwitchPresetLibButtonOff();

    /** The tutorial loaded last, as an id: a reload replaces mTutorials, so no pointer is kept. */
    std::optional<std::size_t> mCurrentTutoIndex;
    std::vector<TutoStep> mSteps;
    const TutoStep* mCurrentStep = nullptr;
    std::uint64_t mCurrentStepIndex = 0;
    /** Moves on whenever mSteps is replaced or dropped or another step is taken: a step's own
        preset, parameter or slot may close, restart or move the tutorial, and its work must
        stop there. */
    std::uint64_t mRunGeneration = 0;
    DeclarativeUI::SShared* mShared;
    TutoFocusComponent* mFocus = nullptr;
    DeclarativeUI::SmartComponent* mMain = nullptr;
    TutoListComponent* mList = nullptr;
    TutoTextDisplay* mTextDisplay = nullptr;
    DeclarativeUI::SmartComponent* mTitle = nullptr;
    ZoomableComponent* mTextViewport = nullptr;
    std::vector<MultipleStepComponentAnimator*> mAnimators;
    IPresetManager* mPresetManager;

    boost::signals2::signal<void(int)> mTutoLaunched;
    boost::signals2::signal<void()> mTutoLaunchedVoid;
    boost::signals2::signal<void()> mTutoHelpLaunched;
    boost::signals2::signal<void()> mTutoClosedVoid;

    struct PreSignals;
    std::unique_ptr<PreSignals> mPreSignals;
};

/** The "tuto_action" row of the action factory. */
std::span<const DeclarativeUI::ActionTag> TutorialActionTags();

} // namespace Corvell::JuceCorvellLib
