#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/DiscreteSignalConverter.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

/** Receives the converters' (string) and (int) outputs as text. */
class TextSink : public Slots
{
public:
    TextSink()
    {
        RegisterSlot<void(const std::string&)>("Text", std::function<void(const std::string&)>([this](const std::string& s) {
            mLines.push_back(s);
        }));
        RegisterSlot<void(int)>("Int", std::function<void(int)>([this](int v) { mLines.push_back(std::to_string(v)); }));
    }
    ~TextSink() override { EndSlotLifetime(); }
    std::vector<std::string> mLines;
};

/** The entries' values of the types that can change them, as text. */
std::vector<std::string> Values(const DiscreteSignalConverter& converter)
{
    std::vector<std::string> values;
    for (const auto& entry : converter.GetEntries())
        values.push_back(converter.GetType() == DiscreteSignalConverter::kString ? entry.mText
                         : converter.GetType() == DiscreteSignalConverter::kColor ? entry.mSecondText
                                                                                  : std::to_string(entry.mInt1));
    return values;
}

struct ChangeCase
{
    const char* mType;
    const char* mChildren;
    const char* mSink;
    /** The new value of entry 1, as the slot takes it. */
    const char* mValue;
    std::vector<std::string> mBefore;
};

TEST(DiscreteConvertersTest, ChangeChildValueWritesOnlyInsideTheEntries)
{
    const std::vector<ChangeCase> cases {
        { "string", R"(<child string="a"/><child string="b"/>)", "Text", "z", { "a", "b" } },
        { "color", R"(<child color="FF0000"/><child color="00FF00"/>)", "Text", "nocolour", { "FFFF0000", "FF00FF00" } },
        { "int", R"(<child int="10"/><child int="20"/>)", "Int", "42", { "10", "20" } },
    };
    for (const ChangeCase& c : cases)
    {
        ViewFixture view;
        const auto built = view.Build(std::string("<rootnode><components/><actions><discrete_signal_converter title=\"c\" type=\"") + c.mType
                                      + "\">" + c.mChildren + "</discrete_signal_converter></actions></rootnode>");
        ASSERT_FALSE(built.Failed()) << c.mType << ": " << built.mError;
        auto* converter = dynamic_cast<DiscreteSignalConverter*>(view.mBuilder->FindAction("c"));
        ASSERT_NE(converter, nullptr);
        TextSink sink;
        ASSERT_TRUE(converter->ConnectOutput(sink, c.mSink)) << c.mType;
        RegistryEntry slot;
        ASSERT_TRUE(converter->GetSlot("ChangeChildValue", slot)) << c.mType;
        const auto change = [&](int index) {
            if (converter->GetType() == DiscreteSignalConverter::kInt)
                boost::any_cast<std::function<void(int, int)>>(slot.value)(std::stoi(c.mValue), index);
            else
                boost::any_cast<std::function<void(const std::string&, int)>>(slot.value)(c.mValue, index);
        };
        for (const int outside : { -1, 2, 1000 })
            change(outside);
        EXPECT_EQ(Values(*converter), c.mBefore) << c.mType;
        EXPECT_TRUE(sink.mLines.empty()) << c.mType;

        // A change is silent; the next conversion of that index carries it.
        change(1);
        EXPECT_TRUE(sink.mLines.empty()) << c.mType;
        converter->Convert(1);
        EXPECT_EQ(sink.mLines, std::vector<std::string> { c.mValue }) << c.mType;
    }
}

TEST(DiscreteConvertersTest, OnlyStringColourAndIntConvertersCanChangeTheirEntries)
{
    for (const char* type : { "double", "string_int", "int_int", "int_int_int", "double_double", "gradient" })
    {
        ViewFixture view;
        const auto built = view.Build(std::string("<rootnode><components/><actions><discrete_signal_converter title=\"c\" type=\"") + type
                                      + "\"/></actions></rootnode>");
        ASSERT_FALSE(built.Failed()) << type << ": " << built.mError;
        auto* converter = dynamic_cast<DiscreteSignalConverter*>(view.mBuilder->FindAction("c"));
        ASSERT_NE(converter, nullptr);
        EXPECT_FALSE(converter->HasSlot("ChangeChildValue")) << type;
        EXPECT_TRUE(converter->HasSlot("Convert") && converter->HasSlot("ConvertVoid") && converter->HasSlot("SetDisabled"))
            << type;
    }
}

} // namespace
