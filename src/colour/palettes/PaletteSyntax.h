#pragma once

#include "colour/notations/Notations.h"
#include "text/AsciiText.h"
#include "text/ShownText.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What every palette reader shares: letter case, lines and their numbers,
// and how a line that holds no colour is reported.
namespace palette_syntax {

inline std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), ascii::Lower);
    return lower;
}

inline bool StartsWithWord(std::string_view text, std::string_view word)
{
    return text.size() > word.size() && Lowercase(text.substr(0, word.size())) == word
        && ascii::IsBlank(text[word.size()]);
}

inline std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// The 1-based line of each offset, counted once.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                ends_.push_back(i);
    }
    std::size_t At(std::size_t offset) const
    {
        return static_cast<std::size_t>(std::ranges::lower_bound(ends_, offset) - ends_.begin()) + 1;
    }

private:
    std::vector<std::size_t> ends_;
};

inline std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string LineProblem(std::size_t line, std::string_view text, const ReadResult& read)
{
    std::string problem = "line " + std::to_string(line) + ": " + QuotedText(text);
    if (read.IsAmbiguous())
        return problem + " is ambiguous: write " + read.message;
    return problem + " is not a colour" + (read.message.empty() ? "" : ": " + read.message);
}

// A translucent colour laid over the background when there is one; any
// other reading as it is.
inline ReadResult OverBackground(ReadResult read, std::optional<TColor> over)
{
    if (!read.translucent || !over)
        return read;
    ReadResult laid;
    laid.readings = { { read.form.value_or(Notation::CssRgb), Composited(*read.translucent, *over) } };
    return laid;
}

} // namespace palette_syntax
