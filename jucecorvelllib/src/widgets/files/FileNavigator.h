#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** Lets the user pick a file, several files or a folder in a file dialog, and tells the
    choice through its signals; bound to a data parameter, it also writes the folder of the
    choice there, and its next dialog starts where the parameter points.
    @code
    <file_navigator title="Import" param="SampleFolder" wildcard="*.wav;*.aif"
                    default-path="__PROGRAM_DATA__/Corvell/Samples" selector-name="Import Button">
      <button title="Import Button" .../>
    </file_navigator>
    @endcode
    Slots "OpenFileBrowser", "OpenMultiFileBrowser", "OpenFolderBrowser" and
    "UseDefaultPath"(int); signals "FileChanged", "MultiFileChanged", "FolderChanged" (each a
    path text with "/" separators; the multiple list ends every path with ";") and
    "FileChangedVoid". The dialogs answer asynchronously. Message thread only. */
class FileNavigator : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::IViewControlled,
                      public DeclarativeUI::ISmartComponentListener
{
public:
    /** The size of the text block the bound parameter receives. */
    static constexpr std::size_t kParameterTextSize = 256;

    /** `paramId` -1 binds nothing. */
    FileNavigator(const std::string& name, const std::string& wildcard, DeclarativeUI::IParameterControllerGenerator* generator,
                  std::int32_t paramId);
    ~FileNavigator() override;

    /** The creator of "file_navigator"; it also defines the constant "__PROGRAM_DATA__". */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
    /** The folder that holds the maker's shared data folder ("<it>/Corvell/..." is the data
        root); none when the data root is unknown. */
    static std::optional<std::string> ProgramDataFolder();
    /** `text` cut to at most the parameter's block size (a full block has no terminating
        zero), never inside a UTF-8 sequence. */
    static std::string FitParameterText(std::string text);

    void UpdateAfterChildrenLoading() override;
    /** Each opens its dialog; the answer goes to the matching Accept operation. */
    virtual void OpenFileBrowser(bool notify);
    virtual void OpenMultiFileBrowser(bool notify);
    virtual void OpenFolderBrowser(bool notify);
    /** What the dialogs' answers do (no paths: cancelled); true when the choice is accepted. */
    bool AcceptFile(const std::vector<std::string>& paths, bool notify);
    bool AcceptFiles(const std::vector<std::string>& paths, bool notify);
    bool AcceptFolder(const std::vector<std::string>& paths, bool notify);

    // --- IViewControlled, ISmartComponentListener ---
    void UpdateViewFromModel(std::int32_t paramIndex) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    void SetFileChooser(std::unique_ptr<IFileChooser> chooser) { mChooser = std::move(chooser); }
    void SetUseDefaultPath(bool use) noexcept { mUseDefaultPath = use; }

    DeclarativeUI::SmartComponent* GetSelector() const noexcept { return mSelector; }
    const juce::File& GetDefaultLocation() const noexcept { return mDefaultLocation; }
    const juce::File& GetCurrentLocation() const noexcept { return mCurrentLocation; }
    const std::string& GetWildcard() const noexcept { return mWildcard; }
    const std::string& GetLastPath() const noexcept { return mLastPath; }
    bool IsBound() const noexcept { return HasController(); }

    std::string mSelectorName;
    std::string mFileTitle = "Please select a file to load...";
    std::string mMultiFileTitle = "Please select one or multiple files to load...";
    std::string mFolderTitle = "Please select a folder to load...";
    juce::File mDefaultLocation;

private:
    void Open(FileChooserRequest::Mode mode, const std::string& title, bool notify);
    /** A single file's or a folder's answer. */
    bool AcceptOne(const std::vector<std::string>& paths, bool notify, bool folder);
    /** Writes the folder of the first choice to the bound parameter, when there is one. */
    void WriteChosenFolder(const std::vector<std::string>& paths);
    void EmitPath(boost::signals2::signal<void(const std::string&)>& signal, const std::string& text);

    DeclarativeUI::SmartComponent* mSelector = nullptr;
    juce::File mCurrentLocation;
    std::string mWildcard;
    std::string mLastPath;
    boost::signals2::signal<void(const std::string&)> mFileChangedSignal;
    boost::signals2::signal<void(const std::string&)> mMultiFileChangedSignal;
    boost::signals2::signal<void(const std::string&)> mFolderChangedSignal;
    boost::signals2::signal<void()> mFileChangedVoidSignal;
    bool mUseDefaultPath = false;
    std::unique_ptr<IFileChooser> mChooser = std::make_unique<JuceFileChooser>();
};

} // namespace Corvell::JuceCorvellLib
