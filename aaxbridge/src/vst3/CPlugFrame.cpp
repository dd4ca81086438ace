/*
 * Implements a reference-counted IPlugFrame that turns a requested view rectangle into a width and
 * height for the AAX view container. The count starts at 1 for the creator, and the object deletes
 * itself when the last reference is released.
 */
#include "aaxbridge/src/vst3/CPlugFrame.h"

#include "basictools/log/CLog.h"
#include "platform/aax/AAXHost.h"

using namespace Steinberg;

tresult PLUGIN_API CPlugFrame::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IPlugFrame::iid))
    {
        // The pointer handed out carries its own reference, which the caller must release.
        addRef();
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPlugFrame::addRef()
{
    return static_cast<uint32>(mRefCount.fetch_add(1) + 1);
}

uint32 PLUGIN_API CPlugFrame::release()
{
    // The result of the subtraction is used instead of a second read of the counter, so only one
    // thread can see 0 and delete. No member may be touched after that.
    const int32 remaining = mRefCount.fetch_sub(1) - 1;
    if (remaining == 0)
    {
        delete this;
        return 0;
    }
    return static_cast<uint32>(remaining);
}

tresult PLUGIN_API CPlugFrame::resizeView(IPlugView*, ViewRect* newSize)
{
    if (newSize == nullptr)
        return kInvalidArgument;
    // Only the size counts, not the position: left 10 and right 810 give a width of 800.
    const int32 width = newSize->right - newSize->left;
    const int32 height = newSize->bottom - newSize->top;
    Corvell::CLog::Log("gui", Corvell::kLogInfo, "Plugin ask to resize width=", width, " height=", height);
    if (mViewContainer != nullptr)
    {
        AAX_Point size;
        size.vert = static_cast<float>(height);
        size.horz = static_cast<float>(width);
        mViewContainer->SetViewSize(size);
    }
    return kResultOk;
}
