#pragma once

#include "jucecorvelllib/src/DeclarativeUI/FlexLayout.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The container of "flex-horizontal" and "flex-vertical": lays its owned children out in a
    row or a column with the toolkit's flex box instead of at their declared positions, and
    can fit its own length to its content ("adapt-to-children-length"), optionally animated.

    Nothing is laid out before the whole GUI is loaded (InitAfterAllGUILoaded); from then on
    every resize, visibility change and child notification re-runs the layout. Dynamic lists
    and other containers derive from it. Message thread only, the animation timer included.
*/
class Flex : public SmartComponent, public ISmartComponentListener, public juce::Timer
{
public:
    explicit Flex(const std::string& name);
    ~Flex() override;

    /** A container from its node; reads and checks the node's parameter attributes too. */
    static std::unique_ptr<Flex> CreateFromXml(const XmlNode& node, const std::string& name, SShared& shared,
                                               bool horizontal);
    void InitFromXML(const XmlNode& node, SShared& shared, const XmlNode* style, bool horizontal);
    using SmartComponent::InitFromXML;

    const AttributesTable& GetAttributesTable() const override;

    /** One layout pass. */
    void UpdateItems();
    int ContentLength() const;
    /** Sets the own length along the adapt axis and records it in the nearest smart ancestor. */
    void SetLength(int length);

    void setVisible(bool visible) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(SShared& shared) override;
    void InitAsynchronouslyAtTheEnd() override;
    void UpdateChildrenBounds() override;
    void RefreshLayout() override;
    void PropagateShownState(bool shown) override;
    void AddOwnedChild(std::unique_ptr<SmartComponent> child) override;
    void RemoveChild(SmartComponent* child) override;
    std::unique_ptr<SmartComponent> ReleaseChild(const std::string& name) override;
    void DeleteChild(SmartComponent* child) override;
    void DeleteAllChildren() override;

    void onSmartComponentResized(SmartComponent* child) override;
    void onSmartComponentShown(SmartComponent* child, bool shown) override;
    void onSmartComponentDeleted(SmartComponent* child) override;

    /** One animation frame. */
    void timerCallback() override;

    FlexSettings& GetSettings() noexcept { return mSettings; }
    const FlexSettings& GetSettings() const noexcept { return mSettings; }
    bool IsInitialized() const noexcept { return mInitialized; }
    bool IsAnimating() const noexcept { return mAnimating; }

    // The attribute table's accessors.
    int GetDirection() const noexcept { return mSettings.direction; }
    void SetDirection(int direction);
    int GetWrap() const noexcept { return mSettings.wrap; }
    void SetWrap(int wrap);
    int GetAlignContent() const noexcept { return mSettings.alignContent; }
    void SetAlignContent(int value) noexcept { mSettings.alignContent = value; }
    int GetAlignItems() const noexcept { return mSettings.alignItems; }
    void SetAlignItems(int value) noexcept { mSettings.alignItems = value; }
    int GetJustifyContent() const noexcept { return mSettings.justifyContent; }
    void SetJustifyContent(int value) noexcept { mSettings.justifyContent = value; }
    bool GetIgnoreVisibleState() const noexcept { return mSettings.ignoreVisibleState; }
    void SetIgnoreVisibleState(bool value) noexcept { mSettings.ignoreVisibleState = value; }
    bool GetIgnoreOwnVisibleState() const noexcept { return mSettings.ignoreOwnVisibleState; }
    void SetIgnoreOwnVisibleState(bool value) noexcept { mSettings.ignoreOwnVisibleState = value; }
    bool GetForceScaleResize() const noexcept { return mSettings.forceScaleResize; }
    void SetForceScaleResize(bool value) noexcept { mSettings.forceScaleResize = value; }
    bool GetAdaptToChildrenLength() const noexcept { return mSettings.adaptToChildrenLength; }
    void SetAdaptToChildrenLength(bool value) noexcept { mSettings.adaptToChildrenLength = value; }
    bool GetAnimateResize() const noexcept { return mSettings.animateResize; }
    void SetAnimateResize(bool value) noexcept { mSettings.animateResize = value; }
    int GetAnimationDuration() const noexcept { return mSettings.animationDuration; }
    void SetAnimationDuration(int value) noexcept { mSettings.animationDuration = value; }
    int GetEasingType() const noexcept { return mSettings.easingType; }
    void SetEasingType(int value) noexcept { mSettings.easingType = value; }
    int GetFramesPerSecond() const noexcept { return mSettings.framesPerSecond; }
    void SetFramesPerSecond(int value) noexcept { mSettings.framesPerSecond = value; }

protected:
    /** Milliseconds of the steady clock, truncated to 32 bits. */
    virtual std::int32_t CurrentTimeMs() const;
    void StopAnimation();

private:
    std::vector<FlexChild> CollectChildren() const;
    FlexContainerState ContainerState() const;
    void StartAnimation(int current, int content);
    bool IsShowingNow() const;

    FlexSettings mSettings;
    bool mInitialized = false;
    juce::Array<juce::FlexItem> mItems;
    std::vector<FlexChild> mLaidOut;
    bool mAnimating = false;
    double mProgress = 0;
    double mStep = 0;
    std::int32_t mTargetLength = 0;
    std::int32_t mStartLength = 0;
    std::int32_t mDelta = 0;
    std::int32_t mLastTick = 0;
    bool mGrowing = false;
    bool mLayingOut = false;
    IResizableRootView* mRootView = nullptr;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
