/*
 * Asks for the report's output through the prompt and returns the chosen NyomKimenet value; no
 * answer, or a number outside Nyomtataskep to Excelbe, returns Megszakitva.
 */
#include "reports/nyom_valaszt.h"

#include "foundation/prompt.h"

namespace kalmira {

int InputNyomValaszt()
{
    const QVariant answer = prompt().ask({Ask::NyomValaszt,
                                          QStringLiteral("Nyomtatás típusa"),
                                          QStringLiteral("Nyomtatás típusa"),
                                          0,
                                          {}});
    if (!answer.isValid())
        return Megszakitva;
    const int choice = answer.toInt();
    return choice >= Nyomtataskep && choice <= Excelbe ? choice : Megszakitva;
}

} // namespace kalmira
