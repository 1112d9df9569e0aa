#include "Robustness.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>

namespace {

bool writerNamed(const char* name, robustness::Writer& writer)
{
    using robustness::Writer;
    if (std::strcmp(name, "shared") == 0)
        writer = Writer::SharedUpdate;
    else if (std::strcmp(name, "counter") == 0)
        writer = Writer::CounterWrite;
    else if (std::strcmp(name, "lines") == 0)
        writer = Writer::AnsiLines;
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        robustness::Writer writer;
        if (argc == 6 && std::strcmp(argv[2], "write") == 0 && writerNamed(argv[3], writer))
            return robustness::childWrite(writer, QFile::decodeName(argv[4]), std::atoi(argv[5]));
        if (argc == 5 && std::strcmp(argv[2], "read") == 0)
            return robustness::childRead(QString::fromLatin1(argv[3]), QFile::decodeName(argv[4]));
        return 64;
    }
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        KillTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        BadInputTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
