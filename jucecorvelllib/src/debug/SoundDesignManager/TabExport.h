#pragma once

/** The "Export" page of the sound-design window: the export and report buttons, the two
    imports (a file, and for the factory import first a bank), and the export folder.
    @code
    TabExport page(controller);
    page.SetFileChooser(std::move(chooser));   // tests answer the dialogs
    @endcode
    The page does no file work: it stores the chosen paths in the controller, and only while no
    task runs, since a running task reads them. Message thread only. */

#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"
#include "jucecorvelllib/src/debug/SoundDesignTabCommands.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

class TabExport : public juce::Component, public juce::Button::Listener
{
public:
    explicit TabExport(SoundDesignerModeController& controller);
    ~TabExport() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    /** The file dialogs; the toolkit's own unless replaced. */
    void SetFileChooser(std::unique_ptr<IFileChooser> chooser) { mFileChooser = std::move(chooser); }

    SDLookAndFeel mLookAndFeel;
    juce::TextButton mExportInAppButton{"Export to InApp"};
    juce::TextButton mExportCsvButton{"Export to .CSV"};
    juce::TextButton mExportCommentsButton{"Export Comments"};
    juce::TextButton mExportArtistsButton{"Export Artists"};
    juce::TextButton mSpellIssuesButton{"Spell Issues"};
    juce::TextButton mImportFactoryButton{"Import As Factory"};
    juce::TextButton mImportDefaultButton{"Import As Default"};
    juce::TextButton mSelectFolderButton{"Select Folder"};

private:
    void ChooseFile(FileChooserRequest::Mode mode, const std::string& title,
                    std::function<void(const std::string&)> chosen);
    void ImportAsFactory();

    std::unique_ptr<IFileChooser> mFileChooser;
    SoundDesignerModeController& mController;
    SoundDesignTabCommands mCommands;
    juce::Colour mBackgroundColour = juce::Colour::fromString("FF27272d");
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
