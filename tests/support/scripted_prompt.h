#pragma once

#include "foundation/prompt.h"

#include <QHash>
#include <QList>
#include <QQueue>

#include <functional>

namespace kalmira::test {

// A prompt that answers from a queue and records every question. Message
// boxes need no answer; a question with an empty queue fails the test.
class ScriptedPrompt final : public Prompt
{
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    ScriptedPrompt &answer(const QVariant &reply); // QVariant() means Cancel
    ScriptedPrompt &cancel() { return answer(QVariant()); }
    // Questions of that kind are still recorded but answered by the handler,
    // such as the real input dialog, which the test then drives by its keys.
    ScriptedPrompt &passOn(Ask kind, std::function<QVariant(const Question &)> handler);

    QVariant ask(const Question &question) override;

    const QList<Question> &asked() const { return m_asked; }
    QStringList askedTexts() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    QQueue<QVariant> m_answers;
    QHash<int, std::function<QVariant(const Question &)>> m_handlers;
    QList<Question> m_asked;
    Prompt *m_previous;
};

} // namespace kalmira::test
