/*
 * Construction installs this prompt with setPrompt and keeps the one it replaced, and the
 * destructor puts that one back, so nested prompts must end in reverse order of creation. ask
 * records each question first. It then answers from a passOn handler for its kind, with true for
 * message kinds, or with the next queued answer.
 */
#include "support/scripted_prompt.h"

#include <QTest>

namespace kalmira::test {

ScriptedPrompt::ScriptedPrompt() : m_previous(setPrompt(this)) {}

ScriptedPrompt::~ScriptedPrompt()
{
    setPrompt(m_previous);
}

ScriptedPrompt &ScriptedPrompt::answer(const QVariant &reply)
{
    m_answers.enqueue(reply);
    return *this;
}

ScriptedPrompt &ScriptedPrompt::passOn(Ask kind, std::function<QVariant(const Question &)> handler)
{
    m_handlers.insert(int(kind), std::move(handler));
    return *this;
}

QVariant ScriptedPrompt::ask(const Question &question)
{
    m_asked.append(question);
    // A handler goes before even the message kinds and takes no queued answer.
    if (const auto handler = m_handlers.constFind(int(question.kind)); handler != m_handlers.cend())
        return (*handler)(question);
    switch (question.kind) {
    case Ask::Hiba:
    case Ask::Uzenet:
    case Ask::AppError:
        return true;
    default:
        break;
    }
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + question.caption +
                                QStringLiteral(" / ") + question.text),
                     __FILE__, __LINE__);
        // After the failure an invalid QVariant is returned, which callers read as Cancel.
        return {};
    }
    return m_answers.dequeue();
}

QStringList ScriptedPrompt::askedTexts() const
{
    QStringList texts;
    for (const Question &question : m_asked)
        texts << question.text;
    return texts;
}

// Handlers set by passOn stay in place.
void ScriptedPrompt::clear()
{
    m_answers.clear();
    m_asked.clear();
}

} // namespace kalmira::test
