#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

namespace Corvell::JuceCorvellLib
{

void JuceFileChooser::Choose(const FileChooserRequest& request, Done done)
{
    int flags = juce::FileBrowserComponent::openMode;
    switch (request.mMode)
    {
    case FileChooserRequest::Mode::File:
        flags |= juce::FileBrowserComponent::canSelectFiles;
        break;
    case FileChooserRequest::Mode::Files:
        flags |= juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::canSelectMultipleItems;
        break;
    case FileChooserRequest::Mode::Folder:
        flags |= juce::FileBrowserComponent::canSelectDirectories;
        break;
    case FileChooserRequest::Mode::SaveFile:
        flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                | juce::FileBrowserComponent::warnAboutOverwriting;
        break;
    }
    mChooser = std::make_unique<juce::FileChooser>(juce::String::fromUTF8(request.mTitle.c_str()), request.mStart,
                                                   juce::String::fromUTF8(request.mPatterns.c_str()), false);
    // The chooser outlives this call; its owner outlives the chooser.
    mChooser->launchAsync(flags, [done = std::move(done)](const juce::FileChooser& chooser) {
        std::vector<std::string> paths;
        for (const juce::File& file : chooser.getResults())
            if (file != juce::File())
                paths.push_back(file.getFullPathName().toStdString());
        if (done)
            done(paths);
    });
}

} // namespace Corvell::JuceCorvellLib
