#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"

#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Runs `pass` once per pass of the <for> `sources`, their constants set (numeric ones too
    when `numericConstants` is given). The sources are ended after the last pass, when `pass`
    throws, and past kMaxForPasses, which throws, so no loop constant outlives its loop.
    @code
    std::vector<ForSource> sources = ReadForSources(&loop, holder);
    RunForPasses(sources, holder.mTextConstants, &holder.mNumericConstants, [&] { BuildChildren(loop); });
    @endcode */
template <typename Pass>
void RunForPasses(std::vector<ForSource>& sources, TextConstants& textConstants,
                  NumericConstantsHash* numericConstants, Pass&& pass)
{
    for (int passes = 1;; ++passes)
    {
        bool running = true;
        for (ForSource& source : sources)
            running = source.Advance(textConstants, numericConstants) && running;
        if (!running)
            break;
        if (passes > kMaxForPasses)
        {
            EndForSources(sources, textConstants, numericConstants);
            ThrowTooManyForPasses();
        }
        try
        {
            pass();
        }
        catch (...)
        {
            EndForSources(sources, textConstants, numericConstants);
            throw;
        }
    }
    // A source that was still running when another ended keeps its constant until here.
    EndForSources(sources, textConstants, numericConstants);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
