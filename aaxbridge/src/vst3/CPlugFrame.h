#pragma once

/** The frame of the module's open editor: passes the editor's resize requests on to the AAX
    view container, which resizes the host's window around the view. UI thread only. */

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>

class AAX_IViewContainer;

class CPlugFrame : public Steinberg::IPlugFrame
{
public:
    explicit CPlugFrame(AAX_IViewContainer* container) : mViewContainer(container) {}
    virtual ~CPlugFrame() = default;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

private:
    std::atomic<Steinberg::int32> mRefCount { 1 };
    AAX_IViewContainer* mViewContainer;
};
