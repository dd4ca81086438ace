/*
 * Drives the export tab, whose buttons start exports, imports and the choice of the export folder.
 * Five buttons hand their caption straight to the commands, while the others first ask for a path,
 * and the factory import asks for a bank before that. Menu and file chooser answer through
 * callbacks that may come after the page has gone, so each callback checks a SafePointer before it
 * touches the page. Controller and command calls then run inside GuardedCall.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TabExport.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GuardedCall.h"

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

TabExport::TabExport(SoundDesignerModeController& controller)
    : mFileChooser(std::make_unique<JuceFileChooser>()), mController(controller), mCommands(controller)
{
    for (juce::TextButton* button : {&mExportInAppButton, &mExportCsvButton, &mExportCommentsButton,
                                     &mExportArtistsButton, &mSpellIssuesButton, &mImportFactoryButton,
                                     &mImportDefaultButton, &mSelectFolderButton})
    {
        button->setColour(juce::TextButton::buttonColourId, juce::Colour(kNeutralButton));
        button->setColour(juce::TextButton::textColourOffId, juce::Colours::white);
        // The buttons share one look and feel and one listener, so buttonClicked has to tell them
        // apart.
        button->setLookAndFeel(&mLookAndFeel);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
}

TabExport::~TabExport()
{
    // Detaches the look and feel while it still exists. This list has to match the constructor's.
    for (juce::TextButton* button : {&mExportInAppButton, &mExportCsvButton, &mExportCommentsButton,
                                     &mExportArtistsButton, &mSpellIssuesButton, &mImportFactoryButton,
                                     &mImportDefaultButton, &mSelectFolderButton})
        button->setLookAndFeel(nullptr);
}

void TabExport::paint(juce::Graphics& g)
{
    g.fillAll(mBackgroundColour);
}

void TabExport::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Six columns and sixteen rows. At 600 by 800, five export buttons of 100 by 50 start at x 100
    // and end at the right edge, the imports sit at y 150, and the folder button takes the right
    // half of the top 25 pixels.
    const int a = h / 16;
    const int b = w / 6;
    int x = b;
    for (juce::TextButton* button :
         {&mExportInAppButton, &mExportCsvButton, &mExportCommentsButton, &mExportArtistsButton, &mSpellIssuesButton})
    {
        button->setBounds(x, a, b, a);
        x += b;
    }
    mImportDefaultButton.setBounds(0, 3 * a, b, a);
    mImportFactoryButton.setBounds(b, 3 * a, b, a);
    mSelectFolderButton.setBounds(w / 2, 0, w / 2, h / 32);
}

void TabExport::ChooseFile(FileChooserRequest::Mode mode, const std::string& title,
                           std::function<void(const std::string&)> chosen)
{
    if (mFileChooser == nullptr)
        return;
    FileChooserRequest request;
    request.mMode = mode;
    request.mTitle = title;
    request.mStart = juce::File::getCurrentWorkingDirectory();
    // The request's patterns are "*" already.
    mFileChooser->Choose(request, [safe = juce::Component::SafePointer<TabExport>(this),
                                   chosen = std::move(chosen)](const std::vector<std::string>& paths) {
        // An empty list or an empty first path ends the request without a call, and further paths
        // are ignored. Because the page is checked here, `chosen` may hold a plain pointer to it.
        if (safe != nullptr && !paths.empty() && !paths.front().empty())
            chosen(paths.front());
    });
}

void TabExport::ImportAsFactory()
{
    juce::PopupMenu menu;
    // Ids start at 1 because a popup menu reports 0 when it is dismissed. Result 1 is thus the
    // first bank name, and this one-based number goes on to the import command.
    int id = 1;
    for (const char* bank : SoundDesignTabCommands::kFactoryBankNames)
        menu.addItem(id++, bank);
    DeclarativeUI::MenuRunner::Show(
        std::move(menu), juce::PopupMenu::Options().withTargetComponent(&mImportFactoryButton),
        [safe = juce::Component::SafePointer<TabExport>(this)](int result) {
            if (safe == nullptr || result < 1)
                return;
            // The page is checked once for the menu and again by ChooseFile for the file, since it
            // can disappear during either wait.
            safe->ChooseFile(FileChooserRequest::Mode::File, "Choose an exported file...",
                             [page = safe.getComponent(), result](const std::string& path) {
                                 GuardedCall(page->mController,
                                             [page, result, &path] { page->mCommands.IssueImportAsFactory(result, path); });
                             });
        });
}

void TabExport::buttonClicked(juce::Button* button)
{
    if (button == &mImportDefaultButton)
    {
        ChooseFile(FileChooserRequest::Mode::File, "Choose a exported file...", [this](const std::string& path) {
            GuardedCall(mController, [this, &path] { mCommands.IssueImportAsDefault(path); });
        });
        return;
    }
    if (button == &mImportFactoryButton)
    {
        ImportAsFactory();
        return;
    }
    if (button == &mSelectFolderButton)
    {
        // The busy check runs when the folder arrives, not at the click, because a task may have
        // started while the chooser was open.
        ChooseFile(FileChooserRequest::Mode::Folder, "Choose a directory...", [this](const std::string& path) {
            // Tasks read the export folder.
            if (!mController.RefuseWhileBusy())
                GuardedCall(mController, [this, &path] { mController.SetExportPath(path); });
        });
        return;
    }
    // The caption selects the export, so changing a button's text also changes what the commands
    // receive. The path and menu buttons have returned by now.
    const std::string caption = button->getButtonText().toStdString();
    GuardedCall(mController, [this, &caption] { mCommands.IssueExport(caption); });
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
