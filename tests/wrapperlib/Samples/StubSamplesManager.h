#pragma once

/** A samples manager that knows no folder, no sample and no file: every operation answers
    "nothing". Tests derive from it and override only what they look at.
    @code
    class OneSample : public KeystrandTest::StubSamplesManager
    {
        AudioSample GetSample(int32_t) override { ... }
    };
    @endcode
*/

#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

class StubSamplesManager : public Corvell::JuceCorvellLib::ISamplesManager
{
public:
    bool AddSamplesFolder(const std::string&, int32_t&) override { return false; }
    int32_t GetSamplePath(const AudioSample&, std::string&) override { return 0; }
    bool ReplaceSamplesFolder(int32_t, const std::string&) override { return false; }
    int32_t ApplySample(const AudioSample&, int32_t, bool, std::string&) override { return 0; }
    int32_t LoadSampleFile(const std::string&, int32_t, bool) override { return 0; }
    int32_t SetProcessorPath(const std::string&, int32_t) override { return 0; }
    std::string GetUserFolder() override { return {}; }
    AudioSample GetSample(int32_t) override { return {}; }
    const std::vector<int32_t>& GetSampleParamIds() const override { return mIds; }
    const std::vector<std::string>& GetExtensions() const override { return mExtensions; }

protected:
    std::vector<int32_t> mIds;
    std::vector<std::string> mExtensions;
};

/** A stub whose user folder, the sample browsers' root, is given. */
class RootedSamplesManager : public StubSamplesManager
{
public:
    explicit RootedSamplesManager(std::string root) : mRoot(std::move(root)) {}
    std::string GetUserFolder() override { return mRoot; }

private:
    std::string mRoot;
};

} // namespace KeystrandTest
