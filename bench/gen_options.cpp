/*
 * Fills a SampleSize with the default row counts, then overrides them from command-line options.
 * Each recognised option and its value is removed from the argument list, so the caller sees only
 * what is left. defaultSize gives the starting counts. takeSizeOptions walks the arguments once
 * and stops at the first missing or malformed value. --income scales expense, tax and contribution
 * with it, unless an explicit --expense, --tax or --contribution has already come.
 */
#include "gen_options.h"

namespace kalmira::bench {

SampleSize defaultSize()
{
    SampleSize size;
    size.income = 1000000;
    size.expense = 200000;
    size.tax = 100000;
    size.contribution = 100000;
    return size;
}

// On failure args is left as it was, because it is replaced only at the end, but size may already
// hold the options read before the bad one.
bool takeSizeOptions(QStringList &args, SampleSize &size, QString &error)
{
    QStringList rest;
    // Set by the first --expense, --tax or --contribution, so a later --income stops scaling them:
    // "--tax 7 --income 100" keeps tax 7 but sets expense to 20 and contribution to 10.
    bool others = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        // Replaces all four counts with a tenth of the defaults (100000, 20000, 10000, 10000),
        // discarding counts given earlier; later options still override it, and firstDay and seed
        // are left alone.
        if (option == QLatin1String("--quick")) {
            const SampleSize full = defaultSize();
            size.income = full.income / 10;
            size.expense = full.expense / 10;
            size.tax = full.tax / 10;
            size.contribution = full.contribution / 10;
            continue;
        }
        // Built once; anything not in this list, unknown options included, passes through to rest
        // in its original order.
        static const QStringList valued{
            QStringLiteral("--income"), QStringLiteral("--expense"),
            QStringLiteral("--tax"),    QStringLiteral("--contribution"),
            QStringLiteral("--from"),   QStringLiteral("--seed")};
        if (!valued.contains(option)) {
            rest << option;
            continue;
        }
        // A valued option given as the last argument is an error rather than being passed on.
        if (i + 1 >= args.size()) {
            error = option + QStringLiteral(" needs a value");
            return false;
        }
        // Advancing i consumes the value, so it never reaches rest even when it looks like an
        // option.
        const QString value = args[++i];
        if (option == QLatin1String("--from")) {
            size.firstDay = QDate::fromString(value, Qt::ISODate);
            if (!size.firstDay.isValid()) {
                error = QStringLiteral("not a date: ") + value;
                return false;
            }
            continue;
        }
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        // Zero is accepted; negative or non-numeric text is rejected.
        if (!ok || number < 0) {
            error = QStringLiteral("not a count: ") + value;
            return false;
        }
        // --income 500000 alone gives expense 100000, tax 50000 and contribution 50000, the same
        // ratios as the defaults.
        if (option == QLatin1String("--income")) {
            size.income = number;
            if (!others) {
                size.expense = number / 5;
                size.tax = number / 10;
                size.contribution = number / 10;
            }
        } else if (option == QLatin1String("--seed")) {
            // Only the low 32 bits are kept: 4294967296 becomes 0.
            size.seed = quint32(number);
        } else {
            others = true;
            if (option == QLatin1String("--expense"))
                size.expense = number;
            else if (option == QLatin1String("--tax"))
                size.tax = number;
            else
                size.contribution = number;
        }
    }
    args = rest;
    return true;
}

} // namespace kalmira::bench
