// The whole converter run on a fuzzed command line (arguments split at NUL
// bytes), its file writing written down instead of done. Against the plain
// reading of its help text: a usage error exactly when the command line is
// one; one output line or one message per TEXT; the exit status the
// messages call for; an export file named byte for byte holding what
// standard output would get; and no message a terminal would act on.
#include "FakeTextFile.h"
#include "FuzzCheck.h"
#include "Reference.h"
#include "cli/Convert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Run {
    int status;
    std::string out;
    std::string err;
};

Run RunWith(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunConvert(args, out, err);
    return { status, out.str(), err.str() };
}

std::size_t LineCount(std::string_view text)
{
    std::size_t lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// What --export FORMAT writes to standard output, once per format.
const std::string& ExportOf(const std::string& format)
{
    static std::map<std::string, std::string> exports;
    auto found = exports.find(format);
    if (found == exports.end())
        found = exports.emplace(format, RunWith({ "--export", format }).out).first;
    return found->second;
}

// The byte-order mark the command line asks for before a CSV export; this
// build writes none unless asked.
std::string MarkOf(const reference::CommandLine& line)
{
    return line.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

// The constants of a palette's Pascal unit: each a Pascal identifier the
// compiler reads whole, none the same as another, the unit's name or the
// names it uses, letter case ignored; as many as the palette has colours.
bool PascalConstantsAreSound(const std::string& unit, std::size_t colours)
{
    std::set<std::string> seen = { "tcolor", "graphics", "system", "objpas" };
    std::size_t count = 0;
    std::istringstream lines(unit);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("unit ") && line.ends_with(';')) {
            std::string name = line.substr(5, line.size() - 6);
            for (char& c : name)
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            seen.insert(name);
        }
        const std::size_t equals = line.find(" = TColor($");
        if (!line.starts_with("  ") || equals == std::string::npos)
            continue;
        std::string name = line.substr(2, equals - 2);
        const auto part = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        if (name.empty() || name.size() > 127 || (name[0] >= '0' && name[0] <= '9')
            || !std::ranges::all_of(name, part))
            return false;
        for (char& c : name)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (!seen.insert(name).second)
            return false;
        ++count;
    }
    return count == colours;
}

std::string Shown(const std::vector<std::string>& args)
{
    std::string shown;
    for (const std::string& arg : args)
        shown += Escaped(arg) + " ";
    return shown;
}

// Standard error without the notes of colours mapped into sRGB: a note
// tells how a colour was read, not that it could not be.
std::string ProblemsOf(const std::string& err)
{
    std::string problems;
    for (std::size_t start = 0; start < err.size();) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string_view line = std::string_view(err).substr(start, end - start);
        if (line.find(" lies outside sRGB: mapped into it") == std::string_view::npos)
            problems += line;
        start = end;
    }
    return problems;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    if (size > 0) {
        args.emplace_back();
        for (std::size_t i = 0; i < size && args.size() <= 16; ++i) {
            if (data[i] == 0)
                args.emplace_back();
            else
                args.back() += static_cast<char>(data[i]);
        }
    }
    LastFakeWrite() = {};
    const Run run = RunWith(args);
    const reference::CommandLine line = reference::ReadCommandLine(args);
    const std::string about = Shown(args) + "-> " + std::to_string(run.status) + " " + Escaped(run.err);

    // Messages: whole lines of UTF-8 with nothing a terminal acts on.
    const auto characters = reference::CodePoints(run.err);
    FUZZ_REQUIRE(characters.has_value(), about);
    for (const std::string& character : *characters) {
        const std::uint32_t c = reference::CodePointOf(character);
        FUZZ_REQUIRE(c == '\n' || !reference::NeedsEscape(c), about);
    }
    FUZZ_REQUIRE(run.err.empty() || run.err.ends_with('\n'), about);

    if ((line.backgroundGiven || line.readsInput) && run.status == ConvertUsageError)
        return 0;
    FUZZ_REQUIRE((run.status == ConvertUsageError) == (line.command == reference::Command::Usage), about);
    switch (line.command) {
    case reference::Command::Usage:
        FUZZ_REQUIRE(
            run.out.empty() && run.err.ends_with("Try 'tinctavo-convert --help' for more.\n"), about);
        break;
    case reference::Command::Convert:
    case reference::Command::Nearest:
    case reference::Command::Format:
        if (line.readsInput)
            break;
        FUZZ_REQUIRE(LineCount(run.out) + LineCount(run.err) == line.operands.size(), about);
        FUZZ_REQUIRE(run.status == (run.err.empty() ? ConvertSuccess : ConvertFailure), about);
        break;
    case reference::Command::Palette:
        // A name, the three texts, the nearest name and the difference.
        for (std::size_t start = 0; start < run.out.size();) {
            const std::size_t end = run.out.find('\n', start);
            FUZZ_REQUIRE(end != std::string::npos, about);
            const std::string_view row = std::string_view(run.out).substr(start, end - start);
            FUZZ_REQUIRE(line.paletteFormatted || std::ranges::count(row, '\t') >= 2,
                about + " " + Escaped(std::string(row)));
            start = end + 1;
        }
        FUZZ_REQUIRE(run.status == (ProblemsOf(run.err).empty() ? ConvertSuccess : ConvertFailure), about);
        FUZZ_REQUIRE(!run.out.empty() || !run.err.empty(), about);
        break;
    case reference::Command::List:
        FUZZ_REQUIRE(run.status == ConvertSuccess && LineCount(run.out) == 162 && run.err.empty(), about);
        break;
    case reference::Command::Export:
        if (line.operands.empty()) {
            FUZZ_REQUIRE(run.status == ConvertSuccess && !LastFakeWrite().called, about);
            break;
        }
        FUZZ_REQUIRE(LastFakeWrite().called && LastFakeWrite().path == line.operands.front(), about);
        FUZZ_REQUIRE(LastFakeWrite().content == MarkOf(line) + ExportOf(line.format), about);
        FUZZ_REQUIRE(run.out.empty(), about);
        if (line.operands.front().starts_with('!') || line.operands.front().starts_with('?'))
            FUZZ_REQUIRE(run.status == ConvertFailure && LineCount(run.err) == 1, about);
        else
            FUZZ_REQUIRE(run.status == ConvertSuccess && run.err.empty(), about);
        break;
    case reference::Command::PaletteExport: {
        const FakeWrite write = LastFakeWrite();
        const std::string& file = line.operands.front();
        const bool toFile = line.operands.size() == 2;
        // The palette as --palette prints it: a problem there writes nothing.
        const Run printed = RunWith({ "--palette", "--", file });
        const Run shown = RunWith({ "--export", line.format, "--palette", "--", file });
        const bool failsToWrite
            = toFile && (line.operands[1].starts_with('!') || line.operands[1].starts_with('?'));
        if (printed.status != ConvertSuccess) {
            // --partial writes what could be read, if anything, and fails all the same.
            FUZZ_REQUIRE(run.status == ConvertFailure, about);
            FUZZ_REQUIRE(line.partial || (run.out.empty() && !write.called), about);
            break;
        }
        FUZZ_REQUIRE(run.status == (failsToWrite ? ConvertFailure : ConvertSuccess), about);
        const std::string& written = toFile ? write.content : run.out;
        if (toFile)
            FUZZ_REQUIRE(write.called && write.path == line.operands[1] && run.out.empty(), about);
        if (line.format == "pas")
            FUZZ_REQUIRE(PascalConstantsAreSound(written, LineCount(printed.out)), about);
        else
            FUZZ_REQUIRE(written == MarkOf(line) + shown.out, about);
        break;
    }
    case reference::Command::Help:
    case reference::Command::Version:
        FUZZ_REQUIRE(run.status == ConvertSuccess && !run.out.empty() && run.err.empty(), about);
        break;
    }
    return 0;
}
