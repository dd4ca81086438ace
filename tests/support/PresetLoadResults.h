#pragma once

#include "jucecorvelllib/src/PresetBrowser/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace KeystrandTest
{

/** A browser without presets whose toolbar records the load results it is shown. */
class ResultRecordingBrowser : public Corvell::JuceCorvellLib::PresetBrowserController,
                               private Corvell::JuceCorvellLib::BrowserToolbarPreset
{
public:
    Corvell::JuceCorvellLib::BrowserToolbarPreset* GetToolbar() override { return this; }

    std::vector<int32_t> Results() const
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mResults;
    }
    /** What each synchronous hand-over told the browser: true for a part. */
    std::vector<bool> HandedOver() const
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mHandedOver;
    }
    void OnLoadFinished(bool partLoad) override
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mHandedOver.push_back(partLoad);
    }
    /** Waits until `count` results arrived; false after `timeout`. */
    template <class Duration>
    bool WaitForResults(size_t count, Duration timeout)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, timeout, [&] { return mResults.size() >= count; });
    }

private:
    void OnPresetLoadResult(int32_t code) override
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mResults.push_back(code);
        mChanged.notify_all();
    }

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<int32_t> mResults;
    std::vector<bool> mHandedOver;
};

} // namespace KeystrandTest
