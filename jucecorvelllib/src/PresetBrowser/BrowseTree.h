#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One step of an encoder or a MIDI browse command: whole steps and a fraction that the
    controller accumulates until it makes a step of its own. */
struct BrowseStep
{
    std::int32_t mWhole = 0;
    float mFraction = 0.0f;
};

/** What a hardware screen shows while the browse tree is walked. */
struct BrowseDisplay
{
    std::string mCategory;
    std::string mValue;
    std::string mDetail;
    bool mIsCurrent = false;
};

/** A node of the browse tree that hardware controllers and MIDI browse commands walk.
    A node lists either its children or the entries of one filter list. */
struct BrowseNode
{
    std::string mName;
    std::int32_t mCategory = 0;
    std::int32_t mPosition = -1;
    BrowseNode* mParent = nullptr;
    std::vector<std::unique_ptr<BrowseNode>> mChildren;

    BrowseNode* AddChild(std::string name, std::int32_t category)
    {
        auto child = std::make_unique<BrowseNode>();
        child->mName = std::move(name);
        child->mCategory = category;
        child->mParent = this;
        mChildren.push_back(std::move(child));
        return mChildren.back().get();
    }
};

} // namespace Corvell::JuceCorvellLib
