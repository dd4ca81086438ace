#pragma once

// File choosers for tests: they answer every request at once with the paths they were given, and
// keep the requests.

#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

class CannedChooser : public Corvell::JuceCorvellLib::IFileChooser
{
public:
    using FileChooserRequest = Corvell::JuceCorvellLib::FileChooserRequest;

    CannedChooser(std::vector<FileChooserRequest>& requests, std::vector<std::string> answer)
        : mRequests(requests), mAnswer(std::move(answer))
    {
    }
    void Choose(const FileChooserRequest& request, Done done) override
    {
        mRequests.push_back(request);
        done(mAnswer);
    }

private:
    std::vector<FileChooserRequest>& mRequests;
    std::vector<std::string> mAnswer;
};

/** The same, holding its requests and answer itself (an empty answer is a cancelled dialog);
    a test changes the answer between requests. */
class ScriptedChooser : public Corvell::JuceCorvellLib::IFileChooser
{
public:
    using FileChooserRequest = Corvell::JuceCorvellLib::FileChooserRequest;

    void Choose(const FileChooserRequest& request, Done done) override
    {
        mRequests.push_back(request);
        done(mAnswer);
    }
    std::vector<FileChooserRequest> mRequests;
    std::vector<std::string> mAnswer;
};

} // namespace KeystrandTest
