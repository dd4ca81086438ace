#pragma once

/** JUCE's GUI and message runtime for the whole module: the first hold initialises it, the
    release of the last hold shuts it down. Every controller and every process-data bridge holds
    it, so the message manager outlives them and the message thread they share.

    It is never shut down from static destruction. A host may exit, or unload the module, with
    instances still open (plug-in scanners do), and JUCE's deleted-at-shutdown objects would then
    be torn down under the threads and objects still using them. Once the process is ending (see
    LinuxMessageLoop::IsProcessExiting), even the last release leaves JUCE as it is, on purpose.
    @code
    class Bridge { JuceRuntime::Hold mJuceRuntime; ... };   // JUCE lives while any bridge does
    @endcode
*/

namespace Corvell::WrapperLib
{

class JuceRuntime
{
public:
    /** One share of the runtime, for as long as the object lives. */
    class Hold
    {
    public:
        Hold();
        ~Hold();

        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    /** The holds alive now. */
    static int GetHoldCount() noexcept;
    /** Whether JUCE is initialised by the holds now. */
    static bool IsInitialised() noexcept;
};

} // namespace Corvell::WrapperLib
