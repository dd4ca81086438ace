#pragma once

#include "jucecorvelllib/src/Utils/MessageDispatch.h"

namespace KeystrandTest
{

/** Runs the message thread's messages for `milliseconds` (the test runs on the message thread):
    what a test waits for when the code under test answers later. */
inline bool RunMessagesFor(int milliseconds)
{
    return Corvell::JuceCorvellLib::DispatchMessagesFor(milliseconds);
}

} // namespace KeystrandTest
