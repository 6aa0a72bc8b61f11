#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace kalmira {

// Where a window puts the windows it opens, without knowing what holds them:
// the main window's MDI area in the program. A window of the books exists
// once, or once per key (the ledger of one tax type); asked for again, the
// open one comes forward instead.
class WindowHost
{
public:
    using Factory = std::function<QWidget *()>;

    virtual ~WindowHost() = default;

    // The open window with that object name and key, or nullptr.
    virtual QWidget *find(const QString &objectName, const QVariant &key = {}) const = 0;
    virtual void bringForward(QWidget *window) = 0;
    // The open window brought forward, else the one make creates, shown.
    virtual QWidget *showSingle(const QString &objectName, const QVariant &key,
                                const Factory &make) = 0;
};

} // namespace kalmira
