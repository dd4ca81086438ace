#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <boost/signals2.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;

/** A button that puts a user's audio file into one sample slot when a file browser signals
    its path: the file is checked (it opens, and its length lies within the limits), handed to
    the samples manager, and its name announced; errors show in the view's "MessagePopup".
    Everything but the final load lives here. Message thread only. */
class ISampleLoader : public Button, public ISamplesManager::IListener
{
public:
    static constexpr const char* kUnableToFindManager = "[SAMPLE LOADER] Unable to find samples manager";

    /** Throws CException without a samples manager. */
    ISampleLoader(const std::string& name, ISamplesManager* manager);
    ~ISampleLoader() override;

    /** Loads `path` when it opens and its duration lies within the limits; otherwise shows why
        (when a popup is known) and loads nothing. True when the load left no error. */
    virtual bool TryLoadSample(const std::string& path);
    virtual void LoadSample(const std::string& path) = 0;
    /** Status 0 (loaded) and 9 (empty) clear the error state; any other sets "Error" and logs. */
    virtual void ReportLoadResult(std::int32_t status, const std::string& path);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;

    // ISamplesManager::IListener
    void OnManagerRemoved(ISamplesManager* manager) override;
    void OnManagerChanged(ISamplesManager* manager) override;

    const std::string& GetStateText() const noexcept { return mState; }
    ISamplesManager* GetManager() const noexcept { return mManager; }
    std::uint64_t GetMaxDurationMs() const noexcept { return mMaxDurationMs; }
    std::uint64_t GetMinDurationMs() const noexcept { return mMinDurationMs; }
    bool ShowsMessagePopup() const noexcept { return mShowMessagePopup; }
    void SetLimits(std::uint64_t minMs, std::uint64_t maxMs) noexcept
    {
        mMinDurationMs = minMs;
        mMaxDurationMs = maxMs;
    }
    void SetShowMessagePopup(bool show) noexcept { mShowMessagePopup = show; }

    bool CreateSignal(const std::string& name) override;

    /** 500 gives "0.5", 2000 gives "2": six decimals, trailing zeros and point dropped. */
    static std::string SecondsText(std::uint64_t milliseconds);

protected:
    void EmitSampleLoaded();
    IMessagePopup* mPopup = nullptr;

private:
    void ShowError(const std::string& message);

    SampleFile mSampleFile;
    std::uint64_t mMaxDurationMs = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t mMinDurationMs = 0;
    bool mShowMessagePopup = true;
    ISamplesManager* mManager = nullptr;
    std::string mState;
    std::unique_ptr<boost::signals2::signal<void()>> mSampleLoaded;
};

/** The "sampleloader" tag: an ISampleLoader bound to the slot's sample parameter
    ("sample-object") and, optionally, a data parameter that receives the file's short name
    ("sample-short-name"). */
class SampleLoader : public ISampleLoader, public DeclarativeUI::IViewControlledWithParamList
{
public:
    static constexpr std::int32_t kSampleObjectRole = 0;
    static constexpr std::int32_t kShortNameRole = 1;

    SampleLoader(const std::string& name, ISamplesManager* manager, DeclarativeUI::IParameterControllerGenerator* generator,
                 const DeclarativeUI::ParamListDeclaration& declaration);
    ~SampleLoader() override;

    static std::unique_ptr<SampleLoader> Create(const XmlNode& node, const std::string& name,
                                                DeclarativeUI::SShared& shared);
    static const std::vector<std::string>& RoleNames();

    void LoadSample(const std::string& path) override;
    void LoadSample(const std::string& path, std::int32_t sampleParamId);
    /** Empties the slot of `sampleParamId` when its stored file and `path` contain one
        another, or, with `compareFolder`, when the folder of its stored file is `path` or lies
        inside it. */
    void ClearIfMatch(const std::string& path, bool compareFolder, std::int32_t sampleParamId);
    /** Writes the file name of `path` without extension, sized to the parameter's value. */
    void SetShortName(const std::string& path);
    std::int32_t GetSampleParamId() const;

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t) override {}
    void OnSampleStatusChanged(std::int32_t sampleParamId, std::int32_t status, const std::string& path) override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSignal;
    using IViewControlled::CreateSlot;

private:
    DeclarativeUI::IParameterController* ShortNameController() const;

    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mSampleNameLoaded;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mSampleNameLoadedNoExt;
};

} // namespace Corvell::JuceCorvellLib
