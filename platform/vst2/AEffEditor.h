#pragma once

/** The editor face of a VST 2.4 effect: the effect's dispatcher forwards the editor opcodes
    (effEditGetRect, effEditOpen, effEditClose, effEditIdle, effEditKeyDown/Up, knob mode) here.

    An editor belongs to its effect (AudioEffect::setEditor) and lives as long as it.
*/

#include "platform/vst2/Vst2Abi.h"

namespace Corvell::Platform::Vst2
{

class AudioEffect;

class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* owner) noexcept : effect(owner) {}
    virtual ~AEffEditor() = default;

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    /** Points `rect` at the editor's size; false when it has none yet. */
    virtual bool getRect(ERect** rect) { *rect = nullptr; return false; }
    /** Opens the editor in the host's window (an X11 window id on Linux). */
    virtual bool open(void* window) { systemWindow = window; return true; }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() const noexcept { return systemWindow != nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }
    virtual bool onWheel(float) { return false; }
    virtual bool setKnobMode(VstInt32) { return false; }

    AudioEffect* getEffect() const noexcept { return effect; }

protected:
    AudioEffect* effect = nullptr;
    void* systemWindow = nullptr;
};

} // namespace Corvell::Platform::Vst2
