// One test program for the settings data: every test class runs in turn.
#include <QCoreApplication>

int runGenerationTest(int argc, char** argv);
int runLayoutMapTest(int argc, char** argv);
int runLayoutTableTest(int argc, char** argv);
int runConfigurazioneTest(int argc, char** argv);
int runPostazioneTest(int argc, char** argv);

int main(int argc, char** argv)
{
    qputenv("QTEST_DISABLE_STACKTRACE", "1");
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runGenerationTest, runLayoutMapTest, runLayoutTableTest, runConfigurazioneTest, runPostazioneTest})
        failed |= run(argc, argv);
    return failed;
}
