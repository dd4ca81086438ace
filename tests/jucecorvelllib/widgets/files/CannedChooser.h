#pragma once

// A file chooser for tests: answers every request at once with the paths it was given, and keeps
// the requests in the caller's list.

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

} // namespace KeystrandTest
