#pragma once

/** The editor of the VST2 adapter: hosts the VST3 object's view in the window the VST 2.4 host
    gives, and passes the host's keys and wheel to it. The view's resize requests reach the
    host as a size-window call through the adapter. */

#include "platform/vst2/AEffEditor.h"
#include "platform/vst3/BaseWrapper.h"

namespace Steinberg::Vst
{

class Vst2Wrapper;

class Vst2EditorWrapper : public BaseEditorWrapper, public Corvell::Platform::Vst2::AEffEditor
{
public:
    Vst2EditorWrapper(Vst2Wrapper& wrapper, IEditController* controller);
    ~Vst2EditorWrapper() override;

    bool getRect(Corvell::Platform::Vst2::ERect** rect) override;
    /** `window` is the host's X11 window id. */
    bool open(void* window) override;
    void close() override;
    bool onKeyDown(Corvell::Platform::Vst2::VstKeyCode& key) override;
    bool onKeyUp(Corvell::Platform::Vst2::VstKeyCode& key) override;
    bool onWheel(float distance) override;

private:
    Corvell::Platform::Vst2::ERect rect{};
};

} // namespace Steinberg::Vst
