#pragma once

// A file dialog for the editor tests that the user answers later, as a user takes a while over
// a real one.

#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <string>
#include <utility>

namespace KeystrandTest
{

/** Keeps the dialog's answer until the test gives it. Message thread. */
class LateChooser : public Corvell::JuceCorvellLib::IFileChooser
{
public:
    void Choose(const Corvell::JuceCorvellLib::FileChooserRequest&, Done done) override { mPending = std::move(done); }
    /** The user picks `path`; false when no dialog is open. */
    bool Answer(const std::string& path)
    {
        if (!mPending)
            return false;
        Done done = std::move(mPending);
        mPending = nullptr;
        done({ path });
        return true;
    }
    Done mPending;
};

} // namespace KeystrandTest
