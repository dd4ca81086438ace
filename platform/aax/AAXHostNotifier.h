#pragma once

/** How an editor view hosted by the AAX bridge reports mouse gestures on parameter-bound
    widgets: the bridge stores its host interface in the view's notifier record. Both modules
    include this one declaration. */

#include <cstdint>

namespace Corvell
{

enum ParameterMouseEventKind : int32_t
{
    kMouseDown = 0,
    kMouseUp = 1,
    kMouseDrag = 2
};

class IAAXHost
{
public:
    virtual void HandleParameterMouseEvent(int32_t parameterIndex, int32_t eventKind) = 0;

protected:
    ~IAAXHost() = default;
};

/** Carried by an editor view that can report to the bridge; no virtual operations. */
struct AAXHostNotifier
{
    IAAXHost* mAAXHost = nullptr;
};

} // namespace Corvell
