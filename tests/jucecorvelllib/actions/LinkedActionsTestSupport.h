#pragma once

#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A history that records the reverse-order requests it gets. */
class ReverseOrderUndo : public ValueActionsUndo
{
public:
    void SetReverseUndoOrder(bool reverse) override { mReverseRequests.push_back(reverse); }

    std::vector<bool> mReverseRequests;
};

/** A preset manager whose loading flags the test sets. */
class LinkPresets : public IPresetManager
{
public:
    bool IsControllerLoadingPreset() override { return mLoading; }
    IUndoSystem* GetUndoSystem() override { return &mUndo; }

    bool mLoading = false;
    ReverseOrderUndo mUndo;
};

/** The value-actions builder handing out a LinkPresets. */
class LinkBuilder : public ValueActionsBuilder
{
public:
    using ValueActionsBuilder::ValueActionsBuilder;
    IPresetManager* GetPresetManager() override { return &mLinkPresets; }

    LinkPresets mLinkPresets;
};

using LinkView = BasicActionsView<ValueActionsModel, LinkBuilder>;

/** A parameter of `items` states (0: continuous) at `value`, default `defaultValue`. */
inline TestParameter LinkParameter(float value, float defaultValue = 0.0f, std::size_t items = 0)
{
    TestParameter parameter;
    parameter.mName = "p";
    parameter.mValue = value;
    parameter.mDefault = defaultValue;
    parameter.mItems.assign(items, "s");
    return parameter;
}

/** One built view of linked actions over a table of parameters. Changes come in as the host
    makes them (every view of the parameter is told at once); the writes the actions make are
    counted, so a feedback loop shows as extra writes. */
class LinkFixture
{
public:
    LinkFixture(const std::map<std::int32_t, TestParameter>& parameters, const std::string& actions,
                const std::string& components = "")
    {
        view.mModel.mParameters = parameters;
        const ViewBuildResult built = view.Build(components, actions);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        view.mModel.mEvents.clear();
    }

    /** A change by another road: the host, a preset, a widget. */
    void Move(std::int32_t paramId, float value) { view.mModel.HostChange(paramId, value); }

    /** The values of `ids`, two decimals each, separated by spaces. */
    std::string Values(const std::vector<std::int32_t>& ids)
    {
        std::string text;
        for (const std::int32_t id : ids)
        {
            char value[16];
            std::snprintf(value, sizeof(value), "%.2f", static_cast<double>(view.mModel.mParameters[id].mValue));
            text += (text.empty() ? "" : " ") + std::string(value);
        }
        return text;
    }

    /** The writes made since the last call, as "perform <id>" or "quiet <id>" lines. */
    std::vector<std::string> TakeWrites()
    {
        std::vector<std::string> writes;
        for (const std::string& event : view.mModel.mEvents)
            if (event.starts_with("perform ") || event.starts_with("quiet "))
                writes.push_back(event.substr(0, event.rfind(' ')));
        view.mModel.mEvents.clear();
        return writes;
    }

    template <typename T>
    T& Action(const std::string& title = "l")
    {
        return view.Find<T>(title);
    }

    LinkView view;
};

/** One row of a link's behaviour: the parameters before, what happens, the values of those
    parameters after and the writes the actions made. */
struct LinkCase
{
    const char* mName;
    std::string mActions;
    std::map<std::int32_t, TestParameter> mParameters;
    std::function<void(LinkFixture&)> mAct;
    std::string mAfter;
    std::vector<std::string> mWrites;
};

/** Runs each row in a fresh view. With `anyOrder` the writes are compared as a set (actions
    that keep their parameters in a hash map). */
inline void RunLinkCases(const std::vector<LinkCase>& cases, bool anyOrder = false)
{
    for (const LinkCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        LinkFixture f(test.mParameters, test.mActions);
        test.mAct(f);
        std::vector<std::int32_t> ids;
        for (const auto& [id, parameter] : test.mParameters)
            ids.push_back(id);
        EXPECT_EQ(f.Values(ids), test.mAfter);
        std::vector<std::string> writes = f.TakeWrites();
        std::vector<std::string> expected = test.mWrites;
        if (anyOrder)
        {
            std::sort(writes.begin(), writes.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(writes, expected);
    }
}

} // namespace KeystrandTest
