#pragma once

#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class Button;
class TextBox;

/** What the popup asks the file chooser for: one existing file to open. */
struct SampleFileRequest
{
    std::string mTitle;
    std::string mStartPath;
    /** "*.wav;*.aif" */
    std::string mPatterns;
};

/** Shows the file chooser and later hands the chosen path to `done` ("" when cancelled). */
using SampleFileChooser = std::function<void(const SampleFileRequest& request, std::function<void(std::string)> done)>;

/** The popup that lists the samples whose files are gone: one row per sample with its path and
    a "Locate" (or "Reimport") button. It opens with the first missing sample and closes with
    the last; a located file relocates every row with the same missing path.

    Declared once in the GUI XML ("sample-missing-popup", title "SampleMissingPopup") with the
    children "SampleMissingPopup Top", "SampleMissingPopup Bottom" and the button
    "SampleMissingPopup Ok Button"; the controller hands it each samples manager:
    @code
    popup.CollectMissingSamples(&samplesManager);
    @endcode
    In "copy-no-relocate" mode the located file is first copied into the missing file's folder.
    Message thread only.
*/
class SampleMissingPopup : public ATopLevelComponent,
                           public ISamplesManager::IListener,
                           public juce::MessageListener
{
public:
    /** Rows are this many pixels high at the width the popup was designed at. */
    static constexpr int kDesignedRowHeight = 100;

    explicit SampleMissingPopup(const std::string& name);
    ~SampleMissingPopup() override;

    /** The "sample-missing-popup" tag: the title must be "SampleMissingPopup"; the row style
        and "copy-no-relocate" are read from the element or its predefined style. */
    static std::unique_ptr<SampleMissingPopup> Create(const XmlNode& node, const std::string& name,
                                                      DeclarativeUI::SShared& shared);

    /** Remembers the manager with what it misses (read again with each report) and listens to
        it; once per manager. A manager that goes takes its rows with it. */
    void CollectMissingSamples(ISamplesManager* manager);
    void RemoveManager(ISamplesManager* manager);

    void AddMissingSample(int index, const std::string& path);
    void RemoveMissingSample(int index);
    /** Asks for the file of the sample, then relocates every row with that missing path. */
    void LocateSample(int index, const std::string& missingPath);

    /** Replaces the file chooser (tests hand in a canned answer). */
    void SetFileChooser(SampleFileChooser chooser) { mChooser = std::move(chooser); }
    void SetCopyNoRelocate(bool copy) noexcept { mCopyNoRelocate = copy; }
    bool IsCopyNoRelocate() const noexcept { return mCopyNoRelocate; }

    size_t GetRowCount() const noexcept { return mRows.size(); }
    int GetRowIndex(size_t row) const { return mRows.at(row).first; }
    const std::string& GetRowPath(size_t row) const { return mRows.at(row).second; }
    Button& GetRowButton(size_t row) const { return *mRowButtons.at(row); }
    TextBox& GetRowTextBox(size_t row) const { return *mRowTextBoxes.at(row); }

    // ISamplesManager::IListener
    void OnSampleStatusChanged(int32_t index, int32_t status, const std::string& path) override;
    void OnManagerRemoved(ISamplesManager* manager) override;
    void OnManagerChanged(ISamplesManager* manager) override;

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void handleMessage(const juce::Message& message) override;

private:
    struct LocateMessage : juce::Message
    {
        LocateMessage(int index, std::string path) : mIndex(index), mPath(std::move(path)) {}
        int mIndex;
        std::string mPath;
    };
    struct ManagerEntry
    {
        ISamplesManager* mManager;
        std::vector<int32_t> mMissing;
    };

    int WantedHeight() const;
    void ApplyWantedHeight();
    ISamplesManager* FindManagerOf(int index);
    void RelocateRows(const std::string& missingPath, const std::string& newPath);
    /** CopyBesideMissingFile into the sample roots of the manager that misses sample `index`. */
    std::string CopyIntoSampleRoots(int index, const std::string& missingPath, const std::string& chosen);
    void OpenFileChooser(const SampleFileRequest& request, std::function<void(std::string)> done);

    bool mCopyNoRelocate = false;
    std::vector<std::pair<int, std::string>> mRows;
    std::vector<std::unique_ptr<Button>> mRowButtons;
    std::vector<std::unique_ptr<TextBox>> mRowTextBoxes;
    std::vector<ManagerEntry> mManagers;
    float mTopRatio = 0, mBottomRatio = 0, mRowRatio = 0;
    float mTextFontRatio = 1, mButtonFontRatio = 1;
    DeclarativeUI::SmartComponent* mTop = nullptr;
    DeclarativeUI::SmartComponent* mBottom = nullptr;
    Button* mOkButton = nullptr;
    bool mRelayouting = false;
    juce::Colour mTextColour, mTextBackground;
    juce::Font mTextFont;
    juce::Colour mButtonTextColour, mButtonBackground, mButtonHover;
    juce::Font mButtonFont;
    bool mStatusReceived = false;
    SampleFileChooser mChooser;
    std::unique_ptr<juce::FileChooser> mOpenChooser;
};

/** Copies `chosen` into the folder of `missingPath` under its own name and answers the path to
    use: the copy, or `chosen` when there is no folder to copy into, the folder lies outside
    every one of `sampleRoots`, something of that name is already there (it is never replaced)
    or the copy fails. */
std::string CopyBesideMissingFile(const std::string& missingPath, const std::string& chosen,
                                  const std::vector<std::string>& sampleRoots);

} // namespace Corvell::JuceCorvellLib
