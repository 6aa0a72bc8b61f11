/*
 * Reads every entry of a ZIP file into memory through libzip, keyed by entry name. A file libzip
 * will not open, including one failing ZIP_CHECKCONS, gives an empty map.
 */
#include "support/read_zip.h"

#include <zip.h>

namespace kalmira::test {

QMap<QString, QByteArray> readZip(const QString &path)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t *zip = zip_open(path.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        // The buffer is sized from stat.size, the entry's uncompressed size.
        QByteArray data(qsizetype(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        entries.insert(QString::fromUtf8(stat.name), data);
    }
    zip_close(zip);
    return entries;
}

} // namespace kalmira::test
