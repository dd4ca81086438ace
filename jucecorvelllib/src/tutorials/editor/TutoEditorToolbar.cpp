/*
 * Drives the tutorial editor's commands from a bar with three pages: the main one, name entry and
 * delete confirmation. Button clicks and menu choices become calls on the controller, with file
 * commands run through Guarded so that exceptions end in the log. The menu sets mDuplicate and
 * switches the page; SaveName reads that flag later, when the name is confirmed. Import and
 * migration change tutorial files on disk: the import reloads the catalogue and then the open
 * tutorial, while the migration steps the running tutorial and the editor side by side.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoEditorToolbar.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"
#include "jucecorvelllib/src/tutorials/editor/TutoParseCommand.h"

#include <exception>
#include <filesystem>
#include <fstream>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

const juce::Colour kMenuColour { 0xFF00008B };
const juce::Colour kMigrationColour { 0xFF008B8B };
const juce::Colour kSaveColour { 0xFF008000 };
constexpr const char* kLogCategory = "TutoEditor";

constexpr const char* kParseDescription =
    "WARNING ! Parsing tutorials from Google Docs will erase the current ones, hence deleting zones and linked "
    "presets. A backup will be created in the tutorial root folder.";

/** The current text of the dialog's input `name`: the dialog keeps values only once closed. */
std::string InputText(CorvellDialog& dialog, const juce::String& name)
{
    for (size_t i = 0; i < dialog.GetTextEditorCount(); ++i)
        if (dialog.GetTextEditor(i).getName() == name)
            return dialog.GetTextEditor(i).getText().toStdString();
    return {};
}

// Without a display, as on a headless machine, the primary display pointer is null.
bool HasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

} // namespace

TutoEditorToolbar::TutoEditorToolbar(TutoEditorController* controller, ContentWindow* content)
    : mController(controller), mContent(content), mParserFolder(DefaultParserFolder())
{
    mMenuButton.setColour(juce::TextButton::buttonColourId, kMenuColour);
    mMigrationButton.setColour(juce::TextButton::buttonColourId, kMigrationColour);
    mSaveButton.setColour(juce::TextButton::buttonColourId, kSaveColour);
    for (juce::TextButton* button : { &mMenuButton, &mMigrationButton, &mSaveButton })
        button->setLookAndFeel(&mLookAndFeel);
    mTitleLabel.setJustificationType(juce::Justification::centred);
    mTitlePrompt.setText("Define the tutorial title:", juce::dontSendNotification);
    mNameTakenLabel.setText("Name already exists, save under another name.", juce::dontSendNotification);
    mDeletePrompt.setText("Delete the current tutorial ?", juce::dontSendNotification);
    mNameEditor.setMultiLine(false);

    for (juce::TextButton* button : { &mMenuButton, &mMigrationButton, &mSaveButton, &mNameSaveButton, &mCancelButton,
                                      &mYesButton, &mNoButton })
        button->addListener(this);

    addAndMakeVisible(mMenuButton);
    addAndMakeVisible(mTitleLabel);
    // Added hidden, then shown in debug mode only. The parts of the title and delete pages also
    // start hidden until ShowPage brings them up.
    addChildComponent(mMigrationButton);
    mMigrationButton.setVisible(mController != nullptr && mController->mDebugMode);
    addChildComponent(mSaveButton);
    for (juce::Component* child : std::initializer_list<juce::Component*> { &mTitlePrompt, &mNameEditor, &mNameSaveButton,
                                                                            &mCancelButton, &mNameTakenLabel, &mYesButton,
                                                                            &mNoButton, &mDeletePrompt })
        addChildComponent(child);
}

// The dialog's Parse callback captures this, so the dialog goes first. The buttons let go of
// mLookAndFeel before that member dies, since JUCE requires a look-and-feel to outlive its use.
TutoEditorToolbar::~TutoEditorToolbar()
{
    mParseDialog.reset();
    for (juce::TextButton* button : { &mMenuButton, &mMigrationButton, &mSaveButton })
        button->setLookAndFeel(nullptr);
}

void TutoEditorToolbar::paint(juce::Graphics& g)
{
    g.fillAll(mBackgroundColour);
    g.setColour(juce::Colours::white);
}

// The pages lie over each other in one strip, as ShowPage makes one of them visible at a time. At
// a width of 1000, c is 200: the menu takes 0 to 200, the title 200 to 800 and Save 800 to 1000,
// while the delete page puts Yes at 200 and No at 400.
void TutoEditorToolbar::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int c = w / 5;
    mMenuButton.setBounds(0, 0, c, h);
    mMigrationButton.setBounds(c + 5, 0, c, h);
    mTitleLabel.setBounds(c, 0, w - 2 * c, h);
    mSaveButton.setBounds(w - c, 0, c, h);
    mTitlePrompt.setBounds(10, 0, 200, h);
    mNameEditor.setBounds(200, 0, 200, h);
    mNameSaveButton.setBounds(400, 0, c, h);
    mCancelButton.setBounds(c + 400, 0, c, h);
    mNameTakenLabel.setBounds(10, 0, 200, h);
    mDeletePrompt.setBounds(10, 0, 200, h);
    mYesButton.setBounds(200, 0, c, h);
    mNoButton.setBounds(c + 200, 0, c, h);
}

// Shows one page's children and hides the others', including the content window's step editor and
// step list, so steps cannot be edited there while a name or a confirmation is awaited.
// mMigrationButton and mNameTakenLabel are not handled here: callers set them.
void TutoEditorToolbar::ShowPage(int page)
{
    const bool main = page == kMainPage;
    const bool title = page == kTitlePage;
    const bool remove = page == kDeletePage;
    for (juce::Component* child : std::initializer_list<juce::Component*> { &mMenuButton, &mTitleLabel, &mSaveButton })
        child->setVisible(main);
    for (juce::Component* child :
         std::initializer_list<juce::Component*> { &mTitlePrompt, &mNameEditor, &mNameSaveButton, &mCancelButton })
        child->setVisible(title);
    for (juce::Component* child : std::initializer_list<juce::Component*> { &mYesButton, &mNoButton, &mDeletePrompt })
        child->setVisible(remove);
    if (mContent != nullptr)
        for (juce::Component* child : std::initializer_list<juce::Component*> { &mContent->mStepEditor,
                                                                                &mContent->mStepListViewport,
                                                                                &mContent->mStepList })
            child->setVisible(main);
}

void TutoEditorToolbar::ReportError(const std::string& text)
{
    CLog::Log(kLogCategory, kLogError, text);
}

// Runs a command inside a catch-all so that no exception from it leaves a button or menu callback.
// The log line starts with the given label, as in "Save: disk full"; work done before the throw is
// not undone.
template <typename Command>
void TutoEditorToolbar::Guarded(const char* what, Command&& command)
{
    try
    {
        command();
    }
    catch (const std::exception& error)
    {
        ReportError(std::string(what) + ": " + error.what());
    }
    catch (...)
    {
        ReportError(std::string(what) + ": unknown error");
    }
}

void TutoEditorToolbar::buttonClicked(juce::Button* button)
{
    if (mController == nullptr)
        return;
    if (button == &mMenuButton)
    {
        // The choice comes back through a callback, when the toolbar may be gone; the SafePointer
        // is null then and the choice is dropped.
        juce::Component::SafePointer<TutoEditorToolbar> self(this);
        DeclarativeUI::MenuRunner::Show(BuildMenu(),
                                        juce::PopupMenu::Options()
                                            .withTargetComponent(&mMenuButton)
                                            .withMinimumWidth(mMenuButton.getWidth()),
                                        [self](int id) {
                                            if (self != nullptr)
                                                self->OnMenuChoice(id);
                                        });
    }
    else if (button == &mMigrationButton)
        Guarded("Migration", [this] { Migrate(); });
    else if (button == &mSaveButton)
        Guarded("Save", [this] {
            // SaveTuto also returns false when nothing is loaded; only a loaded tutorial that
            // could not be saved is reported.
            if (!mController->SaveTuto() && mController->mIsLoaded)
                ReportError("Tutorials - cannot save " + mController->mTutoPath);
        });
    else if (button == &mNameSaveButton)
        Guarded("New tutorial", [this] { SaveName(); });
    else if (button == &mCancelButton)
    {
        mDuplicate = false;
        ShowPage(kMainPage);
        mNameTakenLabel.setVisible(false);
    }
    else if (button == &mYesButton)
        Guarded("Delete", [this] { DeleteCurrent(); });
    else if (button == &mNoButton)
        ShowPage(kMainPage);
}

juce::PopupMenu TutoEditorToolbar::BuildMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(kMenuNew, "New");
    menu.addItem(kMenuDuplicate, "Duplicate");
    juce::PopupMenu load;
    if (mController != nullptr && mController->mTutoAction != nullptr)
    {
        // Load entries are numbered upward from kMenuFirstLoad in catalogue order, so the third
        // tutorial has kMenuFirstLoad + 2; OnMenuChoice subtracts the base again. The fixed ids
        // must stay out of this range.
        int id = kMenuFirstLoad;
        for (const std::string& name : mController->mTutoAction->GetTutorialNames())
            load.addItem(id++, juce::String::fromUTF8(name.c_str()));
    }
    menu.addSubMenu("Load", load);
    menu.addSeparator();
    menu.addItem(kMenuParse, "Parse Google Docs");
    menu.addSeparator();
    menu.addItem(kMenuDelete, "Delete");
    menu.addItem(kMenuExport, "Export");
    menu.addItem(kMenuExportAll, "Export All");
    menu.addSeparator();
    menu.addItem(kMenuRunTuto, "Run Tuto");
    return menu;
}

void TutoEditorToolbar::OnMenuChoice(int id)
{
    if (mController == nullptr || id == 0)
        return;
    switch (id)
    {
    case kMenuNew:
    case kMenuDuplicate:
        mMigrationButton.setVisible(false);
        // Set for New as well as Duplicate, so an earlier choice cannot leak into SaveName.
        mDuplicate = id == kMenuDuplicate;
        ShowPage(kTitlePage);
        return;
    case kMenuDelete:
        ShowPage(kDeletePage);
        return;
    case kMenuExport:
    case kMenuExportAll:
        ChooseExportFolder(id == kMenuExportAll);
        return;
    case kMenuRunTuto:
        Guarded("Run Tuto", [this] { RunTuto(); });
        return;
    case kMenuParse:
        Guarded("Parse", [this] { OpenParseDialog(); });
        return;
    default:
        if (id >= kMenuFirstLoad)
            Guarded("Load", [this, id] { LoadByPosition(id - kMenuFirstLoad); });
        return;
    }
}

void TutoEditorToolbar::LoadByPosition(int position)
{
    // The names are fetched anew, as the catalogue may have been reloaded since the menu was
    // built; a position that no longer fits is logged and ignored.
    const std::vector<std::string> names =
        mController->mTutoAction != nullptr ? mController->mTutoAction->GetTutorialNames() : std::vector<std::string>();
    if (position < 0 || static_cast<std::size_t>(position) >= names.size())
    {
        CLog::Log(kLogCategory, kLogError, "[ButtonClicked] id " + std::to_string(position) + " not found");
        return;
    }
    const std::string& name = names[static_cast<std::size_t>(position)];
    if (!mController->LoadTutoFromName(name))
        return;
    mTitleLabel.setText(juce::String::fromUTF8(name.c_str()), juce::dontSendNotification);
    mSaveButton.setVisible(true);
    mMigrationButton.setVisible(false);
}

void TutoEditorToolbar::ChooseExportFolder(bool all)
{
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::Folder;
    request.mTitle = all ? "Export all tutorials into: " : "Export current tutorial into: ";
    request.mStart = juce::File::getCurrentWorkingDirectory();
    request.mPatterns = "*";
    juce::Component::SafePointer<TutoEditorToolbar> self(this);
    // The flag is captured by value because the answer may come after this method has returned. An
    // empty answer, or a toolbar or controller that is gone, ends the request.
    mFileChooser->Choose(request, [self, all](const std::vector<std::string>& paths) {
        if (self == nullptr || paths.empty() || paths.front().empty() || self->mController == nullptr)
            return;
        // The command logs its own failures; only what it throws is left to report here.
        self->Guarded("Export", [&] { self->mController->ExportTutorials(paths.front(), all); });
    });
}

// Saves before reloading so that the catalogue is read from the edited files; the running tutorial
// is closed before the edited one is started by its catalogue id.
void TutoEditorToolbar::RunTuto()
{
    TutorialAction* action = mController->mTutoAction;
    if (!mController->mIsLoaded || action == nullptr)
        return;
    mController->SaveTuto();
    if (mController->mComponentRegistry != nullptr)
        action->ReloadTutorials(mController->mComponentRegistry->GetShared());
    action->CloseTuto();
    action->LoadTuto(mController->mCurrentTutoId);
}

void TutoEditorToolbar::SaveName()
{
    const std::string name = mNameEditor.getText().toStdString();
    // Checked before any file is touched. An empty name has no forbidden character and passes,
    // leaving the decision to CreateTuto. The message replaces the typed text.
    if (name.find_first_not_of(AllowedNameCharacters) != std::string::npos)
    {
        mNameEditor.setText(kWrongNameText, false);
        return;
    }
    const FileCommandResult result = mController->CreateTuto(name, mDuplicate);
    if (!result.ok)
    {
        // A taken name is the user's to change; anything else is a failure of the command.
        const std::string path = TutorialFilePathFor(mController->GetTutorialFolder(), name);
        std::error_code error;
        if (!path.empty() && std::filesystem::exists(path, error))
            mNameTakenLabel.setVisible(true);
        else
            ReportError(result.error);
        // The title page stays open and mDuplicate keeps its value, so a second try under another
        // name still duplicates.
        return;
    }
    mTitleLabel.setText(juce::String::fromUTF8(name.c_str()), juce::dontSendNotification);
    mDuplicate = false;
    ShowPage(kMainPage);
    mNameTakenLabel.setVisible(false);
}

void TutoEditorToolbar::DeleteCurrent()
{
    // A failure is logged by the command; the tutorial then stays loaded under its name.
    if (mController->DeleteTuto().ok)
        mTitleLabel.setText({}, juce::dontSendNotification);
    ShowPage(kMainPage);
}

void TutoEditorToolbar::OpenParseDialog()
{
    // Destroyed first because the assignment below would build the new dialog while the old one
    // still exists.
    mParseDialog.reset();
    mParseDialog = std::make_unique<CorvellDialog>("TEST", 500, 150, this, true);
    mParseDialog->SetTitle("Parse Tutorials from Google Docs");
    mParseDialog->SetDescription(kParseDescription, -1);
    mParseDialog->AddTextEditor("tuto_id", "Tuto ID", "Tuto ID", 75, 150, [](CorvellDialog&) { return true; });
    // The returned value tells the dialog whether to close. It starts as false, so an exception
    // caught by Guarded leaves the dialog open.
    mParseDialog->AddButton("Parse", [this](CorvellDialog& dialog) {
        bool close = false;
        Guarded("Parse", [&] { close = ParseTutorials(dialog); });
        return close;
    });
    if (!HasDisplay())
    {
        CLog::Log(kLogCategory, kLogWarning, "Tutorials - no display for the parse dialog");
        return;
    }
    mParseDialog->Show();
}

// Collects the request, runs the import and shows its message in the dialog. On failure it returns
// false before any reload, leaving the dialog open and the editor's tutorial as it was.
bool TutoEditorToolbar::ParseTutorials(CorvellDialog& dialog)
{
    ParseRequest request;
    request.tutoId = InputText(dialog, "tuto_id");
    request.parserFolder = mParserFolder;
    request.tutorialFolder = mController != nullptr ? mController->GetTutorialFolder() : std::string();
    request.limit = mParseTimeLimit;
    request.dateText = GetDateString();
    const ParseOutcome outcome = ParseTutorialsFromDocs(request);
    dialog.SetDescription(outcome.message, -1);
    if (!outcome.ok)
        return false;
    // The catalogue has to be reloaded first: ReloadImportedTuto looks for the edited path in it.
    if (mController->mTutoAction != nullptr && mController->mComponentRegistry != nullptr)
        mController->mTutoAction->ReloadTutorials(mController->mComponentRegistry->GetShared());
    ReloadImportedTuto();
    return true;
}

void TutoEditorToolbar::ReloadImportedTuto()
{
    // The old tutorials went into the backup, so a file at the edited path is the import: the
    // editor's document is not saved over it but replaced by it.
    std::error_code error;
    // When the import brought no file of that path, the editor keeps its document; SaveTuto then
    // finds no file and writes nothing.
    if (!mController->mIsLoaded || !std::filesystem::is_regular_file(mController->mTutoPath, error)
        || mController->mTutoAction == nullptr)
        return;
    for (const Tutorial& tutorial : mController->mTutoAction->mTutorials)
        if (tutorial.path == mController->mTutoPath)
        {
            mController->LoadTutoFromName(tutorial.name);
            return;
        }
}

// Takes each catalogue tutorial in turn: run it, rewrite its file step by step, close it. An
// exception ends the whole run; Guarded logs it and the button stays visible for another try.
void TutoEditorToolbar::Migrate()
{
    TutorialAction* action = mController->mTutoAction;
    if (action == nullptr)
        return;
    for (const std::string& name : action->GetTutorialNames())
    {
        CLog::Log(kMigrationCategory, kLogInfo, "Migration", "Start migrating tuto: " + name);
        const std::int32_t id = action->GetTutoIdFromName(name);
        action->LoadTuto(id);
        MigrateRunningTuto(*action, name, id);
        // Skipped or not, the run ends here: left open, the last one stays shown with its
        // animations off.
        action->CloseTuto();
    }
    CLog::Log(kMigrationCategory, kLogInfo, "Migration", "End migration of all tuto");
    mMigrationButton.setVisible(false);
}

void TutoEditorToolbar::MigrateRunningTuto(TutorialAction& action, const std::string& name, std::int32_t id)
{
    // A failed load leaves the previous tutorial open: it is not migrated twice.
    if (!mController->LoadTutoFromName(name))
    {
        const bool listed = id >= 0 && static_cast<std::size_t>(id) < action.mTutorials.size();
        CLog::Log(kMigrationCategory, kLogWarning, "Migration",
                  "Can not read tuto file: " + (listed ? action.mTutorials[static_cast<std::size_t>(id)].path : name));
        return;
    }
    const std::string path = mController->mTutoPath;
    // The raw file text is edited rather than the document, so passages that RewriteZoneElements
    // does not touch are written back as they were read.
    std::string text = xml_tools::ReadFileToString(path);
    // An empty text means an unreadable or empty file; stopping here keeps it from being
    // overwritten.
    if (text.empty())
    {
        CLog::Log(kMigrationCategory, kLogWarning, "Migration", "Can not read tuto file: " + path);
        return;
    }
    const std::string marker = kStepEndMarker;
    std::size_t position = 0;
    mController->AssignZoneParents();
    mController->RewriteZoneElements(text, position);
    const auto stepCount = static_cast<std::int32_t>(mController->mSteps.size());
    // With three steps, step 0 is rewritten from 0, step 1 from behind the first marker and step 2
    // from behind the second. The running tutorial and the editor advance together, so the zones
    // of step i meet its own part of the text.
    for (std::int32_t i = 1; i < stepCount; ++i)
    {
        action.ChangeStep(1);
        mController->SelectStep(i);
        // Searched after the previous rewrite, because that may have changed the text's length;
        // the old position lies before the rewritten part and stays valid.
        const std::size_t end = text.find(marker, position);
        // Fewer step ends than steps: the rest of the file has no step to rewrite.
        if (end == std::string::npos)
            break;
        position = end + marker.size();
        mController->AssignZoneParents();
        mController->RewriteZoneElements(text, position);
    }
    // The file is opened only now, after the rewriting, so an exception on the way leaves it
    // untouched. Binary mode writes the line endings just as the text holds them.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file << text;
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
