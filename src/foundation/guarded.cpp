/*
 * Catches an Error or a std::exception thrown by the command and shows its text with ErrorBox;
 * what() is decoded as local 8-bit text.
 */
#include "foundation/guarded.h"

#include "foundation/error.h"
#include "foundation/prompt.h"

#include <exception>

namespace kalmira {

void guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const Error &error) {
        ErrorBox(error.text());
    } catch (const std::exception &error) {
        ErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace kalmira
