// Reading form definitions, and every way that can fail.

#include <gtest/gtest.h>

#include <random>

#include "FakeWidgetset.h"
#include "FormReader.h"
#include "FormStream.h"
#include "Resources.h"
#include "Unit1.h"

namespace {

// A TForm1 that reads the stream a test gives it instead of its resource.
class TFixtureForm : public TForm1 {
public:
    using TForm1::TForm1;
    static const TClassInfo& StaticClass()
    {
        // The info lists no fields or methods of its own. Names such as Shape1 or
        // RadioButton1Click are found through Parent, while error messages still name
        // TFixtureForm.
        static const TClassInfo info{.Name = "TFixtureForm", .Parent = &TForm1::StaticClass()};
        return info;
    }
    const TClassInfo& ClassInfo() const override { return StaticClass(); }
    // Reading happens inside Create, so a fault in the stream comes out of Create as an exception.
    void AfterConstruction() override { ReadComponentStream(*this, Stream, "TFIXTUREFORM"); }
    // Static because the form is built and read in one call, which leaves no instance to hand the
    // bytes to. Set it before each Create; it keeps its bytes until the next assignment.
    static inline std::vector<unsigned char> Stream;
};

// A form class whose program carries no definition.
class TFormSinDefinicion : public TForm {
public:
    using TForm::TForm;
    static const TClassInfo& StaticClass()
    {
        static const TClassInfo info{.Name = "TFormSinDefinicion", .Parent = &TForm::StaticClass()};
        return info;
    }
    const TClassInfo& ClassInfo() const override { return StaticClass(); }
};

struct Reader : ::testing::Test {
    HeadlessApplication App;

    // The message of the error that building a form from this text gives.
    std::string ErrorOf(const std::string& text)
    {
        // Converted outside the try, so a syntax error in the text itself escapes and fails the
        // test instead of being returned as a reading error.
        TFixtureForm::Stream = ObjectTextToBinary(text);
        try {
            // A form that reads well stays owned by Application. A row that unexpectedly succeeds
            // therefore also trips the emptiness check in the failing rows after it.
            Create<TFixtureForm>(Application);
        } catch (const Exception& error) {
            EXPECT_TRUE(Application->Components().empty()) << "a half-built form was left";
            return error.Message();
        }
        return "no error";
    }
};

TEST_F(Reader, AMissingResourceIsNamed)
{
    try {
        Create<TFormSinDefinicion>(Application);
        FAIL() << "no error";
    } catch (const EResNotFound& error) {
        // The resource looked for is the class name in upper case.
        EXPECT_EQ(error.Message(), "Resource TFORMSINDEFINICION not found");
    }
    EXPECT_TRUE(Application->Components().empty());
}

TEST_F(Reader, FaultsInADefinitionStopTheReadingWithAnErrorThatNamesThem)
{
    // A bad property is reported as component and property, as in Shape1.Colour, but an object
    // without a published field by its path from the form, as in F.Panel1.Extra. An unknown class,
    // a field of another class and a duplicate name carry no "Error reading" prefix. FocusControl
    // gives the same message for a name that does not exist (Panel9) and for a control that is no
    // TWinControl (Shape1).
    const struct {
        const char* Text;
        const char* Message;
    } kCases[] = {
        {"object F: TFixtureForm\n object Shape1: TShape\n  OnMouseDown = Shape9MouseDown\n end\nend",
         "Error reading Shape1.OnMouseDown: Invalid property value: TFixtureForm publishes no method Shape9MouseDown"},
        {"object F: TFixtureForm\n object Shape1: TShape\n  OnMouseDown = FormActivate\n end\nend",
         "Error reading Shape1.OnMouseDown: Invalid property value: expected a handler of another event type"},
        {"object F: TFixtureForm\n object Shape1: TShape\n  Colour = clRed\n end\nend",
         "Error reading Shape1.Colour: Property Colour does not exist"},
        {"object F: TFixtureForm\n  Left = 'far'\nend",
         "Error reading F.Left: Invalid property value: expected an integer"},
        {"object F: TFixtureForm\n  BorderStyle = bsDouble\nend",
         "Error reading F.BorderStyle: Invalid property value: expected one of its identifiers, not bsDouble"},
        {"object F: TFixtureForm\n object lblNormal: TLabel\n  FocusControl = Panel9\n end\nend",
         "Error reading lblNormal.FocusControl: Invalid property value: expected a TWinControl of the form, not Panel9"},
        {"object F: TFixtureForm\n object Shape1: TShape\n end\n object lblNormal: TLabel\n  FocusControl = Shape1\n end\nend",
         "Error reading lblNormal.FocusControl: Invalid property value: expected a TWinControl of the form, not Shape1"},
        {"object F: TFixtureForm\n object Shape1: TButton\n end\nend", "Class TButton not found"},
        {"object F: TFixtureForm\n object Shape1: TLabel\n end\nend", "Field Shape1 is of class TShape, not TLabel"},
        {"object F: TFixtureForm\n object Shape1: TShape\n end\n object Shape1: TShape\n end\nend",
         "A component named Shape1 already exists"},
        {"object F: TFixtureForm\n object Shape8: TShape\n end\nend",
         "Error reading F.Shape8: TFixtureForm publishes no field Shape8"},
        {"object F: TFixtureForm\n object Panel1: TPanel\n  object Extra: TLabel\n  end\n end\nend",
         "Error reading F.Panel1.Extra: TFixtureForm publishes no field Extra"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text;
}

TEST_F(Reader, EventsAreBoundAfterEveryOtherPropertyWhateverTheirPlace)
{
    // OnClick stands before Checked here, so a reader that bound events in the order of the text
    // would already have the handler in place when Checked becomes True.
    TFixtureForm::Stream = ObjectTextToBinary(
        "object F: TFixtureForm\n"
        " object Shape1: TShape\n end\n object Shape2: TShape\n end\n object Shape3: TShape\n end\n"
        " object Shape4: TShape\n end\n object Shape5: TShape\n end\n object Shape6: TShape\n end\n"
        " object Shape7: TShape\n end\n"
        " object RadioButton1: TRadioButton\n  OnClick = RadioButton1Click\n  Checked = True\n end\n"
        " object RadioButton2: TRadioButton\n end\n object RadioButton3: TRadioButton\n end\n"
        " object RadioButton4: TRadioButton\n end\n"
        " object lblNormal: TLabel\n  Caption = 'valor'\n end\n object lblNegado: TLabel\n  Caption = 'Label2'\n end\n"
        "end");
    auto* form = Create<TFixtureForm>(Application);
    EXPECT_TRUE(form->RadioButton1->Checked());
    EXPECT_EQ(form->lblNormal->Caption(), "valor") << "checking RadioButton1 ran its handler";
    // The handler did get bound in the end, so the untouched caption above is not the result of a
    // dropped event.
    EXPECT_TRUE(form->RadioButton1->OnClick);
}

// Properties that only keep what the definition says (nothing here draws or
// reads them) are stored as it says, not left at the class's defaults; one
// the definition leaves out keeps its default.
TEST_F(Reader, PropertiesThatOnlyKeepTheDefinitionStoreWhatItSays)
{
    TFixtureForm::Stream = ObjectTextToBinary(
        "object F: TFixtureForm\n"
        "  OldCreateOrder = True\n  TextHeight = 16\n"
        "  object Panel1: TPanel\n"
        "    BevelOuter = bvLowered\n    BevelInner = bvRaised\n    Ctl3D = False\n    ParentCtl3D = False\n"
        "  end\n"
        "  object Panel2: TPanel\n    BevelOuter = bvNone\n  end\n"
        "end");
    auto* form = Create<TFixtureForm>(Application);
    EXPECT_TRUE(form->OldCreateOrder);
    EXPECT_EQ(form->TextHeight, 16);
    EXPECT_EQ(form->Panel1->BevelOuter(), TBevelCut::bvLowered);
    EXPECT_EQ(form->Panel1->BevelInner(), TBevelCut::bvRaised);
    EXPECT_FALSE(form->Panel1->Ctl3D());
    EXPECT_FALSE(form->Panel1->ParentCtl3D());
    EXPECT_EQ(form->Panel2->BevelOuter(), TBevelCut::bvNone);
    // Panel2's definition sets only BevelOuter. These last three values are defaults, and each
    // differs from what Panel1 was given, so values leaking from one panel to the other would
    // show.
    EXPECT_EQ(form->Panel2->BevelInner(), TBevelCut::bvNone);
    EXPECT_TRUE(form->Panel2->Ctl3D());
    EXPECT_TRUE(form->Panel2->ParentCtl3D());
}

TEST_F(Reader, EveryTruncationOfTheRealDefinitionFailsCleanly)
{
    const auto stream = FindModuleResource("RCDATA", "TFORM1");
    ASSERT_TRUE(stream);
    ASSERT_EQ(std::string(stream->begin(), stream->begin() + 4), "TPF0");
    // Runs from the empty stream to the one lacking only its last byte. Each prefix must raise
    // EReadError; any other exception type fails the check.
    for (std::size_t length = 0; length < stream->size(); ++length) {
        TFixtureForm::Stream.assign(stream->begin(), stream->begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(Create<TFixtureForm>(Application), EReadError) << "length " << length;
        ASSERT_TRUE(Application->Components().empty());
    }
    TFixtureForm::Stream.assign(stream->begin(), stream->end());
    // A zero byte also ends lists in this format, so the reader has to notice that the definition
    // was already complete rather than take it as one more terminator.
    TFixtureForm::Stream.push_back(0);
    EXPECT_THROW(Create<TFixtureForm>(Application), EReadError) << "trailing data";
}

TEST_F(Reader, CorruptedDefinitionsFailWithAnErrorOrReadNeverCrash)
{
    const auto stream = FindModuleResource("RCDATA", "TFORM1");
    ASSERT_TRUE(stream);
    // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        TFixtureForm::Stream.assign(stream->begin(), stream->end());
        // Positions may coincide and a new byte may equal the old one, so a round changes at most
        // three bytes and sometimes fewer.
        for (int flips = 0; flips < 3; ++flips)
            TFixtureForm::Stream[random() % TFixtureForm::Stream.size()] = static_cast<unsigned char>(random());
        try {
            // A damaged stream may still read well. That form is freed at once, or the emptiness
            // check below would fail. Only Exception is caught, so something else, such as
            // std::bad_alloc, fails the test.
            Free(Create<TFixtureForm>(Application));
        } catch (const Exception&) {
        }
        ASSERT_TRUE(Application->Components().empty());
    }
}

TEST_F(Reader, TheTextFormSaysOnWhichLineItIsWrong)
{
    const struct {
        const char* Text;
        const char* Message;
    } kCases[] = {
        {"object F: TForm1\n  Caption = 'open\nend",
         "line 2, column 18: expected a quote to close the string before the end of the line"},
        {"object F TForm1\nend", "line 1, column 10: expected ':'"},
        {"object F: TForm1\n  Left = \nend", "line 3, column 4: expected a property name, 'object' or 'end'"},
        {"object F: TForm1\nend\nend", "line 3, column 1: expected nothing after the last 'end'"},
    };
    for (const auto& c : kCases) {
        try {
            ObjectTextToBinary(c.Text);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

TEST_F(Reader, TextValuesBecomeTheirStreamTypes)
{
    // Only the conversion runs and no form is built, so the property names need not exist in any
    // class.
    const auto stream = ObjectTextToBinary(
        "object F: TForm1\n  A = -11\n  B = 300\n  C = 'x'''\n  D = 'C'#225'todo'\n  E = []\n  G = True\nend");
    // Names carry a length byte, and each property is its name, a type byte and its value. -11
    // fits one byte as 0xF5; 300 does not, and becomes 0x012C with the low byte first. The doubled
    // quote yields a single one. Character 225 takes two bytes in UTF-8, so the length of that
    // string is 1 + 2 + 4 = 7, held in four bytes. The last two zeros end the property list and
    // the list of child objects.
    const std::vector<unsigned char> expected = {
        'T', 'P', 'F', '0', 6, 'T', 'F', 'o', 'r', 'm', '1', 1, 'F',
        1, 'A', 2, 0xF5,                                // vaInt8 -11
        1, 'B', 3, 0x2C, 0x01,                          // vaInt16 300
        1, 'C', 6, 2, 'x', '\'',                        // vaString
        1, 'D', 20, 7, 0, 0, 0, 'C', 0xC3, 0xA1, 't', 'o', 'd', 'o',  // vaUTF8String
        1, 'E', 11, 0,                                  // empty vaSet
        1, 'G', 9,                                      // vaTrue
        0, 0};
    EXPECT_EQ(stream, expected);
}

}  // namespace
