/*
 * Gives every QLineEdit an accessible interface whose text, selection, cursor and edits are read
 * from and written to the field itself. A text in any echo mode other than Normal reads as empty.
 * Edits from assistive tools pass the field's validator and are dropped unless it answers
 * Acceptable. InstallLineEditAccessibility registers the factory that Qt asks for each object's
 * interface.
 */
#include "LineEditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    // What a reader may hear: nothing of a hidden text.
    QString Shown() const { return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString(); }

    // A Value that is hidden reads as one '*' per character (password "abc" reads "***"), or as
    // nothing with NoEcho. An empty value falls back to the widget's own text, and an empty
    // Description falls back to the placeholder.
    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Value) {
            if (Edit()->echoMode() == QLineEdit::Normal)
                text = Edit()->text();
            else if (Edit()->echoMode() != QLineEdit::NoEcho)
                text = QString(Edit()->text().size(), QLatin1Char('*'));
        }
        if (text.isEmpty())
            text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Description)
            text = Edit()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        // Only the Value goes to the field; the name, the description and the rest stay the
        // widget's.
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // validate() may rewrite the copy, and the rewritten text is what gets set. Intermediate
        // is rejected as Invalid is. The cursor is only the argument validate() needs.
        QString fixed = text;
        int cursor = 0;
        if (const QValidator* validator = Edit()->validator();
            validator && validator->validate(fixed, cursor) != QValidator::Acceptable)
            return;
        Edit()->setText(fixed);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Assistive tools reach the text and editing methods below only through these two answers.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The field has one look throughout: one run from its start to its end,
    // with no attribute that differs from the default.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Counted on Shown(), so a hidden text has zero characters and its attribute run is empty.
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range reads empty; otherwise mid() cuts the range, so "abcd" from 1 to 3
        // gives "bc".
        if (startOffset > endOffset)
            return {};
        return Shown().mid(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Both offsets are zeroed first, so an index other than 0, or no selection, reads 0 to 0.
        if (selectionIndex != 0 || !Edit()->hasSelectedText())
            return;
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length: offsets 2 to 5 select three characters from 2.
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where a character is drawn, from the text's start at the left of the
    // text area; a scrolled field is taken as unscrolled.
    QRect characterRect(int offset) const override
    {
        const QString shown = Edit()->displayText();
        // displayText() is the text as drawn, mask characters included; an offset outside it gives
        // an empty rectangle.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Edit()->font());
        const QRect area = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        const int x = area.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(x, area.top() + (area.height() - metrics.height()) / 2,
            metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Moving to the end first and then to the start scrolls both into view where they fit, and
        // leaves the cursor at the start.
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const QString old = Edit()->text();
        // Offsets are clamped into the text, with the end kept at or after the start. On "abc", 5
        // to 9 with "x" becomes 3 to 3, which gives "abcx" with the cursor at 4.
        const int start = std::clamp(startOffset, 0, static_cast<int>(old.size()));
        const int end = std::clamp(endOffset, start, static_cast<int>(old.size()));
        QString replaced = old;
        replaced.replace(start, end - start, text);
        int cursor = start + static_cast<int>(text.size());
        // The validator may change both the text and the cursor; anything that is not Acceptable
        // leaves the field unchanged.
        if (const QValidator* validator = Edit()->validator();
            validator && validator->validate(replaced, cursor) != QValidator::Acceptable)
            return;
        Edit()->setText(replaced);
        Edit()->setCursorPosition(cursor);
    }
};

QAccessibleInterface* LineEditAccessibleFactory(const QString& className, QObject* object)
{
    // Only a real QLineEdit under that exact class name gets this interface; null lets other
    // factories answer.
    if (className == QLatin1String("QLineEdit")) {
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return new LineEditAccessible(edit);
    }
    return nullptr;
}

} // namespace

void InstallLineEditAccessibility()
{
    // The static's initialiser runs once, so later calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(LineEditAccessibleFactory);
        return true;
    }();
    (void)installed;
}
