/*
 * Answers the program's questions with modal dialogs parented to the active window. ask shows the
 * four message kinds in message boxes itself. Every other kind is looked up in a table of handlers
 * keyed by the kind's int value. The constructor fills that table with the file and folder dialogs
 * here and with each input dialog's own ask, and setHandler can add to or replace those entries. A
 * handler's QVariant is returned unchanged; an invalid QVariant means cancel or no handler.
 */
#include "foundation/ui/widget_prompt.h"

#include "foundation/ui/datumbe_dialog.h"
#include "foundation/ui/idoszak_dialog.h"
#include "foundation/ui/inp_str_dialog.h"
#include "foundation/ui/inp_szam_dialog.h"
#include "foundation/ui/input_maszk_dialog.h"
#include "foundation/ui/negyedev_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace kalmira {
namespace {

// activeWindow is null when no window of the program is active, and then dialogs open without a
// parent.
QWidget *owner()
{
    return QApplication::activeWindow();
}

// Message boxes label their buttons in Hungarian whatever Qt's translation.
QVariant messageBox(QMessageBox::Icon icon, const Question &question)
{
    QMessageBox box(icon, question.caption, question.text, QMessageBox::NoButton, owner());
    // A question returns true only when Igen was clicked, because the result compares the clicked
    // button with yes.
    if (question.kind == Ask::Kerdes) {
        QPushButton *yes = box.addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes;
    }
    // Errors and messages get a single OK button and return true whatever way the box is closed.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}

// "Leírás (*.x)|*.x|..." pairs become Qt's "Leírás (*.x);;..." filters.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, and an odd trailing part is dropped. An empty filter yields one
    // part, so no pair is read and the result is empty. For example, "Szöveg
    // (*.txt)|*.txt|Minden|*.*" becomes "Szöveg (*.txt);;Minden (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // A description without a pattern in parentheses gets one built from the second part, with
        // ';' turned into spaces: "Képek|*.png;*.jpg" becomes "Képek (*.png *.jpg)".
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (%1)").arg(
                QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}

// The folder itself when it exists, else its nearest existing parent, so
// that a dialog never starts in a folder it cannot show.
QString existingFolder(const QString &path)
{
    // An empty path starts from the home folder.
    QDir dir(path.isEmpty() ? QDir::homePath() : path);
    while (!dir.exists() && !dir.isRoot() && dir.cdUp()) {
    }
    return dir.absolutePath();
}

// The proposed path is a file to fill in, or a folder to start in when it
// ends with "/".
QVariant saveFile(const Question &question)
{
    const QString proposed = question.value.toString();
    // An empty value or one ending in '/' only chooses the starting folder, and no file name is
    // preselected.
    const bool folderOnly = proposed.isEmpty() || proposed.endsWith(QLatin1Char('/'));
    const QFileInfo file(proposed);
    QFileDialog dialog(owner(), question.caption,
                       existingFolder(folderOnly ? proposed : file.path()),
                       qtFilter(question.extra.value(QStringLiteral("filter")).toString()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // No overwrite question is asked: the chosen path is returned whether or not the file exists.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt adds this suffix only to a name typed without one.
    dialog.setDefaultSuffix(question.extra.value(QStringLiteral("suffix")).toString());
    if (!folderOnly)
        dialog.selectFile(file.fileName());
    // Cancel, or an accepted dialog with nothing selected, returns an invalid QVariant.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QVariant openFile(const Question &question)
{
    const QString path = QFileDialog::getOpenFileName(
        owner(), question.caption, existingFolder(question.value.toString()),
        qtFilter(question.extra.value(QStringLiteral("filter")).toString()));
    // getOpenFileName returns an empty path on cancel, and that empty path becomes an invalid
    // QVariant.
    return path.isEmpty() ? QVariant() : QVariant(path);
}

QVariant folder(const Question &question)
{
    const QString path =
        QFileDialog::getExistingDirectory(owner(), question.caption, question.value.toString());
    return path.isEmpty() ? QVariant() : QVariant(path);
}

} // namespace

WidgetPrompt::WidgetPrompt()
{
    // Each lambda calls owner() when the question is asked, so the dialog is parented to whichever
    // window is active at that moment.
    setHandler(Ask::Maszk, [](const Question &q) { return InputMaszkDialog::ask(q, owner()); });
    setHandler(Ask::SaveFile, saveFile);
    setHandler(Ask::OpenFile, openFile);
    setHandler(Ask::Folder, folder);
    setHandler(Ask::Str, [](const Question &q) { return Tfrm_InpStr::ask(q, owner()); });
    setHandler(Ask::Idoszak, [](const Question &q) { return Tfrm_Idoszak::ask(q, owner()); });
    setHandler(Ask::Negyedev, [](const Question &q) { return Tfrm_Negyedev::ask(q, owner()); });
    setHandler(Ask::Datum, [](const Question &q) { return Tfrm_Datumbe::ask(q, owner()); });
    setHandler(Ask::Szam, [](const Question &q) { return Tfrm_Inp::ask(q, owner()); });
}

void WidgetPrompt::setHandler(Ask kind, Handler handler)
{
    // insert replaces any handler already registered for the same kind.
    m_handlers.insert(int(kind), std::move(handler));
}

QVariant WidgetPrompt::ask(const Question &question)
{
    // These kinds return before the table is consulted, so a handler registered for one of them is
    // never called.
    switch (question.kind) {
    case Ask::Kerdes:
        return messageBox(QMessageBox::Question, question);
    case Ask::Hiba:
    case Ask::AppError:
        return messageBox(QMessageBox::Critical, question);
    case Ask::Uzenet:
        return messageBox(QMessageBox::Information, question);
    default:
        break;
    }
    const auto handler = m_handlers.constFind(int(question.kind));
    if (handler == m_handlers.cend()) {
        // An unregistered kind is logged and treated like a cancel.
        qWarning("No dialog for question kind %d", int(question.kind));
        return {};
    }
    return (*handler)(question);
}

} // namespace kalmira
