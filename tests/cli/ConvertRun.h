#pragma once

#include "cli/Convert.h"
#include "colour/legacy/TStringList.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/table/ColourTable.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// One run of the converter's logic with everything it printed.
struct ConvertRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline ConvertRun RunWith(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    ConvertRun run;
    run.status = RunConvert(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// How a CSV export starts when neither --bom nor --no-bom is given: with a
// UTF-8 byte-order mark on Windows, where spreadsheets need one.
#ifdef _WIN32
inline const std::string DefaultCsvStart = "\xEF\xBB\xBF";
#else
inline const std::string DefaultCsvStart;
#endif

// The same with `input` on standard input.
inline ConvertRun RunWithInput(const std::vector<std::string>& args, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ConvertRun run;
    run.status = RunConvert(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The text split at LF; a final line end starts no further line.
inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The argument a user gives to name `fileName`: on Windows the program reads
// its arguments as UTF-8, elsewhere they are bytes in the file system's
// encoding.
inline std::string ArgumentFromFileName(const QString& fileName)
{
#ifdef _WIN32
    return fileName.toStdString();
#else
    return QFile::encodeName(fileName).toStdString();
#endif
}

// The table's entry texts, read the way the window reads them.
inline TStringList TableEntries()
{
    TStringList entries;
    AppendColorTableEntries(ColorTableJson, entries);
    return entries;
}

// What the window's export writes: every entry text and CR LF.
inline std::string WindowExportBytes()
{
    const TStringList entries = TableEntries();
    std::string bytes;
    for (int i = 0; i < entries.Count(); ++i)
        bytes += entries[i] + "\r\n";
    return bytes;
}

// A test with a fresh folder for the palette files it reads.
class PaletteFiles : public testing::Test {
protected:
    // A file of this name and content in the folder, as an argument names it.
    std::string Palette(const QString& name, const std::string& content)
    {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return ArgumentFromFileName(file.fileName());
    }

    QTemporaryDir dir_;
};
