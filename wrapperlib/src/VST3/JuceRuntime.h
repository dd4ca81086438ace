#pragma once

/** JUCE's GUI and message runtime for the whole module: the first hold initialises it, the
    release of the last hold shuts it down. Every controller and every process-data bridge holds
    it, so the message manager outlives them and the message thread they share.

    A host may end the process, or unload the module, with instances still open (plug-in scanners
    do). JUCE is then never torn down from static destructors, where its deleted-at-shutdown
    objects and its own statics would go under threads still using them. Instead an exit handler,
    registered for this module whenever JUCE starts and whenever a message loop starts serving it,
    runs before the static destructors constructed until then: it stops the message thread,
    marks the process as ending and shuts JUCE down while everything it needs is still there.
    After that the holds left do nothing.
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

    /** Registers the exit handler (again): it runs before every static destructor registered
        until now, since exit handlers run in reverse order of registration. */
    static void WatchProcessExit() noexcept;
};

} // namespace Corvell::WrapperLib
