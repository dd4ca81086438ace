/*
 * Translates the VST 2.4 editor calls into calls on the VST3 view that the base class holds. The
 * host asks for the rectangle, opens the editor with its window, sends keys and wheel moves, and
 * closes it. Keys and wheel moves count as unhandled while there is no view.
 */
#include "wrapperlib/src/VST3/Vst2EditorWrapper.h"

#include "wrapperlib/src/VST3/Vst2Wrapper.h"

namespace Steinberg::Vst
{

namespace Vst2 = Corvell::Platform::Vst2;

Vst2EditorWrapper::Vst2EditorWrapper(Vst2Wrapper& wrapper, IEditController* editController)
    : BaseEditorWrapper(wrapper, editController), AEffEditor(&wrapper)
{
}

Vst2EditorWrapper::~Vst2EditorWrapper() = default;

bool Vst2EditorWrapper::getRect(Vst2::ERect** out)
{
    ViewRect size;
    if (!getSize(size))
        return false;
    // The host gets a pointer to this member, so the values outlive the call; VST 2.4 stores them
    // in 16 bits.
    rect.top = static_cast<Vst2::VstInt16>(size.top);
    rect.left = static_cast<Vst2::VstInt16>(size.left);
    rect.bottom = static_cast<Vst2::VstInt16>(size.bottom);
    rect.right = static_cast<Vst2::VstInt16>(size.right);
    *out = &rect;
    return true;
}

bool Vst2EditorWrapper::open(void* window)
{
    // Linux hosts hand an X11 window id where Windows hosts hand an HWND.
    if (!attach(window, kPlatformTypeX11EmbedWindowID))
        return false;
    systemWindow = window;
    return true;
}

void Vst2EditorWrapper::close()
{
    detach();
    systemWindow = nullptr;
}

bool Vst2EditorWrapper::onKeyDown(Vst2::VstKeyCode& key)
{
    return getView() != nullptr
           && getView()->onKeyDown(static_cast<char16>(key.character), key.virt, key.modifier) == kResultTrue;
}

bool Vst2EditorWrapper::onKeyUp(Vst2::VstKeyCode& key)
{
    if (getView() == nullptr)
        return false;
    // Hosts send no character with key up: derive the one the view expects from the virtual key.
    char16 character = 0;
    // Virtual key 128 gives 48, the character '0', and 137 gives 57, the character '9'.
    if (key.virt >= 128)
        character = static_cast<char16>(key.virt - 80);
    else if (key.virt == 7)
        character = 32;
    return getView()->onKeyUp(character, key.virt, key.modifier) == kResultTrue;
}

bool Vst2EditorWrapper::onWheel(float distance)
{
    return getView() != nullptr && getView()->onWheel(distance) == kResultTrue;
}

} // namespace Steinberg::Vst
