#pragma once
// Robustness tests of the call files: writers killed at random points, and readers fed bad files.
// The test program doubles as the processes these tests start ("--child ..."; see main.cpp).
#include <QObject>
#include <QString>

namespace testsupport {

// The writers a kill test interrupts, one per way of replacing a shared file.
enum class Writer { SharedUpdate, CounterWrite, AnsiLines };

// "--child write <writer> <file> <ready fd>": seeds nothing, reads the file's current value, tells
// the parent it is about to write (one byte on <ready fd>), then writes ever higher values until it
// is killed. Exits with a non-zero code when the file it finds cannot be read back.
int childWrite(Writer writer, const QString& path, int readyFd);

// "--child read <reader> <file>": reads the file once with one call-file reader and prints what it
// got on one line (see BadInputTest.cpp).
int childRead(const QString& reader, const QString& path);

} // namespace testsupport

class KillTest : public QObject {
    Q_OBJECT
private slots:
    void writerKilledAtRandomPoints_data();
    void writerKilledAtRandomPoints();
};

class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    void counterFile_data();
    void counterFile();
    void sharedFile_data();
    void sharedFile();
    void pathRecord_data();
    void pathRecord();
    void notAFile();
    void notARegularFile_data();
    void notARegularFile();
    void readersStopAtTheirBound_data();
    void readersStopAtTheirBound();
    void hugeFile_data();
    void hugeFile();
};
