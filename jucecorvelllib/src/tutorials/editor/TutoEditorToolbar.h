#pragma once

#include "jucecorvelllib/src/dialogs/CorvellDialog.h"
#include "jucecorvelllib/src/tutorials/editor/TELookAndFeel.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorController.h"
#include "jucecorvelllib/src/tutorials/editor/TutoParseCommand.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::TutoEditor
{

class ContentWindow;

/** The strip at the top of the tutorial editor: the tutorial's name and the commands on whole
    tutorials (new, duplicate, load, delete, save, export, run, import through the document
    parser, zone migration). It shows one of three pages: the main one, the naming of a new
    tutorial and the confirmation of a deletion. A failing command logs its error; none throws
    out of a button callback. GUI thread only. */
class TutoEditorToolbar : public juce::Component, public juce::Button::Listener
{
public:
    enum Page
    {
        kMainPage = 0,
        kTitlePage = 1,
        kDeletePage = 2
    };

    enum MenuItem
    {
        kMenuNew = 1,
        kMenuDuplicate = 2,
        kMenuDelete = 3,
        kMenuExport = 4,
        kMenuExportAll = 5,
        kMenuRunTuto = 6,
        kMenuParse = 7,
        /** The "Load" items: this id + the tutorial's catalogue position. */
        kMenuFirstLoad = 8
    };

    static constexpr const char* kWrongNameText = "Wrong character in tutorial name !";
    static constexpr const char* kMigrationCategory = "gui";
    static constexpr const char* kStepEndMarker = "</screen>";

    TutoEditorToolbar(TutoEditorController* controller, ContentWindow* content);
    ~TutoEditorToolbar() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    void ShowPage(int page);
    /** The "Parse" button of the parse dialog: true when the dialog may close. */
    bool ParseTutorials(CorvellDialog& dialog);

    juce::PopupMenu BuildMenu() const;
    void OnMenuChoice(int id);
    void Migrate();

    /** The folder dialogs of "Export" and "Export All"; null restores the toolkit's. */
    void SetFileChooser(IFileChooser* chooser) { mFileChooser = chooser != nullptr ? chooser : &mToolkitChooser; }

    TELookAndFeel mLookAndFeel;
    TutoEditorController* mController;
    ContentWindow* mContent;
    juce::TextButton mMenuButton { "Menu" };
    juce::TextButton mMigrationButton { "Migration" };
    juce::Label mTitleLabel;
    juce::TextButton mSaveButton { "Save" };
    juce::Label mTitlePrompt;
    juce::TextEditor mNameEditor;
    juce::TextButton mNameSaveButton { "Save" };
    juce::TextButton mCancelButton { "Cancel" };
    juce::Label mNameTakenLabel;
    juce::TextButton mYesButton { "Yes" };
    juce::TextButton mNoButton { "No" };
    juce::Label mDeletePrompt;
    std::unique_ptr<CorvellDialog> mParseDialog;
    juce::Colour mBackgroundColour = juce::Colour::fromString("FF27272d");
    bool mDuplicate = false;

    /** Where the parser program lives, and how long it may run: it blocks the GUI thread. */
    std::string mParserFolder;
    std::chrono::milliseconds mParseTimeLimit { kDefaultParseTimeLimit };

private:
    void ReportError(const std::string& text);
    /** Runs a command; what it throws is reported instead of leaving the callback. */
    template <typename Command>
    void Guarded(const char* what, Command&& command);
    void SaveName();
    void LoadByPosition(int position);
    void ChooseExportFolder(bool all);
    void RunTuto();
    void OpenParseDialog();
    /** After an import: the edited tutorial is read again when the import rewrote its file. */
    void ReloadImportedTuto();
    void DeleteCurrent();
    /** Rewrites the zones of the tutorial `action` runs, step by step, into its file. */
    void MigrateRunningTuto(TutorialAction& action, const std::string& name, std::int32_t id);

    JuceFileChooser mToolkitChooser;
    IFileChooser* mFileChooser = &mToolkitChooser;
};

} // namespace Corvell::JuceCorvellLib::TutoEditor
