/*
 * Runs the toolkit's file browser in a modal window and hands the chosen paths to a callback.
 * ChooseOverEditor completes a request with the window to open over, the editor's zoom and a start
 * folder, then passes it to a chooser. JuceFileChooser::Choose turns the mode into browser flags,
 * builds and places a Dialog and enters its modal state. When that state ends, the callback reads
 * the choice, destroys the dialog, gives the focus back and then answers, for some saves after one
 * more question. Cancelling answers with an empty list.
 */
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowFocus.h"

namespace Corvell::JuceCorvellLib
{

std::string WithExtension(const std::string& path, const std::string& extension)
{
    // Compares the file name without regard to case: with ".wav", "Kick.WAV" stays as it is and
    // "Kick.v2" becomes "Kick.v2.wav". The extension must bring its own dot. This way of making a
    // File accepts a text that is not an absolute path.
    const juce::String name = juce::File::createFileWithoutCheckingPath(juce::String::fromUTF8(path.c_str())).getFileName();
    if (path.empty() || extension.empty() || name.endsWithIgnoreCase(juce::String::fromUTF8(extension.c_str())))
        return path;
    return path + extension;
}

bool ReplacesTheFileWithItsExtension(const std::string& path, const std::string& extension)
{
    const std::string completed = WithExtension(path, extension);
    // A name that already had the extension gives false even if the file exists, because the
    // dialog's own overwrite warning covers that case.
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
    // This is the one folder created on demand; for any other missing folder the dialog starts
    // further up.
    if (folder == GetProductDocumentsFolder())
    {
        if (folder.createDirectory().wasOk())
            return folder;
        CORVELL_LOG_ERROR("gui", "Cannot create the folder ", folder.getFullPathName().toStdString());
    }
    juce::File existing = folder;
    // Climbs to the nearest existing folder: if only "D:/Kits" exists, "D:/Kits/Old/Snares" gives
    // "D:/Kits". A root is its own parent, which ends the loop even when the drive is absent.
    while (!existing.isDirectory() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    return existing;
}

// The search starts at the component's parent and stops at the first view whose builder has
// resolutions. Without one the zoom is 1.
float GetEditorZoom(const juce::Component& component)
{
    // A slot's view inside the editor has no sizes of its own: the view around it has them.
    for (auto* view = component.findParentComponentOfClass<DeclarativeUI::BaseView>(); view != nullptr;
         view = view->findParentComponentOfClass<DeclarativeUI::BaseView>())
        if (auto* builder = dynamic_cast<DeclarativeUI::UIBuilder*>(view->GetBuilder()))
            if (DeclarativeUI::GuiResolutions* resolutions = builder->GetGuiResolutions())
                return resolutions->GetZoom();
    return 1.0f;
}

void ChooseOverEditor(IFileChooser& chooser, FileChooserRequest request, juce::Component& asking,
                      IFileChooser::Done done)
{
    // The request is a copy, so the caller's own stays unchanged. A start folder the caller has
    // set is kept.
    request.mOver = asking.getTopLevelComponent();
    request.mScale = GetEditorZoom(asking);
    // The toolkit's browser would start in the host's working folder.
    if (request.mStart == juce::File())
        request.mStart = ExistingDialogFolder(GetProductDocumentsFolder());
    chooser.Choose(request, std::move(done));
}

namespace
{
// The toolkit's chooser window's own size, at 100 %.
constexpr int kDialogWidth = 600;
constexpr int kDialogHeight = 500;
constexpr int kScreenMargin = 12;

// A desktop window takes its scale from here, not from the editor it opens over.
class ChooserWindow : public juce::FileChooserDialogBox
{
public:
    // A scale of zero or less becomes 1, because Place divides by it.
    ChooserWindow(const juce::String& title, juce::FileBrowserComponent& browser, bool warnAboutOverwriting,
                  float scale)
        : juce::FileChooserDialogBox(title, {}, browser, warnAboutOverwriting,
                                     browser.findColour(juce::AlertWindow::backgroundColourId)),
          mScale(scale > 0.0f ? scale : 1.0f)
    {
    }

    // The override replaces the toolkit's default, which is the global factor alone, so that
    // factor has to be multiplied in again.
    float getDesktopScaleFactor() const override
    {
        return mScale * juce::Desktop::getInstance().getGlobalScaleFactor();
    }

    /** Centred on `over` when it shows, else on the main screen, and kept on that screen. */
    void Place(const juce::Component* over)
    {
        const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
        juce::Rectangle<int> target =
            over != nullptr && over->isShowing() ? over->getScreenBounds() : juce::Rectangle<int>();
        const juce::Displays::Display* display =
            target.isEmpty() ? displays.getPrimaryDisplay() : displays.getDisplayForRect(target);
        // With no display found, the target stands in for the screen; if both are empty, the limit
        // below is skipped.
        const juce::Rectangle<int> screen = display != nullptr ? display->userArea : target;
        if (target.isEmpty())
            target = screen;
        juce::Rectangle<float> placed = juce::Rectangle<float>(kDialogWidth * mScale, kDialogHeight * mScale)
                                            .withCentre(target.getCentre().toFloat());
        // Moves the window inside the margin, and shrinks it if it is larger than the space left.
        if (!screen.isEmpty())
            placed = placed.constrainedWithin(screen.toFloat().reduced(static_cast<float>(kScreenMargin)));
        // The window's scale multiplies its bounds again, so they are divided first. At scale 1.5
        // the dialog covers 900 by 750; centred on (1000, 600) it starts at (550, 225), which is
        // stored as (367, 150) with size 600 by 500.
        setBounds((placed / mScale).toNearestInt());
    }

private:
    float mScale;
};
} // namespace

class JuceFileChooser::Dialog
{
public:
    Dialog(const FileChooserRequest& request, int flags)
        : mFilter((flags & juce::FileBrowserComponent::canSelectFiles) != 0
                      ? juce::String::fromUTF8(request.mPatterns.c_str())
                      : juce::String(),
                  (flags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : juce::String(), {}),
          mBrowser(flags, request.mStart, &mFilter, nullptr),
          mWindow(juce::String::fromUTF8(request.mTitle.c_str()), mBrowser,
                  (flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0, request.mScale)
    {
    }
    // Ends the modal state if the dialog is destroyed while still open, as when it is replaced or
    // its chooser goes.
    ~Dialog() { mWindow.exitModalState(0); }

    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    std::vector<std::string> Chosen() const
    {
        std::vector<std::string> paths;
        // An entry without a file comes back as an empty File and is dropped, so the list may be
        // shorter than the count.
        for (int i = 0; i < mBrowser.getNumSelectedFiles(); ++i)
            if (const juce::File file = mBrowser.getSelectedFile(i); file != juce::File())
                paths.push_back(file.getFullPathName().toStdString());
        return paths;
    }

    // The order matters: the browser points to the filter and the window refers to the browser, so
    // each must be built after, and destroyed before, what it uses.
    juce::WildcardFileFilter mFilter;
    juce::FileBrowserComponent mBrowser;
    ChooserWindow mWindow;
};

JuceFileChooser::JuceFileChooser() = default;

JuceFileChooser::~JuceFileChooser() = default;

// Null when no dialog is open. The pointer is valid until the dialog closes or is replaced, so it
// should not be kept.
juce::Component* JuceFileChooser::GetWindow() const noexcept
{
    return mDialog != nullptr ? &mDialog->mWindow : nullptr;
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
        // Assigned, not added, because saveMode has to take the place of openMode.
        flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                | juce::FileBrowserComponent::warnAboutOverwriting;
        break;
    }
    // The dialog it replaces answers nothing: its callback finds it gone.
    mDialog.reset();
    mDialog = std::make_shared<Dialog>(request, flags);
    mDialog->mWindow.Place(request.mOver);

    const bool save = request.mMode == FileChooserRequest::Mode::SaveFile;
    juce::Component::SafePointer<juce::Component> over(request.mOver);
    // A strong pointer in the callback would keep a replaced dialog alive, and resetting mDialog
    // would no longer close it.
    const std::weak_ptr<Dialog> open = mDialog;
    // The toolkit calls back after the modal state ended, possibly once this chooser is gone.
    auto finished = [this, open, done = std::move(done), save, extension = request.mExtension, over](int result) {
        // A successful lock also shows that the chooser still exists, since mDialog is the
        // dialog's lasting owner; only after it may "this" be used.
        std::shared_ptr<Dialog> dialog = open.lock();
        if (dialog == nullptr)
            return;
        // The paths must be read before the dialog goes, as they come from its browser.
        const std::vector<std::string> paths = result != 0 ? dialog->Chosen() : std::vector<std::string>();
        if (mDialog == dialog)
            mDialog.reset();
        // The dialog's window had the keys: it goes, and the editor takes them back before the
        // user's next click, which would lose them to whatever had them before the dialog.
        dialog.reset();
        DeclarativeUI::TakeBackWindowFocus(over.getComponent());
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
                                     .withButton("Cancel")
                                     .withAssociatedComponent(over.getComponent());
            juce::AlertWindow::showAsync(options, [done, paths, over](int answer) {
                // The alert's window goes once this returns: the editor takes the keys back then.
                juce::MessageManager::callAsync([done, paths, over, answer] {
                    DeclarativeUI::TakeBackWindowFocus(over.getComponent());
                    // "Overwrite" is the first button and answers 1; any other answer is reported
                    // like a cancelled dialog.
                    done(answer == 1 ? paths : std::vector<std::string>());
                });
            });
            // The alert answers later, so leaving here keeps done from being called twice.
            return;
        }
        done(paths);
    };
    // The last argument stops the toolkit from deleting the window on dismissal, as it is a member
    // of Dialog and not a heap object of its own.
    mDialog->mWindow.enterModalState(true, juce::ModalCallbackFunction::create(std::move(finished)), false);
}

} // namespace Corvell::JuceCorvellLib
