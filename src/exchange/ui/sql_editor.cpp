/*
 * Sets up a QScintilla editor for SQL. Text, margin and keywords all use the system fixed-pitch
 * font at 10 points, with keywords in bold navy. The text is UTF-8 with Unix line ends, and the
 * caret line is highlighted. contextMenuEvent shows the menu given through setPopupMenu in place
 * of QScintilla's own; with no menu set, the standard one appears.
 */
#include "exchange/ui/sql_editor.h"

#include <Qsci/qscilexersql.h>

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>

namespace kalmira {

SqlEditor::SqlEditor(QWidget *parent) : QsciScintilla(parent)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);

    auto *lexer = new QsciLexerSQL(this);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    lexer->setDefaultPaper(Qt::white);
    lexer->setPaper(Qt::white);
    const QColor green(0, 128, 0), blue(0, 0, 255), red(192, 0, 0), navy(0, 0, 128);
    // All six comment styles, including hash and plus comments, share the same green.
    for (const int style : {QsciLexerSQL::Comment, QsciLexerSQL::CommentLine,
                            QsciLexerSQL::CommentDoc, QsciLexerSQL::CommentLineHash,
                            QsciLexerSQL::CommentDocKeyword, QsciLexerSQL::PlusComment})
        lexer->setColor(green, style);
    lexer->setColor(blue, QsciLexerSQL::Number);
    lexer->setColor(red, QsciLexerSQL::SingleQuotedString);
    lexer->setColor(red, QsciLexerSQL::DoubleQuotedString);
    QFont bold = font;
    bold.setBold(true);
    lexer->setColor(navy, QsciLexerSQL::Keyword);
    lexer->setFont(bold, QsciLexerSQL::Keyword);
    setLexer(lexer);

    setUtf8(true);
    setEolMode(EolUnix);
    // Line numbers in a gutter three digits wide.
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginsFont(font);
    setMarginWidth(0, QStringLiteral("0000"));
    // A width of 0 hides margin 1, leaving only the line-number margin.
    setMarginWidth(1, 0);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(225, 240, 255));
    setSelectionBackgroundColor(QColor(192, 192, 192));
    resetSelectionForegroundColor();
    setTabWidth(4);
    // The horizontal scroll bar shows only for lines wider than the editor.
    setScrollWidth(1);
    setScrollWidthTracking(true);
    setBraceMatching(SloppyBraceMatch);
}

void SqlEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // With no menu set, QScintilla's own menu appears.
    if (!m_menu) {
        QsciScintilla::contextMenuEvent(event);
        return;
    }
    // popup does not block. Accepting the event keeps it from reaching the parent widget.
    m_menu->popup(event->globalPos());
    event->accept();
}

} // namespace kalmira
