#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** What `probe` answers each time the watched component's children change: what holds while
    a view is rebuilt. */
struct ChildrenChangeProbe : juce::ComponentListener
{
    explicit ChildrenChangeProbe(std::function<bool()> probe) : mProbe(std::move(probe)) {}
    void componentChildrenChanged(juce::Component&) override { mAnswers.push_back(mProbe()); }

    std::function<bool()> mProbe;
    std::vector<bool> mAnswers;
};

} // namespace KeystrandTest
