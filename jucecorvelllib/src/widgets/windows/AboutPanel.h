#pragma once

#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The about panel (XML tag "aboutpanel"): a popup that fills its children named after it
    with the product's name, version, build architecture and build time, and closes on any click.
    @code
    <aboutpanel title="AboutPanel" x="0" y="0" w="300" h="200">
      <label title="AboutPanel_Version" .../>          <!-- "1.7.1.5024" -->
      <smartcomponent title="AboutPanel_Content" .../> <!-- a click on it closes the panel -->
    </aboutpanel>
    @endcode
    A child whose text the XML sets keeps it. Message thread only. */
class AboutPanel : public ATopLevelComponent
{
public:
    static constexpr const char* kTag = "aboutpanel";
    static constexpr const char* kVersionSuffix = "_Version";
    static constexpr const char* kNameSuffix = "_Name";
    static constexpr const char* kBuildArchSuffix = "_BuildArch";
    static constexpr const char* kBuildTimeSuffix = "_BuildTime";
    static constexpr const char* kContentName = "AboutPanel_Content";
    static constexpr const char* kScrollableContentName = "AboutPanel_ScrollableContent";

    explicit AboutPanel(const std::string& name);
    ~AboutPanel() override;

    /** Close-on-click, close-on-escape, darkening-parent and center-on-opening, then the node's
        top-level attributes. */
    static std::unique_ptr<AboutPanel> Create(const XmlNode& node, const std::string& name,
                                              DeclarativeUI::SShared& shared);

    /** Fills the empty information children and listens to the two content children. */
    void UpdateAfterChildrenLoading() override;
    /** Any click reported to the panel closes it. */
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** The product texts the panel shows, fixed when the product is built. */
    static std::string GetVersionText();
    static std::string GetNameText();
    /** The architecture in parentheses, "(x86_64)" on this platform. */
    static std::string GetBuildArchText();
    /** "Mmm dd yyyy-hh:mm:ss_" and the build number (the last version number). */
    static std::string GetBuildTimeText();

    DeclarativeUI::SmartComponent* GetContent() const noexcept { return mContent; }
    DeclarativeUI::SmartComponent* GetScrollableContent() const noexcept { return mScrollableContent; }

private:
    void StopListening();

    DeclarativeUI::SmartComponent* mContent = nullptr;
    DeclarativeUI::SmartComponent* mScrollableContent = nullptr;
};

} // namespace Corvell::JuceCorvellLib
