#pragma once

namespace Corvell::JuceCorvellLib
{

/** Runs the message thread's messages for `milliseconds` on the calling thread when that thread
    is the message thread (else returns at once). This is a nested message loop: whatever those
    messages do happens inside the caller, an editor may even close meanwhile, so the caller
    checks what it holds afterwards. Only for a synchronous call that must let the message
    thread work while it waits; menus and dialogs answer through callbacks instead.
    False when a quit was posted. */
bool DispatchMessagesFor(int milliseconds);

/** True on the message thread, on a host thread that holds the message manager's lock (it acts
    as the message thread meanwhile) and without a message manager. */
bool ActsAsMessageThread();

} // namespace Corvell::JuceCorvellLib
