// How the converter's messages show a user's text, against the plain reading
// of the rule: the same text, nothing in it a terminal would act on or turn
// around, and read back it stands for the text it came from, so no two
// texts look alike.
#include "FuzzCheck.h"
#include "Reference.h"
#include "cli/ArgumentText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string shown = ShownText(text);
    const std::string expected = reference::ShownText(text);
    FUZZ_REQUIRE(
        shown == expected, Escaped(text) + " shown as " + Escaped(shown) + ", not " + Escaped(expected));

    const auto characters = reference::CodePoints(shown);
    FUZZ_REQUIRE(
        characters.has_value(), Escaped(text) + " shown as text that is not UTF-8: " + Escaped(shown));
    for (const std::string& character : *characters) {
        FUZZ_REQUIRE(!reference::NeedsEscape(reference::CodePointOf(character)),
            Escaped(text) + " shows " + Escaped(character) + " raw: " + Escaped(shown));
    }

    // A text of more than 60 characters is cut, and "…" says so.
    std::string_view body = shown;
    const bool cut = reference::CharacterCount(text) > 60;
    if (cut) {
        FUZZ_REQUIRE(
            body.ends_with("\xe2\x80\xa6"), Escaped(text) + " cut without an ellipsis: " + Escaped(shown));
        body.remove_suffix(3);
        FUZZ_REQUIRE(reference::CharacterCount(body) >= 60, Escaped(shown));
    }
    const std::optional<std::string> back = reference::Unescaped(body);
    FUZZ_REQUIRE(back.has_value(), Escaped(text) + " shown with a stray backslash: " + Escaped(shown));
    FUZZ_REQUIRE(cut ? text.starts_with(*back) : *back == text,
        Escaped(text) + " shown as " + Escaped(shown) + ", which reads back as " + Escaped(*back));
    return 0;
}
