#include "Convert.h"

#include "ArgumentText.h"
#include "ColourText.h"
#include "InputLines.h"
#include "ProgramArguments.h"
#include "colour/palettes/ExportFormats.h"

#include "colour/legacy/Exceptions.h"
#include "colour/legacy/NumberText.h"
#include "colour/maths/NearestColour.h"
#include "colour/maths/SystemColourNames.h"
#include "colour/notations/Notations.h"
#include "colour/palettes/Palette.h"
#include "colour/palettes/PaletteNames.h"
#include "colour/palettes/PascalPalette.h"
#include "colour/table/ColourTable.h"
#include "io/FileErrors.h"
#include "io/TextFile.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Program = "tinctavo-convert";

// The TEXT that stands for the lines of standard input.
constexpr std::string_view StandardInput = "-";

constexpr std::string_view Synopsis
    = "Usage: tinctavo-convert TEXT...\n"
      "       tinctavo-convert --nearest TEXT...\n"
      "       tinctavo-convert --format NOTATION TEXT...\n"
      "       tinctavo-convert --palette FILE [--format NOTATION | --nearest]\n"
      "       tinctavo-convert --list\n"
      "       tinctavo-convert --export FORMAT [FILE]\n"
      "       tinctavo-convert --palette FILE --export FORMAT [OUT]\n"
      "       tinctavo-convert --help | --version\n";

constexpr std::string_view Help
    = "\n"
      "Converts colours between the text forms of a Windows Pascal-family class\n"
      "library and the web, and lists or exports Tinctavo's table of 162 named\n"
      "colour constants.\n"
      "\n"
      "Each TEXT is one of:\n"
      "  NAME      a constant name of the table, letter case ignored\n"
      "              clSkyBlue, clskyblue\n"
      "  $BBGGRR   a code text, blue in the high byte; hex digits after \"$\"\n"
      "            with a value from $000000 to $FFFFFF (system colours refused)\n"
      "              $F0CAA6, $ff, $00F0CAA6\n"
      "  #RRGGBB   a web colour text: \"#\" and six hex digits, or three for #RGB\n"
      "              #A6CAF0, #ACF\n"
      "  R,G,B     an RGB text: three numbers, each taken modulo 256\n"
      "              166,202,240\n"
      "  or any other notation that --format writes, and #RGB, rgb(r, g, b),\n"
      "  rgba(), hsla(), form file lines such as \"Font.Color = clSkyBlue\", and\n"
      "  every colour style sheets write: hsl(), hwb(), lab(), lch(), oklab(),\n"
      "  oklch() and color() with srgb, srgb-linear, display-p3, a98-rgb,\n"
      "  prophoto-rgb, rec2020, xyz, xyz-d50 or xyz-d65, in the modern or the\n"
      "  comma syntax, with deg, rad, grad, turn, percentages, decimals,\n"
      "  exponents and none; letter case is ignored, and so is what a web page\n"
      "  wraps around a copied text: blanks, no-break spaces, direction marks\n"
      "  and isolates, a byte-order mark.\n"
      "  A colour outside sRGB is mapped into it as style sheets do (chroma\n"
      "  lowered in OKLCH until it shows), never clipped, and a note on\n"
      "  standard error says how far it moved (deltaE-OK).\n"
      "  An alpha of 1 (#A6CAF0FF, / 100%) reads as the colour; a TColor has no\n"
      "  transparency, so below 1 (#A6CAF0CC, / 50%) is refused unless --over\n"
      "  gives a background to lay it over.\n"
      "  Six hex digits alone (F0CAA6) are refused: they could be web order\n"
      "  (#F0CAA6) or TColor order ($F0CAA6).\n"
      "  A system colour (clBtnFace, $FF00000F) is refused: it is the desktop's\n"
      "  colour of a display element and has no fixed RGB value.\n"
      "A TEXT of \"-\" reads standard input, one TEXT a line, and answers each\n"
      "line as it comes; a line that cannot be read gets a message with its\n"
      "line number on standard error.\n"
      "A TEXT starting with \"-\" goes after \"--\". ";

// How to keep the shell from reading "$" and "#" itself. Single quotes in cmd
// reach the program as part of the text, which is then refused.
#ifdef _WIN32
constexpr std::string_view ShellQuoting
    = "In cmd, quote with double\n"
      "quotes or not at all: \"$F0CAA6\" \"#A6CAF0\". In PowerShell, quote the\n"
      "texts starting with \"$\" or \"#\" with single quotes: '$F0CAA6' '#A6CAF0'.\n";
#else
constexpr std::string_view ShellQuoting = "In a shell, quote the\n"
                                          "texts starting with \"$\" or \"#\": '$F0CAA6' '#A6CAF0'.\n";
#endif

constexpr std::string_view HelpBeforeNotations
    = "\n"
      "For each TEXT one line goes to standard output, in the order given: the\n"
      "code text, the web colour text, the RGB text and the names of every table\n"
      "entry with that colour, in table order and separated by spaces (\"-\" when\n"
      "no entry has it). The four fields are separated by tabs:\n"
      "  $F0CAA6<TAB>#A6CAF0<TAB>166,202,240<TAB>clSkyBlue\n"
      "  $808080<TAB>#808080<TAB>128,128,128<TAB>clGray clDkGray clWebGray\n"
      "A TEXT that cannot be read gets a message on standard error instead; the\n"
      "TEXTs after it are still converted.\n"
      "\n"
      "Options:\n"
      "  --nearest TEXT...\n"
      "                  for each TEXT print the code, web colour and RGB texts,\n"
      "                  the name of the table entry nearest to it and how far it\n"
      "                  is, as the CIEDE2000 difference to two decimals (0.00 for\n"
      "                  an exact match; the first entry in table order of equally\n"
      "                  near ones), separated by tabs:\n"
      "                    $7F7F7F<TAB>#7F7F7F<TAB>127,127,127<TAB>clGray<TAB>0.38\n"
      "  --format NOTATION TEXT...\n"
      "                  for each TEXT print the colour in one notation:\n";

// What --help says after the notations, each with its example.
constexpr std::string_view HelpAfterNotations
    = "                  the colour functions in the modern syntax, each value\n"
      "                  with the fewest decimals that read back as the colour\n"
      "                  a TEXT whose colour no constant or CSS colour has\n"
      "                  exactly gets a message instead of a name\n"
      "  --over COLOUR   lay each translucent TEXT or palette colour over COLOUR,\n"
      "                  an opaque colour in any notation above, as a screen\n"
      "                  shows it (without it a translucent palette colour is\n"
      "                  named by its line, not guessed):\n"
      "                    --over white '#A6CAF0CC' gives #B8D5F3\n"
      "  --palette FILE  print every colour of a palette file, one line each: its\n"
      "                  name in the file (\"-\" when it has none), then what\n"
      "                  --nearest prints:\n"
      "                    Sky<TAB>$F0CAA6<TAB>#A6CAF0<TAB>166,202,240<TAB>clSkyBlue<TAB>0.00\n"
      "                  FILE is a GIMP palette (.gpl: every entry, named), a style\n"
      "                  sheet (.css: every colour of every declaration, named by\n"
      "                  selector and property, \".button:hover color\", a nested\n"
      "                  rule's within its parent's, or by custom property, with\n"
      "                  the @media or other block it is in; color-mix(),\n"
      "                  light-dark(), var(), relative colours and Field, LinkText\n"
      "                  and the other system colours of web pages alone are named\n"
      "                  by their lines, not guessed), a Pascal unit (.pas, .pp,\n"
      "                  .inc: constants of TColor($...), $..., cl... values or\n"
      "                  the unit's own colours, in records and classes too), a form\n"
      "                  file (.dfm, .lfm: every property holding a colour constant\n"
      "                  or a number under a name with Color or Colour in it, named\n"
      "                  Object.Property) or any other text with one colour per\n"
      "                  line in a notation above.\n"
      "                  A system colour (clBtnFace, $FF00000F, -16777201, clNone,\n"
      "                  clDefault; ButtonFace and the other CSS system colours) has\n"
      "                  no fixed RGB: its line gives its constant and says so:\n"
      "                    Form1.Color<TAB>clBtnFace<TAB>system colour: follows the\n"
      "                    desktop, no fixed RGB\n"
      "                  transparent and currentColor are listed the same way\n"
      "  --system-colours=windows\n"
      "                  with --palette: give each system colour the value Windows'\n"
      "                  classic scheme has for it (GetSysColor in the Windows\n"
      "                  Standard scheme), named after the other fields:\n"
      "                    ...<TAB>clBtnFace in Windows' classic scheme\n"
      "  --palette FILE --format NOTATION\n"
      "                  each colour of FILE after its name in one notation:\n"
      "                    Sky<TAB>oklch(82.6% 0.066 250)\n"
      "                  --nearest with --palette prints as --palette alone\n"
      "  --list          print the table, one entry name=code per line\n"
      "  --export FORMAT [FILE]\n"
      "                  write the table as FORMAT to standard output, or replace\n"
      "                  FILE with it all at once (an old FILE stays whole if\n"
      "                  writing fails):\n"
      "                    txt  name=code lines ended by CR LF, as the window exports\n"
      "                    csv  header name,code,web,r,g,b, then a row per entry\n"
      "                    gpl  a GIMP palette: \"R G B<TAB>name\" lines\n"
      "                    css  a :root block of custom properties --name: #rrggbb;\n"
      "                    pas  a const section of name = TColor($BBGGRR); lines\n"
      "  --palette FILE --export FORMAT [OUT]\n"
      "                  write the colours of the palette FILE instead of the\n"
      "                  table, in file order, to standard output or OUT as above;\n"
      "                  nothing is written when a line of FILE holds no colour,\n"
      "                  unless --partial is given:\n"
      "                    csv  the names as FILE gives them, quoted where needed\n"
      "                    gpl  the names on one line each, the palette named FILE\n"
      "                    css  custom properties: other characters than letters,\n"
      "                         digits, \"_\" and those beyond ASCII become \"-\",\n"
      "                         a repeated name gets -2, -3, ...; a system colour\n"
      "                         is written as the CSS system colour of the same\n"
      "                         meaning (clBtnFace as ButtonFace, clWindow as\n"
      "                         Canvas), transparent and currentColor as they are\n"
      "                    pas  a unit named after OUT (Palette on standard output)\n"
      "                         using Graphics, with one TColor constant per colour,\n"
      "                         a system colour as its constant (= clBtnFace);\n"
      "                         other characters than ASCII letters, digits and \"_\"\n"
      "                         become \"_\" (\"Sky blue\" is Sky_blue), reserved words\n"
      "                         get \"_\" after them, a name starting with a digit\n"
      "                         \"Colour_\" before it, a name with nothing left the\n"
      "                         colour (Colour_A6CAF0), a repeated name, letter case\n"
      "                         ignored, _2, _3, ...; a comment gives each constant's\n"
      "                         name in FILE, its nearest constant and difference\n"
      "                  csv and gpl hold RGB values only. A colour a format cannot\n"
      "                  hold is named on standard error and left out, and the exit\n"
      "                  status is 1; --system-colours=windows gives system colours\n"
      "                  values every format holds\n"
      "                  txt is the table's own form and takes no palette; a\n"
      "                  pas unit whose name OUT cannot hold is written all the\n"
      "                  same, and a line on standard error names it\n"
      "  --partial       with --palette FILE --export: write the colours that could\n"
      "                  be read when a line of FILE holds none; the lines left out\n"
      "                  are named and the exit status is 1 still\n"
      "  --bom, --no-bom with --export csv, start the text with a UTF-8 byte-order\n"
      "                  mark (EF BB BF), or not: spreadsheets on Windows need it\n"
      "                  to read names beyond ASCII. The Windows build writes it\n"
      "                  unless --no-bom is given, other systems only with --bom\n"
      "  --help          print this help and exit\n"
      "  --version       print the version and exit\n"
      "  --              end of options\n"
      "\n"
      "Exit status:\n"
      "  0  success\n"
      "  1  a TEXT could not be read (a line of standard input too), or FILE\n"
      "     or standard output not written, or a colour of FILE left out of\n"
      "     an export\n"
      "  2  usage error: an unknown option or format, a missing or extra argument\n";

enum class Mode { Convert, Nearest, Format, Palette, List, Export, PaletteExport, Help, Version };

// An argument that is not an option, with its 1-based place on the command
// line so that a message can say which one it is about.
struct Operand {
    std::size_t position;
    std::string text;
};

// What the command line asks for, or the usage error it makes.
struct Request {
    Mode mode = Mode::Convert;
    std::string format;
    std::size_t formatPosition = 0;
    std::size_t palettePosition = 0;
    Notation notation = Notation::CodeText;
    // --palette with --format: each colour in `notation`.
    bool paletteFormatted = false;
    // --over COLOUR: the background a translucent colour is laid over.
    std::optional<Operand> over;
    // --system-colours=windows: system colours take the values of Windows'
    // classic scheme.
    bool windowsScheme = false;
    std::size_t schemePosition = 0;
    std::vector<Operand> operands;
    std::optional<bool> byteOrderMark; // --bom or --no-bom, the last given
    std::size_t byteOrderMarkPosition = 0;
    // --partial: a palette export writes the colours that could be read
    // when some lines could not.
    bool partial = false;
    std::size_t partialPosition = 0;
    std::string error;
};

// Whether a CSV export starts with a UTF-8 byte-order mark when neither --bom
// nor --no-bom is given: spreadsheets on Windows read a file without one in
// the system's code page.
#ifdef _WIN32
constexpr bool CsvByteOrderMarkByDefault = true;
#else
constexpr bool CsvByteOrderMarkByDefault = false;
#endif

// A message about the argument at `position`: "argument 3: <message>".
// The notations --format takes, in the table's order, each with its example.
std::string NotationList()
{
    constexpr std::size_t KeyColumns = 13;
    std::string list;
    for (const NotationInfo& info : AllNotations()) {
        list += "                    ";
        list += info.key;
        list.append(KeyColumns - info.key.size(), ' ');
        list += info.example;
        list += info.exampleNote;
        list += '\n';
    }
    return list;
}

std::string AboutArgument(std::size_t position, std::string_view message)
{
    return ArgumentPosition(position) + ": " + std::string(message);
}

// --palette FILE --export FORMAT [OUT], in any order: FILE is the first text
// after --palette (or the first of all when none comes after it), OUT the
// other. The operands are put in that order.
void ArrangePaletteExport(Request& request)
{
    const std::optional<ExportFormat> format = ExportFormatNamed(request.format);
    std::vector<Operand>& operands = request.operands;
    if (!format) {
        request.error = AboutArgument(request.formatPosition,
            "unknown export format " + QuotedText(request.format) + " (txt, csv, gpl, css or pas)");
    } else if (*format == ExportFormat::Txt) {
        request.error = AboutArgument(request.formatPosition,
            "--export txt writes the table only; a palette is written as csv, gpl, css or pas");
    } else if (operands.empty()) {
        request.error = "--palette needs a FILE";
    } else if (operands.size() > 2) {
        request.error = AboutArgument(operands[2].position,
            "--palette with --export reads one FILE and writes one, not " + QuotedText(operands[2].text)
                + " too");
    } else if (operands.size() == 2 && operands[0].position < request.palettePosition
        && operands[1].position > request.palettePosition) {
        std::swap(operands[0], operands[1]);
    }
}

Request ParseArguments(std::span<const std::string> args)
{
    Request request;
    std::vector<Mode> modes;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone is a text: the lines of standard input.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            request.operands.push_back({ i + 1, arg });
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--nearest") {
            modes.push_back(Mode::Nearest);
        } else if (arg == "--palette") {
            modes.push_back(Mode::Palette);
            request.palettePosition = i + 1;
        } else if (arg == "--list") {
            modes.push_back(Mode::List);
        } else if (arg == "--help") {
            modes.push_back(Mode::Help);
        } else if (arg == "--version") {
            modes.push_back(Mode::Version);
        } else if (arg == "--bom" || arg == "--no-bom") {
            request.byteOrderMark = arg == "--bom";
            request.byteOrderMarkPosition = i + 1;
        } else if (arg == "--partial") {
            request.partial = true;
            request.partialPosition = i + 1;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string name;
            if (arg != "--format") {
                name = arg.substr(9);
            } else if (i + 1 == args.size()) {
                request.error = AboutArgument(i + 1, "--format needs a NOTATION");
                return request;
            } else {
                name = args[++i];
            }
            const std::optional<Notation> notation = NotationWithKey(name);
            if (!notation) {
                request.error = AboutArgument(
                    i + 1, "unknown notation " + QuotedText(name) + " (" + NotationKeys() + ")");
                return request;
            }
            modes.push_back(Mode::Format);
            request.notation = *notation;
        } else if (arg == "--over" || arg.starts_with("--over=")) {
            if (arg == "--over" && i + 1 == args.size()) {
                request.error = AboutArgument(i + 1, "--over needs a COLOUR");
                return request;
            }
            request.over
                = arg == "--over" ? Operand { i + 2, args[i + 1] } : Operand { i + 1, arg.substr(7) };
            if (arg == "--over")
                ++i;
        } else if (arg == "--system-colours" || arg.starts_with("--system-colours=")) {
            std::string scheme;
            if (arg != "--system-colours") {
                scheme = arg.substr(17);
            } else if (i + 1 == args.size()) {
                request.error = AboutArgument(i + 1, "--system-colours needs a SCHEME (windows)");
                return request;
            } else {
                scheme = args[++i];
            }
            if (scheme != "windows") {
                request.error = AboutArgument(
                    i + 1, "unknown system colour scheme " + QuotedText(scheme) + " (windows)");
                return request;
            }
            request.windowsScheme = true;
            request.schemePosition = i + 1;
        } else if (arg == "--export") {
            if (i + 1 == args.size()) {
                request.error = AboutArgument(i + 1, "--export needs a FORMAT");
                return request;
            }
            modes.push_back(Mode::Export);
            request.format = args[++i];
            request.formatPosition = i + 1;
        } else {
            request.error = AboutArgument(i + 1, "unknown option " + QuotedText(arg));
            return request;
        }
    }

    // --palette with --export writes that palette instead of the table;
    // with --format each colour in that notation, and with --nearest as it
    // prints alone.
    const auto together = [&](Mode other) {
        return modes.size() == 2 && std::ranges::count(modes, Mode::Palette) == 1
            && std::ranges::count(modes, other) == 1;
    };
    if (together(Mode::Export)) {
        modes = { Mode::PaletteExport };
    } else if (together(Mode::Format)) {
        modes = { Mode::Palette };
        request.paletteFormatted = true;
    } else if (together(Mode::Nearest)) {
        modes = { Mode::Palette };
    }
    if (modes.size() > 1) {
        request.error = "--nearest, --format, --palette, --list, --export, --help and --version go alone";
        return request;
    }
    request.mode = modes.empty() ? Mode::Convert : modes.front();
    if (request.windowsScheme && request.mode != Mode::Palette && request.mode != Mode::PaletteExport) {
        request.error = AboutArgument(request.schemePosition, "--system-colours goes with --palette only");
        return request;
    }
    if (request.partial && request.mode != Mode::Palette && request.mode != Mode::PaletteExport) {
        request.error = AboutArgument(request.partialPosition, "--partial goes with --palette only");
        return request;
    }
    switch (request.mode) {
    case Mode::Convert:
    case Mode::Nearest:
    case Mode::Format:
        if (request.operands.empty())
            request.error = "no TEXT to convert";
        else if (std::ranges::count(request.operands, StandardInput, &Operand::text) > 1)
            request.error = "standard input is read once: \"-\" goes once";
        break;
    case Mode::Palette:
        if (request.operands.empty())
            request.error = "--palette needs a FILE";
        else if (request.operands.size() > 1)
            request.error = AboutArgument(request.operands[1].position,
                "--palette reads one FILE, not " + QuotedText(request.operands[1].text) + " too");
        break;
    case Mode::Export:
        if (!ExportFormatNamed(request.format))
            request.error = AboutArgument(request.formatPosition,
                "unknown export format " + QuotedText(request.format) + " (txt, csv, gpl, css or pas)");
        else if (request.operands.size() > 1)
            request.error = AboutArgument(request.operands[1].position,
                "--export writes one FILE, not " + QuotedText(request.operands[1].text) + " too");
        break;
    case Mode::PaletteExport:
        ArrangePaletteExport(request);
        break;
    case Mode::List:
    case Mode::Help:
    case Mode::Version:
        if (!request.operands.empty())
            request.error = AboutArgument(request.operands.front().position,
                "unexpected argument " + QuotedText(request.operands.front().text));
        break;
    }
    if (request.error.empty() && request.byteOrderMark
        && !((request.mode == Mode::Export || request.mode == Mode::PaletteExport)
            && ExportFormatNamed(request.format) == ExportFormat::Csv))
        request.error
            = AboutArgument(request.byteOrderMarkPosition, "--bom and --no-bom go with --export csv only");
    return request;
}

void Complain(std::ostream& err, std::string_view message)
{
    err << Program << ": " << message << '\n';
}

int UsageError(std::ostream& err, std::string_view message)
{
    if (!message.empty())
        Complain(err, message);
    err << Synopsis << "Try '" << Program << " --help' for more.\n";
    return ConvertUsageError;
}

// Where a text came from, as a message names it: "argument 3", or
// "standard input: line 12" for a line read from standard input.
struct TextPlace {
    std::size_t argument;
    std::size_t line = 0;

    std::string Named() const
    {
        return line == 0 ? ArgumentPosition(argument) : "standard input: line " + std::to_string(line);
    }
};

// What is printed for a colour: one line, without its line end.
using ColourLineOf = std::function<std::string(TColor)>;

// Reads one text and prints its line; false when it could not be read, which
// `err` is told. A colour outside sRGB is noted on `err`.
bool ConvertText(std::string_view text, const TextPlace& place, std::optional<TColor> over,
    const ColourLineOf& lineOf, std::ostream& out, std::ostream& err)
{
    try {
        const ColourTextReading read = ReadColourTextOver(text, BuiltInColourTable(), over);
        if (read.mappedBy)
            Complain(err, place.Named() + ": " + QuotedText(text) + " " + MappedNote(*read.mappedBy));
        out << lineOf(read.colour) << '\n';
        return true;
    } catch (const Exception& e) {
        Complain(err, place.Named() + ": " + e.Message());
        return false;
    }
}

// Each line of standard input as a text, answered as it comes: one output
// line per line read, in order, and what went wrong on `err` with the line's
// number.
bool ConvertInputLines(std::size_t argument, std::optional<TColor> over, const ColourLineOf& lineOf,
    std::istream& in, std::ostream& out, std::ostream& err)
{
    bool allRead = true;
    InputLines lines(*in.rdbuf(), [&out] { out.flush(); });
    std::string line;
    while (out && lines.Next(line)) {
        const TextPlace place { argument, lines.Number() };
        if (lines.WasCut()) {
            Complain(err,
                place.Named() + ": longer than " + std::to_string(InputLines::LongestLine)
                    + " bytes, which no colour text is; not read");
            allRead = false;
            continue;
        }
        allRead = ConvertText(line, place, over, lineOf, out, err) && allRead;
    }
    return allRead;
}

// Every TEXT in order; "-" reads the texts of standard input there.
int ConvertTexts(const std::vector<Operand>& texts, std::optional<TColor> over, const ColourLineOf& lineOf,
    std::istream& in, std::ostream& out, std::ostream& err)
{
    bool allRead = true;
    for (const Operand& text : texts) {
        const bool read = text.text == StandardInput
            ? ConvertInputLines(text.position, over, lineOf, in, out, err)
            : ConvertText(text.text, { text.position }, over, lineOf, out, err);
        allRead = read && allRead;
    }
    return allRead ? ConvertSuccess : ConvertFailure;
}

// The line a mode prints for a colour.
ColourLineOf LineOfMode(const Request& request)
{
    const TColourTable& table = BuiltInColourTable();
    switch (request.mode) {
    case Mode::Nearest:
        return [&table](TColor colour) { return NearestLine(colour, table.Nearest()); };
    case Mode::Format:
        return [&table, notation = request.notation](
                   TColor colour) { return NotationLine(colour, notation, table); };
    default:
        return [&table](TColor colour) { return ColourLine(colour, table); };
    }
}

// The palette in `file`, or none when it cannot be read or holds no colour
// at all (each said on `err`). The problems of its lines are said on `err`
// too and kept in the reading.
std::optional<PaletteReading> ReadPaletteFile(
    const Operand& file, bool windowsScheme, std::optional<TColor> over, std::ostream& err)
{
    std::string text;
    try {
        // A palette is small; a device that never ends (/dev/zero) is not one.
        text = ReadTextFile(file.text, std::size_t { 16 } << 20, QuotedText(file.text));
    } catch (const Exception& e) {
        Complain(err, AboutArgument(file.position, e.Message()));
        return std::nullopt;
    }
    PaletteReading palette
        = ReadPalette(text, PaletteKindOf(file.text, text), TableNames(BuiltInColourTable()), over);
    if (windowsScheme)
        ResolveInWindowsScheme(palette.colours);
    for (const std::string& problem : palette.problems)
        Complain(err, ShownText(file.text) + ": " + problem);
    // A note, not a problem: the colour is read, as near as sRGB allows.
    for (const PaletteColour& colour : palette.colours) {
        if (colour.mappedBy)
            Complain(err,
                ShownText(file.text) + ": line " + std::to_string(colour.line) + ": "
                    + QuotedText(colour.name.empty() ? "-" : colour.name) + " "
                    + MappedNote(*colour.mappedBy));
    }
    if (palette.colours.empty() && palette.problems.empty()) {
        Complain(err, AboutArgument(file.position, QuotedText(file.text) + " holds no colour"));
        return std::nullopt;
    }
    return palette;
}

// What a listing says of a colour that has no RGB value, after its name:
// how the file calls it, and what it is.
std::string NoValueFields(const PaletteColour& colour)
{
    switch (colour.kind) {
    case PaletteColourKind::Fixed:
        break;
    case PaletteColourKind::System:
        return SystemColourConstant(colour.colour) + "\tsystem colour: follows the desktop, no fixed RGB";
    case PaletteColourKind::Transparent:
        return "transparent\tno colour: nothing is painted";
    case PaletteColourKind::CurrentColour:
        return "currentColor\tthe text colour where it is used";
    }
    return {};
}

// One line of the listing, without its line end: the name whole (never
// cut, since it is the file's data), then the --nearest fields, or for a
// colour with no RGB value what it is.
std::string PaletteLine(const PaletteColour& colour, TNearestMemo& nearest)
{
    std::string line = colour.name.empty() ? "-" : ShownWholeText(colour.name);
    line += '\t';
    if (colour.kind != PaletteColourKind::Fixed)
        return line + NoValueFields(colour);
    line += NearestLine(colour.colour, nearest.Nearest(colour.colour));
    if (colour.resolvedFrom != 0)
        line += '\t' + SystemColourConstant(colour.resolvedFrom) + " in Windows' classic scheme";
    return line;
}

// Each colour of a palette after its name: as --nearest prints it, or with
// --format in that notation. A colour the notation has no text for (a name
// no constant has) is said with its line, and the run fails.
int PrintPalette(const Request& request, std::optional<TColor> over, std::ostream& out, std::ostream& err)
{
    const Operand& file = request.operands.front();
    const TColourTable& table = BuiltInColourTable();
    // What can be read is printed before the problems are told.
    std::ostringstream problems;
    const std::optional<PaletteReading> palette
        = ReadPaletteFile(file, request.windowsScheme, over, problems);
    bool allWritten = true;
    TNearestMemo nearest(table.Nearest());
    if (palette) {
        for (const PaletteColour& colour : palette->colours) {
            // A colour with no RGB value says what it is in any notation.
            if (!request.paletteFormatted || colour.kind != PaletteColourKind::Fixed) {
                out << PaletteLine(colour, nearest) << '\n';
                continue;
            }
            const std::string name = colour.name.empty() ? "-" : ShownWholeText(colour.name);
            try {
                const std::string text = NotationLine(colour.colour, request.notation, table);
                out << name << '\t' << text << '\n';
            } catch (const Exception& e) {
                Complain(problems,
                    ShownText(file.text) + ": line " + IntToDecText(static_cast<int>(colour.line)) + ": "
                        + e.Message());
                allWritten = false;
            }
        }
    }
    err << problems.str();
    return palette && palette->problems.empty() && allWritten ? ConvertSuccess : ConvertFailure;
}

int ListTable(std::ostream& out)
{
    const TColourTable& table = BuiltInColourTable();
    for (int i = 0; i < table.Count(); ++i)
        out << table.Entries()[i] << '\n';
    return ConvertSuccess;
}

// Writes an export to standard output, or replaces `file` with it all at once.
int WriteExport(const std::string& text, const Operand* file, std::ostream& out, std::ostream& err)
{
    if (!file) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return ConvertSuccess;
    }
    try {
        // The name is passed on byte for byte, whatever its encoding; "-" or
        // any other spelling means a file of that name, never standard output.
        // Messages show the name as typed: an absolute path cut to its first
        // characters could hide the very name that failed.
        SaveTextFileAtomically(file->text, text, ShownText(file->text));
    } catch (const EWriteError& e) {
        // Here there is room to say why: "File too large", "Broken pipe".
        Complain(err,
            AboutArgument(
                file->position, e.Reason().empty() ? e.Message() : e.Message() + ". " + e.Reason()));
        return ConvertFailure;
    } catch (const Exception& e) {
        Complain(err, AboutArgument(file->position, e.Message()));
        return ConvertFailure;
    }
    return ConvertSuccess;
}

// The bytes of an export: a CSV text gets a UTF-8 byte-order mark before it
// when the command line or the system asks for one.
std::string ExportBytes(const Request& request, std::string text)
{
    if (ExportFormatNamed(request.format) == ExportFormat::Csv
        && request.byteOrderMark.value_or(CsvByteOrderMarkByDefault))
        text.insert(0, "\xEF\xBB\xBF");
    return text;
}

int ExportTable(const Request& request, std::ostream& out, std::ostream& err)
{
    const std::string text
        = ExportBytes(request, ExportText(*ExportFormatNamed(request.format), BuiltInColourTable()));
    return WriteExport(text, request.operands.empty() ? nullptr : &request.operands.front(), out, err);
}

// One line for each name an export does not write as it stands, so that a
// name changed to keep a terminal or an editor safe is not taken for the
// palette's own.
void SayNamesWrittenEscaped(const Operand& file, const std::vector<PaletteColour>& colours, std::ostream& err)
{
    for (const PaletteColour& colour : colours)
        if (NameIsWrittenEscaped(colour.name))
            Complain(err,
                ShownText(file.text) + ": line " + IntToDecText(static_cast<int>(colour.line)) + ": the name "
                    + QuotedText(colour.name)
                    + " is written with its control and invisible characters replaced");
}

// Why a format leaves a colour out (ExportWrites).
std::string WhyNotWritten(ExportFormat format, const PaletteColour& colour)
{
    switch (colour.kind) {
    case PaletteColourKind::Fixed:
        break;
    case PaletteColourKind::System: {
        const std::string constant = SystemColourConstant(colour.colour);
        if (format == ExportFormat::Css)
            return "the system colour " + constant + " has no CSS system colour of the same meaning";
        const std::optional<SystemColourInfo> info = SystemColourOf(colour.colour);
        return "the system colour " + constant + " has no fixed RGB"
            + (info && info->windows ? " (--system-colours=windows gives it Windows' classic value)" : "");
    }
    case PaletteColourKind::Transparent:
        return "transparent is no colour";
    case PaletteColourKind::CurrentColour:
        return "currentColor is the text colour where it is used";
    }
    return {};
}

// One line for each colour the format leaves out; how many that is.
std::size_t SayColoursNotWritten(
    const Operand& file, ExportFormat format, const std::vector<PaletteColour>& colours, std::ostream& err)
{
    std::size_t count = 0;
    for (const PaletteColour& colour : colours) {
        if (ExportWrites(format, colour))
            continue;
        ++count;
        Complain(err,
            ShownText(file.text) + ": line " + IntToDecText(static_cast<int>(colour.line)) + ": "
                + QuotedText(colour.name.empty() ? "-" : colour.name)
                + " is not written: " + WhyNotWritten(format, colour));
    }
    return count;
}

// A compiler finds a unit by its file's name: a unit written to a file whose
// name cannot be the unit's is found only once the file is renamed.
void TellUnitNameOfFile(const Operand& file, std::string_view unitName, std::ostream& err)
{
    const std::string_view stem = FileStem(file.text);
    if (stem == unitName)
        return;
    const std::string_view name = std::string_view(file.text).substr(file.text.find_last_of("/\\") + 1);
    const std::string_view extension = name.size() > stem.size() ? name.substr(stem.size()) : ".pas";
    Complain(err,
        AboutArgument(file.position,
            QuotedText(stem) + " cannot name a unit; wrote unit " + std::string(unitName)
                + ", which a compiler finds as " + std::string(unitName) + std::string(extension)));
}

int ExportPalette(const Request& request, std::optional<TColor> over, std::ostream& out, std::ostream& err)
{
    const Operand& file = request.operands.front();
    const Operand* target = request.operands.size() > 1 ? &request.operands[1] : nullptr;
    const TColourTable& table = BuiltInColourTable();
    const std::optional<PaletteReading> palette = ReadPaletteFile(file, request.windowsScheme, over, err);
    if (!palette)
        return ConvertFailure;
    // Nothing is written from a palette with lines that could not be read,
    // unless --partial asks for what could be: a file short of colours
    // would pass for the whole palette. Either way the run fails.
    const bool partial = !palette->problems.empty();
    if (partial && (!request.partial || palette->colours.empty())) {
        Complain(err,
            AboutArgument(file.position,
                QuotedText(file.text) + " has lines that hold no colour; nothing written"
                    + (palette->colours.empty() ? ""
                                                : " (--partial writes the colours that could be read)")));
        return ConvertFailure;
    }
    const ExportFormat format = *ExportFormatNamed(request.format);
    const std::string unitName = PascalUnitName(target ? std::string_view(target->text) : std::string_view());
    const std::optional<std::string> text
        = ExportPaletteText(format, palette->colours, FileStem(file.text), unitName, table);
    // txt, which has no palette form, is refused with the arguments.
    if (!text)
        return ConvertUsageError;
    SayNamesWrittenEscaped(file, palette->colours, err);
    const std::size_t left = SayColoursNotWritten(file, format, palette->colours, err);
    const int status = WriteExport(ExportBytes(request, *text), target, out, err);
    if (status == ConvertSuccess && target && format == ExportFormat::Pas)
        TellUnitNameOfFile(*target, unitName, err);
    if (status == ConvertSuccess && partial)
        Complain(err,
            AboutArgument(file.position,
                "wrote the " + IntToDecText(static_cast<int>(palette->colours.size() - left))
                    + (palette->colours.size() - left == 1 ? " colour of " : " colours of ")
                    + QuotedText(file.text) + " that could be read; the "
                    + IntToDecText(static_cast<int>(palette->problems.size()))
                    + " named above are left out"));
    if (left == 0)
        return partial ? ConvertFailure : status;
    // What was written is all the format can hold, but not the whole palette.
    Complain(err,
        AboutArgument(file.position,
            IntToDecText(static_cast<int>(left)) + " of the "
                + IntToDecText(static_cast<int>(palette->colours.size())) + " colours of "
                + QuotedText(file.text) + " not written"));
    return ConvertFailure;
}

int Run(const Request& request, std::optional<TColor> over, std::istream& in, std::ostream& out,
    std::ostream& err)
{
    switch (request.mode) {
    case Mode::Convert:
    case Mode::Nearest:
    case Mode::Format:
        return ConvertTexts(request.operands, over, LineOfMode(request), in, out, err);
    case Mode::Palette:
        return PrintPalette(request, over, out, err);
    case Mode::List:
        return ListTable(out);
    case Mode::Export:
        return ExportTable(request, out, err);
    case Mode::PaletteExport:
        return ExportPalette(request, over, out, err);
    case Mode::Help:
        out << Synopsis << Help << ShellQuoting << HelpBeforeNotations << NotationList()
            << HelpAfterNotations;
        return ConvertSuccess;
    case Mode::Version:
        out << Program << ' ' << TINCTAVO_VERSION << '\n';
        return ConvertSuccess;
    }
    return ConvertSuccess;
}

} // namespace

int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::istringstream nothing;
    return RunConvert(args, nothing, out, err);
}

int RunConvert(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return UsageError(err, {});
    const Request request = ParseArguments(args);
    if (!request.error.empty())
        return UsageError(err, request.error);
    // The background must be one opaque colour itself.
    std::optional<TColor> over;
    if (request.over) {
        if (request.mode != Mode::Convert && request.mode != Mode::Nearest && request.mode != Mode::Format
            && request.mode != Mode::Palette && request.mode != Mode::PaletteExport)
            return UsageError(err,
                AboutArgument(
                    request.over->position, "--over goes with TEXTs to convert or a --palette FILE"));
        try {
            over = ReadColourText(request.over->text, BuiltInColourTable());
        } catch (const Exception& e) {
            return UsageError(
                err, AboutArgument(request.over->position, "--over needs a colour: " + e.Message()));
        }
    }
    int status = Run(request, over, in, out, err);
    // A full disk or a closed pipe must not pass for success.
    out.flush();
    if (!out) {
        Complain(err, "cannot write to standard output");
        status = ConvertFailure;
    }
    return status;
}
