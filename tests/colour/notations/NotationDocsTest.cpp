#include "colour/notations/Notations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string SourceFile(const std::string& path)
{
    std::ifstream file(std::string(TINCTAVO_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A manual page spells "-" as "\-".
std::string AsTroff(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// Whether `word` stands in `text` on its own: not as part of a longer key
// ("rgb" inside "css-rgb" or "rgb-macro" does not count).
bool HoldsWord(const std::string& text, const std::string& word)
{
    const auto keyCharacter = [](char c) { return (c >= 'a' && c <= 'z') || c == '-' || c == '\\'; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startsAlone = at == 0 || !keyCharacter(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool endsAlone = end == text.size() || !keyCharacter(text[end]);
        if (startsAlone && endsAlone)
            return true;
    }
    return false;
}

class NotationDocs : public testing::TestWithParam<NotationInfo> { };

} // namespace

void PrintTo(const NotationInfo& info, std::ostream* os)
{
    *os << info.key;
}

namespace {

TEST_P(NotationDocs, ListEveryKey)
{
    const NotationInfo& info = GetParam();
    const std::string key(info.key);
    // The converter's page lists each key with its example, as --help does.
    std::string listed = "\n";
    listed += AsTroff(key);
    listed += '\t';
    listed += AsTroff(info.example);
    EXPECT_NE(SourceFile("src/cli/tinctavo-convert.1").find(listed), std::string::npos);
    // The window program's page lists the keys --pick takes in one sentence.
    const std::string window = SourceFile("src/app/tinctavo.1");
    const std::size_t from = window.find(".RB ( code");
    ASSERT_NE(from, std::string::npos);
    EXPECT_TRUE(HoldsWord(window.substr(from, window.find(" ;\n", from) - from), AsTroff(key)));
    std::string row = "| `";
    row += key;
    row += "` |";
    EXPECT_NE(SourceFile("README.md").find(row), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, NotationDocs, testing::ValuesIn(AllNotations().begin(), AllNotations().end()),
    [](const testing::TestParamInfo<NotationInfo>& row) {
        std::string name;
        for (char c : row.param.key)
            name += c == '-' ? '_' : c;
        return name;
    });

} // namespace
