#pragma once

#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A status bar drawn by the toolkit's own progress bar, which exists only while a status is
    shown. @code <statusbar title="Load" x="0" y="0" w="200" h="12"/> @endcode */
class StatusBar : public IStatusBar
{
public:
    explicit StatusBar(const std::string& name = {});
    ~StatusBar() override;

    void EndStatus() override;
    bool IsShowingStatus() const override { return mToolkitBar != nullptr; }
    /** Replaces the toolkit bar by a new one reading `source`. */
    void SetStatus(StatusValueSource source, bool showPercentage, const std::string& text) override;

    juce::ProgressBar* GetToolkitBar() const noexcept;

private:
    class SourcedBar;
    std::unique_ptr<SourcedBar> mToolkitBar;
};

} // namespace Corvell::JuceCorvellLib
