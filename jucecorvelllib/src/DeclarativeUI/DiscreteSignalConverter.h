#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
} // namespace DeclarativeUI

/** Turns an index arriving on "Convert" into the value of one declared entry, emitted on the
    signal of the converter's type ("IntChanged", "StringChanged", ...).
    @code
    <discrete_signal_converter title="c" type="int" signal="Changed" src="switch" slot="SetValue" dest="label">
      <child int="10"/><child ignore="true"/><child int="30"/>
    </discrete_signal_converter>
    @endcode
    Out-of-range indices, ignored entries and signals nobody connected emit nothing. GUI thread
    only. */
class DiscreteSignalConverter : public DeclarativeUI::Signals,
                                public DeclarativeUI::Slots,
                                public DeclarativeUI::ISmartComponentListener
{
public:
    enum Type : std::int32_t
    {
        kString = 0,
        kColor,
        kInt,
        kDouble,
        kStringInt,
        kIntInt,
        kIntIntInt,
        kDoubleDouble,
        kGradient
    };

    struct Entry
    {
        std::string mText;
        /** The colour or gradient text. */
        std::string mSecondText;
        std::int32_t mInt1 = 0;
        std::int32_t mInt2 = 0;
        std::int32_t mInt3 = 0;
        double mDouble1 = 0.0;
        double mDouble2 = 0.0;
        bool mIgnored = false;
    };

    struct TypeAndEntries
    {
        Type mType = kString;
        std::vector<Entry> mEntries;
    };

    /** Reads "type" (as written) and the "child" entries. `paramVariant` only names the
        element kind in the messages. */
    static TypeAndEntries GetTypeAndChildrenInfo(const XmlNode& element, const std::string& name,
                                                 DeclarativeUI::SShared& shared,
                                                 bool paramVariant);
    /** The output signal of a type. */
    static const char* GetSignalName(Type type) noexcept;

    DiscreteSignalConverter(const std::string& name, Type type, std::vector<Entry> entries);
    ~DiscreteSignalConverter() override;

    bool CreateSignal(const std::string& name) override;
    /** Connects the source's signal to "ConvertVoid" (no arguments) or "Convert"; throws
        "this signal is not registered: " + name when the source has no such signal. */
    virtual bool ConnectInput(DeclarativeUI::Signals& source, const std::string& signalName);
    /** Connects the type's output signal to the destination's slot call text. */
    virtual bool ConnectOutput(DeclarativeUI::Slots& destination, const std::string& slotText);

    void Convert(std::int32_t index);
    void ConvertVoid();

    Type GetType() const noexcept { return mType; }
    const std::vector<Entry>& GetEntries() const noexcept { return mEntries; }
    bool IsEnabled() const noexcept { return mEnabled; }
    const std::string& GetName() const noexcept { return mName; }

protected:
    /** Replaces the entries (the parameter converter fills them from its parameter). */
    void SetEntries(std::vector<Entry> entries) { mEntries = std::move(entries); }

private:
    template <typename Sig>
    void Make(std::unique_ptr<boost::signals2::signal<Sig>>& signal, const std::string& name);

    std::string mName;
    Type mType;
    std::vector<Entry> mEntries;
    bool mEnabled = true;
    std::unique_ptr<boost::signals2::signal<void(double)>> mDoubleChanged;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mDoubleDoubleChanged;
    std::unique_ptr<boost::signals2::signal<void(int, int)>> mIntIntChanged;
    std::unique_ptr<boost::signals2::signal<void(int, int, int)>> mIntIntIntChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&, int)>> mStringIntChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mStringChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mColorChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mGradientChanged;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIntChanged;
};

} // namespace Corvell::JuceCorvellLib
