#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"

namespace Corvell::JuceCorvellLib
{

std::string WithExtension(const std::string& path, const std::string& extension)
{
    const juce::String name = juce::File::createFileWithoutCheckingPath(juce::String::fromUTF8(path.c_str())).getFileName();
    if (path.empty() || extension.empty() || name.endsWithIgnoreCase(juce::String::fromUTF8(extension.c_str())))
        return path;
    return path + extension;
}

bool ReplacesTheFileWithItsExtension(const std::string& path, const std::string& extension)
{
    const std::string completed = WithExtension(path, extension);
    return completed != path && juce::File(juce::String::fromUTF8(completed.c_str())).exists();
}

juce::File GetProductDocumentsFolder()
{
    std::string documents;
    if (!GetKnownFolderPath(KnownFolder::Documents, documents) || documents.empty())
        return juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return juce::File(juce::String::fromUTF8(documents.c_str()));
}

juce::File ExistingDialogFolder(const juce::File& folder)
{
    if (folder.isDirectory())
        return folder;
    if (folder == GetProductDocumentsFolder())
    {
        if (folder.createDirectory().wasOk())
            return folder;
        CORVELL_LOG_ERROR("gui", "Cannot create the folder ", folder.getFullPathName().toStdString());
    }
    juce::File existing = folder;
    while (!existing.isDirectory() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    return existing;
}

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
    const bool save = request.mMode == FileChooserRequest::Mode::SaveFile;
    mChooser->launchAsync(flags, [done = std::move(done), save, extension = request.mExtension](
                                     const juce::FileChooser& chooser) {
        std::vector<std::string> paths;
        for (const juce::File& file : chooser.getResults())
            if (file != juce::File())
                paths.push_back(file.getFullPathName().toStdString());
        if (!done)
            return;
        // The dialog asked about the name as typed; the caller writes it with its extension.
        if (save && paths.size() == 1 && ReplacesTheFileWithItsExtension(paths.front(), extension))
        {
            const juce::File replaced(juce::String::fromUTF8(WithExtension(paths.front(), extension).c_str()));
            const auto options = juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::WarningIcon)
                                     .withTitle("File already exists")
                                     .withMessage("There's already a file called: " + replaced.getFullPathName()
                                                  + "\n\nAre you sure you want to overwrite it?")
                                     .withButton("Overwrite")
                                     .withButton("Cancel");
            juce::AlertWindow::showAsync(options, [done, paths](int answer) {
                done(answer == 1 ? paths : std::vector<std::string>());
            });
            return;
        }
        done(paths);
    });
}

} // namespace Corvell::JuceCorvellLib
