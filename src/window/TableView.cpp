#include "TableView.h"

#include "ColourTextReading.h"
#include "ColourWords.h"
#include "CopyMenus.h"

#include "colour/ColourForms.h"
#include "colour/ColourTable.h"
#include "colour/Notations.h"
#include "colour/NumberText.h"
#include "platform/ClipboardText.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"
#include "platform/StringGrid.h"

#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include <optional>
#include <utility>

TTableView::TTableView(TStringGrid& grid, TColourSwatch& swatch, TAnnouncer& announcer, QWidget& window)
    : QObject(&grid)
    , grid_(grid)
    , swatch_(swatch)
    , announcer_(announcer)
    , window_(window)
{
    grid.SetOnContextPopup([this](int col, int row, const QPoint& globalPos) {
        RunGuarded([&] { ContextPopup(col, row, globalPos); });
    });
    grid.SetOnStartDrag([this](int col, int row) {
        QMimeData* data = nullptr;
        RunGuarded([&] { data = StartDrag(col, row); });
        return data;
    });
    auto* paste = new QShortcut(QKeySequence::Paste, &grid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(paste, &QShortcut::activated, this, Guarded([this] { Paste(); }));
    clipboardText_ = new TClipboardText(this);
    connect(clipboardText_, &TClipboardText::Received, this, Guarded([this](const QString& text) {
        ShowColourText(swatch_, window_, text, QStringLiteral("剪贴板中的文本"), GridCentre());
    }));
    connect(clipboardText_, &TClipboardText::Unanswered, this,
        Guarded([] { ShowMessage(QStringLiteral("持有剪贴板的程序没有应答，没有读取颜色。")); }));
    auto* copy = new QShortcut(QKeySequence::Copy, &grid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, Guarded([this] { Copy(); }));
}

bool TTableView::RowEntry(int row, std::string& name, std::string& code) const
{
    if (row < 1)
        return false;
    name = ToText(grid_.Cell(1, row));
    code = ToText(grid_.Cell(2, row));
    return !code.empty();
}

void TTableView::ContextPopup(int, int ARow, const QPoint& globalPos)
{
    std::string name;
    std::string code;
    if (!RowEntry(ARow, name, code))
        return;
    const ColorTextForms forms = ColorTextFormsOf(name, code);
    const std::pair<const char*, const std::string*> items[] = {
        { "复制颜色代码", &forms.code },
        { "复制网页颜色", &forms.web },
        { "复制 RGB 值", &forms.rgb },
        { "复制十进制值", &forms.decimal },
        { "复制名称", &forms.name },
        { "复制条目", &forms.entry },
    };
    QMenu menu(&window_);
    menu.setObjectName(QStringLiteral("StringGrid1Menu"));
    const auto addItem = [&menu](const char* label, const std::string& text) {
        const QString copied = ToQString(text);
        QAction* action = menu.addAction(QStringLiteral("%1\t%2").arg(QString::fromUtf8(label), copied));
        action->setData(copied);
    };
    for (const auto& [label, text] : items)
        addItem(label, *text);
    // The notations of the Pascal, C and web sides beyond the window's own
    // four texts; the CSS name only where one has exactly this colour.
    const std::pair<const char*, Notation> notations[] = {
        { "复制 TColor 字面量", Notation::TColorLiteral },
        { "复制 TColor 强制转换", Notation::TColorCast },
        { "复制 COLORREF 值", Notation::ColorRef },
        { "复制 RGB() 宏", Notation::RGBMacro },
        { "复制不带 # 的网页颜色", Notation::WebHex },
        { "复制 CSS rgb()", Notation::CssRgb },
        { "复制 CSS 名称", Notation::CssName },
    };
    menu.addSeparator();
    const TColor colour = TextToInt(code);
    for (const auto& [label, notation] : notations) {
        if (const std::optional<std::string> text = WriteNotation(notation, colour))
            addItem(label, *text);
    }
    menu.addSeparator();
    const QAction* paste = menu.addAction(QStringLiteral("从剪贴板读取颜色"));
    const QAction* chosen = menu.exec(globalPos);
    if (chosen == paste)
        Paste();
    else if (chosen != nullptr)
        CopyText(announcer_, chosen->data().toString());
}

QMimeData* TTableView::StartDrag(int ACol, int ARow)
{
    std::string name;
    std::string code;
    const TColourTable& table = BuiltInColourTable();
    if (ACol != 4 || !RowEntry(ARow, name, code))
        return nullptr;
    auto* data = new QMimeData;
    data->setText(ToQString(code));
    data->setColorData(ToQColor(table.Colour(ARow - 1)));
    return data;
}

void TTableView::Copy()
{
    std::string name;
    std::string code;
    if (RowEntry(grid_.Row(), name, code))
        CopyText(announcer_, ToQString(code));
}

void TTableView::Paste()
{
    clipboardText_->Read();
}

QPoint TTableView::GridCentre() const
{
    return grid_.viewport()->mapToGlobal(grid_.viewport()->rect().center());
}
