#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class TabbedGroup;

namespace DeclarativeUI
{
class SmartComponent;
class SShared;
} // namespace DeclarativeUI

/** One component stacked by a layout. Lengths run along the layout's axis (widths in a
    horizontal layout, heights in a vertical one); min and max are unscaled and get multiplied by
    the component's scale factor when applied. */
struct LayoutItem
{
    DeclarativeUI::SmartComponent* mComponent = nullptr;
    /** The length takes no part in the sharing. */
    bool mFixed = false;
    /** The length follows the main component's cross size so the aspect ratio stays. */
    bool mKeepRatio = false;
    /** Fixed items: a resize notice takes the component's current length. */
    bool mForceUpdate = false;
    /** Fixed items: always the component's current length. */
    bool mNeverResize = false;
    std::int32_t mMinLength = 0;
    std::int32_t mMaxLength = std::numeric_limits<std::int32_t>::max();
    /** The item's current share of the axis. */
    float mLength = 0.0f;
};

/** What a "layout" element reads into (see Layout::GetLayoutAttribute). */
struct LayoutAttributes
{
    /** Not owned; the component whose direct children are stacked. None: the layout does nothing. */
    DeclarativeUI::SmartComponent* mMainComponent = nullptr;
    std::vector<LayoutItem> mItems;
    /** Not owned; its finished page changes re-stack the layout. */
    TabbedGroup* mTabbedGroup = nullptr;
    bool mHorizontal = false;
    bool mListenComps = true;
    /** Kept for the XML's sake; nothing reads it. */
    bool mFitToScreen = false;
    /** -1: none. */
    std::int32_t mFixedHeight = -1;
    /** -1: none. */
    std::int32_t mFixedWidth = -1;
};

/** The action of "layout": stacks chosen direct children of a main component along one axis,
    shares the main component's length among them (fixed, flexible with min/max, or keeping their
    aspect ratio), fits the main component around them, and keeps doing so on resizes and
    visibility changes. The animated layout and the component animator derive from it and
    override the placement operations.
    @code
    <layout title="rows" component="panel">
      <smartcomponent title="header" fixed-length="1"/>
      <smartcomponent title="body" min-length="50"/>
    </layout>
    @endcode
    Slots "resizelayout"() and "resize-end"(int item index). Message thread only. */
class Layout : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::Slots
{
public:
    Layout(const std::string& name, const LayoutAttributes& attributes);
    ~Layout() override;

    /** Reads a "layout" (or derived) element; throws CException with the reading errors. */
    static LayoutAttributes GetLayoutAttribute(const XmlNode& node, DeclarativeUI::SShared& shared);
    /** Reads one "smartcomponent" child of a layout whose main component and axis are set. */
    static LayoutItem ReadLayoutItem(const XmlNode& child, const LayoutAttributes& layout,
                                     DeclarativeUI::SShared& shared);

    // --- ISmartComponentListener ---
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    bool onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void onAllGUILoaded() override;

    // --- placement ---
    /** Shares the main component's length among the items and places them; with
        `useMainCrossSize` every item takes the main component's cross size. */
    virtual void UpdateLayout(bool useMainCrossSize);
    /** Stacks the items at their own sizes and fits the main component around them. */
    virtual void ResizeLayout(DeclarativeUI::SmartComponent* changed);
    /** Negative sizes become 0. */
    virtual void SetChildBounds(DeclarativeUI::SmartComponent* component, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height);
    /** Keeps the main component's top-left corner. */
    virtual void SetMainComponentSize(std::int32_t width, std::int32_t height);
    virtual std::int32_t GetLayoutHeight();
    virtual std::int32_t GetLayoutWidth();

    // --- state ---
    DeclarativeUI::SmartComponent* GetMainComponent() const noexcept { return mMainComponent; }
    const std::vector<LayoutItem>& GetItems() const noexcept { return mItems; }
    TabbedGroup* GetTabbedGroup() const noexcept { return mTabbedGroup; }
    bool IsHorizontal() const noexcept { return mHorizontal; }
    bool IsListeningComponents() const noexcept { return mListenComps; }
    bool IsFitToScreen() const noexcept { return mFitToScreen; }
    std::int32_t GetFixedHeight() const noexcept { return mFixedHeight; }
    std::int32_t GetFixedWidth() const noexcept { return mFixedWidth; }
    /** True while onAllGUILoaded runs. */
    bool IsInInit() const noexcept { return mInInit; }

protected:
    /** Width (horizontal) or height (vertical) of a component. */
    std::int32_t LengthOf(const DeclarativeUI::SmartComponent& component) const;
    /** The other dimension. */
    std::int32_t CrossOf(const DeclarativeUI::SmartComponent& component) const;
    /** The declared (unscaled) length of the component times its scale factor. */
    float DeclaredScaledLength(const DeclarativeUI::SmartComponent& component) const;
    /** The fixed length along the axis: fixed width when horizontal, fixed height when vertical. */
    std::int32_t FixedAxisLength() const noexcept { return mHorizontal ? mFixedWidth : mFixedHeight; }
    /** Drops the main component and every item: from then on nothing is placed. */
    void ForgetAll();

    bool mInInit = false;
    bool mHorizontal = false;
    std::int32_t mFixedHeight = -1;
    std::int32_t mFixedWidth = -1;
    bool mListenComps = true;
    bool mUpdating = false;
    bool mResizing = false;
    bool mFitToScreen = false;
    DeclarativeUI::SmartComponent* mMainComponent = nullptr;
    std::vector<LayoutItem> mItems;
    TabbedGroup* mTabbedGroup = nullptr;
};

} // namespace Corvell::JuceCorvellLib
