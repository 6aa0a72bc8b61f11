/*
 * Sends every question to the user through one replaceable Prompt and turns its QVariant answer
 * back into typed results. The helpers each build a Question of their kind and read an invalid
 * answer as cancellation: false, nothing, or an unchanged value. Until setPrompt installs a
 * prompt, a built-in one logs each question and answers nothing.
 */
#include "foundation/prompt.h"

#include "foundation/seged.h"

#include <QtGlobal>

namespace kalmira {
namespace {

// Until a window program installs its prompt, nothing can be asked.
class NoPrompt final : public Prompt
{
public:
    // The invalid answer reads as a cancel: KerdesBox gives false, InputMaszk false, the file
    // dialogs nullopt.
    QVariant ask(const Question &question) override
    {
        qWarning("No prompt installed; unanswered: %s", qPrintable(question.text));
        return {};
    }
};

// Function-local statics are created on first use; returning a reference to the pointer lets
// setPrompt assign through it.
Prompt *&current()
{
    static NoPrompt none;
    static Prompt *installed = &none;
    return installed;
}

} // namespace

Prompt &prompt()
{
    return *current();
}

// Takes no ownership: the caller keeps the prompt alive while installed and can reinstall the
// returned one afterwards.
Prompt *setPrompt(Prompt *prompt)
{
    Prompt *previous = current();
    current() = prompt;
    return previous;
}

QString &applicationTitle()
{
    // Returned by reference, so the program can change it; ErrorBox reads it anew on each call.
    static QString title = QStringLiteral("Kalmira");
    return title;
}

bool KerdesBox(const QString &text, const QString &caption)
{
    // An invalid answer's toBool() is false, so a cancelled question counts as No.
    return prompt().ask({Ask::Kerdes, caption, text, {}, {}}).toBool();
}

void HibaBox(const QString &text)
{
    prompt().ask({Ask::Hiba, QStringLiteral("Hiba"), text, {}, {}});
}

void UzenetBox(const QString &text)
{
    prompt().ask({Ask::Uzenet, QStringLiteral("Üzenet"), text, {}, {}});
}

void ErrorBox(const QString &text)
{
    prompt().ask({Ask::AppError, applicationTitle(), WithFullStop(text), {}, {}});
}

bool InputMaszk(const QString &caption, const QString &promptText, const QString &mask,
                QString &value)
{
    const QVariant answer =
        prompt().ask({Ask::Maszk, caption, promptText, value, {{QStringLiteral("mask"), mask}}});
    // On cancel value keeps its starting text.
    if (!answer.isValid())
        return false;
    value = answer.toString();
    return true;
}

std::optional<QString> SaveFileName(const QString &title, const QString &filter,
                                    const QString &suffix, const QString &proposedPath)
{
    const QVariant answer =
        prompt().ask({Ask::SaveFile,
                      title,
                      {},
                      proposedPath,
                      {{QStringLiteral("filter"), filter}, {QStringLiteral("suffix"), suffix}}});
    // An empty path is taken the same as a cancel.
    if (!answer.isValid() || answer.toString().isEmpty())
        return std::nullopt;
    return answer.toString();
}

std::optional<QString> OpenFileName(const QString &title, const QString &filter,
                                    const QString &folder)
{
    const QVariant answer =
        prompt().ask({Ask::OpenFile, title, {}, folder, {{QStringLiteral("filter"), filter}}});
    if (!answer.isValid() || answer.toString().isEmpty())
        return std::nullopt;
    return answer.toString();
}

} // namespace kalmira
