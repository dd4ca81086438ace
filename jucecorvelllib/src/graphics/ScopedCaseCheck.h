#pragma once

namespace Corvell::JuceCorvellLib
{

/** Sets the letter-case check of the image manager and of the font cache for the time a view
    is built, and switches both off again (forgetting the paths they checked) when it goes,
    however the build ended.
    @code
    {
        const ScopedCaseCheck check(developmentBuild);
        builder.BuildView(path);
    }
    @endcode
    GUI thread only. */
class ScopedCaseCheck
{
public:
    explicit ScopedCaseCheck(bool enabled);
    ~ScopedCaseCheck();

    ScopedCaseCheck(const ScopedCaseCheck&) = delete;
    ScopedCaseCheck& operator=(const ScopedCaseCheck&) = delete;

    /** Both checkers on or off; off forgets the checked paths. */
    static void SetEnabled(bool enabled);
};

} // namespace Corvell::JuceCorvellLib
