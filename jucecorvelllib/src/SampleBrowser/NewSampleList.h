#pragma once

#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowserList.h"

#include <set>

namespace Corvell::JuceCorvellLib
{

/** The sample column of the new sample browser ("newsamplelist"): the sample files of one
    folder, a selection mark (the loaded sample) and a cue mark (the previewed one).
    @code
    <newsamplelist wildcard="*.wav;*.aif" use-cue-item="1" item-height="24"/>
    @endcode */
class NewSampleList : public NewSampleBrowserList
{
public:
    /** What the browser hears from its sample column. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void OnFocusBankList() = 0;
        virtual void OnSampleSelected(const std::string& name, bool isDefault, std::int64_t depth) = 0;
        virtual void OnSampleCued(const std::string& name, std::int64_t depth) = 0;
        virtual void OnDeleteSample(const std::string& name) = 0;
        virtual void OnSampleDoubleClicked(const std::string& name) = 0;
    };

    NewSampleList(const std::string& name, const std::string& wildcard);
    ~NewSampleList() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
    /** The lower-case extensions (with their dot) of a ";"-separated wildcard text. */
    static std::set<std::string> ReadExtensions(const std::string& wildcard);
    /** Reads the attributes every "newsamplelist" and its subclasses share. */
    void ReadListAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);

    void SelectByName(const std::string& path, bool asCue) override;
    std::int64_t GetIndex(bool selectionMark) const override;
    void SetIndex(std::int64_t index, bool selectionMark) override;
    int LayoutItems() override;
    void FillItems(bool protectedItems, bool withDefaultItem) override;
    void DeleteItem(const std::string& name) override;
    void ActivateItem(NewSampleBrowserItem* row, bool asSelection) override;
    std::string GetDeleteConfirmationText(const std::string& name) const override;

    bool keyPressed(const juce::KeyPress& key) override;
    void PaintComponent(juce::Graphics& g) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    /** Whether a file of this name counts as a sample of the list. */
    bool AcceptsExtension(const std::filesystem::path& path) const;

    void SetOwner(Owner* listOwner) noexcept { owner = listOwner; }
    Owner* GetOwner() const noexcept { return owner; }
    void SetDefaultSampleName(const std::string& name) { defaultSampleName = name; }
    const std::set<std::string>& GetExtensions() const noexcept { return extensions; }
    const std::string& GetCuedPath() const noexcept { return cuedPath; }
    std::int64_t GetCuedIndex() const noexcept { return cuedIndex; }

    bool useCueItem = false;
    bool highlightLastLine = true;
    bool folderMode = false;
    bool closeOnItemDoubleClick = false;

protected:
    Owner* owner = nullptr;
    std::string defaultSampleName;
    std::set<std::string> extensions;
    std::string cuedPath;
    std::int64_t cuedIndex = -1;
};

} // namespace Corvell::JuceCorvellLib
