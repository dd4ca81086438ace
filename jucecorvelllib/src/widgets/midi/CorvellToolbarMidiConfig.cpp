/*
 * Drives the toolbar menu with which the user selects, saves, deletes, imports and exports MIDI
 * configurations kept by the assignment manager. The widgets are looked up in two steps, own
 * children first and popups once the whole interface is loaded. Clicks then arrive in
 * onSmartComponentClicked and menu choices in RunMenuItem. Selecting or importing first goes
 * through ContinueAfterAskingToSave, whose continuation may run much later, so callbacks hold a
 * SafePointer to this object. When the configuration is replaced, the old assignments are cleared
 * from the views before the new ones are sent.
 */
#include "jucecorvelllib/src/widgets/midi/CorvellToolbarMidiConfig.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Midi/MidiAssignmentChangedData.h"
#include "jucecorvelllib/src/Midi/MidiConfigNames.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/midi/MidiConfigToolbarNames.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace Names = MidiConfigToolbarNames;
using DeclarativeUI::SmartComponent;

namespace
{
// Passes the length along because a string_view need not end in a zero byte, and decodes as UTF-8
// so that accented configuration names survive in the menu.
juce::String Utf8(std::string_view text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

/** The controllers whose names the controller menu must list, in the menu's order. */
constexpr std::array<std::size_t, 10> kListedControllerRows = { 0, 5, 6, 7, 8, 9, 10, 11, 12, 13 };

/** Controllers without faders. */
constexpr std::array<std::string_view, 3> kFaderlessControllers = { "Vennet", "Quillo", "Quillo mkII" };

// Stands in the parameter id field of the last record ClearAllAssignmentsInViews sends, where no
// single parameter is meant.
constexpr std::int32_t kAllParameters = -1;
} // namespace

// The manager may be null. The component then binds the id -1 and registers nowhere, and the entry
// points that need the manager return early.
CorvellToolbarMidiConfig::CorvellToolbarMidiConfig(const std::string& name, IMidiAssignmentManager* manager,
                                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                                   std::string extension)
    : SmartComponent(name),
      IViewControlled(generator, manager != nullptr ? manager->GetMidiAssignmentChangedParamId() : -1, this),
      DeclarativeUI::ISmartComponentListener(name + "_Listener"),
      mManager(manager),
      mExtension(std::move(extension))
{
    if (mManager != nullptr)
        mManager->AddAssignmentListener(this);
}

CorvellToolbarMidiConfig::~CorvellToolbarMidiConfig()
{
    // The timers stop first, then the manager and the widgets forget this object, so that none of
    // them can call into it while it is being torn down.
    stopTimer(kFocusTimer);
    stopTimer(kMenuHoverTimer);
    if (mManager != nullptr)
        mManager->RemoveAssignmentListener(this);
    StopListeningToAll();
    EndSlotLifetime();
}

std::unique_ptr<SmartComponent> CorvellToolbarMidiConfig::Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 DeclarativeUI::UIBuilder& builder)
{
    // An instrument slot's view has no MIDI settings of its own.
    if (shared.mBuilderIndex != 0)
        return std::make_unique<SmartComponent>(name);
    // An empty extension is allowed: the file choosers then list every file and exports get no
    // ending added.
    std::string extension = shared.GetOptionalStringAttribute(Names::kExtension, &node, nullptr, "");
    return std::make_unique<CorvellToolbarMidiConfig>(name, builder.GetMidiAssignmentManager(), &builder,
                                                      std::move(extension));
}

bool CorvellToolbarMidiConfig::CreateSignal(const std::string& name)
{
    // The two signals of this class are tried first; a name that matches neither goes on to the
    // base class.
    return CreateOwnSignal(name, Names::kShowHideFader.data(), mShowHideFader)
        || CreateOwnSignal(name, Names::kShowHideMidiAssign.data(), mShowHideMidiAssign)
        || SmartComponent::CreateSignal(name);
}

//==============================================================================
// Components

void CorvellToolbarMidiConfig::ListenTo(SmartComponent* component)
{
    // Callers pass the result of a lookup or cast directly, so a widget absent from the layout
    // arrives here as null and is skipped.
    if (component == nullptr)
        return;
    component->AddListener(static_cast<DeclarativeUI::ISmartComponentListener*>(this));
    mListened.emplace_back(component);
}

void CorvellToolbarMidiConfig::StopListeningToAll()
{
    // The entries turn null when their component is deleted, so widgets that went before this
    // object are passed over.
    for (auto& component : mListened)
        if (component != nullptr)
        {
            component->RemoveListener(static_cast<DeclarativeUI::ISmartComponentListener*>(this));
            // The name box was registered twice, as a component and through its inner text editor,
            // so both registrations have to be undone.
            if (auto* box = dynamic_cast<TextBox*>(component.getComponent()))
                box->GetEditor().removeListener(this);
        }
    mListened.clear();
}

void CorvellToolbarMidiConfig::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Searches this component's own children, which exist by now; the popups and the controller
    // list are looked up later, in InitAfterAllGUILoaded. A child of another type gives null, as a
    // missing one does.
    mMenuButton = dynamic_cast<Button*>(FindChildComponent(std::string(Names::kMenuButton), true));
    ListenTo(mMenuButton);
    mNameLabel = FindChildComponent(std::string(Names::kConfigName), true);
}

// Runs once the whole interface exists, because the popups and the controller list are looked up
// across it. The two popups are requested as required components, while the editor, buttons,
// labels and controller list may be missing and are then null.
void CorvellToolbarMidiConfig::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    const std::string self = getName().toStdString();
    mSavePopup = &shared.GetRequiredComponent(std::string(Names::kSavePopup), self, "");
    mNameEditor = dynamic_cast<TextBox*>(mSavePopup->FindChildComponent(std::string(Names::kNameEditor), true));
    if (mNameEditor != nullptr)
    {
        mNameEditor->GetEditor().addListener(this);
        ListenTo(mNameEditor);
    }
    const auto button = [&](std::string_view name) {
        auto* found = dynamic_cast<Button*>(mSavePopup->FindChildComponent(std::string(name), true));
        ListenTo(found);
        return found;
    };
    mOkButton = button(Names::kOkButton);
    mCancelButton = button(Names::kCancelButton);
    mDiscardButton = button(Names::kDiscardButton);
    mSaveNameLabel = mSavePopup->FindChildComponent(std::string(Names::kSaveNameLabel), false);
    mSaveTitle = mSavePopup->FindChildComponent(std::string(Names::kSaveTitle), false);
    // ValidateSaveAs replaces the label's text with a request for a name, so the layout's own
    // texts are kept here for ShowSaveAsPopup to put back.
    mDefaultSaveNameLabel = mSaveNameLabel != nullptr ? mSaveNameLabel->GetText() : std::string();
    mDefaultSaveTitle = mSaveTitle != nullptr ? mSaveTitle->GetText() : std::string();

    mControllerCombobox = dynamic_cast<Combobox*>(shared.FindComponent(Names::kControllerCombobox));
    if (mControllerCombobox != nullptr)
    {
        ListenTo(mControllerCombobox);
        // The menu asks about unsaved changes before the controller list opens.
        mControllerCombobox->mShowPopup = false;
        CheckControllerNames();
    }
    mMessagePopup = &shared.GetRequiredComponentAs<MessagePopup>(std::string(Names::kMessagePopup), self, "");
    // Brings the display in line with the manager's present state: the name, the assignments and
    // the fader signal.
    RefreshConfigName();
    SendAllAssignmentsToViews();
    OnControllerConfigChanged();
}

void CorvellToolbarMidiConfig::CheckControllerNames()
{
    const std::vector<std::string> items = mControllerCombobox->GetTextArray();
    // A list with no item or just one is left as it is, without any check.
    if (items.size() <= 1)
        return;
    // Holds, for each place in the menu, the item's position in the combobox. If the name from row
    // 5 is the fourth item, the second entry of the order is 3.
    std::vector<std::int32_t> order;
    for (const std::size_t row : kListedControllerRows)
    {
        const std::string name(MidiConfigNames::kControllers[row]);
        const auto found = std::find(items.begin(), items.end(), name);
        if (found == items.end())
            CORVELL_THROW("The MIDI Controller expected name " + name
                          + " defined in MidiAssignmentManager has not been found on controllers.pref.xml");
        order.push_back(static_cast<std::int32_t>(found - items.begin()));
    }
    // The lookups prove that the ten listed names are present; this proves that nothing else is.
    // With eleven items the order still has ten entries, and the extra controller would have no
    // place in the menu.
    if (order.size() != items.size())
        CORVELL_THROW("error on controller parsing");
    mControllerCombobox->SetDisplayOrder(order);
}

// Clears the pointers together whichever listened component was deleted, so code that runs later
// has to test each of them for null before use.
void CorvellToolbarMidiConfig::onSmartComponentDeleted(SmartComponent* component)
{
    (void) component;
    // Which one went is not worth telling apart: each of these may be a child of another.
    mMenuButton = nullptr;
    mSaveTitle = nullptr;
    mSaveNameLabel = nullptr;
    mOkButton = nullptr;
    mCancelButton = nullptr;
    mDiscardButton = nullptr;
    mNameEditor = nullptr;
    mControllerCombobox = nullptr;
}

//==============================================================================
// Clicks and keys

void CorvellToolbarMidiConfig::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    (void) event;
    if (component == nullptr)
        return;
    if (component == mMenuButton)
        ShowConfigMenu();
    else if (component == mCancelButton)
    {
        // Without this, a focus request still pending from the opening of the popup would fire
        // after it has closed.
        stopTimer(kFocusTimer);
        if (mNameEditor != nullptr)
            mNameEditor->SetText("");
        mSavePopup->CloseComponent();
    }
    else if (component == mOkButton)
    {
        stopTimer(kFocusTimer);
        // The popup is not closed here: an empty name or one already in use keeps it open for
        // another try.
        ValidateSaveAs();
    }
    else if (component == mDiscardButton)
    {
        stopTimer(kFocusTimer);
        mSavePopup->CloseComponent();
        if (mPendingAction)
            mPendingAction();
    }
    else if (component == mControllerCombobox)
    {
        // The combobox does not open its own list, as its mShowPopup was turned off during set-up.
        // The list is built and shown here, and only after any unsaved changes have been dealt
        // with.
        juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
        ContinueAfterAskingToSave([self] {
            if (self == nullptr || self->mControllerCombobox == nullptr)
                return;
            // The combobox needs a guard of its own, since it can be deleted while its menu is
            // open even if this component lives on.
            juce::Component::SafePointer<Combobox> combobox(self->mControllerCombobox);
            DeclarativeUI::MenuRunner::Show(combobox->BuildMenu(),
                                            juce::PopupMenu::Options().withTargetComponent(combobox.getComponent()),
                                            [self, combobox](int item) {
                                                // An item of 0 means the menu was dismissed without
                                                // a choice.
                                                if (self == nullptr || combobox == nullptr || item <= 0
                                                    || self->mManager == nullptr)
                                                    return;
                                                // The choice is applied to the combobox first,
                                                // because the next line reads the controller's name
                                                // back from its text.
                                                combobox->HandleMenuResult(item);
                                                self->mManager->SelectConfigForController(combobox->GetText());
                                            });
        });
    }
    else if (component != mNameEditor)
        CLog::Log("gui", kLogError, "Assertion failed: false ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [",
                  __func__, "] ", std::string(Names::kNoWidget));
}

void CorvellToolbarMidiConfig::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // Return in the name field does the same as the OK button; other editors are ignored.
    if (mNameEditor != nullptr && &editor == &mNameEditor->GetEditor())
    {
        stopTimer(kFocusTimer);
        ValidateSaveAs();
    }
}

void CorvellToolbarMidiConfig::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (mNameEditor != nullptr && &editor == &mNameEditor->GetEditor())
    {
        // Escape empties the field and closes the popup, so nothing is saved.
        mNameEditor->SetText("");
        if (mSavePopup != nullptr)
            mSavePopup->CloseComponent();
    }
}

void CorvellToolbarMidiConfig::timerCallback(int timerId)
{
    // JUCE timers repeat, so stopping the one that fired turns both of them into single delays.
    // They may be started again from scratch afterwards.
    stopTimer(timerId);
    if (timerId == kFocusTimer && mNameEditor != nullptr)
    {
        mNameEditor->SetEditing(true);
        // The popup may have been closed during the delay, and a component that is not on screen
        // cannot take the keyboard focus.
        if (mNameEditor->isShowing())
            mNameEditor->FocusAndSelectAll();
    }
    else if (timerId == kMenuHoverTimer && mMenuButton != nullptr)
    {
        // Hands the button an artificial mouse exit at (-1, -1), just outside its bounds, so that
        // it does not stay highlighted while the menu is open.
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        mMenuButton->mouseExit(juce::MouseEvent(source, { -1.0f, -1.0f }, {}, juce::MouseInputSource::defaultPressure,
                                                0.0f, 0.0f, 0.0f, 0.0f, mMenuButton, mMenuButton, juce::Time(),
                                                { -1.0f, -1.0f }, juce::Time(), 0, false));
    }
}

//==============================================================================
// The menu

std::size_t CorvellToolbarMidiConfig::ControllerRow() const
{
    // Uses the manager unchecked, so callers must have tested it for null. The row also indexes
    // the list of remembered default configurations.
    return static_cast<std::size_t>(MidiConfigManager::GetControllerIndex(mManager->GetControllerConfigName()));
}

const std::string& CorvellToolbarMidiConfig::RememberedConfig() const
{
    // An empty string means that no default has been chosen for the controller; that is also what
    // the menu's reset entry writes.
    return mManager->GetControllerDefaultConfigNames()[ControllerRow()];
}

juce::PopupMenu CorvellToolbarMidiConfig::BuildConfigMenu()
{
    juce::PopupMenu menu;
    // Menu ids are positions in this list, so it is rebuilt together with every menu. Entries left
    // from an earlier menu would make an id select the wrong configuration.
    mConfigItems.clear();
    if (mManager == nullptr)
        return menu;
    const MidiAssignmentConfig& current = mManager->GetConfig(false);
    const std::string currentName = mManager->GetCurrentConfigName();
    const bool factory = current.factory;
    // A configuration that is not a factory one may still be unknown to the manager under its
    // name. It counts as neither kind, so saving in place, deleting and making it the default are
    // disabled, while "save as" stays available.
    const bool notUser = !factory && !mManager->HasConfig({ currentName, false });
    const bool userConfig = !factory && !notUser;
    const std::size_t count = mManager->GetConfigCount();
    menu.addSectionHeader(Utf8(Names::kMenuTitle));
    menu.addItem(kSaveAs, Utf8(Names::kSaveAs));
    menu.addItem(kSave, Utf8(Names::kSave), mManager->IsCurrentConfigModified() && userConfig);
    menu.addItem(kDelete, Utf8(Names::kDeleteConfig), count >= 1 && userConfig);
    menu.addSeparator();
    // Disabled when the current configuration already is the remembered default, as choosing it
    // would change nothing.
    menu.addItem(kSetDefault, Utf8(Names::kSetDefault), userConfig && currentName != RememberedConfig());
    menu.addItem(kResetDefault, Utf8(Names::kResetDefault), !RememberedConfig().empty());
    menu.addSeparator();
    menu.addItem(kImport, Utf8(Names::kImport));
    menu.addItem(kExport, Utf8(Names::kExport), count > 0);
    menu.addSeparator();
    // Both calls append to mConfigItems, so the ids of the user section carry on where the factory
    // section ended.
    AddConfigSection(menu, true);
    AddConfigSection(menu, false);
    return menu;
}

void CorvellToolbarMidiConfig::AddConfigSection(juce::PopupMenu& menu, bool factory)
{
    const std::vector<std::string> names = mManager->GetConfigNames(factory);
    if (names.empty())
        return;
    menu.addSectionHeader(Utf8(factory ? Names::kFactorySection : Names::kUserSection));
    // The layout that belongs to the selected controller; a factory configuration of the same name
    // is its natural default.
    const std::string layout(
        MidiConfigNames::kLayouts[static_cast<std::size_t>(MidiConfigManager::GetLayoutIndex(mManager->GetControllerConfigName()))]);
    const std::string& remembered = RememberedConfig();
    const std::string currentName = mManager->GetCurrentConfigName();
    const bool currentFactory = mManager->GetConfig(false).factory;
    for (const std::string& name : names)
    {
        // Of the factory configurations, only the controller's own layout, the generic one and the
        // empty one are offered. Skipped names get no entry in mConfigItems, which keeps ids and
        // positions in step.
        if (factory && name != layout && name != "Generic" && name != MidiConfigNames::kEmpty)
            continue;
        // With no remembered name the controller's factory layout carries the default mark. Once
        // the user has remembered "Stage", the mark moves to the user configuration "Stage" and
        // the factory layout loses it.
        const bool isDefault = factory ? (name == layout && remembered.empty()) : name == remembered;
        mConfigItems.push_back({ name, factory });
        // The entry was just added, so its position is the size minus one: the first configuration
        // gets kFirstConfigItem itself, the third gets kFirstConfigItem + 2. RunMenuItem subtracts
        // the same base. The tick compares the kind as well as the name, because a user and a
        // factory configuration may share a name.
        const int id = kFirstConfigItem + static_cast<int>(mConfigItems.size()) - 1;
        menu.addItem(id, Utf8(name + (isDefault ? std::string(Names::kDefaultSuffix) : std::string())), true,
                     name == currentName && currentFactory == factory);
    }
}

void CorvellToolbarMidiConfig::ShowConfigMenu()
{
    if (mManager == nullptr)
        return;
    // Writes the assignments in force to the log each time the menu is opened; the menu itself
    // does not depend on this loop.
    for (std::int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
        for (std::int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
        {
            const MidiAssignmentInfo info = mManager->GetAssignmentForCC(cc, ch, false);
            if (info.found)
                CLog::Log("midi", kLogNotice, "[Current midi config] CC", cc, "-Ch", ch, ":",
                          mManager->GetParamName(static_cast<std::uint32_t>(info.paramId)));
        }
    juce::PopupMenu menu = BuildConfigMenu();
    juce::PopupMenu::Options options;
    if (mMenuButton != nullptr)
        options = options.withTargetComponent(mMenuButton);
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    // The choice arrives through a callback, by which time this component may be gone.
    DeclarativeUI::MenuRunner::Show(std::move(menu), options, [self](int item) {
        if (self != nullptr)
            self->RunMenuItem(item);
    });
    // After 200 ms timerCallback sends the menu button its mouse exit.
    startTimer(kMenuHoverTimer, 200);
}

void CorvellToolbarMidiConfig::RunMenuItem(int item)
{
    if (mManager == nullptr)
        return;
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    switch (item)
    {
        case kSaveAs:
            ShowSaveAsPopup();
            return;
        case kSave:
        {
            // Works on a copy, so the argument stays the same whatever the manager does to its own
            // configuration while saving.
            const MidiAssignmentConfig copy = mManager->GetConfig(false);
            mManager->SaveConfigToFile(copy, false);
            RefreshConfigName();
            return;
        }
        case kDelete:
            ConfirmDeleteCurrentConfig();
            return;
        case kSetDefault:
            // The files are read again before the default is set, so that SaveAllMIDIConfigs does
            // not write stale data over changes made by other instances. Setting the default
            // before the reload could lose it.
            ReloadUserConfigs();
            mManager->SetControllerDefaultConfigName(ControllerRow(), mManager->GetCurrentConfigName());
            mManager->SaveAllMIDIConfigs();
            return;
        case kResetDefault:
            ReloadUserConfigs();
            mManager->SetControllerDefaultConfigName(ControllerRow(), "");
            mManager->SaveAllMIDIConfigs();
            return;
        case kImport:
            // The import selects what it has read and so replaces the current configuration, hence
            // the question about unsaved changes first.
            ContinueAfterAskingToSave([self] {
                if (self != nullptr)
                    self->ImportConfig();
            });
            return;
        case kExport:
            ExportCurrentConfig();
            return;
        default:
            break;
    }
    // Turns the id back into a position: kFirstConfigItem + 2 becomes 2. Ids outside the list,
    // such as the one for a dismissed menu, are ignored.
    const int index = item - kFirstConfigItem;
    if (index < 0 || index >= static_cast<int>(mConfigItems.size()))
        return;
    // Copied by value because the answer about unsaved changes may come after another menu has
    // rebuilt mConfigItems.
    const ConfigItem chosen = mConfigItems[static_cast<std::size_t>(index)];
    ContinueAfterAskingToSave([self, chosen] {
        if (self != nullptr)
            self->SelectConfigFromMenu(chosen.mName, chosen.mFactory);
    });
}

void CorvellToolbarMidiConfig::ContinueAfterAskingToSave(std::function<void()> next)
{
    // With nothing to save, the next step runs at once, before this call returns. Otherwise it
    // runs only if the user chooses to discard, so callers must not rely on it having happened.
    if (mManager != nullptr && mManager->GetConfig(false).modified)
        AskToSaveChanges(std::move(next));
    else
        next();
}

void CorvellToolbarMidiConfig::AskToSaveChanges(std::function<void()> next)
{
    // Without a popup to ask with, the step is dropped and the unsaved changes stay.
    if (mMessagePopup == nullptr)
        return;
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    IMessagePopup* popup = mMessagePopup;
    // The same popup also serves the overwrite and delete questions, so each of them starts with a
    // reset before setting its own texts and buttons.
    popup->Reset();
    popup->SetTitleText(std::string(Names::kUnsavedTitle));
    popup->SetMessage(std::string(Names::kUnsavedQuestion));
    // The popup closes itself after each answer.
    popup->SetButton(1, std::string(Names::kSaveAsButton), [self] {
        // Choosing to save leads to the naming popup and does not resume the step that was
        // interrupted; the user picks it again afterwards.
        if (self != nullptr)
            self->ShowSaveAsPopup();
        return true;
    }, true);
    popup->SetButton(2, std::string(Names::kDiscard), [next = std::move(next)] {
        next();
        return true;
    }, true);
    popup->SetButton(3, std::string(Names::kCancel), [] { return true; }, true);
    popup->GetComponent()->OpenComponent();
}

void CorvellToolbarMidiConfig::SelectConfigFromMenu(const std::string& name, bool factory)
{
    // Has to come before the selection, because the clearing walks the current configuration to
    // find which parameters to release. After the switch the old assignments could no longer be
    // looked up.
    ClearAllAssignmentsInViews();
    // An empty name asks for whatever the manager chooses for the current controller.
    if (name.empty())
        mManager->SelectConfigForController(mManager->GetControllerConfigName());
    else
        mManager->SelectConfig({ name, factory });
    RefreshConfigName();
    SendAllAssignmentsToViews();
}

//==============================================================================
// Saving and deleting

void CorvellToolbarMidiConfig::ShowSaveAsPopup()
{
    if (mSavePopup == nullptr || mNameEditor == nullptr)
        return;
    // Puts back the layout's texts, as an earlier attempt may have left the request for a name in
    // the label.
    if (mSaveTitle != nullptr)
        mSaveTitle->SetText(mDefaultSaveTitle);
    if (mSaveNameLabel != nullptr)
        mSaveNameLabel->SetText(mDefaultSaveNameLabel);
    mNameEditor->SetText("");
    if (mDiscardButton != nullptr)
        mDiscardButton->setVisible(false);
    // Saving from here has no step to continue with, so an action left from before must not run.
    mPendingAction = [] {};
    mSavePopup->OpenComponent();
    mNameEditor->SetText(mManager != nullptr ? mManager->GetCurrentConfigName() : std::string());
    // The field takes the focus and selects its text half a second later, in timerCallback, which
    // offers the current name ready to be overtyped.
    startTimer(kFocusTimer, 500);
}

void CorvellToolbarMidiConfig::ValidateSaveAs()
{
    if (mNameEditor == nullptr || mManager == nullptr)
        return;
    const std::string name = mNameEditor->GetEditor().getText().toStdString();
    if (name.empty())
    {
        // The popup stays open and its label asks for a name; the timer then returns the focus to
        // the field.
        if (mSaveNameLabel != nullptr)
        {
            mSaveNameLabel->SetText(std::string(Names::kEnterName));
            mSaveNameLabel->repaint();
        }
        mNameEditor->grabKeyboardFocus();
        startTimer(kFocusTimer, 200);
        return;
    }
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    // Shared by the direct path and the overwrite answer, which comes later, hence the guard. The
    // name is read from the editor again in SaveCurrentConfigAs, so nothing on the way may empty
    // the field.
    const auto save = [self] {
        if (self == nullptr)
            return;
        if (self->mSavePopup != nullptr)
            self->mSavePopup->CloseComponent();
        if (self->mPendingAction)
            self->mPendingAction();
        self->SaveCurrentConfigAs();
    };
    // The name is cut exactly as SaveCurrentConfigAs will cut it. A long name that differs from a
    // stored one only beyond kNameBytes would otherwise pass as new and overwrite it without a
    // question.
    if (!mManager->HasConfig({ CutAtCharacterBoundary(name, kNameBytes), false }) || mMessagePopup == nullptr)
    {
        save();
        return;
    }
    IMessagePopup* popup = mMessagePopup;
    popup->Reset();
    popup->SetTitleText(std::string(Names::kSaveAs));
    popup->SetMessage(std::string(Names::kNameInUse));
    popup->SetButton(1, std::string(Names::kOverwrite), [save] {
        save();
        return true;
    }, true);
    // Cancelling closes only the question. The naming popup stays open and gets the focus back, so
    // the user can type another name.
    popup->SetButton(2, std::string(Names::kCancel), [self] {
        if (self != nullptr && self->mNameEditor != nullptr)
        {
            self->mNameEditor->grabKeyboardFocus();
            self->startTimer(kFocusTimer, 200);
        }
        return true;
    }, true);
    popup->GetComponent()->OpenComponent();
}

void CorvellToolbarMidiConfig::SaveCurrentConfigAs()
{
    if (mManager == nullptr || mNameEditor == nullptr)
        return;
    // The controller and the edited configuration are copied before the reload, so that what is
    // saved is the state the user saw.
    const std::string controllerName = mManager->GetControllerConfigName();
    MidiAssignmentConfig config = mManager->GetConfig(false);
    ReloadUserConfigs();
    // Cut where a character ends, never inside one.
    const std::string name = CutAtCharacterBoundary(mNameEditor->GetEditor().getText().toStdString(), kNameBytes);
    // Name and kind are changed on the copy, so saving a factory configuration under a new name
    // yields a user configuration and leaves the factory one alone.
    config.SetName(name);
    config.factory = false;
    mManager->AddConfig({ name, false }, config, false);
    mManager->SelectConfig({ name, false });
    // Sets the controller noted at the start again, so that saving under a new name does not leave
    // another controller selected.
    mManager->SelectControllerConfig(controllerName);
    // Nothing reached the file: the configuration stays selected, marked unsaved.
    if (!mManager->SaveAllMIDIConfigs())
    {
        CLog::Log("gui", kLogError, std::string(Names::kCannotSave));
        mManager->MarkConfigModified(false);
    }
    RefreshConfigName();
}

void CorvellToolbarMidiConfig::ReloadUserConfigs()
{
    // Other instances write the same user files and nothing locks them: what this one writes
    // next starts from the files as they are now, its own selection and edits kept.
    mManager->LoadAllMIDIConfigs(false, true);
    mManager->ReloadUserControllerConfigs();
}

void CorvellToolbarMidiConfig::ConfirmDeleteCurrentConfig()
{
    if (mMessagePopup == nullptr)
        return;
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    IMessagePopup* popup = mMessagePopup;
    popup->Reset();
    popup->SetTitleText(std::string(Names::kDeleteConfig));
    popup->SetMessage(std::string(Names::kDeleteQuestion));
    // The deletion happens only in this answer; cancelling has no effect beyond closing the popup.
    popup->SetButton(1, std::string(Names::kOk), [self] {
        if (self != nullptr)
            self->DeleteCurrentConfig();
        return true;
    }, true);
    popup->SetButton(2, std::string(Names::kCancel), [] { return true; }, true);
    popup->GetComponent()->OpenComponent();
}

void CorvellToolbarMidiConfig::DeleteCurrentConfig()
{
    if (mManager == nullptr)
        return;
    // Done while the configuration still exists, since its assignments tell which parameters to
    // release.
    ClearAllAssignmentsInViews();
    ReloadUserConfigs();
    // The second field marks a user configuration, so a factory one of the same name is not
    // touched.
    mManager->RemoveConfig({ mManager->GetCurrentConfigName(), false });
    mManager->SaveAllMIDIConfigs();
    ClearAllAssignmentsInViews();
    // The selected configuration has just been removed, so the manager picks one for the current
    // controller.
    mManager->SelectConfigForController(mManager->GetControllerConfigName());
    RefreshConfigName();
    SendAllAssignmentsToViews();
}

//==============================================================================
// Files

IFileChooser& CorvellToolbarMidiConfig::GetFileChooser()
{
    // A chooser set from outside takes precedence. Otherwise one is created on first use and kept
    // as a member, because Choose reports through a callback and the chooser has to outlive this
    // call.
    if (mFileChooser != nullptr)
        return *mFileChooser;
    if (mDefaultFileChooser == nullptr)
        mDefaultFileChooser = std::make_unique<JuceFileChooser>();
    return *mDefaultFileChooser;
}

void CorvellToolbarMidiConfig::ImportConfig()
{
    if (mManager == nullptr)
        return;
    // Brings in what other instances have written before a new configuration is added to the
    // user's set.
    ReloadUserConfigs();
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::File;
    request.mTitle = std::string(Names::kImportTitle);
    // With the extension "abc" the pattern is "*.abc"; without one, every file can be picked.
    request.mPatterns = mExtension.empty() ? std::string("*") : "*." + mExtension;
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    GetFileChooser().Choose(request, [self](const std::vector<std::string>& paths) {
        // An empty list of paths means that the user cancelled.
        if (self == nullptr || self->mManager == nullptr || paths.empty())
            return;
        // Filled in by the import with the name of the configuration read. If it is still empty
        // afterwards, nothing was imported and the current selection stays.
        std::string name;
        self->mManager->ImportMIDIConfigFromFile(paths.front(), name);
        if (name.empty())
            return;
        self->ClearAllAssignmentsInViews();
        self->mManager->SelectConfig({ name, false });
        self->RefreshConfigName();
        self->SendAllAssignmentsToViews();
    });
}

void CorvellToolbarMidiConfig::ExportCurrentConfig()
{
    if (mManager == nullptr)
        return;
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::SaveFile;
    request.mTitle = std::string(Names::kExportTitle);
    request.mPatterns = mExtension.empty() ? std::string("*") : "*." + mExtension;
    request.mExtension = mExtension.empty() ? std::string() : "." + mExtension;
    // Proposes the configuration's name as the file name: "Stage" with the extension "abc" becomes
    // "Stage.abc".
    const std::string fileName = mManager->GetCurrentConfigName() + (mExtension.empty() ? "" : "." + mExtension);
    request.mStart = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(Utf8(fileName));
    juce::Component::SafePointer<CorvellToolbarMidiConfig> self(this);
    GetFileChooser().Choose(request, [self](const std::vector<std::string>& paths) {
        // The chosen path goes through WithExtension, as the user may have typed a name without
        // the ending.
        if (self != nullptr && !paths.empty())
            self->ExportTo(WithExtension(paths.front(), self->mExtension.empty() ? "" : "." + self->mExtension));
    });
}

// The name stored in the file is the path's stem, which loses only the last ending: "Live.v2.abc"
// gives "Live.v2". Returns false for a missing manager, an empty path or a failed write, and only
// the last of these is logged.
bool CorvellToolbarMidiConfig::ExportTo(const std::string& path)
{
    if (mManager == nullptr || path.empty())
        return false;
    // The old file is not deleted first: the manager writes beside it and renames over it,
    // so a failed export keeps it. The configuration inside takes the file's name.
    if (mManager->ExportCurrentMIDIConfigOnFile(path, std::filesystem::path(path).stem().string()))
        return true;
    CLog::Log("gui", kLogError, "Cannot export the MIDI config to ", path);
    return false;
}

//==============================================================================
// Views

void CorvellToolbarMidiConfig::RefreshConfigName()
{
    if (mNameLabel == nullptr || mManager == nullptr)
        return;
    // An asterisk after the name marks unsaved changes, as in "Stage*".
    mNameLabel->SetText(mManager->GetCurrentConfigName() + (mManager->IsCurrentConfigModified() ? "*" : ""));
    mNameLabel->repaint();
}

void CorvellToolbarMidiConfig::WriteAssignment(std::int32_t paramId, std::int32_t cc, std::int32_t ch, float min,
                                               float max, bool relative)
{
    const BoundParameters& bound = GetBoundParameters();
    // Every record travels through the first bound parameter, the one the constructor took from
    // the manager. Without its controller there is nowhere to send to.
    if (bound.empty() || bound.front().mController == nullptr)
        return;
    MidiAssignmentChangedData record;
    record.mParamId = paramId;
    record.mCc = cc;
    record.mChannel = ch;
    record.mMin = min;
    record.mMax = max;
    record.mRelative = relative ? 1 : 0;
    record.mFlag = 0;
    // Kept in a local so that the pointer passed on stays valid during the call.
    const auto bytes = record.ToBytes();
    SetParamData(bound.front().mParamId, bytes.data(), bytes.size(), true);
}

void CorvellToolbarMidiConfig::SendAllAssignmentsToViews()
{
    if (mManager == nullptr)
        return;
    // Goes through every pair of controller number and channel, as the manager is asked by pair
    // and not by parameter. Only pairs with an assignment produce a record.
    for (std::int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
        for (std::int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
        {
            const MidiAssignmentInfo info = mManager->GetAssignmentForCC(cc, ch, false);
            if (info.found)
                WriteAssignment(info.paramId, cc, ch, info.min, info.max, info.relative);
        }
    // Sent once, after the last record, so listeners react to the complete set.
    mManager->NotifyConfigChanged();
}

void CorvellToolbarMidiConfig::ClearAllAssignmentsInViews()
{
    if (mManager == nullptr)
        return;
    for (std::int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
        for (std::int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
        {
            const MidiAssignmentInfo info = mManager->GetAssignmentForCC(cc, ch, false);
            // A controller and channel of -1 mean that the parameter has no assignment; the range
            // goes back to the full 0 to 1.
            if (info.found)
                WriteAssignment(info.paramId, -1, -1, 0.0f, 1.0f, false);
        }
    // One closing record addresses all parameters at once, after those found in the current
    // configuration were cleared one by one.
    WriteAssignment(kAllParameters, -1, -1, 0.0f, 1.0f, false);
}

void CorvellToolbarMidiConfig::OnControllerConfigChanged()
{
    // The signal pointer stays null unless CreateSignal was asked for it, so a layout that does
    // not use the signal costs nothing.
    if (mManager == nullptr || mShowHideFader == nullptr)
        return;
    const std::string name = mManager->GetControllerConfigName();
    // The whole name has to match, which is why variants of a controller are listed separately.
    // The signal carries 0 for a controller without faders and 1 for any other.
    const bool faderless = std::find(kFaderlessControllers.begin(), kFaderlessControllers.end(), name)
                        != kFaderlessControllers.end();
    (*mShowHideFader)(faderless ? 0 : 1);
}

} // namespace Corvell::JuceCorvellLib
