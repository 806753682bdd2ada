/*
 * Holds the built-in colour table, read from a JSON document into parallel lists.
 * TableDocumentReader walks the whole document with a single position and checks every value. It
 * keeps only the "Color" strings of the "DelphiColor" array. AppendColorTableEntries adds those
 * strings to a string list, which TColourTable splits into entries, names, codes and parsed
 * colours at matching indices. The nearest-colour index is built on the first call to Nearest, and
 * BuiltInColourTable builds the table from ColorTableJson on first use.
 */
#include "ColourTable.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/NearestColour.h"
#include "text/AsciiText.h"
#include "text/Utf8.h"

#include <cstdint>
#include <optional>

namespace {

// A JSON reader (RFC 8259) for what the table needs: the root object's
// "DelphiColor" array and each element's "Color" string. Every other value
// is checked and skipped, so a document is taken only when all of it is
// well-formed. Where a key repeats, its last value counts.
class TableDocumentReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit TableDocumentReader(std::string_view text)
        : text_(text)
    {
    }

    // The "Color" texts in document order, or nothing for a malformed
    // document.
    std::optional<std::vector<std::string>> ColorTexts()
    {
        std::vector<std::string> texts;
        SkipBlanks();
        if (!Peek('{'))
            return std::nullopt;
        const bool read = ReadObject(0, [&](const std::string& key) {
            if (key != "DelphiColor")
                return SkipValue(1);
            // A repeated "DelphiColor" key drops the texts gathered so far, so the last one
            // counts; if that last value is not an array, the result is empty.
            texts.clear();
            if (!Peek('['))
                return SkipValue(1);
            return ReadArray(1, [&] {
                std::string text;
                if (!ReadElement(text))
                    return false;
                // Every element adds one text, even an empty one, so there are as many texts as
                // the array has elements.
                texts.push_back(std::move(text));
                return true;
            });
        });
        SkipBlanks();
        // Anything but blanks after the root object makes the whole document malformed.
        if (!read || pos_ != text_.size())
            return std::nullopt;
        return texts;
    }

private:
    // Deeper nesting than this is refused rather than read by recursion.
    static constexpr int kMaxDepth = 256;

    // One array element: an object's "Color" string, or an empty text.
    bool ReadElement(std::string& text)
    {
        if (!Peek('{'))
            return SkipValue(2);
        return ReadObject(2, [&](const std::string& key) {
            if (key != "Color")
                return SkipValue(3);
            // As with "DelphiColor", a later "Color" key replaces an earlier one; a non-string
            // value is skipped and leaves the text empty.
            text.clear();
            if (!Peek('"'))
                return SkipValue(3);
            return ReadString(text);
        });
    }

    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    // Blanks are skipped on both sides, so a token may have whitespace around it.
    bool Take(char c)
    {
        SkipBlanks();
        if (!Peek(c))
            return false;
        ++pos_;
        SkipBlanks();
        return true;
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()
            && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Reads "{ key: value, ... }"; `member` reads each value after its key.
    template <typename Member> bool ReadObject(int depth, Member member)
    {
        // Depth counts nesting from the root (0): the array is 1, its elements 2, and each skipped
        // value one more than its container.
        if (depth > kMaxDepth || !Take('{'))
            return false;
        if (Take('}'))
            return true;
        do {
            std::string key;
            if (!ReadString(key) || !Take(':') || !member(key))
                return false;
            SkipBlanks();
        } while (Take(','));
        return Take('}');
    }

    template <typename Element> bool ReadArray(int depth, Element element)
    {
        if (depth > kMaxDepth || !Take('['))
            return false;
        if (Take(']'))
            return true;
        do {
            if (!element())
                return false;
            SkipBlanks();
        } while (Take(','));
        return Take(']');
    }

    bool SkipValue(int depth)
    {
        SkipBlanks();
        if (pos_ >= text_.size())
            return false;
        std::string ignored;
        switch (text_[pos_]) {
        case '{':
            return ReadObject(depth, [&](const std::string&) { return SkipValue(depth + 1); });
        case '[':
            return ReadArray(depth, [&] { return SkipValue(depth + 1); });
        case '"':
            return ReadString(ignored);
        case 't':
            return ReadWord("true");
        case 'f':
            return ReadWord("false");
        case 'n':
            return ReadWord("null");
        default:
            // Any other first character must begin a number. For "01", only "0" is read, the
            // following Take(',') or Take('}') fails at "1", and the document is refused.
            return ReadNumber();
        }
    }

    bool ReadWord(std::string_view word)
    {
        // pos_ never passes the text's end, so substr is in range; a truncated word such as "tru"
        // at the end compares unequal.
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    bool ReadDigits()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        return pos_ > start;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool ReadNumber()
    {
        if (Peek('-'))
            ++pos_;
        if (Peek('0'))
            ++pos_;
        else if (!ReadDigits())
            return false;
        if (Peek('.')) {
            ++pos_;
            if (!ReadDigits())
                return false;
        }
        if (Peek('e') || Peek('E')) {
            ++pos_;
            if (Peek('+') || Peek('-'))
                ++pos_;
            if (!ReadDigits())
                return false;
        }
        return true;
    }

    bool ReadHex4(std::uint32_t& unit)
    {
        // pos_ never exceeds the size, so the subtraction cannot wrap.
        if (text_.size() - pos_ < 4)
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            if (!ascii::IsHexDigit(c))
                return false;
            // Each hex digit shifts in four bits: "00e9" gives 0xE9.
            unit = unit << 4 | static_cast<std::uint32_t>(ascii::HexDigitValue(c));
        }
        return true;
    }

    // A "\u" escape, with the second half of a surrogate pair where one
    // follows; a lone half becomes U+FFFD.
    bool ReadUnicodeEscape(std::string& out)
    {
        std::uint32_t unit = 0;
        if (!ReadHex4(unit))
            return false;
        if (unit >= 0xD800 && unit < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
            const std::size_t back = pos_;
            pos_ += 2;
            std::uint32_t low = 0;
            if (!ReadHex4(low))
                return false;
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            // The second escape is no low half; it is rewound so that the next loop step reads it
            // on its own.
            pos_ = back;
        }
        // This gives U+FFFD for a lone low half or a high half with no low half after it.
        AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
        return true;
    }

    bool ReadString(std::string& out)
    {
        SkipBlanks();
        if (!Peek('"'))
            return false;
        ++pos_;
        out.clear();
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            // Unescaped control characters are refused, as RFC 8259 requires; bytes of 0x80 and
            // above are copied byte for byte.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                return false;
            const char escaped = text_[pos_++];
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!ReadUnicodeEscape(out))
                    return false;
                break;
            default:
                return false;
            }
        }
        // A string with no closing quote makes the document malformed.
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

void AppendColorTableEntries(std::string_view json, TStringList& list)
{
    std::optional<std::vector<std::string>> texts = TableDocumentReader(json).ColorTexts();
    // A malformed document adds nothing, leaving the list as it was.
    if (!texts)
        return;
    list.Reserve(list.Count() + static_cast<int>(texts->size()));
    for (std::string& text : *texts)
        list.Add(std::move(text));
}

TColourTable::TColourTable(const TStringList& entries)
{
    entries_.Reserve(entries.Count());
    names_.Reserve(entries.Count());
    codes_.Reserve(entries.Count());
    colours_.reserve(static_cast<std::size_t>(entries.Count()));
    for (int i = 0; i < entries.Count(); ++i) {
        const std::string& entry = entries[i];
        entries_.Add(entry);
        names_.Add(EntryName(entry));
        codes_.Add(EntryCode(entry));
        // codes_ starts empty here, so codes_[i] is the code just added for entry i.
        colours_.push_back(TextToInt(codes_[i]));
    }
}

TColourTable::~TColourTable() = default;

TColor TColourTable::Colour(int index) const
{
    // Checked the way the entry lists check an index.
    (void)entries_[index];
    // colours_ is the same size as entries_, so the check above covers this index too.
    return colours_[static_cast<std::size_t>(index)];
}

std::vector<std::string> TColourTable::NamesWithColour(TColor value) const
{
    std::vector<std::string> names;
    // Only the low 24 bits count on both sides: $01F0CAA6 and $00F0CAA6 match.
    const TColor plain = value & 0xFFFFFF;
    for (std::size_t i = 0; i < colours_.size(); ++i)
        if ((colours_[i] & 0xFFFFFF) == plain)
            names.push_back(names_[static_cast<int>(i)]);
    return names;
}

const TNearestColours& TColourTable::Nearest() const
{
    // std::call_once builds the index from entries_ once, even when called from several threads;
    // every later call returns the same object.
    std::call_once(nearestBuilt_, [this] { nearest_ = std::make_unique<TNearestColours>(entries_); });
    return *nearest_;
}

const TColourTable& BuiltInColourTable()
{
    // A function-local static is initialised once, on first call; if ColorTableJson were
    // malformed, the table would have no entries.
    static const TColourTable table([] {
        TStringList entries;
        AppendColorTableEntries(ColorTableJson, entries);
        return entries;
    }());
    return table;
}
