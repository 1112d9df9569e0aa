#include "test_dao.h"
#include <QCoreApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestJetSql t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestDatabase t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
