#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a file widget asks the user for: a file, several files or a folder. */
struct FileChooserRequest
{
    enum class Mode
    {
        File,
        Files,
        Folder,
        /** A file to write, proposed by mStart; the dialog asks before replacing one. */
        SaveFile
    };

    Mode mMode = Mode::File;
    std::string mTitle;
    /** Where the dialog starts; a default file starts wherever the toolkit likes. */
    juce::File mStart;
    /** The toolkit's patterns ("*.wav;*.aif"); empty for folders. */
    std::string mPatterns = "*";
    /** For a save: the extension (".ksp") the caller adds to a chosen name that lacks it, so
        that the dialog asks before replacing that file too. */
    std::string mExtension;
    /** The editor the dialog opens over, centred on it; none: the main screen's centre. */
    juce::Component* mOver = nullptr;
    /** The editor's zoom (1.5 at 150 %), which the dialog is drawn at. */
    float mScale = 1.0f;
};

/** The file dialogs of the file widgets, so that tests answer them without a window.
    @code
    chooser.Choose(request, [](const std::vector<std::string>& paths) { ... });   // empty: cancelled
    @endcode
    The answer may come later than the call, or never; message thread only. */
class IFileChooser
{
public:
    using Done = std::function<void(const std::vector<std::string>& paths)>;

    virtual ~IFileChooser() = default;
    /** Opens the dialog; `done` receives the chosen full paths, none when cancelled. */
    virtual void Choose(const FileChooserRequest& request, Done done) = 0;
};

/** `path` ending with `extension` (".ksp"): appended unless the file name ends with it already
    (letter case aside). The toolkit's save dialog adds none, and Import tells an archive's kind
    by its extension. An empty extension or path leaves `path` as it is. */
std::string WithExtension(const std::string& path, const std::string& extension);

/** Whether saving to `path` chosen in a dialog writes over another file than the one the dialog
    asked about: `path` lacks `extension` and the file with it exists. */
bool ReplacesTheFileWithItsExtension(const std::string& path, const std::string& extension);

/** The folder a product dialog opens in: `folder` when it exists; the product's documents
    folder, made when it is missing; otherwise the nearest folder above `folder` that exists.
    A save into a missing folder fails. */
juce::File ExistingDialogFolder(const juce::File& folder);

/** The product's documents folder, where its dialogs open first (not made here). */
juce::File GetProductDocumentsFolder();

/** The zoom of the editor view that shows `component` (1.5 at 150 %); 1 outside a built view. */
float GetEditorZoom(const juce::Component& component);

/** How every dialog of the editor opens: `request` through `chooser`, over the editor that shows
    `asking` and at its zoom; a request without a start opens in the product's documents folder.
    @code
    ChooseOverEditor(GetFileChooser(), request, *this, [](const std::vector<std::string>& paths) { ... });
    @endcode */
void ChooseOverEditor(IFileChooser& chooser, FileChooserRequest request, juce::Component& asking,
                      IFileChooser::Done done);

/** The toolkit's own asynchronous chooser window (the desktop's helpers are not relied on),
    at the request's scale and over its editor. A new request while one is open replaces it. */
class JuceFileChooser : public IFileChooser
{
public:
    JuceFileChooser();
    ~JuceFileChooser() override;

    void Choose(const FileChooserRequest& request, Done done) override;
    /** The open dialog's window; null when none is open. */
    juce::Component* GetWindow() const noexcept;

private:
    class Dialog;
    std::shared_ptr<Dialog> mDialog;
};

} // namespace Corvell::JuceCorvellLib
