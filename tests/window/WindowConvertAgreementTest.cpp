// The window and tinctavo-convert read the one built-in table; whatever the
// window shows about a colour's names, the converter prints the same.
#include "WindowFixture.h"

#include "cli/Convert.h"

#include <QAccessible>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The fields of the converter's one line for `args`, split at tabs.
std::vector<std::string> ConvertFields(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunConvert(args, out, err), ConvertSuccess) << err.str();
    std::string line = out.str();
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');)
        fields.push_back(field);
    return fields;
}

class WindowConvertAgreement : public WindowTest {
protected:
    // Shows a code text in the colour box, as a user does with 显示颜色.
    void ShowCode(const QString& code)
    {
        Type(ui().Edit2, code);
        Click(ui().Button7);
    }

    // Every name the window gives the shown colour: the readout's tooltip
    // lists them on its line of same-coloured constants, if there are any.
    QStringList NamesShown()
    {
        const QString marker = QStringLiteral("同色常量：");
        for (const QString& line : ui().Label6->toolTip().split(QLatin1Char('\n')))
            if (line.startsWith(marker))
                return line.mid(marker.size()).split(QStringLiteral("、"));
        return {};
    }

    // The nearest constant as the window tells it, uncut: the colour box's
    // description ends with it.
    QString NearestShown()
    {
        const QString description
            = QAccessible::queryAccessibleInterface(ui().Memo1)->text(QAccessible::Description);
        const QString marker = QStringLiteral("最接近：");
        const qsizetype at = description.lastIndexOf(marker);
        return at < 0 ? QString() : description.mid(at + marker.size());
    }
};

TEST_F(WindowConvertAgreement, TheSameNamesForEveryColourOfTheTable)
{
    ShowTable();
    std::vector<std::string> listed;
    {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunConvert(std::vector<std::string> { "--list" }, out, err), ConvertSuccess);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            listed.push_back(line);
    }
    ASSERT_EQ(static_cast<int>(listed.size()), grid().RowCount() - 1);
    for (int row = 1; row < grid().RowCount(); ++row) {
        const QString name = grid().Cell(1, row);
        const QString code = grid().Cell(2, row);
        EXPECT_EQ(listed[static_cast<std::size_t>(row - 1)], (name + QLatin1Char('=') + code).toStdString());

        ShowCode(code);
        const std::vector<std::string> fields = ConvertFields({ code.toStdString() });
        ASSERT_EQ(fields.size(), 4u) << code.toStdString();
        EXPECT_EQ(fields[3], NamesShown().join(QLatin1Char(' ')).toStdString()) << code.toStdString();
        EXPECT_TRUE(NamesShown().contains(name)) << code.toStdString();
    }
}

TEST_F(WindowConvertAgreement, TheSameNearestConstantForASampleOfColours)
{
    // A spread of colours that are mostly in no entry: the corners of the
    // cube, greys, and a fixed pseudo-random walk through the rest.
    std::vector<unsigned> sample { 0x000000, 0xFFFFFF, 0x7F7F7F, 0x808081, 0x0000FE, 0x00FE00, 0xFE0000,
        0x123456, 0xFEDCBA, 0xD2FAF9 };
    unsigned state = 0x2545F491u;
    for (int i = 0; i < 40; ++i) {
        state = state * 1664525u + 1013904223u;
        sample.push_back(state >> 8);
    }
    // Colours shown again: right after themselves, after one other and after
    // many, so a remembered answer is never another colour's.
    sample.insert(sample.end(), { 0x000000, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF, 0x123456 });
    for (const unsigned colour : sample) {
        const QString code = QStringLiteral("$%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper();
        ShowCode(code);
        const std::vector<std::string> fields = ConvertFields({ "--nearest", code.toStdString() });
        ASSERT_EQ(fields.size(), 5u) << code.toStdString();
        EXPECT_EQ(fields[3], NearestShown().toStdString()) << code.toStdString();
        // The readout's distance is the converter's too.
        EXPECT_TRUE(ui().Label6->text().endsWith(QString::fromStdString("ΔE " + fields[4])))
            << code.toStdString() << " " << ui().Label6->text().toStdString();
        // The two read the colour alike.
        EXPECT_EQ(fields[0], code.toStdString());
        EXPECT_EQ(ui().Edit3->text().toStdString(), fields[2]);
    }
}

} // namespace
