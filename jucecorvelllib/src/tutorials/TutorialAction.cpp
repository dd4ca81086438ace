/*
 * Runs guided tutorials: it reads a catalogue from a folder and shows the chosen tutorial step by
 * step on the focus, list and text components. Create gathers the parameters the tutorials set,
 * onAllGUILoaded finds the components and fills the list, and a launch then passes through
 * RequestLaunch, CloseTuto, LoadTuto, ChangeStep and ExecuteAction. ExecuteAction loads a preset,
 * sets parameters and calls slots elsewhere in the GUI through pre-signals, which are created on
 * demand. Such calls can re-enter this class, so mRunGeneration is raised on a start, a step
 * change and a close, and code that finds it moved stops reading its step.
 */
#include "jucecorvelllib/src/tutorials/TutorialAction.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/MultipleStepComponentAnimator.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace Corvell::JuceCorvellLib
{

namespace
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;

// Preference key of the welcome popup: a value above 0 means the popup is still due. Create seeds
// it and OpenWelcomePopup sets it to 0.
constexpr const char* kStartTutoOnLaunch = "StartTutoOnLaunch";

void LogError(const std::string& text)
{
    CLog::Log("gui", kLogError, text);
}

/** The parts of a pre-signal argument text: split at "|", empty parts dropped. */
std::vector<std::string> SplitArguments(const std::string& value)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that a text ending in a bar still gets one last, empty round. "3||5" gives
    // "3" and "5", "3|" gives "3", and an empty text gives no parts at all, which makes the
    // argument counts in SendPreSignal fail.
    while (start <= value.size())
    {
        const std::size_t bar = value.find('|', start);
        const std::size_t end = bar == std::string::npos ? value.size() : bar;
        if (end > start)
            parts.push_back(value.substr(start, end - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return parts;
}

// The conversions' failures read the same on every platform.
template <typename T>
T Convert(const std::string& text, T (*convert)(const std::string&, std::size_t*), const char* name)
{
    try
    {
        // No end position is asked for, so text after a leading number is accepted: "12abc"
        // converts to 12. GetTutoDisplayName also goes through here for its number test.
        return convert(text, nullptr);
    }
    catch (const std::invalid_argument&)
    {
        throw std::invalid_argument(std::string("invalid ") + name + " argument");
    }
    catch (const std::out_of_range&)
    {
        throw std::out_of_range(std::string(name) + " argument out of range");
    }
}

int ToInt(const std::string& text)
{
    // The explicit template argument lets the lambda convert to the plain function pointer Convert
    // takes; T could not be deduced from a lambda. The lambda itself is needed because std::stoi
    // is overloaded.
    return Convert<int>(text, [](const std::string& t, std::size_t* at) { return std::stoi(t, at); }, "stoi");
}

float ToFloat(const std::string& text)
{
    return Convert<float>(text, [](const std::string& t, std::size_t* at) { return std::stof(t, at); }, "stof");
}

double ToDouble(const std::string& text)
{
    return Convert<double>(text, [](const std::string& t, std::size_t* at) { return std::stod(t, at); }, "stod");
}

// Walks the tree depth first and appends each top level component below `component`, which is not
// tested itself. The search goes on inside a match, so nested ones are found too. `found` is not
// cleared here; the caller does that.
void CollectTopLevels(juce::Component& component, std::vector<ATopLevelComponent*>& found)
{
    for (juce::Component* child : component.getChildren())
    {
        if (auto* topLevel = dynamic_cast<ATopLevelComponent*>(child))
            found.push_back(topLevel);
        CollectTopLevels(*child, found);
    }
}

/** Starts loading `preset` through the preset manager's browser; false, logged, when there is
    no browser to ask yet. */
bool LoadPreset(IPresetManager* presetManager, const std::string& preset)
{
    if (presetManager == nullptr)
    {
        LogError("The preset Browser Controller hasn't been created yet");
        return false;
    }
    // The getter returns a reference and reports a missing controller by throwing, so the result
    // is kept in a pointer that outlives the try block. The load itself runs outside the try: an
    // exception from it reaches the caller.
    PresetBrowserController* browser = nullptr;
    try
    {
        browser = &presetManager->GetPresetBrowserController();
    }
    catch (const std::exception& error)
    {
        LogError(error.what());
        return false;
    }
    return browser->LoadPresetFromPath(0, 0, preset, 3);
}

// Looks a popup up by name and throws std::runtime_error when the name is unknown or belongs to
// another type, so callers can use the reference without a null test.
MessagePopup& MandatoryPopup(const SShared& shared, const std::string& name)
{
    auto* popup = dynamic_cast<MessagePopup*>(shared.FindComponent(name));
    if (popup == nullptr)
        throw std::runtime_error("Mandatory component " + name + " not found");
    return *popup;
}

} // namespace

// Index = row of the pre-signal table; the type names follow the slot signatures.
struct TutorialAction::PreSignals
{
    // Held by pointer, so a row stays null until its signal is first asked for, and the address
    // given to the registry does not change afterwards.
    template <typename Sig>
    using Owned = std::unique_ptr<boost::signals2::signal<Sig>>;

    std::tuple<Owned<void()>, Owned<void(int)>, Owned<void(int, int)>, Owned<void(int, float)>,
               Owned<void(const std::string&)>, Owned<void(const std::string&, const std::string&)>, Owned<void(const std::string&, int)>,
               Owned<void(const std::string&, int, int)>, Owned<void(double)>, Owned<void(double, double)>,
               Owned<void(double, int)>>
        signals;

    // Row i here must describe the signature in row i of the tuple above, since CreateSignal turns
    // a name into an index and FirePreSignal uses that same index on the tuple. A new signature
    // needs an entry in both, a larger count in CreateSignal's index sequence and a case in
    // SendPreSignal.
    static constexpr std::array<std::string_view, 11> kTypeNames { "void", "int", "int_int", "int_float", "string",
                                                                   "string_string", "string_int", "string_int_int",
                                                                   "double", "double_double", "double_int" };
};

namespace
{

template <std::size_t I>
bool CreatePreSignalAt(std::size_t index, TutorialAction::Signals& registry, const std::string& name, auto& signals)
{
    if (index != I)
        return false;
    auto& slot = std::get<I>(signals);
    using SignalType = typename std::remove_reference_t<decltype(slot)>::element_type;
    // Registered under its name once; a second creation keeps the first registration.
    if (slot == nullptr)
    {
        slot = std::make_unique<SignalType>();
        registry.RegisterSignal(name, slot.get());
    }
    return true;
}

template <std::size_t... I>
void CreatePreSignal(std::size_t index, TutorialAction::Signals& registry, const std::string& name, auto& signals,
                     std::index_sequence<I...>)
{
    (CreatePreSignalAt<I>(index, registry, name, signals) || ...);
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener> TutorialAction::Create(const DeclarativeUI::ActionCreation& creation)
{
    // The folder set in the shared data wins over the global resources folder. The separator is
    // added just when it is missing, so both "/data" and "/data/" lead to
    // "/data/gui_xml/tutorials". If both folders are empty no slash is added, and the path stays
    // relative instead of starting at the root.
    std::string resources = creation.mShared.mResourcesFolder;
    if (resources.empty())
        resources = Resources::GetInstance()->GetResourcesFolder();
    if (!resources.empty() && resources.back() != '/')
        resources += '/';
    return Create(creation.mElement, creation.mTitle, creation.mBuilder.GetPresetManager(), creation.mBuilder,
                  resources + "gui_xml/tutorials");
}

// Reads the tutorial files before the object exists, because the base class needs the full list of
// parameter ids at construction. Steps can later set just those parameters that were bound here.
std::unique_ptr<TutorialAction> TutorialAction::Create(const XmlNode& node, const std::string& name,
                                                       IPresetManager* presetManager, DeclarativeUI::UIBuilder& builder,
                                                       const std::string& tutorialFolder)
{
    SShared& shared = builder.GetShared();
    const bool launchFirstTime = GetBoolAttributeOrDefault("launch-first-time", &node, nullptr, false,
                                                           shared.mNumericConstants);
    // A default only: an instance that never showed the welcome must not make it due again.
    if (presetManager != nullptr)
        presetManager->SeedPreferenceValue(kStartTutoOnLaunch, launchFirstTime ? 1.0f : 0.0f, 0);

    // Without a preset manager or a browser controller the product counts as an instrument, and
    // the title reads "Explore The Instrument".
    bool effect = false;
    if (presetManager != nullptr)
        if (const PresetBrowserController* browser = presetManager->FindPresetBrowserController())
            effect = IsEffectInstrument(static_cast<std::uint32_t>(browser->GetProductInstrumentKey()));
    const std::string titleText = std::string("Explore The ") + (effect ? "Effect" : "Instrument");

    std::vector<TutorialFileEntry> files;
    ListTutorialFiles(tutorialFolder, files);
    std::vector<Tutorial> catalogue;
    std::vector<std::int32_t> ids;
    bool hasCategories = false;
    GetTutosAndParams(files, catalogue, hasCategories, ids, shared);
    // std::unique removes neighbours that are equal, so the ids have to be sorted first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::int32_t own = -1;
    if (const XmlAttribute* param = XMLUtilsInternal::OwnAttribute(&node, "param"))
        own = DeclarativeUI::ParamAttribute(node, name, param, shared).mId;
    // The action's own parameter goes to the front after sorting, because UpdateViewFromModel
    // recognises it by being the first binding. Own id 5 with tutorial ids 7, 3, 7 gives 5, 3, 7.
    // Without a "param" attribute the front holds -1.
    ids.insert(ids.begin(), own);
    return std::make_unique<TutorialAction>(name, titleText, presetManager, ids, catalogue, shared, &builder,
                                            tutorialFolder, hasCategories);
}

TutorialAction::TutorialAction(const std::string& name, const std::string& titleText, IPresetManager* presetManager,
                               const std::vector<std::int32_t>& parameterIds, const std::vector<Tutorial>& catalogue,
                               SShared& shared, DeclarativeUI::IParameterControllerGenerator* generator,
                               const std::string& tutorialFolder, bool hasCategories)
    : ISmartComponentListener(name),
      IViewControlled(generator, parameterIds, nullptr),
      mTutorials(catalogue),
      mTitleText(titleText),
      mName(name),
      mTutoFolder(tutorialFolder),
      mHasCategories(hasCategories),
      mShared(&shared),
      mPresetManager(presetManager),
      mPreSignals(std::make_unique<PreSignals>())
{
    // The signals are members registered by address. TutoLaunched carries 1 on a start and 0 on a
    // close, while the void variants serve slots that take no argument.
    RegisterSignal<void(int)>("TutoLaunched", &mTutoLaunched);
    RegisterSignal<void()>("TutoLaunchedVoid", &mTutoLaunchedVoid);
    RegisterSignal<void()>("TutoHelpLaunched", &mTutoHelpLaunched);
    RegisterSignal<void()>("TutoClosedVoid", &mTutoClosedVoid);
    // Opens the tutorial named after the current host, as kept by UpdateViewFromModel. Nothing
    // happens when the catalogue has none of that name or when it is already running. CloseTuto
    // comes first so that the running tutorial's closing step is executed before LoadTuto changes
    // the current index.
    RegisterSlot<void()>("LoadTutoHelp", std::function<void()>([this] {
        const std::int32_t id = GetTutoIdFromName(mHostTutoName);
        if (id != -1 && id != mCurrentTutoId)
        {
            CloseTuto();
            LoadTuto(id);
        }
    }));
    // Closes the host's help tutorial, and leaves any other running tutorial alone.
    RegisterSlot<void()>("CloseTutoHelp", std::function<void()>([this] {
        const std::int32_t id = GetTutoIdFromName(mHostTutoName);
        if (id != -1 && id == mCurrentTutoId)
            CloseTuto();
    }));
    RegisterSlot<void()>("CloseTuto", std::function<void()>([this] {
        if (mCurrentTutoIndex)
            CloseTuto();
    }));
}

// Defined in this file because PreSignals is a complete type here, which its owning pointer needs
// in order to delete it.
TutorialAction::~TutorialAction() = default;

// Looks the components up once the whole GUI exists. The order matters: mList must be known before
// ReloadTutorials fills it, and the welcome popup comes last, when everything it can lead to is in
// place.
void TutorialAction::onAllGUILoaded()
{
    // A missing component is an error for builder 0 alone. Other builders go on with null
    // pointers, which is why the methods below test mFocus, mMain, mList and the rest before use.
    const bool mainView = mShared->mBuilderIndex == 0;
    const auto require = [&](auto* found, const std::string& message) {
        if (found == nullptr && mainView)
            CORVELL_THROW(message);
        return found;
    };
    mFocus = require(dynamic_cast<TutoFocusComponent*>(mShared->FindComponent(mName + "_Focus")),
                     "TutoFocusComponent " + mName + "_Focus not found .");
    mMain = require(mShared->FindComponent(mName + "_Main"), "Tuto_ " + mName + " not found .");
    mList = require(dynamic_cast<TutoListComponent*>(mShared->FindComponent("Tuto_List")), "Tuto_List not found .");
    mTextDisplay = require(dynamic_cast<TutoTextDisplay*>(mShared->FindComponent(mName + "_TextDisplay")),
                           "TutoTextDisplay " + mName + "_TextDisplay not found.");
    mTitle = require(mShared->FindComponent(mName + "_Title"), "TutoTitle " + mName + "_Title not found.");
    mTextViewport = require(dynamic_cast<ZoomableComponent*>(mShared->FindComponent("Tuto Text Viewport")),
                            "Tuto Text Viewport from tuto-gui-generated not found.");

    // Collected here so that a running tutorial can switch all these animators to no animation and
    // back through SetAnimatorsNoAnimation.
    mAnimators.clear();
    for (const auto& [title, action] : mShared->mActions)
        if (auto* animator = dynamic_cast<MultipleStepComponentAnimator*>(action))
            mAnimators.push_back(animator);

    ReloadTutorials(*mShared);

    if (mFocus != nullptr && mShared->mRootComponent != nullptr)
    {
        // Emptied first because CollectTopLevels appends. ChangeStep goes through this list to
        // close whatever window is open before it shows a step.
        mFocus->topLevelComponents.clear();
        CollectTopLevels(*mShared->mRootComponent, mFocus->topLevelComponents);
        for (ATopLevelComponent* topLevel : mFocus->topLevelComponents)
            topLevel->AddListener(mFocus);
    }
    OpenWelcomePopup();
}

// Shows the first-start popup if its preference is still above 0. The early returns leave the
// preference as it was, so a popup that was not shown stays due for a later instance.
void TutorialAction::OpenWelcomePopup()
{
    float due = 0.0f;
    if (mPresetManager == nullptr || !mPresetManager->GetPreferenceValue(kStartTutoOnLaunch, due, 0) || due <= 0.0f)
        return;
    // A project the host reopens is no first start: the welcome waits for a fresh instance.
    if (mPresetManager->GetCurrentPresetState().mPreset.mId.mFromSavedState)
        return;
    MessagePopup& popup = MandatoryPopup(*mShared, "First Start MessagePopup");
    popup.Reset();
    popup.SetTitleText("Welcome");
    popup.SetMessage("Hello! Thank you for installing this Corvell plugin. Would you like to take a quick tour of "
                     "some of its features?");
    popup.SetButton(1, "Yes", [this] {
        if (auto* toolbar = dynamic_cast<BrowserToolbarPreset*>(mShared->FindComponent("ToolbarPreset")))
        {
            // "Yes" acts like a click on the toolbar's tutorial button by emitting that button's
            // own signal. The any_cast on a pointer yields null for another signal type, so a
            // mismatch does nothing instead of throwing.
            DeclarativeUI::RegistryEntry entry;
            if (toolbar->GetSignal("TutoClicked", entry))
                if (auto* signal = boost::any_cast<boost::signals2::signal<void()>*>(&entry.value))
                    (**signal)();
        }
        return true;
    }, true);
    popup.SetButton(2, "No", [] { return true; }, true);
    // The popup is centred in its nearest SmartComponent ancestor, which need not be its direct
    // parent.
    SmartComponent* ancestor = nullptr;
    for (juce::Component* parent = popup.getParentComponent(); parent != nullptr && ancestor == nullptr;
         parent = parent->getParentComponent())
        ancestor = dynamic_cast<SmartComponent*>(parent);
    if (ancestor == nullptr)
        return;
    // Cleared before the popup opens, and after the last early return, so the welcome counts as
    // shown whichever button is pressed.
    mPresetManager->SetPreferenceValue(kStartTutoOnLaunch, 0.0f, true, 0);
    popup.OpenComponent();
    // Centres the popup: 400 by 200 in an ancestor of 1000 by 600 lands at (300, 200).
    popup.setTopLeftPosition((ancestor->getWidth() - popup.getWidth()) / 2,
                             (ancestor->getHeight() - popup.getHeight()) / 2);
    ancestor->RepaintArea(&popup, popup.getX(), popup.getY(), popup.getWidth(), popup.getHeight());
}

// Reacts to the first bound parameter, the one from the "param" attribute, and derives the name of
// the host's help tutorial from its selected item. Other ids, an empty binding or a missing
// controller are ignored.
void TutorialAction::UpdateViewFromModel(std::int32_t paramId)
{
    if (GetBoundParameters().empty() || paramId != GetBoundParameters().front().mParamId
        || !GetBoundParameters().front().mController)
        return;
    const DeclarativeUI::IParameterController& controller = *GetBoundParameters().front().mController;
    const std::vector<std::string>& items = controller.GetItemList();
    const std::int32_t index = controller.GetDiscreteIndex();
    // An index outside the item list gives an empty text, and with it an empty host name.
    std::string text = index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index] : std::string();
    // An item that contains one of these names is shortened to it, so a listed name followed by "
    // 11" still matches a tutorial of the bare name. Text without a listed name is kept whole.
    for (const char* host : { "Ableton Live", "Cakewalk", "Steinberg Cubase" })
        if (text.find(host) != std::string::npos)
        {
            text = host;
            break;
        }
    mHostTutoName = text;
    if (mList == nullptr)
        return;
    for (const TutorialCategory& category : GetTutorialsByCategory())
        if (category.category == "Routing Help")
            mList->SetCategory(category.category, category.names);
    mList->Layout();
}

// The id of a tutorial is its position in mTutorials, so it holds until the next ReloadTutorials.
// With duplicate names the first one wins. A miss is logged and returns -1, which callers must
// test before using the id.
std::int32_t TutorialAction::GetTutoIdFromName(const std::string& name) const
{
    for (std::size_t i = 0; i < mTutorials.size(); ++i)
        if (mTutorials[i].name == name)
            return static_cast<std::int32_t>(i);
    LogError("Tutorials - [GetTutoIdFromName] Couldn't load Tutorial " + name);
    return -1;
}

std::vector<std::string> TutorialAction::GetTutorialNames() const
{
    std::vector<std::string> names;
    for (const Tutorial& tutorial : mTutorials)
        names.push_back(tutorial.name);
    return names;
}

// Groups the names by category, keeping the order in which categories and names first appear.
// Tutorials x in A, y in B and z in A give A with x and z, then B with y.
std::vector<TutorialCategory> TutorialAction::GetTutorialsByCategory() const
{
    std::vector<TutorialCategory> categories;
    for (const Tutorial& tutorial : mTutorials)
    {
        const auto found = std::find_if(categories.begin(), categories.end(),
                                        [&](const TutorialCategory& entry) { return entry.category == tutorial.category; });
        if (found != categories.end())
            found->names.push_back(tutorial.name);
        else
            categories.push_back({ tutorial.category, { tutorial.name } });
    }
    return categories;
}

// Picks the title out of an underscore-separated name, dropping a leading order number.
// "01_Intro_Part" gives "Intro", "Intro_Part" gives "Intro", and "12" gives "12" because nothing
// follows the number. A name that is empty or all underscores gives an empty text.
std::string TutorialAction::GetTutoDisplayName(const Tutorial& tutorial)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    const std::string& name = tutorial.name;
    while (start <= name.size())
    {
        const std::size_t bar = name.find('_', start);
        const std::size_t end = bar == std::string::npos ? name.size() : bar;
        if (end > start)
            parts.push_back(name.substr(start, end - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (parts.empty())
        return {};
    // A failed conversion is the normal answer for a name without a number, so the exception is
    // swallowed. A part that merely begins with digits also counts as numbered: "3D_View" gives
    // "View".
    bool numbered = false;
    try
    {
        (void) ToInt(parts[0]);
        numbered = true;
    }
    catch (const std::exception&)
    {
    }
    return numbered && parts.size() > 1 ? parts[1] : parts[0];
}

// The pointer leads into mTutorials and is dead after a reload. The range test covers an index
// kept from a catalogue that was longer before it was reloaded.
const Tutorial* TutorialAction::GetCurrentTuto() const
{
    if (!mCurrentTutoIndex || *mCurrentTutoIndex >= mTutorials.size())
        return nullptr;
    return &mTutorials[*mCurrentTutoIndex];
}

void TutorialAction::SwitchPresetLibButtonOff()
{
    if (auto* button = dynamic_cast<Button*>(mShared->FindComponent("Toolbar_Preset_Lib")))
        button->SetToggleState(false);
}

// Starts a tutorial by name, or tells the user when the catalogue has none of that name.
void TutorialAction::LaunchTutoByName(const std::string& name)
{
    const std::int32_t id = GetTutoIdFromName(name);
    if (id != -1)
    {
        RequestLaunch(id);
        return;
    }
    MessagePopup& popup = MandatoryPopup(*mShared, "MessagePopup");
    // "MessagePopup" is shared with RequestLaunch, so it is reset before new texts and buttons are
    // set.
    popup.Reset();
    popup.SetTitleText("Error");
    popup.SetMessage("Error while loading Tutorial : " + name);
    popup.SetButton(1, "Ok", [this] {
        SwitchPresetLibButtonOff();
        return true;
    }, true);
    popup.OpenComponent();
}

// Starts at once when no preset is loaded. Otherwise it returns right after opening a warning, and
// the launch happens later in the "Ok" callback, so a caller must not assume that the tutorial
// runs when this returns.
void TutorialAction::RequestLaunch(std::int32_t id)
{
    const bool presetLoaded = mPresetManager != nullptr && !mPresetManager->GetCurrentPresetState().mPreset.mId.mName.empty();
    if (!presetLoaded)
    {
        CloseTuto();
        LoadTuto(id);
        return;
    }
    MessagePopup& popup = MandatoryPopup(*mShared, "MessagePopup");
    popup.Reset();
    popup.SetTitleText("Warning");
    popup.SetMessage("Launching tutorial will override your current preset. Make sure you have saved your "
                     "modifications before continuing.");
    // The id is captured by value because the callback runs after this method has returned.
    popup.SetButton(1, "Ok", [this, id] {
        SwitchPresetLibButtonOff();
        CloseTuto();
        LoadTuto(id);
        return true;
    }, true);
    popup.SetButton(2, "Cancel", [] { return true; }, true);
    popup.OpenComponent();
}

void TutorialAction::SetAnimatorsNoAnimation(bool noAnimation)
{
    for (MultipleStepComponentAnimator* animator : mAnimators)
        animator->SetNoAnimation(noAnimation);
}

// Starts the tutorial at index `id`: it announces the start, copies the steps, loads the
// tutorial's preset, shows the components and moves to the first step. It does not close a running
// tutorial; callers do that first. The result is false for an id out of range, a preset that fails
// to load or a first step that cannot be shown.
bool TutorialAction::LoadTuto(std::int32_t id)
{
    // The editor's "Run Tuto" passes 255 for a tutorial outside the catalogue.
    if (id < 0 || static_cast<std::size_t>(id) >= mTutorials.size())
    {
        LogError("Tutorials - [LoadTuto] No tutorial of id " + std::to_string(id));
        return false;
    }
    mTutoLaunched(1);
    mTutoLaunchedVoid();
    SetAnimatorsNoAnimation(true);
    const std::optional<std::size_t> previousIndex = mCurrentTutoIndex;
    const std::int32_t previousId = mCurrentTutoId;
    mCurrentTutoIndex = static_cast<std::size_t>(id);
    mCurrentTutoId = id;
    // The run works on its own copy of the steps, so ReloadTutorials can clear the catalogue
    // without invalidating mCurrentStep.
    mSteps = mTutorials[static_cast<std::size_t>(id)].steps;
    // A null step makes ChangeStep begin at index 0, whatever index the previous tutorial ended
    // on.
    mCurrentStep = nullptr;
    ++mRunGeneration;
    // The test for an empty name comes first because GetTutoIdFromName logs each miss.
    if (!mHostTutoName.empty() && GetTutoIdFromName(mHostTutoName) == id)
        mTutoHelpLaunched();

    const std::string preset = mTutorials[static_cast<std::size_t>(id)].preset;
    if (!preset.empty())
    {
        if (!LoadPreset(mPresetManager, preset))
        {
            LogError("Tutorials - [LoadTuto] Couldn't load preset " + preset);
            // A half-started tutorial would leave the animators still and the signals saying
            // it runs: undo the start.
            mCurrentTutoIndex = previousIndex;
            mCurrentTutoId = previousId;
            AbandonLoad();
            return false;
        }
    }
    if (mMain != nullptr && mFocus != nullptr && mList != nullptr && mTitle != nullptr)
    {
        mFocus->setVisible(true);
        mFocus->setWantsKeyboardFocus(true);
        mMain->setVisible(true);
        mTitle->SetText(GetTutoDisplayName(mTutorials[static_cast<std::size_t>(id)]));
        mTitle->repaint();
    }
    // The direction has no effect on the first step, since mCurrentStep is null here.
    return ChangeStep(1);
}

// Takes back a start whose preset could not be loaded. Unlike CloseTuto it executes no closing
// step, as no step of the tutorial has run, and it leaves visibility alone, as LoadTuto had not
// yet shown the components.
void TutorialAction::AbandonLoad()
{
    mTutoLaunched(0);
    mTutoClosedVoid();
    SetAnimatorsNoAnimation(false);
    mCurrentStep = nullptr;
    mSteps.clear();
    ++mRunGeneration;
    mCurrentTutoId = -1;
}

// Executes the closing step first and tears down the run afterwards. If that step fails, or the
// run is replaced while it executes, the method returns false and leaves the rest as it is.
bool TutorialAction::CloseTuto()
{
    if (const Tutorial* tutorial = GetCurrentTuto())
    {
        // Copied because a slot called by the closing step may reload the catalogue and free the
        // original.
        const TutoStep closing = tutorial->closingStep;
        if (!ExecuteAction(&closing))
        {
            LogError("Tutorials - [CloseTuto] Couldn't close tutorial");
            return false;
        }
    }
    mTutoLaunched(0);
    mTutoClosedVoid();
    SetAnimatorsNoAnimation(false);
    // The pointer leads into mSteps, so it is dropped before the steps are cleared. The raised
    // generation then tells any ExecuteAction still on the call stack that its step is gone.
    mCurrentStep = nullptr;
    mSteps.clear();
    ++mRunGeneration;
    if (mMain != nullptr && mFocus != nullptr)
    {
        mFocus->setVisible(false);
        mMain->setVisible(false);
        mFocus->setWantsKeyboardFocus(false);
    }
    mCurrentTutoId = -1;
    return true;
}

// Reads the tutorial files again and refreshes the list. Without a list the catalogue is still
// replaced. A running tutorial goes on with its copy in mSteps.
void TutorialAction::ReloadTutorials(SShared& shared)
{
    mTutorials.clear();
    std::vector<TutorialFileEntry> files;
    ListTutorialFiles(mTutoFolder, files);
    // The binding keeps the parameters bound at creation.
    std::vector<std::int32_t> dropped;
    GetTutosAndParams(files, mTutorials, mHasCategories, dropped, shared);
    if (mList == nullptr)
        return;
    for (const TutorialCategory& category : GetTutorialsByCategory())
        mList->SetCategory(category.category, category.names);
    mList->Layout();
}

// Moves to the next step for direction 1 and to the previous one for any other value, then
// executes the step and shows its screen. Leaving the steps at either end closes the tutorial, and
// the result is then that of CloseTuto.
bool TutorialAction::ChangeStep(int direction)
{
    if (mFocus == nullptr || mMain == nullptr || mList == nullptr || mTextViewport == nullptr)
        return false;
    mTextViewport->GetViewport().setViewPosition(0, 0);
    for (ATopLevelComponent* topLevel : mFocus->topLevelComponents)
        if (topLevel->isVisible())
            topLevel->CloseComponent();
    if (mSteps.empty())
        return CloseTuto();
    // Going back from step 0 wraps around to a huge unsigned value, so the single test against the
    // step count catches both ends. With 3 steps, forward from index 2 gives 3, which closes the
    // tutorial as well.
    const std::uint64_t index = mCurrentStep == nullptr ? 0
                                : direction == 1       ? mCurrentStepIndex + 1
                                                       : mCurrentStepIndex - 1;
    mCurrentStepIndex = index;
    if (index >= mSteps.size())
        return CloseTuto();
    mCurrentStep = &mSteps[index];
    // Taken after the increment, so it equals the value ExecuteAction reads at its start. A
    // difference afterwards means that something the step triggered has changed the run.
    const std::uint64_t run = ++mRunGeneration;
    // With 5 steps, index 4 is the last one and the button reads "Close"; going back restores the
    // list's own text.
    const bool last = index + 1 == mSteps.size();
    if (mList->nextButton != nullptr)
        mList->nextButton->SetText(last ? std::string("Close") : mList->nextText);
    const bool executed = ExecuteAction(mCurrentStep);
    // The step closed, restarted or moved its own tutorial: what runs now is already shown.
    if (run != mRunGeneration)
        return mCurrentStep != nullptr;
    if (!executed)
        return false;

    // A reference into mSteps is fine from here on, because the generation test above has shown
    // that the steps were not replaced.
    const TutoScreen& screen = mCurrentStep->screen;
    const float scale = mFocus->GetScaleFactor();
    mFocus->zones = screen.zones;
    SmartComponent* root = mShared->mRootComponent;
    for (TutoZone& zone : mFocus->zones)
    {
        TutoZone::UpdateDisplayArea(zone, scale);
        // A zone without a parent name belongs to the focus viewport. A named parent is searched
        // for below the root component, and the pointer stays null when there is no root.
        zone.parentComponent = zone.parent.empty() ? mFocus->GetViewport()
                               : root != nullptr   ? root->FindChildComponent(zone.parent, true)
                                                   : nullptr;
    }
    // The tooltips are in place before the first update: it moves the parentless ones by the
    // viewport's scroll together with their zones.
    mFocus->tooltips = screen.tooltips;
    for (auto& [id, tooltips] : mFocus->tooltips)
        for (TutoTooltip& tooltip : tooltips)
            TutoZone::UpdateDisplayArea(tooltip, scale);
    // The new areas start from a scroll of 0, so the reset has to come before UpdateFocus.
    mFocus->lastScrollY = 0;
    mFocus->UpdateFocus();
    mFocus->repaint();

    // The screen names its components in one text separated by semicolons, as in "A;B". Names that
    // are not found are left out.
    std::vector<SmartComponent*> focused;
    if (!screen.components.empty())
    {
        std::size_t start = 0;
        while (start <= screen.components.size())
        {
            const std::size_t semicolon = screen.components.find(';', start);
            const std::size_t end = semicolon == std::string::npos ? screen.components.size() : semicolon;
            if (SmartComponent* component = mShared->FindComponent(screen.components.substr(start, end - start)))
                focused.push_back(component);
            if (semicolon == std::string::npos)
                break;
            start = semicolon + 1;
        }
    }
    // The old components are released before the list is replaced. One that is in both lists is
    // removed and then added again, so a step change does not pile up registrations.
    for (SmartComponent* component : mFocus->focusedComponents)
        component->RemoveListener(mFocus);
    mFocus->focusedComponents = focused;
    for (SmartComponent* component : mFocus->focusedComponents)
        component->AddListener(mFocus);
    // The first update still worked with the previous step's components, so a second one is needed
    // for the new list.
    mFocus->UpdateFocus();

    // "Next" is offered just for steps that wait for it.
    if (mList->nextButton != nullptr)
        mList->nextButton->setVisible(screen.cond == kTutoCondNext);
    if (mList->prevButton != nullptr)
        mList->prevButton->setVisible(index != 0);
    // Hidden while the new texts are laid out and shown again afterwards.
    if (mList->textBox != nullptr)
        mList->textBox->setVisible(false);
    if (mTextDisplay != nullptr)
    {
        mTextDisplay->texts = screen.texts;
        mTextDisplay->Layout();
    }
    if (mList->textBox != nullptr)
        mList->textBox->setVisible(true);
    // Steps are counted from 1 for the user: index 0 of 5 reads "1/5".
    if (mList->stepsLabel != nullptr)
        mList->stepsLabel->SetText(std::to_string(index + 1) + "/" + std::to_string(mSteps.size()));
    return true;
}

// Carries out a step in a fixed order: preset, parameters, then signals, so the settings apply on
// top of the loaded preset and the slots find both in place. False means a failure or a run that
// was replaced meanwhile; ChangeStep tells the two apart by comparing the generation. A parameter
// that is not bound is merely skipped.
bool TutorialAction::ExecuteAction(const TutoStep* step)
{
    if (step == nullptr)
    {
        LogError("Tutorials - [ExecuteAction] Action is null ");
        return false;
    }
    // The step may lie in mSteps: once the generation moved it may be gone, so nothing of it
    // is read after that.
    const std::uint64_t run = mRunGeneration;
    const auto replaced = [&] { return run != mRunGeneration; };
    if (!step->preset.empty())
    {
        const bool loading = LoadPreset(mPresetManager, step->preset);
        // Tested before the result of the load, because the error text below reads step->preset,
        // which may no longer exist.
        if (replaced())
            return false;
        if (!loading)
        {
            LogError("Tutorials - [ExecuteAction] Couldn't load preset " + step->preset);
            return false;
        }
    }
    for (const TutoParamSet& setting : step->paramSets)
    {
        // A tutorial read by a reload may name a parameter the binding never got.
        const auto& bound = GetBoundParameters();
        const auto found = std::find_if(bound.begin(), bound.end(), [&](const BoundParameter& entry) {
            return entry.mParamId == setting.paramIndex && entry.mController != nullptr;
        });
        if (found == bound.end())
        {
            LogError("Tutorials - [ExecuteAction] Parameter not bound, setting skipped " + std::to_string(setting.paramIndex));
            continue;
        }
        DeclarativeUI::IParameterController& controller = *found->mController;
        float value = setting.value;
        // A mapped setting has to be converted for SetValue. For a discrete parameter the value is
        // an index: with 5 values, 2.0 becomes 2 / 4 = 0.5, and 2.7 is cut to 2 first. A single
        // value gives 0, which avoids dividing by zero, and a parameter without discrete values
        // goes through its mapping.
        if (setting.setToMapped)
        {
            const std::int32_t count = controller.GetNbDiscreteValues();
            if (count > 0)
                value = count - 1 == 0 ? 0.0f
                                       : std::trunc(setting.value) / static_cast<float>(count - 1);
            else
                value = controller.GetMapping().Unmap(setting.value);
        }
        // The other views of the parameter hear of it at once, and may emit signals.
        controller.SetValue(value, false);
        if (replaced())
            return false;
    }
    // The generation is tested after each call and before the loop moves on, because a slot may
    // have freed the list being walked.
    for (const TutoSignal& signal : step->signals)
        if (!SendPreSignal(&signal) || replaced())
            return false;
    return true;
}

// Creates a pre-signal when the name is the prefix followed by a known type, and leaves other
// names to the base class. The type must match in full, so "int_int" selects row 2 and is not
// taken for "int". A connection under such a name leads here.
bool TutorialAction::CreateSignal(const std::string& name)
{
    if (name.rfind(kPreSignalPrefix, 0) == 0)
    {
        const std::string_view type = std::string_view(name).substr(kPreSignalPrefix.size());
        for (std::size_t i = 0; i < PreSignals::kTypeNames.size(); ++i)
            if (PreSignals::kTypeNames[i] == type)
            {
                CreatePreSignal(i, *this, name, mPreSignals->signals, std::make_index_sequence<11> {});
                return true;
            }
    }
    return Signals::CreateSignal(name);
}

template <std::size_t I, typename... Args>
bool TutorialAction::FirePreSignal(const std::string& name, DeclarativeUI::Slots* target, const std::string& slot,
                                   Args... values)
{
    DeclarativeUI::SignalConnector connector(this, target);
    if (!connector.Connect(name, slot))
    {
        LogError("Tutorials - [SendPreSignal] Couldn't connect signal " + name);
        return false;
    }
    // A slot may delete its own target; the connection tracked it and ended with it.
    const std::weak_ptr<const void> targetAlive = target->GetLifetime();
    // The connection created the pre-signal on demand.
    if (auto& signal = std::get<I>(mPreSignals->signals))
        (*signal)(values...);
    // Disconnecting needs the target, so it is left out when the slot has deleted it.
    if (!targetAlive.expired())
        connector.Disconnect(name, slot);
    return true;
}

// Calls the slot a tutorial step names. The registered signature of the slot decides which
// pre-signal is used and how the argument text is read. For an int and float slot "1|2.5" is
// split, converted to 1 and 2.5 and sent through row 3. Arguments that do not fit, an unknown slot
// and exceptions are logged and give false.
bool TutorialAction::SendPreSignal(const TutoSignal* call)
{
    if (call == nullptr)
        return false;
    // The slot may close the tutorial and free the step that holds `call`.
    const TutoSignal copy = *call;
    const TutoSignal* const signal = &copy;
    try
    {
        // Inside the try, as are the conversions and the emission, so an exception from any of
        // them ends in the log and a false result.
        DeclarativeUI::Slots* target = mShared->GetSlotTarget(signal->dest);
        const std::vector<std::string> args = SplitArguments(signal->value);
        DeclarativeUI::RegistryEntry entry;
        if (target == nullptr || !target->GetSlot(signal->slot, entry))
        {
            LogError("Tutorials - [SendPreSignal] slot doesn't exist : " + signal->slot);
            return false;
        }
        const auto name = [](std::size_t index) {
            return std::string(kPreSignalPrefix) + std::string(PreSignals::kTypeNames[index]);
        };
        const std::string& slot = signal->slot;
        // Stays false when the argument count does not fit the signature, which leads to the
        // common error below.
        bool sent = false;
        switch (entry.type)
        {
        case DeclarativeUI::e_void_void:
            sent = FirePreSignal<0>(name(0), target, slot);
            break;
        case DeclarativeUI::e_void_int:
            // One argument is enough here and further ones are ignored, whereas the signatures
            // with several arguments want the exact count.
            if (!args.empty())
                sent = FirePreSignal<1>(name(1), target, slot, ToInt(args[0]));
            break;
        case DeclarativeUI::e_void_int_int:
            if (args.size() == 2)
            {
                // Converted in its own statement because C++ does not fix the order in which call
                // arguments are evaluated. This way the first argument is the first to fail.
                const int a = ToInt(args[0]);
                sent = FirePreSignal<2>(name(2), target, slot, a, ToInt(args[1]));
            }
            break;
        case DeclarativeUI::e_void_int_float:
            if (args.size() == 2)
            {
                const int a = ToInt(args[0]);
                sent = FirePreSignal<3>(name(3), target, slot, a, ToFloat(args[1]));
            }
            break;
        case DeclarativeUI::e_void_string:
            // The text is passed on unsplit, bars included, and may be empty.
            sent = FirePreSignal<4>(name(4), target, slot, signal->value);
            break;
        case DeclarativeUI::e_void_string_string:
            if (args.size() == 2)
                sent = FirePreSignal<5>(name(5), target, slot, args[0], args[1]);
            break;
        case DeclarativeUI::e_void_string_int:
            if (args.size() == 2)
                sent = FirePreSignal<6>(name(6), target, slot, args[0], ToInt(args[1]));
            break;
        case DeclarativeUI::e_void_string_int_int:
            if (args.size() == 3)
            {
                const int a = ToInt(args[1]);
                sent = FirePreSignal<7>(name(7), target, slot, args[0], a, ToInt(args[2]));
            }
            break;
        case DeclarativeUI::e_void_double:
            if (!args.empty())
                sent = FirePreSignal<8>(name(8), target, slot, ToDouble(args[0]));
            break;
        case DeclarativeUI::e_void_double_double:
            if (args.size() == 2)
            {
                const double a = ToDouble(args[0]);
                sent = FirePreSignal<9>(name(9), target, slot, a, ToDouble(args[1]));
            }
            break;
        case DeclarativeUI::e_void_double_int:
            if (args.size() == 2)
            {
                const double a = ToDouble(args[0]);
                sent = FirePreSignal<10>(name(10), target, slot, a, ToInt(args[1]));
            }
            break;
        default:
            // No pre-signal serves this signature: nothing to call.
            return true;
        }
        if (!sent)
        {
            LogError(entry.type == DeclarativeUI::e_void_void
                         ? "Tutorials - [SendPreSignal] Couldn't send signal to : " + signal->dest
                         : "Tutorials - [SendPreSignal] Couldn't send signal to" + signal->dest);
            return false;
        }
        return true;
    }
    catch (const std::exception& error)
    {
        LogError(std::string("Tutorials - [SendPreSignal] Slot destination doesn't exist ") + error.what());
        return false;
    }
}

namespace
{

std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateTutorialAction(const DeclarativeUI::ActionCreation& creation)
{
    return TutorialAction::Create(creation);
}

// Ties the "tuto_action" tag to its creation function. The array has static storage, so the span
// returned by TutorialActionTags stays valid for the whole program.
constexpr std::array kTutorialActions {
    DeclarativeUI::ActionTag { "tuto_action", &CreateTutorialAction },
};

} // namespace

std::span<const DeclarativeUI::ActionTag> TutorialActionTags()
{
    return kTutorialActions;
}

} // namespace Corvell::JuceCorvellLib
