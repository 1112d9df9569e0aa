/*
 * Builds the files a test puts where a media file is expected: a FIFO, a link to /dev/zero, a
 * folder, a PNG claiming a huge size, and random bytes. allBadFiles and badFileName feed
 * data-driven tables and their row titles. makeBadFile first clears the path and then creates the
 * chosen kind, failing the running test if it cannot. The PNG is assembled from chunks, each with
 * its own CRC-32.
 */
#include "support/BadFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

QList<BadFile> allBadFiles()
{
    return {BadFile::Fifo, BadFile::LinkToDevZero, BadFile::Folder, BadFile::HugePng, BadFile::RandomBytes};
}

const char* badFileName(BadFile kind)
{
    switch (kind) {
    case BadFile::Fifo: return "fifo";
    case BadFile::LinkToDevZero: return "link to /dev/zero";
    case BadFile::Folder: return "folder";
    case BadFile::HugePng: return "png 60000x60000";
    case BadFile::RandomBytes: return "random bytes";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

namespace {

quint32 crc32Of(const QByteArray& bytes)
{
    // Bitwise reflected CRC-32 as PNG chunks use it: start from all ones, fold in each byte, and
    // complement at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out a chunk as big-endian length, type, data, and a CRC over type and data. Empty data, as
// for IEND, gives 12 bytes.
QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    // The length counts the data only, not the type or the CRC.
    quint32 length = qToBigEndian(quint32(data.size()));
    out.append(reinterpret_cast<const char*>(&length), 4);
    QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    quint32 crc = qToBigEndian(crc32Of(body));
    out.append(reinterpret_cast<const char*>(&crc), 4);
    return out;
}

} // namespace

QByteArray hugePngBytes()
{
    QByteArray header;
    // The same big-endian value is written twice, as width and then height.
    const quint32 side = qToBigEndian(quint32(60000));
    header.append(reinterpret_cast<const char*>(&side), 4);
    header.append(reinterpret_cast<const char*>(&side), 4);
    header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));   // 8-bit RGBA
    // The first row only (filter byte and zero pixels), compressed: the rest is "missing".
    const QByteArray row(1 + 60000 * 4, '\0');
    // The row is 1 + 60000 * 4 = 240001 zero bytes, which compress to a small stream.
    const QByteArray packed = qCompress(row).mid(4);   // a zlib stream after Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", {});
}

void makeBadFile(const QString& path, BadFile kind)
{
    // A real folder is removed with its contents, while a symbolic link to a folder is removed as
    // a link, leaving its target alone.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case BadFile::Fifo:
        // Mode 0600. Nothing opens the other end, so a plain open for reading blocks.
        QVERIFY2(::mkfifo(native.constData(), 0600) == 0, native.constData());
        return;
    case BadFile::LinkToDevZero:
        QVERIFY2(::symlink("/dev/zero", native.constData()) == 0, native.constData());
        return;
    case BadFile::Folder:
        QVERIFY2(QDir().mkpath(path), native.constData());
        return;
    case BadFile::HugePng:
    case BadFile::RandomBytes: {
        QByteArray bytes;
        if (kind == BadFile::HugePng) {
            bytes = hugePngBytes();
        } else {
            // The fixed seed yields the same 4096 bytes on every run.
            QRandomGenerator random(4711);
            bytes.resize(4096);
            for (char& c : bytes)
                c = char(random.bounded(256));
        }
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), native.constData());
        return;
    }
    }
}

} // namespace testsupport
