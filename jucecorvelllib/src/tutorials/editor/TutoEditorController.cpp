/*
 * Keeps one tutorial file as an XML document plus a list of steps, and turns clicks in the running
 * GUI into changes of the current step. A load replaces document, text and steps together; the
 * current step is an iterator into that list, and the highlighted components, switch rows and zone
 * picker mirror it. Clicks update both the mirror and the step's names, while zones return from
 * the picker in SelectStep and AssignZoneParents. SaveTuto brings the steps into the document
 * before writing it, and views learn of changes through NotifyObservers.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoEditorController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Utils/SpellChecker.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/tutorials/editor/TutoZonePlacement.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

namespace fs = std::filesystem;
using DeclarativeUI::SmartComponent;

// An empty path counts as missing, and the error-code overload turns a failed lookup into false
// instead of an exception.
bool Exists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

template <typename Container>
void EraseFirst(Container& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

// No step is current at the start: mCurrentStep is the end of mSteps, which the class declares
// before it, so the list exists when end() is taken.
TutoEditorController::TutoEditorController(IPresetManager* presetManager, TutorialAction* tutoAction,
                                           TutoZoneSelection* zoneSelection, DeclarativeUI::UIBuilder* builder,
                                           bool debugMode)
    : ISmartComponentListener("Tuto Editor Listener"), SmartComponent("Tuto Editor"), mPresetManager(presetManager),
      mDocument(std::make_unique<xml_tools::Document>()), mTutoAction(tutoAction), mZoneSelection(zoneSelection),
      mCurrentStep(mSteps.end()), mComponentRegistry(builder), mDebugMode(debugMode)
{
    mSpellChecker = Utils::OpenSpellChecker();
    // Inside the instrument's own preset folder, named as the preset files name it. The steps
    // store it relative to the presets root: a leading "/" would make it a path of its own.
    mStepPresetsRelativeFolder = GetInstrumentFolderName(kProductInstrumentKey) + "/Tutorials";
    mStepPresetsFolder = WithoutTrailingSlash(GetPresetsRootFolder()) + "/" + mStepPresetsRelativeFolder;
}

// Highlights go off while the two containers still name the components; cleared first, they would
// leave components lit. The destructor is defined here because the header only forward-declares
// Hunspell, which the unique_ptr must see complete to delete.
TutoEditorController::~TutoEditorController()
{
    for (SmartComponent* component : mHighlightedComponents)
        SetHighlight(component, false);
    for (auto& [row, entry] : mSwitchRows)
        SetHighlight(entry->component, false);
    mHighlightedComponents.clear();
    mSwitchRows.clear();
    mSpellChecker.reset();
    if (mZoneSelection != nullptr)
        mZoneSelection->setVisible(false);
}

// These four are the candidates AssignZoneParents offers as zone parents. Until this has run the
// root is null and AssignZoneParents returns without doing anything.
void TutoEditorController::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    mRootComponent = mComponentRegistry != nullptr ? mComponentRegistry->GetRootComponent() : nullptr;
    mToolbarContainer = shared.FindComponent("Toolbar_Container");
    mMainViewport = shared.FindComponent("Main Viewport");
    mToolbarBottom = shared.FindComponent("Toolbar_bottom_BG");
}

std::string TutoEditorController::GetTutorialFolder() const
{
    return mTutoAction != nullptr ? mTutoAction->mTutoFolder : std::string();
}

// Null entries are skipped. The loop runs over mObservers itself, so a Refresh must not add or
// remove observers.
void TutoEditorController::NotifyObservers()
{
    for (TutoCompObserver* observer : mObservers)
        if (observer != nullptr)
            observer->Refresh();
}

void TutoEditorController::ShowZonesOf(const StepController& step)
{
    if (mZoneSelection == nullptr)
        return;
    mZoneSelection->zones = step.mZones;
    mZoneSelection->RenderZones();
    mZoneSelection->repaint();
}

void TutoEditorController::StoreZonesInto(StepController& step)
{
    if (mZoneSelection != nullptr)
        step.mZones = mZoneSelection->zones;
}

void TutoEditorController::SetHighlight(SmartComponent* component, bool highlighted)
{
    if (component == nullptr)
        return;
    component->mHighlighted = highlighted;
    component->repaint();
}

// The id is narrowed to 0..255 and checked against the catalogue: id 255 among 12 tutorials is out
// of range and opens the first one. An empty catalogue gives false.
bool TutoEditorController::LoadTutoFromName(const std::string& name)
{
    if (mTutoAction == nullptr)
    {
        CLog::Log("gui", kLogError, "[LoadTutoFromName] mTutoAction is null");
        return false;
    }
    // The load names the tutorial from its path: a failed one keeps the open tutorial's number.
    const auto id = static_cast<std::uint8_t>(mTutoAction->GetTutoIdFromName(name));
    const std::vector<Tutorial>& tutorials = mTutoAction->mTutorials;
    if (id < tutorials.size())
        return LoadTutoFromPath(tutorials[id].path);
    if (!tutorials.empty())
        return LoadTutoFromPath(tutorials.front().path);
    return false;
}

// Steps go first because they hold elements of the document, and the document goes before the text
// it points into. The path, the catalogue id, the highlights and the switch rows are left for the
// caller to deal with.
void TutoEditorController::ClearModel()
{
    mSteps.clear();
    mCurrentStep = mSteps.end();
    mDocument = std::make_unique<xml_tools::Document>();
    mDocumentText = std::make_unique<std::string>();
    mRootNode = nullptr;
    mIsLoaded = false;
}

bool TutoEditorController::LoadTutoFromPath(const std::string& path)
{
    // Read aside first: a file that is gone, does not parse (it throws) or holds no rootnode
    // leaves the open tutorial, its path and its edits as they were, so they can still be
    // saved or deleted. The text is held through a pointer because the document points into it.
    if (!Exists(path))
    {
        CLog::Log("gui", kLogError, "[LoadTutoFromPath] No tutorial file at " + path);
        return false;
    }
    auto document = std::make_unique<xml_tools::Document>();
    auto text = std::make_unique<std::string>();
    xml_tools::Element* root = xml_tools::LoadRootNode(path, *document, *text);
    if (root == nullptr)
    {
        CLog::Log("gui", kLogError, "[LoadTutoFromPath] No tutorial in " + path);
        return false;
    }
    // From here on the old tutorial is gone. Moving the pointers changes only who owns the heap
    // objects, so root stays valid inside the document.
    ClearModel();
    mDocument = std::move(document);
    mDocumentText = std::move(text);
    mRootNode = root;
    mTutoPath = path;
    mCurrentTutoId = kNotInCatalogue;
    if (mTutoAction != nullptr)
    {
        const std::vector<Tutorial>& tutorials = mTutoAction->mTutorials;
        // Index 255 is reserved for a file outside the catalogue, so the search stops at 254; such
        // a file still loads and can be edited.
        for (std::size_t i = 0; i < tutorials.size() && i < kNotInCatalogue; ++i)
            if (tutorials[i].path == path)
            {
                mCurrentTutoId = static_cast<std::uint8_t>(i);
                break;
            }
    }
    std::int32_t number = 0;
    for (xml_tools::Element* screen = mRootNode->first_node(); screen != nullptr; screen = screen->next_sibling())
    {
        // Skips comments, text and other elements. The name is compared by its length because
        // rapidxml does not promise a terminating zero.
        if (screen->type() != rapidxml::node_element || std::string_view(screen->name(), screen->name_size()) != "screen")
            continue;
        try
        {
            mSteps.emplace_back(number, screen, mZoneSelection);
        }
        catch (const std::exception& error)
        {
            CLog::Log("gui", kLogError, "[LoadTutoFromPath] Failed to load tutorial" + path + " : " + error.what());
        }
        // Counted for a screen that failed to load as well: when the second of three throws, the
        // steps are numbered 0 and 2.
        ++number;
    }
    mIsLoaded = true;
    mCurrentStep = mSteps.begin();
    if (HasCurrentStep())
        ShowZonesOf(*mCurrentStep);
    RefreshFromCurrentStep();
    NotifyObservers();
    return true;
}

bool TutoEditorController::SaveTuto()
{
    // A save overwrites and does not create: after DeleteTuto, which empties the path, or when the
    // file has vanished from disk, it returns false.
    if (!Exists(mTutoPath))
        return false;
    // Without a loaded tutorial the document is empty: it is never written over a file.
    if (!mIsLoaded || mRootNode == nullptr)
    {
        CLog::Log("gui", kLogError, "Tutorials - no tutorial loaded, nothing written to " + mTutoPath);
        return false;
    }
    // Also copies the picker's zones into the current step, so it has to come before the steps
    // write themselves into the document.
    AssignZoneParents();
    for (StepController& step : mSteps)
        step.WriteComponentsAndListeners(*mDocument);
    if (!xml_tools::SaveDocument(mTutoPath, mDocument.get()))
    {
        CLog::Log("gui", kLogError, "Tutorials - cannot write " + mTutoPath);
        return false;
    }
    return true;
}

// Starts at the step count and climbs past numbers in use: steps 0 and 2 give 2, which is taken,
// then 3. It ends because a list of n steps can block at most n numbers.
std::int32_t TutoEditorController::NextStepNumber() const
{
    auto number = static_cast<std::int32_t>(mSteps.size());
    while (std::any_of(mSteps.begin(), mSteps.end(), [number](const StepController& step) { return step.mStepNumber == number; }))
        ++number;
    return number;
}

// The new step follows the current one, or goes last when there is none, in both the list and the
// XML. The two orders have to agree because a load reads the steps back in XML order.
void TutoEditorController::AddStep()
{
    if (!mIsLoaded || mRootNode == nullptr)
        return;
    const auto position = HasCurrentStep() ? std::next(mCurrentStep) : mSteps.end();
    mCurrentStep = mSteps.emplace(position, NextStepNumber(), *mDocument, mZoneSelection);
    const auto following = std::next(mCurrentStep);
    // insert_node places the new element before the following step's. That works only for a child
    // of the root, hence the parent test; otherwise the element goes to the end.
    if (following != mSteps.end() && following->mElement != nullptr && following->mElement->parent() == mRootNode)
        mRootNode->insert_node(following->mElement, mCurrentStep->mElement);
    else
        mRootNode->append_node(mCurrentStep->mElement);
    ShowZonesOf(*mCurrentStep);
    NotifyObservers();
    RefreshFromCurrentStep();
}

void TutoEditorController::SelectStep(std::int32_t stepNumber)
{
    const auto found = std::find_if(mSteps.begin(), mSteps.end(),
                                    [stepNumber](const StepController& step) { return step.mStepNumber == stepNumber; });
    if (found == mSteps.end())
        return;
    // Keeps the zones of the step being left before ShowZonesOf overwrites the picker with those
    // of the new one.
    if (HasCurrentStep())
        StoreZonesInto(*mCurrentStep);
    mCurrentStep = found;
    ShowZonesOf(*mCurrentStep);
    RefreshFromCurrentStep();
    NotifyObservers();
}

void TutoEditorController::RemoveStep(std::int32_t stepNumber)
{
    const auto found = std::find_if(mSteps.begin(), mSteps.end(),
                                    [stepNumber](const StepController& step) { return step.mStepNumber == stepNumber; });
    if (found == mSteps.end())
        return;
    if (mRootNode != nullptr && found->mElement != nullptr && found->mElement->parent() == mRootNode)
        mRootNode->remove_node(found->mElement);
    // Moved before the erase, which would invalidate the iterator. The previous step takes over;
    // for the first it is the next one, which is end() when the only step goes.
    if (found == mCurrentStep)
        mCurrentStep = found == mSteps.begin() ? std::next(found) : std::prev(found);
    mSteps.erase(found);
    NotifyObservers();
    RefreshFromCurrentStep();
    if (HasCurrentStep())
        ShowZonesOf(*mCurrentStep);
}

// Turns the step's names into component pointers for the highlights and the rows. A name the
// registry does not find is left out here but stays in the step. The highlights themselves are set
// by ApplyEditMode.
void TutoEditorController::RefreshFromCurrentStep()
{
    mHighlightedComponents.clear();
    if (HasCurrentStep() && mComponentRegistry != nullptr)
    {
        const auto addFound = [this](const std::string& name) {
            SmartComponent* component = mComponentRegistry->FindComponent(name);
            if (component != nullptr &&
                std::find(mHighlightedComponents.begin(), mHighlightedComponents.end(), component) == mHighlightedComponents.end())
                mHighlightedComponents.push_back(component);
        };
        for (const std::string& name : mCurrentStep->mComponents)
            addFound(name);
        for (const std::string& name : mCurrentStep->mListeners)
            addFound(name);
    }
    mSwitchRows.clear();
    if (HasCurrentStep() && mComponentRegistry != nullptr)
    {
        std::int32_t row = 0;
        for (const auto& [name, slot] : mCurrentStep->mSwitchSlots)
        {
            if (row >= kSwitchRowCount)
                break;
            // A row number is used up only by a component that is found: with A, B and C where B
            // is missing, A gets row 0 and C row 1. Slots beyond the sixth row stay in the step
            // unshown.
            if (SmartComponent* component = mComponentRegistry->FindComponent(name))
                mSwitchRows[row++] = std::make_unique<SwitchRowEntry>(SwitchRowEntry { name, slot, component });
        }
    }
}

// Brings highlights and picker into line with mEditMode; a mode outside the enum changes nothing.
// The picker shows only in kEditZones, and of the rows only the selected one lights, in kEditRow.
void TutoEditorController::ApplyEditMode()
{
    if (mEditMode < kEditNone || mEditMode > kEditRow)
        return;
    for (SmartComponent* component : mHighlightedComponents)
        SetHighlight(component, mEditMode == kEditComponents);
    for (auto& [row, entry] : mSwitchRows)
        SetHighlight(entry->component, mEditMode == kEditRow && row == mSelectedRow);
    if (mZoneSelection != nullptr)
        mZoneSelection->setVisible(mEditMode == kEditZones);
}

// In kEditComponents a click toggles the component's membership in the step; in kEditRow a button
// is put into or taken out of the selected row. In other modes the step is unchanged, yet the
// views are still refreshed.
void TutoEditorController::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (!mIsLoaded || component == nullptr)
        return;
    const std::string name = component->getName().toStdString();
    if (mEditMode == kEditComponents)
    {
        const auto found = std::find(mHighlightedComponents.begin(), mHighlightedComponents.end(), component);
        if (found != mHighlightedComponents.end())
        {
            SetHighlight(component, false);
            if (HasCurrentStep())
            {
                EraseFirst(mCurrentStep->mComponents, name);
                EraseFirst(mCurrentStep->mListeners, name);
            }
            mHighlightedComponents.erase(found);
        }
        else
        {
            SetHighlight(component, true);
            if (HasCurrentStep() &&
                std::find(mCurrentStep->mComponents.begin(), mCurrentStep->mComponents.end(), name) == mCurrentStep->mComponents.end() &&
                std::find(mCurrentStep->mListeners.begin(), mCurrentStep->mListeners.end(), name) == mCurrentStep->mListeners.end())
                mCurrentStep->mComponents.push_back(name);
            mHighlightedComponents.push_back(component);
        }
    }
    else if (mEditMode == kEditRow && dynamic_cast<ButtonBase*>(component) != nullptr)
    {
        const auto row = mSwitchRows.find(mSelectedRow);
        bool emptied = false;
        if (row != mSwitchRows.end() && row->second->component != nullptr)
        {
            SetHighlight(row->second->component, false);
            // A second click on the row's own component empties the row; the flag then keeps the
            // code below from filling it again at once.
            if (row->second->component == component)
            {
                if (HasCurrentStep())
                    mCurrentStep->mSwitchSlots.erase(row->second->name);
                mSwitchRows.erase(row);
                emptied = true;
            }
        }
        // A click puts a component into one row at most. Clicking one that another row holds
        // changes nothing, and ApplyEditMode lights the selected row again.
        const bool inSomeRow = std::any_of(mSwitchRows.begin(), mSwitchRows.end(),
                                           [component](const auto& entry) { return entry.second->component == component; });
        if (!emptied && !inSomeRow)
        {
            // Indexing creates a null entry for an empty row. For a filled one the old slot is
            // erased first: with A in row 2, clicking B drops A from the step and stores B as
            // kTutoSwitchOn.
            auto& entry = mSwitchRows[mSelectedRow];
            if (entry != nullptr && HasCurrentStep())
                mCurrentStep->mSwitchSlots.erase(entry->name);
            entry = std::make_unique<SwitchRowEntry>(SwitchRowEntry { name, kTutoSwitchOn, component });
            SetComponentSwitch(name, kTutoSwitchOn);
        }
    }
    ApplyEditMode();
    NotifyObservers();
}

void TutoEditorController::SetComponentSwitch(const std::string& name, std::int32_t slot)
{
    for (auto& [row, entry] : mSwitchRows)
        if (entry->name == name)
            entry->slot = slot;
    if (mIsLoaded && HasCurrentStep())
        mCurrentStep->mSwitchSlots[name] = slot;
}

SmartComponent* TutoEditorController::GetSelectedComponent(std::int32_t row) const
{
    const auto found = mSwitchRows.find(row);
    return found != mSwitchRows.end() ? found->second->component : nullptr;
}

// Compares the pointer and calls nothing on the component. The names stay in the step, so a
// component that vanishes from the GUI is still part of the tutorial.
void TutoEditorController::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == mZoneSelection)
    {
        mZoneSelection = nullptr;
        // The steps read the view scale from the picker: they must not reach a deleted one.
        for (StepController& step : mSteps)
            step.mZonePicker = nullptr;
    }
    for (auto it = mSwitchRows.begin(); it != mSwitchRows.end();)
        it = it->second->component == component ? mSwitchRows.erase(it) : std::next(it);
    mHighlightedComponents.erase(std::remove(mHighlightedComponents.begin(), mHighlightedComponents.end(), component),
                                 mHighlightedComponents.end());
    for (SmartComponent** layout : { &mRootComponent, &mToolbarContainer, &mMainViewport, &mToolbarBottom })
        if (*layout == component)
            *layout = nullptr;
}

// Adds a line such as "helo -> hello help " to mSpellWarnings for each unknown word; earlier
// warnings are kept, so clearing them is up to the caller.
void TutoEditorController::CheckSpelling(const juce::String& text)
{
    if (mSpellChecker == nullptr)
        return;
    std::istringstream words(text.toStdString());
    constexpr std::string_view kTrailing = "?,;:!+&-;.";
    for (std::string word; words >> word;)
    {
        // Extraction never yields an empty word, so back() is valid. One closing mark is dropped:
        // "Click," is looked up as "Click".
        if (kTrailing.find(word.back()) != std::string_view::npos)
            word.pop_back();
        if (mSpellChecker->spell(word))
            continue;
        std::string warning = word + " -> ";
        for (const std::string& suggestion : mSpellChecker->suggest(word))
            warning += suggestion + " ";
        mSpellWarnings.push_back(std::move(warning));
    }
}

FileCommandResult TutoEditorController::CreateTuto(const std::string& name, bool duplicate)
{
    const std::string folder = GetTutorialFolder();
    if (!Exists(folder))
        return FileCommandResult::Failure("Tutorials - no tutorial folder " + folder);
    const std::string path = TutorialFilePathFor(folder, name);
    if (path.empty())
        return FileCommandResult::Failure("Tutorials - not a tutorial name: " + name);
    if (Exists(path))
        return FileCommandResult::Failure("Tutorials - a tutorial named " + name + " exists");
    {
        std::ofstream file(path);
        if (!file.is_open())
        {
            // A read-only folder: the editor keeps the tutorial it holds.
            std::string text = "Tutorials - cannot write " + path;
            CLog::Log("gui", kLogError, text);
            return FileCommandResult::Failure(std::move(text));
        }
        if (duplicate && mIsLoaded)
        {
            // Saved first so the copy holds the edits made since the last save.
            SaveTuto();
            std::ifstream current(mTutoPath);
            file << current.rdbuf();
        }
        else
            file << kEmptyTutorialTemplate;
        // Buffered data may reach the file only at close(), so the stream is tested after it. A
        // copy that moved no character also sets the fail bit and ends there.
        file.close();
        if (!file)
        {
            // A full disk: no half-written tutorial is left behind.
            std::error_code error;
            fs::remove(path, error);
            std::string text = "Tutorials - cannot write " + path;
            CLog::Log("gui", kLogError, text);
            return FileCommandResult::Failure(std::move(text));
        }
    }
    // The open tutorial is saved before the load replaces it, and the catalogue is reloaded before
    // the load so that the new path can be found there and gets its id.
    SaveTuto();
    if (mTutoAction != nullptr && mComponentRegistry != nullptr)
        mTutoAction->ReloadTutorials(mComponentRegistry->GetShared());
    if (!LoadTutoFromPath(path))
        return FileCommandResult::Failure("Tutorials - cannot load " + path);
    return {};
}

// Removing a file already gone is no error for std::filesystem, so the model is emptied then too.
// With a real error nothing is cleared.
FileCommandResult TutoEditorController::DeleteTuto()
{
    std::error_code error;
    if (!mTutoPath.empty())
        fs::remove(mTutoPath, error);
    if (error)
    {
        std::string text = "Tutorials - cannot remove " + mTutoPath + ": " + error.message();
        CLog::Log("gui", kLogError, text);
        return FileCommandResult::Failure(std::move(text));
    }
    mHighlightedComponents.clear();
    mSwitchRows.clear();
    ClearModel();
    mTutoPath.clear();
    mCurrentTutoId = 0;
    NotifyObservers();
    return {};
}

FileCommandResult TutoEditorController::BackupTutorials()
{
    return TutoEditor::BackupTutorials(GetTutorialFolder(), GetDateString());
}

FileCommandResult TutoEditorController::ExportTutorials(const std::string& destination, bool all)
{
    SaveTuto();
    if (mTutoAction == nullptr)
        return {};
    if (all)
    {
        std::vector<TutorialFileEntry> entries;
        for (const Tutorial& tutorial : mTutoAction->mTutorials)
            entries.push_back({ tutorial.name, tutorial.path });
        return ExportAllTutorials(entries, mStepPresetsFolder, destination, GetDateString());
    }
    const std::vector<std::string> names = mTutoAction->GetTutorialNames();
    // An id past the catalogue, such as kNotInCatalogue among 12 names, exports nothing and
    // returns the default result, which counts as success.
    if (mCurrentTutoId >= names.size())
        return {};
    return ExportTutorial(mTutoPath, destination, names[mCurrentTutoId]);
}

FileCommandResult TutoEditorController::SaveStateAsPreloadedPreset()
{
    if (!HasCurrentStep() || mPresetManager == nullptr || mDocument == nullptr)
        return {};
    std::string written;
    mPresetManager->WriteTemporaryPresetFile(written);
    // The position counts from 1 in list order and is not the step number: the third step of the
    // list gives 3 whatever its number.
    const std::size_t position = static_cast<std::size_t>(std::distance(mSteps.begin(), mCurrentStep)) + 1;
    const std::string presetName = StepPresetName(mTutoPath, position);
    FileCommandResult result = StoreStepPreset(written, mStepPresetsFolder, presetName);
    if (!result.ok)
    {
        CLog::Log("gui", kLogError, "[SaveStateAsPreloadedPreset] " + result.error);
        return result;
    }
    // Done only after the file is in place, so a failed move leaves the step's earlier preset.
    mCurrentStep->SetPreset(mStepPresetsRelativeFolder + "/" + presetName, *mDocument);
    return result;
}

void TutoEditorController::AssignZoneParents()
{
    if (mZoneSelection == nullptr || mRootComponent == nullptr)
        return;
    TutoEditor::AssignZoneParents(mZoneSelection->zones, { mRootComponent, mToolbarContainer, mMainViewport, mToolbarBottom });
    if (HasCurrentStep())
        mCurrentStep->mZones = mZoneSelection->zones;
}

// Changes the text in place, using the zones now in the picker, so the matching step must be
// current; without a picker the text is untouched.
void TutoEditorController::RewriteZoneElements(std::string& text, std::size_t start) const
{
    if (mZoneSelection != nullptr)
        TutoEditor::RewriteZoneElements(text, start, mZoneSelection->zones);
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
