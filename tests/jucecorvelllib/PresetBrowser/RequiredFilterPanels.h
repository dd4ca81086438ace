#pragma once

// The banks and types panels that a browser view must hold to be bound, for test views whose
// panels are not what they test.

#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"

#include <string>
#include <vector>

namespace KeystrandTest
{

/** A filter panel that shows nothing. */
class SilentFilterPanel : public Corvell::JuceCorvellLib::FilterListView
{
public:
    explicit SilentFilterPanel(std::string componentName) : name(std::move(componentName)) {}

    void SetEntries(const std::vector<std::string>&, std::int32_t, bool) override {}
    void RebuildEntries() override {}
    void RefreshEntry(std::int32_t) override {}
    void HighlightEntry(std::int32_t, std::int32_t) override {}
    void ScrollToEntry(std::int32_t) override {}
    std::string GetEntryImage(const std::string&, bool) override { return {}; }
    void SetMode(bool) override {}
    void OpenOrClose(bool) override {}
    void SetVisible(bool) override {}
    bool IsEnabledOnScreen() const override { return true; }
    std::string GetComponentName() const override { return name; }
    void RemoveFromParent() override {}
    std::string GetImageFolder() const override { return {}; }

private:
    std::string name;
};

/** "List Packs Filter" and "List Types Filter"; a view answers its FindFilterPanel with Find. */
class RequiredFilterPanels
{
public:
    Corvell::JuceCorvellLib::FilterListView* Find(const std::string& componentName)
    {
        if (componentName == packs.GetComponentName())
            return &packs;
        if (componentName == types.GetComponentName())
            return &types;
        return nullptr;
    }

private:
    SilentFilterPanel packs{ "List Packs Filter" };
    SilentFilterPanel types{ "List Types Filter" };
};

} // namespace KeystrandTest
