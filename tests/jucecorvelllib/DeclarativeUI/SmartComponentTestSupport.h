/*
 * Turns what a component does into lines of text and pixels that a test can compare. Signals and
 * listener calls are both collected as strings in the order they arrive, and Take() hands the
 * lines over and empties the record, so a test can check one step at a time. Slots go the other
 * way: they are fetched by name as typed callables the test invokes. The remaining helpers supply
 * what a component otherwise gets from its surroundings, namely mouse events, a render state and a
 * surface to paint on.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "tests/jucecorvelllib/graphics/DrawableTestSupport.h"

#include <boost/any.hpp>
#include <boost/signals2/signal.hpp>

#include <juce_events/juce_events.h>

#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

/** Every component paints its whole area, under its opaque children too, while this lives. */
struct ScopedFullPainting
{
    // The setting is static, so it reaches components outside the test's own tree as well. The
    // destructor sets a fixed true rather than the value it found, so these scopes do not nest:
    // the end of an inner one also ends the effect of the outer one.
    ScopedFullPainting() { SmartComponent::SetSkipsPaintingUnderOpaqueChildren(false); }
    ~ScopedFullPainting() { SmartComponent::SetSkipsPaintingUnderOpaqueChildren(true); }
    // A copy would switch the skipping back on in its destructor while the original still lives.
    ScopedFullPainting(const ScopedFullPainting&) = delete;
    ScopedFullPainting& operator=(const ScopedFullPainting&) = delete;
};

/** Records the named signals of one component or action as "Name(argument)" in the order
    emitted (a double with six decimals). */
class SignalRecorder
{
public:
    /** Asks `component` for each signal by name, so the component creates and then emits it. */
    SignalRecorder(Signals& component, const std::vector<std::string>& names)
    {
        // The signals arrive type-erased in a boost::any, and the entry's type tag tells which
        // pointer type to cast to. A new signal type needs its own branch here, since a tag
        // without one is connected to nothing.
        for (const auto& name : names)
        {
            RegistryEntry entry;
            if (!component.GetSignal(name, entry))
            {
                // An unknown name becomes a line of its own instead of an exception, so it shows
                // up in the first Take() and fails that comparison by name.
                mLines.push_back("missing " + name);
                continue;
            }
            // The value form of any_cast throws boost::bad_any_cast unless the type matches
            // exactly, so tag and signature must agree. The lambdas copy the name because the
            // vector it comes from may be gone when the signal fires.
            if (entry.type == e_void_void)
                mConnections.push_back(boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect(
                    [this, name] { mLines.push_back(name + "()"); }));
            else if (entry.type == e_void_int)
                mConnections.push_back(boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect(
                    [this, name](int v) { mLines.push_back(name + "(" + std::to_string(v) + ")"); }));
            else if (entry.type == e_void_double)
                mConnections.push_back(boost::any_cast<boost::signals2::signal<void(double)>*>(entry.value)->connect(
                    [this, name](double v) { mLines.push_back(name + "(" + std::to_string(v) + ")"); }));
            else if (entry.type == e_void_int_int)
                mConnections.push_back(boost::any_cast<boost::signals2::signal<void(int, int)>*>(entry.value)->connect(
                    [this, name](int a, int b) {
                        // Emitting a signal named "moved" with 3 and 4 gives "moved(3,4)", with no
                        // space after the comma.
                        mLines.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
                    }));
            else if (entry.type == e_void_double_double)
                mConnections.push_back(
                    boost::any_cast<boost::signals2::signal<void(double, double)>*>(entry.value)->connect(
                        [this, name](double a, double b) {
                            // std::to_string writes doubles with six decimals, so 0.5 and 1 become
                            // "0.500000,1.000000".
                            mLines.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
                        }));
            else if (entry.type == e_void_string)
                mConnections.push_back(
                    boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
                        [this, name](const std::string& v) { mLines.push_back(name + "(" + v + ")"); }));
            else if (entry.type == e_void_string_int)
                mConnections.push_back(
                    boost::any_cast<boost::signals2::signal<void(const std::string&, int)>*>(entry.value)->connect(
                        [this, name](const std::string& v, int i) {
                            // The text goes in unquoted, so a comma inside it looks the same as
                            // the separator.
                            mLines.push_back(name + "(" + v + "," + std::to_string(i) + ")");
                        }));
            else if (entry.type == e_void_string_int_int)
                mConnections.push_back(
                    boost::any_cast<boost::signals2::signal<void(const std::string&, int, int)>*>(entry.value)->connect(
                        [this, name](const std::string& v, int a, int b) {
                            mLines.push_back(name + "(" + v + "," + std::to_string(a) + "," + std::to_string(b) + ")");
                        }));
        }
    }

    // The connected lambdas hold this, so they must be cut before the lines vector goes.
    // Disconnecting also works when the component died first, because a connection does not keep
    // its signal alive.
    ~SignalRecorder()
    {
        for (auto& connection : mConnections)
            connection.disconnect();
    }

    std::vector<std::string> Take()
    {
        // A moved-from vector has unspecified contents, so the clear() that follows is what
        // guarantees an empty record for the next step.
        auto lines = std::move(mLines);
        mLines.clear();
        return lines;
    }

private:
    std::vector<std::string> mLines;
    // A plain connection stays connected when it is destroyed, unlike a scoped_connection, which
    // is why the destructor walks this list.
    std::vector<boost::signals2::connection> mConnections;
};

/** The slot `name` of `component` as a callable of signature Sig; empty when not created. */
template <typename Sig>
std::function<Sig> GetSlotOf(Slots& component, const std::string& name)
{
    RegistryEntry entry;
    if (!component.GetSlot(name, entry))
        return {};
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. A wrong Sig
    // therefore looks like a missing slot: both give an empty function, and calling that throws
    // std::bad_function_call.
    const auto* slot = boost::any_cast<std::function<Sig>>(&entry.value);
    return slot != nullptr ? *slot : std::function<Sig> {};
}

/** Records listener calls as "call name" lines; answers the query calls as told. */
class RecordingListener : public ISmartComponentListener
{
public:
    explicit RecordingListener(std::string name = "recorder") : ISmartComponentListener(std::move(name)) {}

    // The mouse callbacks drop the event, so positions and modifiers cannot be checked through
    // this record.
    void onSmartComponentClicked(SmartComponent* c, const juce::MouseEvent&) override { Add("clicked", c); }
    void onSmartComponentDoubleClicked(SmartComponent* c, const juce::MouseEvent&) override { Add("double", c); }
    void onSmartComponentMouseEnter(SmartComponent* c, const juce::MouseEvent&) override { Add("enter", c); }
    void onSmartComponentMouseExit(SmartComponent* c, const juce::MouseEvent&) override { Add("exit", c); }
    void onSmartComponentMouseDown(SmartComponent* c, const juce::MouseEvent&) override { Add("down", c); }
    void onSmartComponentMouseUp(SmartComponent* c, const juce::MouseEvent&) override { Add("up", c); }
    void onSmartComponentMouseDrag(SmartComponent* c, const juce::MouseEvent&) override { Add("drag", c); }
    void onSmartComponentMouseMove(SmartComponent* c, const juce::MouseEvent&) override { Add("move", c); }
    void onSmartComponentReturnKey(SmartComponent* c) override { Add("return", c); }
    bool onSmartComponentEscapeKey(SmartComponent* c) override
    {
        // The call is recorded whatever the answer will be, so a refused key still leaves its
        // line.
        Add("escape", c);
        return mHandleKeys;
    }
    bool onSmartComponentArrowKey(SmartComponent* c, bool up) override
    {
        Add(up ? "arrow up" : "arrow down", c);
        return mHandleKeys;
    }
    void onSmartComponentResized(SmartComponent* c) override { Add("resized", c); }
    bool onSmartComponentVisibilityChanging(SmartComponent* c, bool visible) override
    {
        // Hiding a component named "pad" gives "changing 0 pad", and the line is there even when
        // the change is then refused.
        Add(visible ? "changing 1" : "changing 0", c);
        return mAllowVisibility;
    }
    void onSmartComponentShown(SmartComponent* c, bool shown) override { Add(shown ? "shown 1" : "shown 0", c); }
    void onSmartComponentDeleted(SmartComponent* c) override { Add("deleted", c); }

    std::vector<std::string> Take()
    {
        auto lines = std::move(mCalls);
        mCalls.clear();
        return lines;
    }

    // The defaults let visibility changes through and leave keys unhandled; a test sets these
    // directly to play a listener that vetoes or consumes.
    bool mAllowVisibility = true;
    bool mHandleKeys = false;

private:
    // Reads the name at the time of the call, so the component must be non-null and still able to
    // give its name, in the deletion callback too.
    void Add(const std::string& call, SmartComponent* c) { mCalls.push_back(call + " " + c->getName().toStdString()); }

    std::vector<std::string> mCalls;
};

/** A mouse event on `component` at (x, y), from the desktop's main mouse source. */
inline juce::MouseEvent MouseAt(juce::Component& component, float x = 0.0f, float y = 0.0f)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // The down position equals the current one, both times are default values, and the event
    // counts as one click without a drag, so it describes a click and no movement.
    return juce::MouseEvent(source, {x, y}, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {x, y}, juce::Time(), 1, false);
}

/** A render state with a settable GUI scale and display scale. */
class FakeRenderState : public IViewRenderState
{
public:
    float GetDisplayScale() const override { return mDisplayScale; }
    // The registrations are counted without keeping the component, so the state places no demand
    // on its lifetime.
    void RegisterOpenGLComponent(SmartComponent&) override { ++mRegistered; }
    void UnregisterOpenGLComponent(SmartComponent&) override { ++mUnregistered; }
    void TriggerOpenGLRepaint() override { ++mRepaints; }

    float mDisplayScale = 1.0f;
    int mRegistered = 0;
    int mUnregistered = 0;
    int mRepaints = 0;
};

/** The component with its children, painted in software over opaque black. */
inline juce::Image PaintOverBlack(juce::Component& component)
{
    // The image takes the component's size, so that must be set before painting.
    juce::Image image = BlackImage(component.getWidth(), component.getHeight());
    juce::Graphics g(image);
    // The true makes JUCE ignore the component's own alpha level, so a half-transparent component
    // is painted at full strength.
    component.paintEntireComponent(g, true);
    return image;
}

inline std::string ColourText(juce::Colour c)
{
    // The alpha is included, so opaque red reads "FFFF0000".
    return c.toDisplayString(true).toStdString();
}

} // namespace KeystrandTest
