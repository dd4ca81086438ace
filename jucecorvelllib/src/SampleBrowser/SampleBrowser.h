#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBankList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Samples/SampleStore.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <juce_events/juce_events.h>

#include <boost/signals2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ISamplesManager;
class IMessagePopup;

/** What the browser posts to itself to rebuild its lists after a deletion. */
struct SampleBrowserMessage : juce::Message
{
    static constexpr int kShowUserBankList = 0;
    static constexpr int kRefreshLists = 1;
    explicit SampleBrowserMessage(int kind) : mKind(kind) {}
    int mKind;
};

/** The popup in which the user picks the sample of the current slot: a bank column (factory
    or user banks) and the samples of one bank, under "<root>/Factory|User[/<subfolder>]".
    It writes the chosen file's path into the current slot's path parameter, names every
    slot's sample through signals, steps across banks, imports into the user banks and
    deletes user samples and banks, all file work going through SampleStore.
    Bound parameters: one path ("single slot"), or the current-slot parameter followed by N
    paths (and, with "additional-parameters", N on/off parameters). Message thread only. */
class SampleBrowser : public ATopLevelComponent,
                      public DeclarativeUI::IViewControlled,
                      public SampleBankList::Owner,
                      public SampleList::Owner,
                      public juce::MessageListener
{
public:
    static constexpr std::size_t kMaxPathBytes = 256;

    struct Settings
    {
        std::string mSampleRoot;
        std::string mDefaultBank;
        std::string mDefaultSample;
        std::string mDefaultUserBank;
        std::string mBankSubfolder;
        bool mAdditionalParameters = false;
    };

    SampleBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, Settings settings);
    ~SampleBrowser() override;

    /** The "samplebrowser" tag. */
    static std::unique_ptr<SampleBrowser> Create(const XmlNode& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared);

    int GetSlotCount() const noexcept { return mSlotCount; }
    int GetCurrentSlot() const;
    const std::string& GetSampleFolder() const noexcept { return mSampleFolder; }
    const std::string& GetSampleBank() const noexcept { return mSampleBank; }
    const std::string& GetSampleName() const noexcept { return mSampleName; }
    const std::string& GetListFolder() const noexcept { return mListFolder; }
    const std::string& GetListBank() const noexcept { return mListBank; }
    bool IsFactoryListShown() const noexcept { return mFactoryListShown; }
    SampleBankList* GetCurrentBankList() const noexcept { return mCurrentBankList; }
    SampleBankList* GetFactoryBankList() const noexcept { return mFactoryBankList; }
    SampleBankList* GetUserBankList() const noexcept { return mUserBankList; }
    SampleList* GetSampleList() const noexcept { return mSampleList; }
    /** The hidden sound-design mode (read from its marker file at construction): single imports
        go to the displayed bank, factory ones too. */
    void SetSoundDesignMode(bool on) noexcept { mSoundDesignMode = on; }

    void SwitchBankList(bool isFactory, const std::string& bank);
    void SelectBankOf(const std::string& folder, const std::string& bank);
    void ShowBankList(bool factory);
    void RefreshLists(bool forceBanks, bool forceSamples);
    void StepSample(int delta);
    void LoadInSampleRoot(const std::string& text);
    void ShowLoadingFailed(const std::string& message);

    // Imports into the user banks
    void AddFolder(const std::string& path, bool refresh);
    void AddSample(const std::string& path, bool refresh, bool select);
    void AddSamples(const std::string& list);
    void AddMultipleSamples(const std::string& list);

    // SampleBankList::Owner
    void OnBankSelected(const std::string& name, bool isFactory) override;
    void OnDeleteBank(const std::string& name) override;
    void OnFocusSampleList() override;
    // SampleList::Owner
    void OnFocusBankList() override;
    void OnSampleSelected(const std::string& text, bool isDefault) override;
    void OnDeleteSample(const std::string& text) override;
    void OnSampleValidated(const std::string& selectedName) override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OpenComponent() override;
    void CloseComponent() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void handleMessage(const juce::Message& message) override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSignal;
    using IViewControlled::CreateSlot;

private:
    using TextSignal = boost::signals2::signal<void(const std::string&)>;
    using IntSignal = boost::signals2::signal<void(int)>;
    using VoidSignal = boost::signals2::signal<void()>;

    std::string Suffix() const;
    std::string FactoryFolder() const { return "Factory" + Suffix(); }
    std::string UserFolder() const { return "User" + Suffix(); }
    DeclarativeUI::IParameterController& PathController(int slot) const;
    std::optional<int> AdditionalIndex(int slot) const;
    std::string PathText(int slot) const;
    bool LiesInsideRoot(const std::string& path) const;
    void SetAdditionalValue(float value);
    /** Activates bank rows backwards or forwards until one has samples (or all were tried). */
    void StepBank(int delta);
    void EmitName(const std::string& text, int slot);
    SampleStore MakeStore() const;

    Settings mSettings;
    int mSlotCount = 1;
    std::string mSampleFolder, mSampleBank, mSampleName;
    std::string mSampleFile; ///< the loaded file's name with its extension, which the list selects by
    std::string mListFolder, mListBank;
    bool mFactoryListShown = false;
    bool mUpdating = false;
    bool mSwitching = false;
    bool mSoundDesignMode = false;

    SampleBankList* mFactoryBankList = nullptr;
    SampleBankList* mUserBankList = nullptr;
    SampleBankList* mCurrentBankList = nullptr;
    SampleList* mSampleList = nullptr;
    DeclarativeUI::SmartComponent* mCloseButton = nullptr;
    DeclarativeUI::SmartComponent* mImportFolderButton = nullptr;
    DeclarativeUI::SmartComponent* mImportSampleButton = nullptr;
    IMessagePopup* mMessagePopup = nullptr;

    std::unique_ptr<TextSignal> mFileNameChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&, int)>> mFileNameChangedOnIdx;
    std::unique_ptr<VoidSignal> mOpenFolderNavigator;
    std::unique_ptr<VoidSignal> mOpenFileNavigator;
    std::unique_ptr<TextSignal> mRemovedSample;
    std::unique_ptr<TextSignal> mRemovedFolder;
    std::unique_ptr<IntSignal> mSwitchedToFactoryBankList;
    std::unique_ptr<IntSignal> mAdditionalDisplaySelected;
};

} // namespace Corvell::JuceCorvellLib
