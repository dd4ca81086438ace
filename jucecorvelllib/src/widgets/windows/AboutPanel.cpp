/*
 * Fills the children of a popup with the product's texts and closes it on a reported click. Create
 * makes the panel and applies its XML attributes; once the children exist,
 * UpdateAfterChildrenLoading finds them by name, writes the texts and listens to the two content
 * children. The panel does not own those two, so it forgets them when they report their deletion.
 */
#include "jucecorvelllib/src/widgets/windows/AboutPanel.h"

#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include <array>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::SmartComponent;

constexpr std::uint8_t kAboutPanelFlags = ATopLevelComponent::kCloseOnClick | ATopLevelComponent::kCloseOnEscape
    | ATopLevelComponent::kDarkeningParent | ATopLevelComponent::kCenterOnOpening;

#if defined(__x86_64__)
constexpr const char* kBuildArch = "x86_64";
#elif defined(__aarch64__)
constexpr const char* kBuildArch = "arm64";
#else
constexpr const char* kBuildArch = "unknown";
#endif
} // namespace

AboutPanel::AboutPanel(const std::string& name) : ATopLevelComponent(name, kAboutPanelFlags)
{
}

AboutPanel::~AboutPanel()
{
    StopListening();
}

std::unique_ptr<AboutPanel> AboutPanel::Create(const XmlNode& node, const std::string& name,
                                               DeclarativeUI::SShared& shared)
{
    auto panel = std::make_unique<AboutPanel>(name);
    panel->SetTopLevelAttributes(node, name, shared);
    return panel;
}

std::string AboutPanel::GetVersionText()
{
    return std::string(kProductVersionText);
}

std::string AboutPanel::GetNameText()
{
    return GetProductName();
}

std::string AboutPanel::GetBuildArchText()
{
    return std::string("(") + kBuildArch + ")";
}

std::string AboutPanel::GetBuildTimeText()
{
    const std::string version(kProductVersionText);
    // "1.7.1.5024" gives "5024". Without a dot, rfind returns npos, and npos + 1 wraps to 0, so
    // the whole text is used.
    const std::string buildNumber = version.substr(version.rfind('.') + 1);
    // The date and time are those of compiling this source file, so they change only when it is
    // compiled again.
    return std::string(__DATE__) + "-" + __TIME__ + "_" + buildNumber;
}

void AboutPanel::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    const std::string name = getName().toStdString();
    const std::array<std::pair<const char*, std::string>, 4> texts {{
        { kVersionSuffix, GetVersionText() },
        { kNameSuffix, GetNameText() },
        { kBuildArchSuffix, GetBuildArchText() },
        { kBuildTimeSuffix, GetBuildTimeText() },
    }};
    // The names start with the panel's own name, while the content names below are fixed. A child
    // that is not found is skipped.
    for (const auto& [suffix, text] : texts)
        if (SmartComponent* child = FindChildComponent(name + suffix, true); child != nullptr && child->GetText().empty())
            child->SetText(text);

    // Detaches from the children of an earlier call before their pointers are overwritten.
    StopListening();
    mContent = FindChildComponent(kContentName, false);
    mScrollableContent = FindChildComponent(kScrollableContentName, true);
    for (SmartComponent* content : { mContent, mScrollableContent })
        if (content != nullptr)
            content->AddListener(this);
}

void AboutPanel::onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&)
{
    CloseComponent();
}

void AboutPanel::onSmartComponentDeleted(SmartComponent* component)
{
    // Without this, StopListening would later call RemoveListener on a destroyed component.
    if (component == mContent)
        mContent = nullptr;
    if (component == mScrollableContent)
        mScrollableContent = nullptr;
    ATopLevelComponent::onSmartComponentDeleted(component);
}

void AboutPanel::StopListening()
{
    for (SmartComponent* content : { mContent, mScrollableContent })
        if (content != nullptr)
            content->RemoveListener(this);
    mContent = nullptr;
    mScrollableContent = nullptr;
}

} // namespace Corvell::JuceCorvellLib
