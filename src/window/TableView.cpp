/*
 * Adds behaviour to the colour-table grid: a copy menu for each row, dragging from column 4,
 * Ctrl+C and Ctrl+V. Each of these starts from RowEntry, which reads a data row's name from column
 * 1 and its code text from column 2. Paste is asynchronous: Paste asks TClipboardText to read, and
 * the later Received signal shows the text on the swatch, with any readings offered at the grid's
 * centre. Unanswered instead shows a message that the clipboard's owner did not reply.
 */
#include "TableView.h"

#include "ColourTextReading.h"
#include "ColourWords.h"
#include "CopyMenus.h"

#include "colour/legacy/NumberText.h"
#include "colour/table/ColourForms.h"
#include "colour/table/ColourTable.h"
#include "platform/ClipboardText.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"
#include "platform/StringGrid.h"

#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include <optional>

TTableView::TTableView(TStringGrid& grid, TColourSwatch& swatch, TAnnouncer& announcer, QWidget& window)
    : QObject(&grid)
    , grid_(grid)
    , swatch_(swatch)
    , announcer_(announcer)
    , window_(window)
{
    // The grid hands back plain callbacks rather than signals, so each body is wrapped in
    // RunGuarded here instead of Guarded.
    grid.SetOnContextPopup([this](int col, int row, const QPoint& globalPos) {
        RunGuarded([&] { ContextPopup(col, row, globalPos); });
    });
    grid.SetOnStartDrag([this](int col, int row) {
        // StartDrag's result leaves the guarded lambda through this captured local, which starts
        // out null.
        QMimeData* data = nullptr;
        RunGuarded([&] { data = StartDrag(col, row); });
        return data;
    });
    // As a WidgetShortcut it fires only while the grid itself has focus, so Paste in other widgets
    // of the window is left to them.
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
    // Row 0 is the header row.
    if (row < 1)
        return false;
    name = ToText(grid_.Cell(1, row));
    code = ToText(grid_.Cell(2, row));
    // A row whose code cell is empty counts as having no entry, even if it has a name.
    return !code.empty();
}

void TTableView::ContextPopup(int, int ARow, const QPoint& globalPos)
{
    std::string name;
    std::string code;
    if (!RowEntry(ARow, name, code))
        return;
    QMenu menu(&window_);
    menu.setObjectName(QStringLiteral("StringGrid1Menu"));
    const auto addItem = [&menu](const QString& label, const std::string& text) {
        const QString copied = ToQString(text);
        QAction* action = menu.addAction(QStringLiteral("%1\t%2").arg(label, copied));
        action->setData(copied);
    };
    // The row's constant is the name, not the first entry with its colour;
    // the CSS name only where one has exactly this colour.
    ConstantNames names = TableNames(BuiltInColourTable());
    names.nameOf = [&name](TColor) { return std::optional<std::string>(name); };
    const TColor colour = TextToInt(code);
    for (const NotationInfo& info : AllNotations()) {
        // A notation for which WriteNotation returns nothing is left out of the menu.
        if (const std::optional<std::string> text = WriteNotation(info.notation, colour, names))
            addItem(CopyItemLabel(info), *text);
    }
    addItem(QStringLiteral("复制条目"), ColorTextFormsOf(name, code).entry);
    menu.addSeparator();
    // The paste item carries no data; it is recognised by comparing pointers after exec.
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
    // Only the swatch column, 4, starts a drag. The colour comes from table index ARow - 1 because
    // grid row 1 is table entry 0.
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
    // Copies from the current row only. On the header or an empty row, it copies nothing.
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
