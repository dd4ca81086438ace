#pragma once

#include "jucecorvelllib/src/Utils/XMLUtils.h"

namespace Corvell::JuceCorvellLib
{

/** The four attributes every curve editor reads from its own node (no style, no constants):
    a flag is on only for a text atoi reads as 1 ("true" is off); "gap-size" is what atoi
    reads, 0 when absent. */
struct CurveEditorAttributes
{
    bool mSeqXAxisConstraint = false;
    bool mFirstXAxisFixed = false;
    bool mLastXAxisFixed = false;
    int mGapSize = 0;

    static CurveEditorAttributes Read(const XmlNode& node);
};

} // namespace Corvell::JuceCorvellLib
