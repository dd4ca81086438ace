/*
 * Stands in for an editor selector by storing the last label and marker states it was given in
 * public fields, which a test reads back. Its answers to the manager are fixed: the index from the
 * constructor, a slot prefix, and no wish for the assign highlight.
 */
#pragma once

// A parameter selector of the editor as the mapping manager sees it: what it was last told.

#include "wrapperlib/src/Macros/IMappingParamSelector.h"

#include <string>

namespace MappingTest
{

class FakeSelector : public Corvell::WrapperLib::IMappingParamSelector
{
public:
    explicit FakeSelector(int index) : mIndex(index) {}
    int GetMappingIndex() const override { return mIndex; }
    bool ShowsSlotPrefix() const override { return true; }
    void SetLabel(const std::string& text) override { mLabel = text; }
    void ShowAssignHighlight(bool show) override { mHighlight = show; }
    bool WantsAssignHighlight() const override { return false; }
    void ShowMappedIndicator(bool show) override { mMapped = show; }
    void ShowHasMappingsIndicator(bool show) override { mHasMappings = show; }
    void ShowBipolarMarker(bool show) override { mBipolar = show; }
    void ShowToggleMarker(bool show) override { mToggle = show; }

    int mIndex;
    // A starting text that tells a selector never labelled from one given an empty label.
    std::string mLabel = "untouched";
    bool mHighlight = false;
    bool mMapped = false;
    bool mHasMappings = false;
    bool mBipolar = false;
    bool mToggle = false;
};

} // namespace MappingTest
