#include "basictools/math/mapping/PotardMappingUtils.h"

#include "basictools/math/mapping/TablePotardMapping.h"
#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Corvell::MappingTools;

namespace
{
const char* kMalformedTail = " - Expected: Type(Order,Center), where order is a float and type can be "
                             "X,InvX,Exp,BipolarExp,BipolarX(";

std::string ErrorOf(const std::string& description)
{
    try
    {
        CreateMappingFromDescription(description);
    }
    catch (const Corvell::CException& e)
    {
        return e.what();
    }
    return "nothing thrown";
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}
} // namespace

TEST(CreateMappingFromDescription, BuildsTheCurveOfEachName)
{
    struct Case
    {
        const char* description;
        int kind;
        const std::type_info& type;
        float order;
        float center;
    };
    const Case cases[] = {
        { "linear", kMappingLinear, typeid(LinearPotardMapping), 0.0f, 0.0f },
        { "reverse", kMappingReverse, typeid(ReversePotardMapping), 0.0f, 0.0f },
        { "X(2)", kMappingPolynomial, typeid(PolynomialPotardMapping), 2.0f, 0.0f },
        { "X", kMappingPolynomial, typeid(PolynomialPotardMapping), 1.0f, 0.0f },
        { "InvX(3)", kMappingInvPolynomial, typeid(InvPolynomialPotardMapping), 3.0f, 0.0f },
        { "Exp(3)", kMappingExponential, typeid(ExponentialPotardMapping), 3.0f, 0.0f },
        { "Exp", kMappingExponential, typeid(ExponentialPotardMapping), 1.0f, 0.0f },
        { "Exp( 2.5xyz)", kMappingExponential, typeid(ExponentialPotardMapping), 2.5f, 0.0f },
        { "BipolarExp(4)", kMappingBipolarExp, typeid(BipolarExpPotardMapping), 4.0f, 0.0f },
        { "BipolarX(3)", kMappingBipolarPolynomial, typeid(BipolarPolynomialPotardMapping), 3.0f, 0.0f },
        { "BipolarVariableCenterInvPow(2,0.3)", kMappingBipolarVariableCenterInvPow,
          typeid(BipolarVariableCenterInvPowPotardMapping), 2.0f, 0.3f },
        { "BipolarVariableCenterInvPow(2)", kMappingBipolarVariableCenterInvPow,
          typeid(BipolarVariableCenterInvPowPotardMapping), 2.0f, 0.5f },
        { "Harmonic(4)", kMappingHarmonic, typeid(HarmonicMapping), 4.0f, 0.0f },
        { "PiecewiseLinear(0.2)", kMappingPiecewiseLinear, typeid(PiecewiseLinearPotardMapping), 0.2f, 0.0f },
        { "Inverse(1,4)", kMappingInverse, typeid(InversePotardMapping), 1.0f, 4.0f },
        { "StToFreq(440,13)", kMappingSemiToneToFreq, typeid(SemiToneToFreqMapping), 440.0f, 13.0f },
        { "PotA", kMappingPotA, typeid(ExponentialPotardMapping), kPotACurvature, 0.0f },
        { "PotA(abc)", kMappingPotA, typeid(ExponentialPotardMapping), kPotACurvature, 0.0f },
        { "EnveloppeTime", kMappingEnveloppeTime, typeid(EnveloppeTimeMapping), 0.0f, 0.0f },
        { "MixerTime(7)", kMappingMixerTime, typeid(MixerTimeMapping), 0.0f, 0.0f },
        { "VuMeter", kMappingVuMeter, typeid(VuMeterMapping), 0.0f, 0.0f },
    };
    for (const Case& c : cases)
    {
        const PotardMapping mapping = CreateMappingFromDescription(c.description);
        const IPotardMapping& curve = mapping.Get();
        EXPECT_EQ(c.kind, mapping.GetKind()) << c.description;
        EXPECT_EQ(c.type, typeid(curve)) << c.description;
        EXPECT_FLOAT_EQ(c.order, curve.GetOrder()) << c.description;
        EXPECT_FLOAT_EQ(c.center, curve.GetCenter()) << c.description;
    }
}

TEST(CreateMappingFromDescription, PotAUsesItsFixedScale)
{
    const PotardMapping mapping = CreateMappingFromDescription("PotA");
    const auto& curve = dynamic_cast<const ExponentialPotardMapping&>(mapping.Get());
    EXPECT_EQ(kPotAScale, curve.GetScale());
}

TEST(CreateMappingFromDescription, StToFreqSpansItsSemitones)
{
    const PotardMapping mapping = CreateMappingFromDescription("StToFreq(440,13)");
    EXPECT_FLOAT_EQ(440.0f, mapping.Get().Map(0.0f));
    EXPECT_FLOAT_EQ(880.0f, mapping.Get().Map(1.0f));
}

TEST(CreateMappingFromDescription, ReportsUnreadableParameters)
{
    for (const char* description : { "Exp(abc)", "Exp()", "Exp(", "Foo(abc)", "X(1e99)", "BipolarVariableCenterInvPow(2,x)",
                                      "linear(,)" })
    {
        const std::string expected = std::string("Not well formed mapping tag ") + description + kMalformedTail;
        EXPECT_TRUE(StartsWith(ErrorOf(description), expected)) << ErrorOf(description);
    }
}

TEST(CreateMappingFromDescription, ReportsUnknownNames)
{
    for (const char* description : { "Foo(2)", "exp(3)", "Linear", "Foo", "" })
    {
        const std::string expected = std::string("Potard Mapping not found ") + description + "(";
        EXPECT_TRUE(StartsWith(ErrorOf(description), expected)) << ErrorOf(description);
    }
}

TEST(CreateMappingFromDescription, PassesOnTheCurvesOwnRefusals)
{
    EXPECT_TRUE(StartsWith(ErrorOf("Inverse(4,1)"), "Max value must be bigger than min value("));
    EXPECT_TRUE(StartsWith(ErrorOf("Inverse(-1,4)"), "Inverse Mapping range should not cross 0 value("));
    EXPECT_TRUE(StartsWith(ErrorOf("Inverse"), "Max value must be bigger than min value("));
    EXPECT_TRUE(StartsWith(ErrorOf("Exp(0)"), "ExponentialPotardMapping: curvature"));
    EXPECT_TRUE(StartsWith(ErrorOf("Harmonic"), "HarmonicMapping: top ratio"));
}

TEST(PotardMapping, BuildsByKind)
{
    EXPECT_EQ(typeid(LinearPotardMapping), typeid(PotardMapping().Get()));
    EXPECT_EQ(typeid(LinearPotardMapping), typeid(PotardMapping(kMappingNone, 3.0f).Get()));
    EXPECT_FLOAT_EQ(0.5f, PotardMapping(kMappingBipolarVariableCenterInvPow, 2.0f).Get().GetCenter());
    EXPECT_FLOAT_EQ(0.3f, PotardMapping(kMappingBipolarVariableCenterInvPow, 2.0f, 0.3f).Get().GetCenter());
    // Kind 15 alone takes hi = 0.5, so only orders between 0 and 0.5 build.
    EXPECT_NO_THROW(PotardMapping(kMappingInverse, 0.25f));
    EXPECT_THROW(PotardMapping(kMappingInverse, 0.75f), Corvell::CException);
}

TEST(PotardMapping, RefusesUnknownKinds)
{
    for (int kind : { 17, 100, -1, -5 })
    {
        try
        {
            PotardMapping mapping(kind, 1.0f);
            ADD_FAILURE() << kind;
        }
        catch (const Corvell::CException& e)
        {
            EXPECT_TRUE(StartsWith(e.what(), "Potard Mapping not found.(")) << e.what();
        }
    }
}

TEST(PotardMapping, SharesACustomCurveAndCopiesABuiltInOne)
{
    const TablePotardMapping table({ 0.0f, 1.0f, 4.0f });
    const PotardMapping custom(table);
    const PotardMapping copy = custom;
    EXPECT_TRUE(copy.IsCustom());
    EXPECT_EQ(&table, &copy.Get());

    const PotardMapping builtIn(kMappingExponential, 2.0f);
    const PotardMapping builtInCopy = builtIn;
    EXPECT_NE(&builtIn.Get(), &builtInCopy.Get());
    EXPECT_FLOAT_EQ(builtIn.Get().Map(0.3f), builtInCopy.Get().Map(0.3f));
}

TEST(GetDefaultLinearMapping, IsLinearAndProcessWide)
{
    EXPECT_EQ("linear", GetDefaultLinearMapping());
    EXPECT_EQ(&GetDefaultLinearMapping(), &GetDefaultLinearMapping());
    EXPECT_EQ(kMappingLinear, CreateMappingFromDescription(GetDefaultLinearMapping()).GetKind());
}
