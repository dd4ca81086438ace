#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <memory>

namespace Corvell::JuceCorvellLib::Performance
{
class IPerformanceManager;
}

namespace Corvell::WrapperLib
{

class JucedBaseView;
class SizeUpdater;

/** The editor's root view in the plug-in: the library's root view with the shell's signals,
    the instance's performance manager and the size updater that makes the root follow the
    size the built GUI chose (resolution changes, resizer buttons).

    It owns its content, the JucedBaseView the builder fills. Signals "GuiLoaded" (void),
    "CurrentSlotEdited" (int), "SlotLoaded" (void) and "CurrentGuiBuildInvalid" (void).
    @code
    auto root = std::make_unique<JucedViewComp>("JUCED_VIEW_COMP");
    JucedBaseView& view = root->CreateContent();
    // ... build into view ...
    root->SetContent(&view);                         // error screen when the build failed
    root->mSizeChanged = [](int w, int h) { ... };   // e.g. tell the host's frame
    @endcode
    Message thread only. */
class JucedViewComp : public JuceCorvellLib::DeclarativeUI::ViewComp
{
public:
    explicit JucedViewComp(const juce::String& name);
    ~JucedViewComp() override;

    /** Makes the view the builder fills, a child of this root; replaces an earlier one. */
    JucedBaseView& CreateContent();
    JucedBaseView* GetBaseView() const noexcept { return mOwnedContent.get(); }

    /** Shows the content, then (re)starts the size updater. */
    void SetContent(JuceCorvellLib::DeclarativeUI::BaseView* content);

    /** The instance's performance manager; it also takes the timings of each rendered frame. */
    void SetPerformanceManager(JuceCorvellLib::Performance::IPerformanceManager* manager) noexcept
    {
        mPerformanceManager = manager;
        SetRenderStatistics(manager);
    }
    JuceCorvellLib::Performance::IPerformanceManager* GetPerformanceManager() const noexcept
    {
        return mPerformanceManager;
    }

    /** Binds the size updater to `view` (none stops it). */
    void BindSizeUpdater(JucedBaseView* view);
    bool IsSizeUpdaterRunning() const noexcept;
    /** One pass of the size updater: the root takes the content's size when it differs. */
    void UpdateSizeFromContent();

    /** Called after the root took a new size from its content (not after host resizes). */
    std::function<void(int width, int height)> mSizeChanged;

    boost::signals2::signal<void()> mGuiLoaded;
    boost::signals2::signal<void(int)> mCurrentSlotEdited;
    boost::signals2::signal<void()> mSlotLoaded;
    boost::signals2::signal<void()> mCurrentGuiBuildInvalid;

private:
    std::unique_ptr<JucedBaseView> mOwnedContent;
    std::unique_ptr<SizeUpdater> mSizeUpdater;
    JuceCorvellLib::Performance::IPerformanceManager* mPerformanceManager = nullptr;
};

/** Binds the root view's size updater to `view`, or unbinds it when `view` is null. */
void SetUpSizeUpdater(JucedViewComp& root, JucedBaseView* view);

} // namespace Corvell::WrapperLib
