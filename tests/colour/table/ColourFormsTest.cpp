/*
 * Checks every notation derived from one entry: $F0CAA6 gives #A6CAF0 with bytes reversed,
 * 166,202,240 and decimal 15780518; a code with a trailing blank throws EConvertError.
 */
#include "colour/table/ColourForms.h"
#include "colour/legacy/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorTextForms, GiveEveryNotationOfAnEntry)
{
    const ColorTextForms forms = ColorTextFormsOf("clSkyBlue", "$F0CAA6");
    EXPECT_EQ(forms.code, "$F0CAA6");
    EXPECT_EQ(forms.web, "#A6CAF0");
    EXPECT_EQ(forms.rgb, "166,202,240");
    EXPECT_EQ(forms.decimal, "15780518");
    EXPECT_EQ(forms.name, "clSkyBlue");
    EXPECT_EQ(forms.entry, "clSkyBlue=$F0CAA6");
    EXPECT_THROW(ColorTextFormsOf("x", "$F0CAA6 "), EConvertError);
}

} // namespace
