/*
 * Checks the legacy TStringList: an index outside its lines throws EStringListError naming that
 * index, IndexOf matches whole lines ignoring case and returns the first match, and Text ends
 * every line with CR LF.
 */
#include "colour/legacy/TStringList.h"
#include "colour/legacy/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Adds the lines in the order given.
TStringList ListOf(std::initializer_list<const char*> lines)
{
    TStringList list;
    for (const char* line : lines)
        list.Add(line);
    return list;
}

TEST(TStringList, IndexOutsideRaisesWithTheIndex)
{
    const TStringList list = ListOf({ "a", "b" });
    EXPECT_EQ(list[1], "b");
    for (int index : { 2, -1, 7 }) {
        try {
            (void)list[index];
            FAIL() << index;
        } catch (const EStringListError& error) {
            EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

TEST(TStringList, IndexOfIgnoresCaseAndFindsTheFirst)
{
    const TStringList list = ListOf({ "clGray", "$808080", "clDkGray", "$808080", "$F0CAA6" });
    EXPECT_EQ(list.IndexOf("CLGRAY"), 0);
    EXPECT_EQ(list.IndexOf("$808080"), 1);
    EXPECT_EQ(list.IndexOf("$f0caa6"), 4);
    EXPECT_EQ(list.IndexOf(" clGray"), -1);
    EXPECT_EQ(list.IndexOf("clGray "), -1);
    // An empty search gives -1 even when the list holds an empty line.
    EXPECT_EQ(list.IndexOf(""), -1);
    EXPECT_EQ(ListOf({ "" }).IndexOf(""), -1);
}

TEST(TStringList, TextEndsEveryLineWithCrLf)
{
    EXPECT_EQ(ListOf({ "a=1", "b=2" }).Text(), "a=1\r\nb=2\r\n");
    EXPECT_EQ(TStringList().Text(), "");
}

} // namespace
