#pragma once

#include "jucecorvelllib/src/graphics/AWindowAttributes.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class Button;

/** A top-level component drawn as a window of its own (XML tag "window"): a title bar with
    the title, a separator line under it and a close button (name + "_Close") that closes it.

    The title bar keeps its share of the window's height, so it follows the GUI scale:
    @code
    AWindow::WindowAttributes attributes;          // title height 26, close button shown
    AWindow::GetWindowAttribute(node, "Settings", shared, attributes);
    auto window = std::make_unique<AWindow>("Settings", attributes);
    @endcode
    Slot "CloseOrOpenCloseButton"(int): 0 shows the close button, anything else hides it.
    Message thread only.
*/
class AWindow : public ATopLevelComponent
{
public:
    using WindowAttributes = AWindowAttributes;

    AWindow(const std::string& name, const WindowAttributes& attributes);
    ~AWindow() override;

    /** Reads the "window" attributes into `attributes`; absent ones keep their value.
        "window-title" is required. */
    static void GetWindowAttribute(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared,
                                   WindowAttributes& attributes);
    /** The "window" tag: its window attributes, then the top-level ones. */
    static std::unique_ptr<AWindow> Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared);

    /** Places the close button in the bar and records the bar's share of the height. */
    void UpdateAfterChildrenLoading() override;
    /** A click on the close button closes the window. */
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    /** The top-level rows and the window's title-bar ones. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    bool IsCloseButtonShown() const noexcept { return mShowCloseButton; }
    void SetCloseButtonShown(bool shown);

    const std::string& GetTitle() const noexcept { return mTitle; }
    std::int32_t GetTitleHeight() const noexcept { return mTitleHeight; }
    float GetTitleRatio() const noexcept { return mTitleRatio; }
    /** The bar's height at the current size. */
    int GetTitleBarHeight() const noexcept;
    Button& GetCloseButton() noexcept { return *mCloseButton; }

protected:
    /** The component's own painting, then the title bar over it. */
    void PaintCachedContent(juce::Graphics& g) override;

private:
    std::string mTitle;
    std::int32_t mTitleHeight = 26;
    float mTitleRatio = 0.0f;
    bool mShowCloseButton = true;
    // Held here until the window takes it among its owned children.
    std::unique_ptr<Button> mOwnedCloseButton;
    Button* mCloseButton = nullptr;
    float mTitleTextX = -1.0f;
    juce::Colour mTitleBackgroundColour;
    juce::Colour mTitleTextColour;
    juce::Colour mTitleSeparatorColour;
};

} // namespace Corvell::JuceCorvellLib
