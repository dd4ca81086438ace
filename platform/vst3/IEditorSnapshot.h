#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ibstream.h"

namespace Corvell
{

/** Our own face of the module's editor view, asked for by our tools (queryInterface on the
    IPlugView): draws the editor in software and hands back a PNG file. No host knows its
    identifier, so what hosts see of the view is unchanged. Works without a display.
    @code
    IEditorSnapshot* snapshot = nullptr;
    if (view->queryInterface (IEditorSnapshot::iid, (void**) &snapshot) == kResultOk)
        snapshot->writeEditorPng (100, stream), snapshot->release();
    @endcode
*/
class IEditorSnapshot : public Steinberg::FUnknown
{
public:
    static constexpr Steinberg::int32 kMinScalePercent = 10;
    static constexpr Steinberg::int32 kMaxScalePercent = 400;
    /** Larger pictures are refused: a side beyond this is no editor of ours. */
    static constexpr int kMaxSidePixels = 16384;

    /** Draws the editor as it stands, `scalePercent` of its size, and writes the bytes of a
        PNG file to `stream`. kInvalidArgument for a null stream or a scale outside
        kMinScalePercent..kMaxScalePercent; kResultFalse when the view has nothing to draw
        (its GUI is gone or empty), the picture would be too large, or the stream took less
        than all of it. For the host's UI thread, as every other call of the view. */
    virtual Steinberg::tresult PLUGIN_API writeEditorPng(Steinberg::int32 scalePercent, Steinberg::IBStream* stream) = 0;

    static const Steinberg::FUID iid;
};

DECLARE_CLASS_IID(IEditorSnapshot, 0xCA7BD93E, 0x91094B31, 0xB6855EFE, 0x9375ECA2)

} // namespace Corvell
