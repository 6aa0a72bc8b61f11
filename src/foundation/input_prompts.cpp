/*
 * Each input kind goes through prompt().ask with a kind, caption, prompt text, current value and
 * options. An invalid answer returns false and leaves the caller's variable as it was. A valid
 * answer is converted to the variable's type and written back.
 */
#include "foundation/input_prompts.h"

#include "foundation/prompt.h"

#include <QStringList>

namespace kalmira {

bool InputStr(const QString &caption, const QString &promptText, QString &text, const QString &mask)
{
    // The current text is the starting answer, and the mask goes along as the "mask" option.
    const QVariant answer =
        prompt().ask({Ask::Str, caption, promptText, text, {{QStringLiteral("mask"), mask}}});
    if (!answer.isValid())
        return false;
    text = answer.toString();
    return true;
}

bool InputIdoszak(QString &tol, QString &ig)
{
    const QVariant answer = prompt().ask(
        {Ask::Idoszak, QStringLiteral("Időszak megadása"), {}, QStringList{tol, ig}, {}});
    // The period comes back as a list of two strings. Any other size counts as no answer, and
    // neither tol nor ig changes.
    const QStringList range = answer.toStringList();
    if (!answer.isValid() || range.size() != 2)
        return false;
    tol = range[0];
    ig = range[1];
    return true;
}

bool InputNegyedev(QString &negyedev)
{
    const QVariant answer = prompt().ask({Ask::Negyedev,
                                          QStringLiteral("Negyedév megadás"),
                                          QStringLiteral("negyedév"),
                                          negyedev,
                                          {}});
    if (!answer.isValid())
        return false;
    negyedev = answer.toString();
    return true;
}

bool InputDatum(QDate &date, const QString &caption)
{
    // An empty caption falls back to the default title.
    const QString shown = caption.isEmpty() ? QStringLiteral("Dátum megadása") : caption;
    const QVariant answer = prompt().ask({Ask::Datum, shown, {}, date, {}});
    if (!answer.isValid())
        return false;
    date = answer.toDate();
    return true;
}

bool InputSzam(const QString &caption, const QString &promptText, double &value)
{
    const QVariant answer = prompt().ask({Ask::Szam, caption, promptText, value, {}});
    if (!answer.isValid())
        return false;
    value = answer.toDouble();
    return true;
}

} // namespace kalmira
