#include "Robustness.h"
#include "support/TestMain.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {

bool writerNamed(const char* name, testsupport::Writer& writer)
{
    using testsupport::Writer;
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

// "--child write <shared|counter|lines> <path> <ready fd>" and "--child read <reader> <path>": the
// writer or reader a test kills or watches, in a process of its own.
int child(int argc, char** argv)
{
    testsupport::Writer writer;
    if (argc == 6 && std::strcmp(argv[2], "write") == 0 && writerNamed(argv[3], writer))
        return testsupport::childWrite(writer, QFile::decodeName(argv[4]), std::atoi(argv[5]));
    if (argc == 5 && std::strcmp(argv[2], "read") == 0)
        return testsupport::childRead(QString::fromLatin1(argv[3]), QFile::decodeName(argv[4]));
    return 64;
}

} // namespace

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})
QUEVORA_TEST_CHILD("--child", child)
