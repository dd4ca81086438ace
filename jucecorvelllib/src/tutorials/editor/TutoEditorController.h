#pragma once

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/editor/StepController.h"
#include "jucecorvelllib/src/tutorials/editor/TutoFileCommands.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class TutorialAction;
class TutoZoneSelection;

namespace DeclarativeUI
{
class UIBuilder;
}

namespace TutoEditor
{

/** The views of the tutorial editor: refreshed after every change of the model. */
class TutoCompObserver
{
public:
    virtual ~TutoCompObserver() = default;
    virtual void Refresh() = 0;
};

/** A component the current step switches, shown in one of the step editor's six rows. */
struct SwitchRowEntry
{
    std::string name;
    std::int32_t slot = kTutoSwitchOn;
    DeclarativeUI::SmartComponent* component = nullptr;
};

/** The model of the tutorial editor: the tutorial file being edited as a document and its
    steps, the current step, the components picked in the running editor, spell checking and
    the file commands. While the editor window is open it is the builder's component observer
    and hears every click and destruction of the editor's components. GUI thread only. */
class TutoEditorController : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::SmartComponent
{
public:
    static constexpr std::uint8_t kNotInCatalogue = 255;
    static constexpr std::int32_t kSwitchRowCount = 6;

    enum EditMode : std::int32_t
    {
        kEditNone = 0,
        kEditComponents = 1,
        kEditZones = 2,
        kEditRow = 3
    };

    TutoEditorController(IPresetManager* presetManager, TutorialAction* tutoAction, TutoZoneSelection* zoneSelection,
                         DeclarativeUI::UIBuilder* builder, bool debugMode);
    ~TutoEditorController() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    /** Takes the view's root and layout components from the builder. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;

    /** Loads the catalogue's tutorial of that name (the first one for an unknown name). */
    bool LoadTutoFromName(const std::string& name);
    /** Replaces the model with the tutorial at `path`; false, with nothing changed but the path
        when no file is there, and nothing at all when the file holds no tutorial. A file that
        does not parse throws, changing nothing. */
    bool LoadTutoFromPath(const std::string& path);
    /** False when no file exists at the path being edited or no tutorial is loaded. */
    bool SaveTuto();
    void AddStep();
    void SelectStep(std::int32_t stepNumber);
    void RemoveStep(std::int32_t stepNumber);
    void RefreshFromCurrentStep();

    void ApplyEditMode();
    void SetComponentSwitch(const std::string& name, std::int32_t slot);
    DeclarativeUI::SmartComponent* GetSelectedComponent(std::int32_t row) const;
    void CheckSpelling(const juce::String& text);

    // File commands. They report file-system failures in their result instead of throwing:
    // they run from button callbacks.
    /** False, with nothing changed, when the name is taken or would leave the tutorial folder. */
    FileCommandResult CreateTuto(const std::string& name, bool duplicate);
    FileCommandResult DeleteTuto();
    FileCommandResult BackupTutorials();
    FileCommandResult ExportTutorials(const std::string& destination, bool all);
    /** Writes the current state into a preset file, moves it into the step-preset folder as
        "<tutorial>_Step<position>" and makes it the current step's preset. */
    FileCommandResult SaveStateAsPreloadedPreset();

    void AssignZoneParents();
    void RewriteZoneElements(std::string& text, std::size_t start) const;

    /** The tutorial folder of the tutorial action; empty without one. */
    std::string GetTutorialFolder() const;
    bool HasCurrentStep() const { return mCurrentStep != mSteps.end(); }
    void NotifyObservers();

    IPresetManager* mPresetManager;
    std::unique_ptr<xml_tools::Document> mDocument;
    std::unique_ptr<std::string> mDocumentText = std::make_unique<std::string>();
    xml_tools::Element* mRootNode = nullptr;
    TutorialAction* mTutoAction;
    TutoZoneSelection* mZoneSelection;
    std::list<StepController> mSteps;
    std::vector<DeclarativeUI::SmartComponent*> mHighlightedComponents;
    std::map<std::int32_t, std::unique_ptr<SwitchRowEntry>> mSwitchRows;
    std::list<StepController>::iterator mCurrentStep;
    std::string mTutoPath;
    std::uint8_t mCurrentTutoId = 0;
    juce::String mEmptyStepText;
    std::vector<std::string> mSpellWarnings;
    std::string mStepPresetsRelativeFolder;
    std::string mStepPresetsFolder;
    bool mIsLoaded = false;
    std::unique_ptr<Hunspell> mSpellChecker;
    std::vector<TutoCompObserver*> mObservers;
    DeclarativeUI::UIBuilder* mComponentRegistry;
    std::int32_t mEditMode = kEditNone;
    std::int32_t mSelectedRow = 0;
    DeclarativeUI::SmartComponent* mRootComponent = nullptr;
    DeclarativeUI::SmartComponent* mToolbarContainer = nullptr;
    DeclarativeUI::SmartComponent* mMainViewport = nullptr;
    DeclarativeUI::SmartComponent* mToolbarBottom = nullptr;
    bool mDebugMode;

private:
    void ShowZonesOf(const StepController& step);
    void StoreZonesInto(StepController& step);
    void SetHighlight(DeclarativeUI::SmartComponent* component, bool highlighted);
    void ClearModel();
    /** A step number no step uses: removals leave gaps, and numbers name steps. */
    std::int32_t NextStepNumber() const;
};

} // namespace TutoEditor
} // namespace Corvell::JuceCorvellLib
