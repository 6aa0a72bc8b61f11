/*
 * Shows a fixed page of notes for new users in a modal dialog: a read-only plain-text box that
 * fills the whole window and holds what text() returns. text() is static and needs no window; it
 * joins the constant notes with the maker's name, home page and mail address from
 * foundation/maker.h, each converted from UTF-8. Show() builds the dialog in its own stack frame
 * and runs exec(), so it returns only after the user has closed the window, and the window is
 * destroyed as Show() returns.
 */
#include "shell/ui/readme_window.h"

#include "foundation/maker.h"
#include "foundation/ui/dialog_conventions.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kalmira {

// m_memo is created with the dialog as its parent, so Qt deletes it together with the dialog; the
// constructor only sets it up.
Tfrm_Readme::Tfrm_Readme(QWidget *parent) : QDialog(parent), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frm_Readme"));
    setWindowTitle(QStringLiteral("Fontos információk"));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // The vertical scroll bar stays visible even when the text fits, so the width the text wraps
    // to does not depend on the text's length.
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long lines wrap at the box's edge, so the text never needs horizontal scrolling.
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont typewriter(QStringLiteral("Courier New"), 9);
    // The style hint lets Qt fall back to another fixed-width font where Courier New is missing,
    // which keeps the rows of = and - as long as the headings above them.
    typewriter.setStyleHint(QFont::TypeWriter);
    m_memo->setFont(typewriter);
    m_memo->setPlainText(text());
    auto *layout = new QVBoxLayout(this);
    // With zero margins the text box fills the dialog and follows it when the dialog is resized.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    // The size is set before centreOnDesktop runs, so the size that gets centred is the one the
    // window opens with.
    resize(550, 400);
    centreOnDesktop(this);
}

QString Tfrm_Readme::text()
{
    return QStringLiteral("KALMIRA - FONTOS INFORMÁCIÓK\n"
                          "============================\n"
                          "\n"
                          "Belépés az új adatbázisba\n"
                          "-------------------------\n"
                          "Az első indításkor létrejövő adatbázisban egy felhasználó van,\n"
                          "a rendszergazda:\n"
                          "\n"
                          "    Belépési kód: rendszergazda\n"
                          "    Jelszó:       rendszergazda\n"
                          "\n"
                          "A kódban és a jelszóban is számít a kis- és nagybetű.\n"
                          "A jelszót az első belépés után változtassa meg\n"
                          "(Rendszer / Felhasználók). A belépéskor kért jelszót a\n"
                          "Rendszer / Beállítások ablakban lehet be- és kikapcsolni.\n"
                          "\n"
                          "A programról\n"
                          "------------\n"
                          "A Kalmira az EVA (egyszerűsített vállalkozói adó) szerint adózó\n"
                          "egyéni és kisebb társas vállalkozások nyilvántartásait vezeti:\n"
                          "bevételek (adóalappal és EVA-előleggel), kiadások, adó- és\n"
                          "járulékkötelezettségek befizetéssel és bevallással, negyedéves\n"
                          "zárás, havi nyereségszámítás, nyilvántartások nyomtatása,\n"
                          "diagramok, CSV és HTML export, az adatbázis archiválása.\n"
                          "\n"
                          "Egy adatbázis egy cég könyveit tartalmazza. Több cég\n"
                          "könyveléséhez minden cégnek külön adatkönyvtár kell; az\n"
                          "adatkönyvtár helyét a Kalmira.ini fájl adja meg.\n"
                          "\n"
                          "Adatmentés\n"
                          "----------\n"
                          "Az adatokat rendszeresen archiválja (Rendszer / Adatbázis\n"
                          "archiválása). Ha az utolsó archívum 5 napnál régebbi, a program\n"
                          "kilépéskor felajánlja az archiválást. Az archívumot tartsa más\n"
                          "lemezen vagy gépen is.\n"
                          "\n"
                          "Sérült vagy régebbi adatbázis esetén a Kalmira_Upd karbantartó\n"
                          "programot futtassa (indexek újraépítése, verzióváltás); közben\n"
                          "a Kalmira ne fusson.\n"
                          "\n"
                          "Rendszerkövetelmények\n"
                          "---------------------\n"
                          "  - 64 bites Linux (pl. Debian 12) vagy Windows 10/11\n"
                          "  - legalább 1024 x 768 képpontos képernyő\n"
                          "  - 200 MB szabad lemezhely a programnak, továbbá hely az\n"
                          "    adatoknak és az archívumoknak\n"
                          "  - a súgóhoz és a HTML oldalakhoz böngésző, a levélküldéshez\n"
                          "    beállított levelezőprogram\n"
                          "  - nyomtatáshoz telepített nyomtató\n"
                          "\n"
                          "Elérhetőség\n"
                          "-----------\n") +
           QString::fromUtf8(MakerName) + QStringLiteral("\nHonlap: ") +
           QString::fromUtf8(MakerHomePage) + QStringLiteral("\nE-mail: ") +
           QString::fromUtf8(MakerMailAddress) +
           QStringLiteral("\n\nKérdését, észrevételét a Súgó / Levélküldés Tervanenak\n"
                          "menüpontból is elküldheti.\n");
}

void Tfrm_Readme::Show(QWidget *parent)
{
    Tfrm_Readme window(parent);
    // exec() blocks in its own event loop until the window closes; the dialog then goes out of
    // scope.
    window.exec();
}

} // namespace kalmira
