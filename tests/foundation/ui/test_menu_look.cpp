// The program's menu look, judged by the pixels of menus it renders.
#include "foundation/ui/icons.h"
#include "foundation/ui/menu_look.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

bool same(QColor a, QColor b)
{
    return a.rgb() == b.rgb();
}

// How many pixels of the rectangle have that colour.
int countOf(const QImage &image, const QRect &rect, QColor colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += same(image.pixelColor(x, y), colour);
    return n;
}

// The lightness of the darkest pixel of the rectangle.
int darkest(const QImage &image, const QRect &rect)
{
    int least = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            least = std::min(least, image.pixelColor(x, y).lightness());
    return least;
}

struct Rendered
{
    QImage image;
    QList<QRect> items; // of the menu's actions, in the image's pixels
};

// Shows the menu, makes the action hot (when given) and grabs it.
Rendered render(QMenu &menu, QAction *hot = nullptr)
{
    menu.popup(QPoint(20, 20));
    if (!QTest::qWaitForWindowExposed(&menu))
        return {};
    if (hot)
        menu.setActiveAction(hot);
    Rendered out;
    out.image = menu.grab().toImage();
    out.image.setDevicePixelRatio(1);
    for (QAction *action : menu.actions())
        out.items << menu.actionGeometry(action);
    menu.hide();
    return out;
}

} // namespace

class TestMenuLook : public QObject
{
    Q_OBJECT

    // The menu a window of the books gets: commands with pictures and keys,
    // a separator, a disabled command, a checked entry.
    std::unique_ptr<QMenu> makeMenu(QWidget *owner)
    {
        auto menu = std::make_unique<QMenu>(owner);
        menu->addAction(ownIcon(IconRole::New), u"Új sor"_s)
            ->setShortcut(QKeySequence(Qt::Key_Insert));
        menu->addAction(u"Szerkeszt"_s)->setShortcut(QKeySequence(Qt::Key_F2));
        menu->addSeparator();
        QAction *disabled = menu->addAction(ownIcon(IconRole::Delete), u"Töröl"_s);
        disabled->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        disabled->setEnabled(false);
        QAction *checked = menu->addAction(u"Bevételek"_s);
        checked->setCheckable(true);
        checked->setChecked(true);
        return menu;
    }

private Q_SLOTS:
    void initTestCase() { loadResources(); }

    void itemsAreDrawnInTheProgramsColours()
    {
        QWidget owner;
        const auto menu = makeMenu(&owner);
        SetMenuRajzol(&owner);
        QCOMPARE(menu->style(), static_cast<QStyle *>(MenuLook::instance()));
        const Rendered shot = render(*menu, menu->actions()[1]);
        QVERIFY(!shot.image.isNull());
        const QImage &image = shot.image;
        if (qEnvironmentVariableIsSet("KALMIRA_SAVE_MENU"))
            image.save(qEnvironmentVariable("KALMIRA_SAVE_MENU"));

        // The hot item: tan inside a grey frame.
        const QRect hot = shot.items[1];
        QVERIFY(same(image.pixelColor(hot.left(), hot.top()), MenuLook::Frame));
        QVERIFY(same(image.pixelColor(hot.right(), hot.bottom()), MenuLook::Frame));
        QVERIFY(same(image.pixelColor(hot.left() + 1, hot.top() + 1), MenuLook::Highlight));
        QVERIFY(same(image.pixelColor(hot.left() + 8, hot.center().y()), MenuLook::Highlight));
        QCOMPARE(countOf(image, hot, MenuLook::Strip), 0);

        // A plain item: the cream strip 19 pixels wide, then light grey.
        const QRect plain = shot.items[0];
        QVERIFY(same(image.pixelColor(plain.left(), plain.top()), MenuLook::Strip));
        QVERIFY(same(image.pixelColor(plain.left() + 18, plain.bottom()), MenuLook::Strip));
        QVERIFY(same(image.pixelColor(plain.left() + 19, plain.top()), MenuLook::Plain));
        QVERIFY(same(image.pixelColor(plain.right(), plain.top()), MenuLook::Plain));
        QCOMPARE(countOf(image, plain, MenuLook::Highlight), 0);

        // The separator: one grey line at half height, 2 pixels in from each side.
        const QRect line = shot.items[2];
        const int y = line.top() + line.height() / 2;
        QCOMPARE(countOf(image, line, MenuLook::Separator), line.width() - 4);
        QVERIFY(same(image.pixelColor(line.left() + 2, y), MenuLook::Separator));
        QVERIFY(same(image.pixelColor(line.right() - 2, y), MenuLook::Separator));
        QVERIFY(same(image.pixelColor(line.left() + 1, y), MenuLook::Strip));
        QVERIFY(same(image.pixelColor(line.right() - 1, y), MenuLook::Plain));

        // The disabled item: grey text (its darkest pixels are the grey, as
        // the enabled item's are black), and its picture in its own colours
        // (the red of the delete mark) in the strip.
        const QRect disabled = shot.items[3];
        QCOMPARE(darkest(image, disabled.adjusted(22, 0, 0, 0)), MenuLook::Frame.lightness());
        QVERIFY(darkest(image, plain.adjusted(22, 0, 0, 0)) < 40);
        bool red = false;
        for (int x = disabled.left() + 2; x < disabled.left() + 18; ++x)
            for (int yy = disabled.top() + 2; yy < disabled.top() + 18; ++yy) {
                const QColor c = image.pixelColor(x, yy);
                red = red || (c.red() > 150 && c.green() < 60 && c.blue() < 60);
            }
        QVERIFY(red);
        // Its key, "Ctrl+Del", is written at the right edge, 4 pixels in.
        const QRect keyArea(disabled.right() - 30, disabled.top(), 27, disabled.height());
        QCOMPARE(darkest(image, keyArea), MenuLook::Frame.lightness());
        QCOMPARE(darkest(image, disabled.adjusted(disabled.width() - 3, 0, 0, 0)),
                 MenuLook::Plain.lightness());

        // The checked item is cream all across.
        const QRect checked = shot.items[4];
        QVERIFY(same(image.pixelColor(checked.right(), checked.top()), MenuLook::Strip));
    }

    void itemsAreLargerThanThePlatforms()
    {
        QWidget plainOwner, ownOwner;
        const auto platform = makeMenu(&plainOwner);
        const auto own = makeMenu(&ownOwner);
        SetMenuRajzol(&ownOwner);
        const Rendered a = render(*platform);
        const Rendered b = render(*own);
        QCOMPARE(a.items.size(), b.items.size());
        for (int i = 0; i < a.items.size(); ++i) {
            QCOMPARE(b.items[i].height(), a.items[i].height() + 4);
            QCOMPARE(b.items[i].width(), a.items[i].width() + 50);
        }
    }

    void anAcceleratorIsNeverShown()
    {
        QWidget owner;
        QMenu with(&owner), without(&owner);
        with.addAction(u"&Fájl"_s);
        without.addAction(u"Fájl"_s);
        SetMenuRajzol(&owner);
        const Rendered a = render(with);
        const Rendered b = render(without);
        QCOMPARE(a.image.copy(a.items[0]), b.image.copy(b.items[0]));
    }

    void theMenuBarTooGetsTheLook()
    {
        QMainWindow window;
        QMenu *fajl = window.menuBar()->addMenu(u"&Kalmira"_s);
        fajl->addAction(u"Bezár"_s);
        window.menuBar()->addMenu(u"Súgó"_s);
        SetMenuRajzol(&window);
        QCOMPARE(window.menuBar()->style(), static_cast<QStyle *>(MenuLook::instance()));
        QCOMPARE(fajl->style(), static_cast<QStyle *>(MenuLook::instance()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenuBar *bar = window.menuBar();
        const QRect item = bar->actionGeometry(bar->actions()[0]);
        const QColor face = bar->palette().color(QPalette::Button);
        QImage image = bar->grab().toImage();
        QVERIFY(same(image.pixelColor(item.topLeft()), face));
        QCOMPARE(countOf(image, item, MenuLook::Highlight), 0);
        // Hot: shrunk by 2, tan with a grey frame.
        bar->setActiveAction(bar->actions()[0]);
        image = bar->grab().toImage();
        QVERIFY(same(image.pixelColor(item.topLeft()), face));
        QVERIFY(same(image.pixelColor(item.topLeft() + QPoint(2, 2)), MenuLook::Frame));
        QVERIFY(same(image.pixelColor(item.topLeft() + QPoint(3, 3)), MenuLook::Highlight));
        bar->setActiveAction(nullptr);
    }
};

QTEST_MAIN(TestMenuLook)
#include "test_menu_look.moc"
