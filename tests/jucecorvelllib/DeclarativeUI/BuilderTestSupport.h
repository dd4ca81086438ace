/*
 * Test doubles and helpers for building XML views without a real product. The builder turns test
 * tags into widgets and actions that append to one shared call log, so a test can fire signals and
 * read back which slots ran, in order. The fixture owns a root component and such a builder,
 * writes the view text to disk and runs the real build on it. The remaining helpers look up a
 * built component by title or print the component tree as a string for comparison.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <boost/signals2.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

/** A widget that emits "Changed"(double) and "Clicked"(), and records its slots "SetValue"(double) and
    "Ping"() in `mCalls`. */
class TestWidget : public SmartComponent
{
public:
    // The log is borrowed, not owned, and the slots write to it through the raw pointer, so it has
    // to outlive every call made into the widget.
    explicit TestWidget(const std::string& title, std::vector<std::string>* calls)
        : SmartComponent(title), mCalls(calls)
    {
        RegisterSignal<void(double)>("Changed", &mChanged);
        RegisterSignal<void()>("Clicked", &mClicked);
        // A widget titled "w" that receives 0.5 logs "w.SetValue(0.5)". The name is read when the
        // slot runs, not when it is registered.
        RegisterSlot<void(double)>("SetValue", std::function<void(double)>([this](double value) {
            mCalls->push_back(getName().toStdString() + ".SetValue(" + juce::String(value).toStdString() + ")");
        }));
        RegisterSlot<void()>("Ping", std::function<void()>([this] { mCalls->push_back(getName().toStdString() + ".Ping"); }));
    }
    // The slot lambdas capture `this`, so their lifetime is ended here, while the members they use
    // still exist, rather than in a base destructor.
    ~TestWidget() override { EndSlotLifetime(); }

    boost::signals2::signal<void(double)> mChanged;
    boost::signals2::signal<void()> mClicked;
    std::vector<std::string>* mCalls;
};

/** An action with the signal "Fired"() and the slot "Ping"(). */
class TestAction : public ISmartComponentListener, public Signals, public Slots
{
public:
    TestAction(const std::string& title, std::vector<std::string>* calls) : mTitle(title), mCalls(calls)
    {
        RegisterSignal<void()>("Fired", &mFired);
        RegisterSlot<void()>("Ping", std::function<void()>([this] { mCalls->push_back(mTitle + ".Ping"); }));
    }
    ~TestAction() override { EndSlotLifetime(); }

    boost::signals2::signal<void()> mFired;
    // An action has no component name to ask for, so it keeps its title for the log entries.
    std::string mTitle;
    std::vector<std::string>* mCalls;
};

/** The basic builder with the test tags: "test-widget", "reading-widget" (reads its own
    children) and the action "test-action". */
class TestBuilder : public BasicUIBuilder
{
public:
    using BasicUIBuilder::BasicUIBuilder;

    // Only "reading-widget" touches `buildChildren` here; clearing it tells the caller not to
    // build the child elements. Tags that are not test tags go on to the basic builder.
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The view is made from pointer and length, so the comparison does not depend on a
        // terminator after the name.
        const std::string_view tag(element.name(), element.name_size());
        if (tag == "test-widget")
            return std::make_unique<TestWidget>(title, &mCalls);
        if (tag == "reading-widget")
        {
            buildChildren = false;
            return std::make_unique<TestWidget>(title, &mCalls);
        }
        return BasicUIBuilder::CreateProductComponent(element, title, buildChildren);
    }

    std::unique_ptr<ISmartComponentListener> CreateProductAction(const XmlNode& element, const std::string& title) override
    {
        if (std::string_view(element.name(), element.name_size()) == "test-action")
            return std::make_unique<TestAction>(title, &mCalls);
        // Unlike components, unknown action tags are not passed to the base class; they simply
        // give null.
        return nullptr;
    }

    // Throws both when the title is unknown and when it belongs to a component of another type, so
    // a test never dereferences null.
    TestWidget& Widget(const std::string& title)
    {
        auto* widget = dynamic_cast<TestWidget*>(FindComponent(title));
        if (widget == nullptr)
            throw std::runtime_error("no test widget " + title);
        return *widget;
    }

    // Widgets and actions get a pointer to this one vector, so their entries interleave in the
    // order the calls happened.
    std::vector<std::string> mCalls;
};

/** The tree under `component`: "title(x,y,w,h)" and its children in brackets. */
inline std::string DescribeTree(const juce::Component& component)
{
    const auto bounds = component.getBounds();
    std::string text = component.getName().toStdString() + "(" + std::to_string(bounds.getX()) + ","
        + std::to_string(bounds.getY()) + "," + std::to_string(bounds.getWidth()) + ","
        + std::to_string(bounds.getHeight()) + ")";
    if (component.getNumChildComponents() == 0)
        return text;
    text += "[";
    // Recurses in child order with single spaces between siblings, giving for example
    // "root(0,0,400,300)[a(0,0,1,1) b(0,0,1,1)]".
    for (int i = 0; i < component.getNumChildComponents(); ++i)
        text += (i == 0 ? "" : " ") + DescribeTree(*component.getChildComponent(i));
    return text + "]";
}

/** A view file written into a fresh folder; `Build` builds it into a new root. */
class ViewFixture
{
public:
    explicit ViewFixture(std::int32_t builderIndex = 0, IMidiAssignmentManager* midiManager = nullptr)
        : mFolder(MakeTempFolder("view")), mRoot(std::make_unique<SmartComponent>("root"))
    {
        // The root gets its size before the builder sees it.
        mRoot->setSize(400, 300);
        mBuilder = std::make_unique<TestBuilder>(mRoot.get(), builderIndex, midiManager);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const auto path = mFolder / name;
        WriteFile(path, text);
        return path.string();
    }

    // Uses the same file name, builder and root each time, so a second call on one fixture does
    // not start from an empty root.
    ViewBuildResult Build(const std::string& text)
    {
        return TryBuildUI(*mBuilder, Write("view.xml", text));
    }

    std::filesystem::path mFolder;
    std::unique_ptr<SmartComponent> mRoot;
    // Declared after `mRoot` so that it is destroyed first, while the root it was given still
    // exists.
    std::unique_ptr<TestBuilder> mBuilder;
};

/** The built component of that title, as a T; throws when there is none of that type. */
template <typename T, typename Builder>
T& FindBuilt(Builder& builder, const std::string& title)
{
    auto* found = dynamic_cast<T*>(builder.FindComponent(title));
    if (found == nullptr)
        throw std::runtime_error("no component " + title);
    return *found;
}

} // namespace KeystrandTest
