/*
 * Keeps a sample browser's lists in step with the parameters that hold the sample paths.
 * UpdateViewFromModel turns a parameter's text into the loaded bank and sample, while the shown
 * bank is tracked apart, so the user can look through other banks without loading from them.
 * RefreshLists fills the lists from the shown bank and marks the sample when that bank is also the
 * loaded one. Choices made in the lists go the other way, through WriteSamplePath into the
 * parameter. UpdateAfterChildrenLoading must find the lists before InitAfterAllGUILoaded makes the
 * first update.
 */
#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowser.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"
#include "jucecorvelllib/src/Samples/SampleStore.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;

// A function-local static is built on the first call, so the provider exists however early
// SetSamplesRootProvider runs. The whole process shares it.
NewSampleBrowser::SamplesRootProvider& RootProvider()
{
    static NewSampleBrowser::SamplesRootProvider provider;
    return provider;
}

bool IsRow(const NewSampleBrowserList& list, std::int64_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.GetNbItems();
}
} // namespace

NewSampleBrowser::NewSampleBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& allParams, Settings browserSettings)
    : SmartComponent(name), IViewControlled(generator, allParams, this), settings(std::move(browserSettings))
{
    // GetActiveSampleParam uses the discrete value as an index into samplePathParams, so four
    // paths need a selector with exactly four values.
    if (settings.currentSampleParam != -1
        && GetParameterController(settings.currentSampleParam).GetNbDiscreteValues()
               != static_cast<std::int32_t>(settings.samplePathParams.size()))
        CORVELL_THROW("SampleBrowser : Invalid correspondance between current slot discrete values and nb of samples.");
    // Paths are read as data text and written with SetParamData, which a parameter of another kind
    // could not carry.
    for (const std::int32_t id : settings.samplePathParams)
        if (!DeclarativeUI::IsDataController(&GetParameterController(id)))
            CORVELL_THROW("SampleBrowser : Sample path param must be a data.");
    // Create leaves the root empty when it finds neither a samples manager nor a provider; such a
    // browser ends here.
    if (settings.samplesRoot.empty())
        CORVELL_THROW("SampleBrowser : sample root folder not defined.");
}

NewSampleBrowser::~NewSampleBrowser()
{
    EndSlotLifetime();
    // A button deleted earlier has been set to null by onSmartComponentDeleted, so the loop does
    // not touch a dead one.
    for (DeclarativeUI::SmartComponent* button : {closeButton, importFolderButton, importSampleButton})
        if (button != nullptr)
            button->RemoveListener(this);
}

void NewSampleBrowser::SetSamplesRootProvider(SamplesRootProvider provider)
{
    RootProvider() = std::move(provider);
}

std::unique_ptr<DeclarativeUI::SmartComponent> NewSampleBrowser::Create(const XmlNode& node, const std::string& name,
                                                                        DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    Settings settings;
    std::vector<std::int32_t> all = parameters.mIds;
    // A parameter given by single id goes into the list handed to the base class but gets no role,
    // since the loop below walks mIds, which is empty in this case.
    if (all.empty() && parameters.mId != -1)
        all.push_back(parameters.mId);
    // Roles come from the titles of the parameter list; an untitled parameter has no role.
    for (std::size_t i = 0; i < parameters.mIds.size() && i < parameters.mNames.size(); ++i)
    {
        const std::string& role = parameters.mNames[i];
        const std::int32_t id = parameters.mIds[i];
        // Tests for a prefix, so "sample-path" and "sample-path-2" both match, while
        // "cue-sample-path" does not and reaches its own branch.
        if (role.rfind("sample-path", 0) == 0)
            settings.samplePathParams.push_back(id);
        else if (role == "cue-sample-path")
            settings.cueParam = id;
        else if (role == "current-sample")
            settings.currentSampleParam = id;
    }
    // The order of ids, not the order in the node, ties a slot to its path: with ids 12, 10 and
    // 11, selector value 1 means parameter 11.
    std::sort(settings.samplePathParams.begin(), settings.samplePathParams.end());
    // The view's own samples manager first: two instances in one process keep their roots.
    if (ISamplesManager* manager = GetSampleWidgetsManager(shared))
        settings.samplesRoot = manager->GetUserFolder();
    else if (RootProvider())
        settings.samplesRoot = RootProvider()(shared);
    const std::string context = name;
    settings.defaultBank = shared.GetRequiredStringAttribute("default-bank", &node, nullptr, context);
    settings.defaultSample = shared.GetRequiredStringAttribute("default-sample", &node, nullptr, context);
    settings.defaultUserBank = shared.GetRequiredStringAttribute("default-user-bank", &node, nullptr, context);
    settings.bankSubfolder = shared.GetOptionalStringAttribute("bank-subfolder", &node, nullptr, "");
    // The browser is still built, with no generator. The active parameter is then -1, and a choice
    // made in the lists is logged and dropped by WriteSamplePath.
    if (all.empty())
        CLog::Log("sample", kLogError, name, ": the sample browser names no sample-path parameter");
    return std::make_unique<NewSampleBrowser>(name, all.empty() ? nullptr : shared.mParameterControllerGenerator, all,
                                              std::move(settings));
}

std::string NewSampleBrowser::GetSubfolderSuffix() const
{
    // With the subfolder "Samples" the bank roots become "Factory/Samples" and "User/Samples";
    // without one they are plain "Factory" and "User". Comparisons of shownBankRoot and
    // loadedBankRoot rely on this exact form.
    return settings.bankSubfolder.empty() ? std::string() : "/" + settings.bankSubfolder;
}

std::int32_t NewSampleBrowser::GetActiveSampleParam() const
{
    const auto& paths = settings.samplePathParams;
    if (paths.empty())
        return -1;
    // Without a selector the path with the lowest id is the active one. A selector value outside
    // the list falls back to it too, and -1 means that there is no path parameter.
    if (settings.currentSampleParam == -1)
        return paths.front();
    const std::int32_t k = GetParameterController(settings.currentSampleParam).GetDiscreteIndex();
    return k >= 0 && static_cast<std::size_t>(k) < paths.size() ? paths[static_cast<std::size_t>(k)] : paths.front();
}

SampleStore NewSampleBrowser::MakeStore() const
{
    // The store is made anew for each operation, so it takes the extensions the sample list has at
    // that moment.
    std::vector<std::string> extensions;
    if (sampleList != nullptr)
        extensions.assign(sampleList->GetExtensions().begin(), sampleList->GetExtensions().end());
    return SampleStore(Utf8ToPath(settings.samplesRoot), settings.bankSubfolder, extensions);
}

std::string NewSampleBrowser::ParamText(std::int32_t paramId) const
{
    return DeclarativeUI::DataText(&GetParameterController(paramId));
}

void NewSampleBrowser::EmitText(TextSignal* signal, const std::string& text) const
{
    // A signal stays null until CreateSignal has been asked for it by name, so emitting one that
    // was not created does nothing.
    if (signal != nullptr)
        (*signal)(text);
}

bool NewSampleBrowser::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "FileNameChanged", mFileNameChanged)
        || CreateOwnSignal(name, "SamplePathChanged", mSamplePathChanged)
        || CreateOwnSignal(name, "OpenFolderNavigator", mOpenFolderNavigator)
        || CreateOwnSignal(name, "OpenFileNavigator", mOpenFileNavigator)
        || CreateOwnSignal(name, "RemovedSample", mRemovedSample)
        || CreateOwnSignal(name, "RemovedFolder", mRemovedFolder)
        || CreateOwnSignal(name, "SwitchedToFactoryBankList", mSwitchedToFactoryBankList)
        || CreateOwnSignal(name, "SampleDoubleClicked", mSampleDoubleClicked) || SmartComponent::CreateSignal(name);
}

bool NewSampleBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    using S = const std::string&;
    const std::string me = getName().toStdString();
    const auto text = [&](std::function<void(S)> body) { RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, std::move(body))); };
    const auto none = [&](std::function<void()> body) { RegisterSlot<void()>(name, GuardSlot<>(name, me, std::move(body))); };
    if (name == "AddFolder")
        text([this](S path) { AddFolder(path, true); });
    else if (name == "AddSample")
        text([this](S path) { AddSample(path, true, true); });
    else if (name == "AddSamples")
        text([this](S list) { AddSamples(list); });
    else if (name == "AddMultipleSamples")
        text([this](S list) { AddMultipleSamples(list); });
    else if (name == "LoadPrevious")
        none([this] { StepSample(-1, true, true); });
    else if (name == "LoadNext")
        none([this] { StepSample(1, true, true); });
    else if (name == "LoadingFailed")
        none([this] { ShowLoadingFailed(""); });
    else if (name == "LoadInSampleRoot")
        text([this](S value) { LoadInSampleRoot(value); });
    else if (name == "ViewFactoryBankList")
        RegisterSlot<void(int)>(name, GuardSlot<int>(name, me, [this](int n) { ShowBankList(n); }));
    else if (name == "CloseBrowser")
        none([this] { Close(); });
    else if (name == "ClearSelection")
        none([this] {
            // The view forgets the sample but the parameter keeps its value; the next
            // UpdateViewFromModel for that parameter sets the path again.
            loadedSamplePath.clear();
            RefreshLists(true, true, true, false);
        });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

void NewSampleBrowser::ListenTo(DeclarativeUI::SmartComponent* component, DeclarativeUI::SmartComponent*& field)
{
    field = component;
    component->AddListener(this);
}

void NewSampleBrowser::UpdateAfterChildrenLoading()
{
    const std::string name = getName().toStdString();
    NewBankListSettings bankSettings;
    bankSettings.owner = this;
    bankSettings.defaultUserBank = settings.defaultUserBank;
    bankSettings.bankSubfolder = settings.bankSubfolder;
    // Children are found by the browser's own name plus a suffix, so a browser "B" needs
    // "B_FactoryBankList". The shared settings object is changed before each call, which works
    // because NewSampleBankList copies it.
    const auto bankColumn = [&](const std::string& suffix, bool showsBankFolders, const char* error) {
        auto* list = dynamic_cast<NewSampleBrowserList*>(FindChildComponent(name + suffix, true));
        bankSettings.showsBankFolders = showsBankFolders;
        // A NewSampleList is also a NewSampleBrowserList, so the first cast alone would accept a
        // sample list as a bank column.
        if (list == nullptr || dynamic_cast<NewSampleList*>(list) != nullptr || !list->ConfigureAsBankList(bankSettings))
            CORVELL_THROW(error);
        return list;
    };
    bankList = bankColumn("_FactoryBankList", true, "SampleBrowser : couldn't find sample factory bank list component.");
    // This column lists the folders of the root's folder index. User banks appear in the other
    // column, below the factory banks.
    folderList = bankColumn("_UserBankList", false, "SampleBrowser : couldn't find sample user bank list component.");
    sampleList = dynamic_cast<NewSampleList*>(FindChildComponent(name + "_SampleList", true));
    if (sampleList == nullptr)
        CORVELL_THROW("SampleBrowser : couldn't find sample list component.");
    sampleList->SetOwner(this);
    sampleList->SetDefaultSampleName(settings.defaultSample);
    const auto button = [&](const std::string& suffix, DeclarativeUI::SmartComponent*& field, const char* error) {
        DeclarativeUI::SmartComponent* found = FindChildComponent(name + suffix, true);
        if (found == nullptr)
            CORVELL_THROW(error);
        ListenTo(found, field);
    };
    button("_Close", closeButton, "SampleBrowser : couldn't find close button.");
    button("_ImportFolder", importFolderButton, "SampleBrowser : couldn't find import folder button.");
    button("_ImportSample", importSampleButton, "SampleBrowser : couldn't find import sample button.");
    // RefreshLists fills the column held here; without it the first update would leave the bank
    // column empty.
    currentBankList = bankList;
}

void NewSampleBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    // Shows the value the parameter already holds, as no change may come to trigger it. The lists
    // were found in UpdateAfterChildrenLoading.
    if (const std::int32_t active = GetActiveSampleParam(); active != -1)
        UpdateViewFromModel(active);
    popup = dynamic_cast<IMessagePopup*>(shared.FindComponent("MessagePopup"));
    if (popup == nullptr)
        throw std::runtime_error(std::string("Mandatory component ") + "MessagePopup" + " not found");
}

void NewSampleBrowser::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == -1)
        return;
    if (paramId == settings.currentSampleParam)
    {
        // Changing the slot changes which path is active, so the path of the new slot is shown
        // instead.
        if (const std::int32_t active = GetActiveSampleParam(); active != -1)
            UpdateViewFromModel(active);
        return;
    }
    const std::int32_t active = GetActiveSampleParam();
    const bool isCue = paramId == settings.cueParam;
    // Paths of slots that are not active are ignored; they are read when the selector moves to
    // them.
    if (paramId != active && !isCue)
        return;
    const std::string value = ParamText(paramId);
    const std::string suffix = GetSubfolderSuffix();
    // An empty value stands for the default sample, which is also how OnSampleSelected writes it.
    // When no default sample is set, the loaded bank stays as it was and the path becomes empty.
    if (value.empty())
    {
        if (!settings.defaultSample.empty())
        {
            loadedBankRoot = "Factory" + suffix;
            loadedBank = settings.defaultBank;
        }
        if (paramId == active)
            loadedSamplePath = settings.defaultSample;
    }
    else
    {
        // Both strings are cut to the shorter length and the file system compares the two places.
        // For the root "/Lib/Samples" and the value "/Lib/Samples/Factory/Kicks/a.wav" the first
        // 12 characters of each are compared. An error, such as a place that does not exist,
        // counts as outside the root.
        const std::size_t length = std::min(value.size(), settings.samplesRoot.size());
        std::error_code error;
        const bool inRoot = fs::equivalent(Utf8ToPath(value.substr(0, length)),
                                           Utf8ToPath(settings.samplesRoot.substr(0, length)), error)
                         && !error;
        const std::string slashed = NewSampleBrowserSlashes(value);
        (isCue ? cuedSamplePath : loadedSamplePath) = slashed;
        fs::path folder = Utf8ToPath(slashed).parent_path();
        // In folder mode the sample may lie some levels below the listed folder. With a depth of
        // 1, "/Kits/Drums/Snare/a.wav" climbs from "/Kits/Drums/Snare" to "/Kits/Drums". The loop
        // stops at the file system root if the depth is larger than the path.
        if (folderMode)
            for (std::int64_t level = 0; level < sampleDepth && folder.has_relative_path(); ++level)
                folder = folder.parent_path();
        // A bank is named by its full path in folder mode and by its last folder otherwise. With
        // the subfolder "Samples", "/Lib/Factory/Samples/Kicks/a.wav" gives the bank "Kicks" and,
        // two levels above it, the root "Factory/Samples".
        loadedBank = folderMode ? ToGenericPath(folder) : ToGenericPath(folder.filename());
        const fs::path up = folder.parent_path();
        if (!suffix.empty())
            loadedBankRoot = folderMode ? ToGenericPath(up) : ToGenericPath(up.parent_path().filename()) + suffix;
        else if (settings.cueParam == -1)
            loadedBankRoot = ToGenericPath(up.filename());
        // A file under the samples root but in neither bank root, such as one in a folder "Other",
        // has no row to mark, so the default factory bank stands in for its bank.
        if (inRoot && loadedBankRoot != "Factory" + suffix && loadedBankRoot != "User" + suffix)
        {
            loadedBank = settings.defaultBank;
            loadedBankRoot = "Factory" + suffix;
        }
    }
    if (isCue)
    {
        // A cue moves only the cue mark; the name and path signals belong to the loaded sample.
        RefreshLists(false, false, false, true);
        return;
    }
    RefreshLists(false, false, false, false);
    // Listeners get the name without folder and extension: "/Lib/User/Kicks/Kick 01.wav" is sent
    // as "Kick 01". "Empty" is sent when there is no path, and SamplePathChanged is then left out.
    EmitText(mFileNameChanged.get(),
             loadedSamplePath.empty() ? std::string("Empty") : ToGenericPath(Utf8ToPath(loadedSamplePath).stem()));
    if (!loadedSamplePath.empty())
        EmitText(mSamplePathChanged.get(), loadedSamplePath);
}

void NewSampleBrowser::RefreshLists(bool reloadBanks, bool forceSamples, bool refillSamples, bool cue)
{
    const std::string bank = shownBank.empty() ? settings.defaultBank : shownBank;
    if (currentBankList != nullptr)
    {
        // The order matters: the row has to be loaded and selected before its protection can be
        // read, and the sample list below is loaded with that value. If no row is current, the
        // earlier value stays.
        currentBankList->Load(settings.samplesRoot, reloadBanks, true, false);
        currentBankList->SelectByName(bank, false);
        if (const NewSampleBrowserItem* row = currentBankList->GetCurrentItem())
            shownBankIsProtected = row->isProtected;
    }
    if (sampleList == nullptr)
        return;
    if (refillSamples)
    {
        // In folder mode the bank is already a full path, so it is not joined to the samples root.
        // In the other mode the root "/Lib", the bank root "User" and the bank "Kicks" give
        // "/Lib/User/Kicks".
        if (folderMode)
            sampleList->Load(bank, forceSamples, false, false);
        else
        {
            const bool withDefault = shownBankIsProtected && bank == settings.defaultBank && !settings.defaultSample.empty();
            sampleList->Load(settings.samplesRoot + "/" + shownBankRoot + "/" + bank, forceSamples, shownBankIsProtected,
                             withDefault);
        }
    }
    // Bank names can repeat under Factory and User, so the roots must match as well. In folder
    // mode the full path already tells two banks apart. A cue in a bank that is not shown leaves
    // the marks alone.
    const bool sameBank = (folderMode || loadedBankRoot == shownBankRoot) && loadedBank == bank;
    if (cue)
    {
        if (sameBank)
            sampleList->SelectByName(cuedSamplePath, true);
    }
    else if (sameBank)
        sampleList->SelectByName(loadedSamplePath, false);
    else
        sampleList->ClearSelection();
}

void NewSampleBrowser::ShowBankList(int n)
{
    // 0 means the folder index, a positive value the factory banks and a negative one the user
    // banks. The mode is updated even when the rest is skipped below.
    folderMode = n == 0;
    if (sampleList != nullptr)
        sampleList->folderMode = folderMode;
    // SwitchBankList has already set the bank to show and may land here through its signal. Going
    // on would replace that bank with the column's selected row.
    if (switchingLists)
        return;
    const std::string root = (n > 0 ? "Factory" : "User") + GetSubfolderSuffix();
    NewSampleBrowserList* target = folderMode ? folderList : bankList;
    std::string name = target != nullptr ? target->GetSelectedName() : std::string();
    if (name.empty())
        name = n > 0 ? settings.defaultBank : settings.defaultUserBank;
    // Nothing to show differs from what is shown, so the reload of both lists is spared.
    if (root == shownBankRoot && target == currentBankList && name == shownBank)
        return;
    shownBankRoot = root;
    currentBankList = target;
    shownBank = name;
    RefreshLists(true, true, true, false);
}

void NewSampleBrowser::SwitchBankList(bool isFactory, const std::string& bank)
{
    // The shown bank is set before the signal goes out, and the lists are not refreshed here.
    // Callers refresh them, or post a message that does, when their own work is done.
    shownBankRoot = (isFactory ? "Factory" : "User") + GetSubfolderSuffix();
    currentBankList = folderMode ? folderList : bankList;
    shownBank = bank;
    // A connected slot may throw: the flag must not stay set, or no later list switch would run.
    const juce::ScopedValueSetter<bool> switching(switchingLists, true);
    if (mSwitchedToFactoryBankList != nullptr)
        (*mSwitchedToFactoryBankList)(isFactory ? 1 : 0);
}

void NewSampleBrowser::OnBankSelected(const std::string& name, bool isFactory)
{
    shownBank = name;
    shownBankRoot = (isFactory ? "Factory" : "User") + GetSubfolderSuffix();
    // The bank rows are not reloaded: NewSampleBankList::ActivateItem still uses the activated row
    // after this returns.
    RefreshLists(false, false, true, false);
}

void NewSampleBrowser::OnFocusSampleList()
{
    if (sampleList == nullptr)
        return;
    // Without a selected sample the first one is taken. In an empty list there is no row to
    // activate and nothing happens.
    if (sampleList->GetIndex(true) == -1)
        sampleList->SetIndex(0, true);
    if (NewSampleBrowserItem* row = sampleList->GetItem(sampleList->GetIndex(true)))
        sampleList->ActivateItem(row, true);
}

void NewSampleBrowser::OnFocusBankList()
{
    if (currentBankList != nullptr)
        currentBankList->TakeNavigationFocus();
}

bool NewSampleBrowser::WriteSamplePath(std::int32_t paramId, const std::string& value)
{
    // The length is checked first, so an overlong path leaves the parameter untouched. A path of
    // exactly kMaxSamplePathLength bytes is accepted.
    if (value.size() > kMaxSamplePathLength)
    {
        CLog::Log("sample", kLogError, "The selected sample path is too long to be loaded. (", value, ").");
        ShowLoadingFailed("Sample path is too long.");
        return false;
    }
    if (paramId == -1)
    {
        // A node without a sample-path (or cue) parameter has nowhere to put the choice.
        CLog::Log("sample", kLogWarning, getName().toStdString(), ": no parameter takes the sample ", value);
        return false;
    }
    DeclarativeUI::IParameterController& controller = GetParameterController(paramId);
    // The gesture object lives until the function returns, so the write below falls inside it.
    DeclarativeUI::ParamGesture gesture(controller);
    SetParamData(paramId, reinterpret_cast<const std::uint8_t*>(value.data()), value.size(), true);
    return true;
}

void NewSampleBrowser::OnSampleSelected(const std::string& path, bool isDefault, std::int64_t depth)
{
    // The depth is stored before the write because UpdateViewFromModel needs it in folder mode to
    // find the listed folder from the new path.
    sampleDepth = depth;
    WriteSamplePath(GetActiveSampleParam(), isDefault ? std::string() : path);
}

void NewSampleBrowser::OnSampleCued(const std::string& path, std::int64_t depth)
{
    sampleDepth = depth;
    if (WriteSamplePath(settings.cueParam, path))
    {
        // With the keyboard focus the arrow keys reach keyPressed and move the cue on. JUCE
        // expects a component to be showing when it grabs the focus, hence the check.
        setWantsKeyboardFocus(true);
        if (!hasKeyboardFocus(false) && isShowing())
            grabKeyboardFocus();
    }
}

void NewSampleBrowser::OnSampleDoubleClicked(const std::string& /*name*/)
{
    Close();
    if (mSampleDoubleClicked != nullptr)
        (*mSampleDoubleClicked)();
}

void NewSampleBrowser::LoadInSampleRoot(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(text, pieces, "/");
    // The text must be a bank and a sample, as in "Kicks/a.wav"; any other number of pieces is
    // ignored. The bank is looked up among the factory banks.
    if (pieces.size() != 2)
        return;
    OnBankSelected(pieces[0], true);
    OnSampleSelected(pieces[1], pieces[1] == settings.defaultSample, 0);
}

void NewSampleBrowser::ShowLoadingFailed(const std::string& reason)
{
    // The popup is found in InitAfterAllGUILoaded; a failure reported before that is not shown.
    if (popup == nullptr)
        return;
    popup->Reset();
    popup->SetTitleText("Loading failed");
    popup->SetMessage("Failed to load sample" + (reason.empty() ? std::string(".") : ": " + reason));
    popup->SetButton(1, "OK", [] { return true; }, true);
    if (auto* component = popup->GetComponent())
        component->OpenComponent();
}

void NewSampleBrowser::Open()
{
    // The browser opens on the bank of the loaded sample, whatever bank was being looked at when
    // it was closed.
    shownBankRoot = loadedBankRoot;
    shownBank = loadedBank;
    RefreshLists(true, true, true, false);
    OnFocusBankList();
    setVisible(true);
    if (!hasKeyboardFocus(false))
    {
        setWantsKeyboardFocus(true);
        if (isShowing())
            grabKeyboardFocus();
    }
}

void NewSampleBrowser::Close()
{
    // A closed browser gives up keyboard focus; Open and OnSampleCued ask for it again.
    setWantsKeyboardFocus(false);
    setVisible(false);
}

void NewSampleBrowser::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    // Button fields are null once their button is deleted, so a null component would otherwise
    // match closeButton and close the browser.
    if (component == nullptr)
        return;
    if (component == closeButton)
        Close();
    else if (component == importFolderButton && mOpenFolderNavigator != nullptr)
        (*mOpenFolderNavigator)();
    else if (component == importSampleButton && mOpenFileNavigator != nullptr)
        (*mOpenFileNavigator)();
}

void NewSampleBrowser::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    for (DeclarativeUI::SmartComponent** field : {&closeButton, &importFolderButton, &importSampleButton})
        if (*field == component)
            *field = nullptr;
}

void NewSampleBrowser::Post(int kind)
{
    // JUCE takes ownership of the message and delivers it later from the message loop, so the
    // lists are not rebuilt inside the call that deleted a row.
    postMessage(new NewSampleBrowserMessage(kind));
}

void NewSampleBrowser::handleMessage(const juce::Message& message)
{
    const auto* browserMessage = dynamic_cast<const NewSampleBrowserMessage*>(&message);
    if (browserMessage == nullptr)
        return;
    // A deleted bank needs its column reloaded, a deleted sample needs a forced reload of the
    // sample list.
    if (browserMessage->kind == NewSampleBrowserMessage::kBankDeleted)
        RefreshLists(true, false, true, false);
    else if (browserMessage->kind == NewSampleBrowserMessage::kSampleDeleted)
        RefreshLists(false, true, true, false);
}

//==============================================================================
// Imports and deletions

void NewSampleBrowser::AddFolder(const std::string& path, bool refresh)
{
    if (folderMode && sampleList != nullptr)
    {
        // The folder stays where it is and is added to the index before the bank column is
        // reloaded, so its row is there to select. The sample list has just been loaded with it,
        // which is why the refresh does not refill that list.
        sampleList->Load(path, refresh, false, false);
        SampleFolderIndex(Utf8ToPath(settings.samplesRoot)).AddFolderToIndex(path);
        shownBank = path;
        RefreshLists(true, true, false, false);
        return;
    }
    // The store logs every failure (not a folder, no destination, an unreadable source, a
    // failed copy) and answers an empty name: nothing leaves this slot as an exception.
    const std::string name = MakeStore().ImportFolderAsBank(Utf8ToPath(path));
    if (name.empty())
        return;
    SwitchBankList(false, name);
    if (refresh)
        RefreshLists(true, true, true, false);
}

void NewSampleBrowser::AddSample(const std::string& path, bool refresh, bool load)
{
    const std::string suffix = GetSubfolderSuffix();
    // Outside sound design mode imports do not go into factory banks: if one is shown, the browser
    // switches to the default user bank first, and the sample lands there.
    if (!NewSampleBrowserItem::IsSoundDesignModeOn() && shownBankRoot == "Factory" + suffix)
        SwitchBankList(false, settings.defaultUserBank);
    const std::string bankRoot = shownBankRoot.empty() ? "User" + suffix : shownBankRoot;
    const std::string bank = shownBank.empty() ? settings.defaultUserBank : shownBank;
    const std::string destination = MakeStore().ImportSampleFile(Utf8ToPath(path), bankRoot, bank);
    // An empty destination means the import failed, and the loaded sample stays. Depth 0 says that
    // the file lies directly in the bank folder.
    if (!destination.empty() && load)
        OnSampleSelected(destination, false, 0);
    if (refresh)
        RefreshLists(false, true, true, false);
}

void NewSampleBrowser::AddSamples(const std::string& list)
{
    const std::vector<std::string> pieces = SplitSampleList(list);
    // One sample is loaded as soon as it is imported. Several are just copied, and the lists are
    // refreshed once at the end.
    const bool single = pieces.size() == 1;
    for (const std::string& piece : pieces)
        AddSample(piece, single, single);
    RefreshLists(false, true, true, false);
}

void NewSampleBrowser::AddMultipleSamples(const std::string& list)
{
    for (const SampleImportItem& item : ClassifySampleImportList(list, MakeStore()))
    {
        // Outside folder mode an imported folder becomes the shown bank, so a sample that follows
        // it in the list is copied into that new bank.
        if (item.kind == SampleImportItem::Kind::Folder)
            AddFolder(item.path, false);
        else
            AddSample(item.path, false, item.last);
    }
    RefreshLists(true, true, true, false);
}

void NewSampleBrowser::OnDeleteSample(const std::string& path)
{
    switch (MakeStore().DeleteSample(path, folderMode))
    {
    case SampleStore::Deletion::Deleted:
        Post(NewSampleBrowserMessage::kSampleDeleted);
        EmitText(mRemovedSample.get(), path);
        break;
    case SampleStore::Deletion::RowOnly:
        // The user's own file stays; only its row leaves the list.
        if (sampleList != nullptr)
            sampleList->RemoveItemNamed(path);
        break;
    case SampleStore::Deletion::Refused:
        break;
    }
}

void NewSampleBrowser::OnDeleteBank(const std::string& name)
{
    const std::string suffix = GetSubfolderSuffix();
    if (folderMode)
    {
        if (SampleFolderIndex(Utf8ToPath(settings.samplesRoot)).RemoveFolderFromIndex(name))
            EmitText(mRemovedFolder.get(), name);
        // Also matches a shown folder below the removed one: removing "/Kits/Drums" clears a shown
        // "/Kits/Drums/Snare". RefreshLists then falls back to the default bank.
        if (shownBank.find(name) != std::string::npos)
            shownBank.clear();
        RefreshLists(true, true, true, false);
        // Counted after the refresh, when the removed row is gone from the column.
        if (currentBankList != nullptr && (name == loadedBank || currentBankList->GetNbItems() == 0))
            loadedBank.clear();
        return;
    }
    const std::string removed = MakeStore().DeleteUserBank(name);
    // An empty answer means no bank was deleted, so the view stays as it is.
    if (removed.empty())
        return;
    if (name == shownBank)
        SwitchBankList(true, settings.defaultBank);
    // The loaded names must not point at a deleted folder, as Open and StepSample return to them.
    // The parameter itself is not written here.
    if (name == loadedBank)
    {
        loadedBankRoot = "Factory" + suffix;
        loadedBank = settings.defaultBank;
        loadedSamplePath.clear();
    }
    Post(NewSampleBrowserMessage::kBankDeleted);
    EmitText(mRemovedFolder.get(), removed);
}

//==============================================================================
// Stepping and keys

bool NewSampleBrowser::GoTo(NewSampleBrowserList& list, std::int64_t index, bool mark)
{
    if (!IsRow(list, index))
        return false;
    // Activating a bank row calls back into OnBankSelected, which refills the sample list before
    // this returns. StepSample relies on that when it counts the samples of the new bank.
    list.ActivateItem(list.GetItem(index), mark);
    list.SetIndex(index, mark);
    return true;
}

std::int64_t NewSampleBrowser::PreviousIndex(const NewSampleBrowserList& list, bool mark)
{
    const std::int64_t c = list.GetIndex(mark);
    const auto n = static_cast<std::int64_t>(list.GetNbItems());
    // Without a mark the first row is taken, and from row 0 there is nothing before, so the answer
    // is -1. The remainder keeps a mark beyond the end of a shorter list in range: mark 7 of 5
    // rows gives 1, mark 3 gives 2.
    if (c == -1)
        return 0;
    if (c == 0 || n == 0)
        return -1;
    return (n + (c - 1) % n) % n;
}

std::int64_t NewSampleBrowser::NextIndex(const NewSampleBrowserList& list, bool mark)
{
    const std::int64_t c = list.GetIndex(mark);
    const auto n = static_cast<std::int64_t>(list.GetNbItems());
    if (c == -1)
        return 0;
    // Unlike PreviousIndex this wraps: from row 4 of 5 it goes to 0. For an empty list the answer
    // may be 0 or 1, which GoTo rejects because there is no such row.
    if (c == 0)
        return n == 1 ? 0 : 1;
    if (n == 0)
        return -1;
    return (n + (c + 1) % n) % n;
}

void NewSampleBrowser::StepSample(int step, bool mark, bool readMark)
{
    NewSampleList* samples = sampleList;
    NewSampleBrowserList* banks = currentBankList;
    if (samples == nullptr || banks == nullptr)
        return;
    std::int64_t d = samples->GetIndex(mark);
    // No sample is marked in the shown bank, so the step starts again from the loaded one. If
    // there is still no mark, a step of 1 gives target 0, the first sample.
    if (d == -1)
    {
        shownBankRoot = loadedBankRoot;
        shownBank = loadedBank;
        RefreshLists(true, true, true, false);
        d = samples->GetIndex(mark);
    }
    const auto banksCount = [&] { return static_cast<int>(banks->GetNbItems()); };
    const std::int64_t target = static_cast<std::int64_t>(static_cast<std::int32_t>(d) + step);
    if (target < 0)
    {
        const auto backOneBank = [&] {
            // PreviousIndex answers -1 at the first bank and GoTo would then stay put, so this
            // case goes through StepSelection.
            if (banks->GetIndex(mark) == 0)
                banks->StepSelection(banksCount(), mark, false);
            else
                GoTo(*banks, PreviousIndex(*banks, mark), mark);
        };
        backOneBank();
        // Empty banks are passed over. The limit ends the search when no bank has samples: with
        // three banks it gives up after the first move and four more.
        for (int attempts = 0; samples->GetNbItems() == 0; ++attempts)
        {
            if (attempts >= banksCount() + 1)
                return;
            backOneBank();
        }
        samples->StepSelection(static_cast<int>(samples->GetNbItems()), mark, false);
    }
    else if (target < static_cast<std::int64_t>(samples->GetNbItems()))
        samples->StepSelection(step, mark, readMark);
    else
    {
        // Past the last sample the next bank is opened, and after the last bank the first one.
        // With 5 samples, a step of 1 from row 4 gives target 5 and lands here.
        GoTo(*banks, NextIndex(*banks, mark), mark);
        for (int attempts = 0; samples->GetNbItems() == 0; ++attempts)
        {
            if (attempts >= banksCount() + 1)
                return;
            GoTo(*banks, NextIndex(*banks, mark), mark);
        }
        // A newly opened bank normally starts at its first sample. If it is the loaded bank its
        // mark has come back with the refresh, and the row after the mark is taken.
        const std::int64_t index = samples->GetIndex(readMark) == -1 ? 0 : NextIndex(*samples, readMark);
        GoTo(*samples, index, mark);
    }
}

bool NewSampleBrowser::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // Escape closes the browser but is not consumed here: outside folder mode it falls through to
    // the final false, and in folder mode the sample list gets it too.
    if (code == juce::KeyPress::escapeKey)
        Close();
    if (folderMode)
        return sampleList != nullptr && sampleList->keyPressed(key);
    // The arrows work on the cue mark, while the LoadPrevious and LoadNext slots step the
    // selection. The right arrow steps by 0 and so stays on the cued row.
    if (code == juce::KeyPress::upKey)
        StepSample(-1, false, false);
    else if (code == juce::KeyPress::downKey)
        StepSample(1, false, false);
    else if (code == juce::KeyPress::rightKey)
        StepSample(0, false, false);
    else if (code == juce::KeyPress::returnKey)
    {
        if (sampleList != nullptr && currentBankList != nullptr && sampleList->GetNbItems() > 0)
        {
            const auto n = static_cast<std::int64_t>(sampleList->GetNbItems());
            const std::int64_t cue = sampleList->GetIndex(false);
            // Return turns the cued row into the selected one, or takes the first row when nothing
            // is cued. The remainder brings an outdated mark back into range: 7 of 5 rows becomes
            // 2.
            GoTo(*sampleList, cue == -1 ? 0 : ((cue % n) + n) % n, true);
        }
    }
    else
        return false;
    return true;
}

} // namespace Corvell::JuceCorvellLib
